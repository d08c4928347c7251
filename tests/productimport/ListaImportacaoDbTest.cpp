// The import list's search on both backends: the stored list text with the
// company, status and criterion filters, and the company list.
#include "PesquisaImportacao.h"

#include "TestDatabase.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zorva;
using namespace zorva::productimport;

namespace {

// A text of the list window's stored definition, as the window reads it
// (from the compiled-in definitions: the test's source path is no help where
// the compiler saw it as a relative path).
QStringList textoArmazenado(const QString &componente, const QString &propriedade)
{
    QFile arquivo(QStringLiteral(":/forms-data/TF_ImportacaoProduto.json"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject janela = QJsonDocument::fromJson(arquivo.readAll()).object();
    for (const QJsonValue &c : janela.value(QStringLiteral("components")).toArray()) {
        if (c.toObject().value(QStringLiteral("name")).toString() != componente)
            continue;
        QStringList linhas;
        for (const QJsonValue &linha : c.toObject().value(propriedade).toArray())
            linhas << linha.toString();
        return linhas;
    }
    return {};
}

class ListaImportacaoDbTest : public ::testing::Test {
protected:
    testsupport::TestDatabase host;
    data::Database db{QStringLiteral("Data_Base")};
    QStringList sqlAntiga = textoArmazenado(QStringLiteral("MainTable"), QStringLiteral("SQL"));

    void SetUp() override
    {
        ASSERT_FALSE(sqlAntiga.isEmpty());
        db.attach(1);
        // A company the user may not work with, and a supplier whose name
        // holds a quote and a percent sign.
        exec("INSERT INTO ZORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Sem Permissao')");
        exec("INSERT INTO ZORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (103, 'Laticínios D''Oeste 100% Ltda')");
        // key, company, supplier, status, origin, created
        cabecalho(1, "1", "101", 'P', "NULL", "2026-12-01 10:00:00");
        cabecalho(2, "1", "101", 'D', "NULL", "2026-12-01 10:00:00");
        cabecalho(3, "2", "102", 'I', "NULL", "2026-12-01 10:00:00");
        cabecalho(4, "1", "NULL", 'P', "NULL", "2026-12-01 10:00:00"); // without a supplier: never listed
        cabecalho(5, "1", "101", 'P', "'R'", "2026-12-01 10:00:00");  // ORIGEM R: never listed
        cabecalho(6, "2", "101", 'C', "NULL", "2026-12-01 10:00:00");
        cabecalho(7, "3", "101", 'P', "NULL", "2026-12-01 10:00:00"); // company not permitted
        cabecalho(8, "1", "102", 'P', "'P'", "2025-05-03 08:00:00");
        cabecalho(9, "1", "103", 'P', "NULL", "2026-12-01 10:00:00");
        // Import 2 holds two document/series pairs in two files; import 3 one.
        arquivo(21, 2);
        arquivo(22, 2);
        arquivo(31, 3);
        item(211, 21, 123, 1);
        item(212, 21, 123, 1);
        item(221, 22, 456, 2);
        item(311, 31, 1234, 1);
    }

    void exec(const QString &sql)
    {
        data::Query q(db);
        q.setSql(sql);
        q.execSql();
    }
    void cabecalho(int id, const char *empresa, const char *fornecedor, char status, const char *origem,
                   const char *criacao)
    {
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, "
                            "USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS, ORIGEM) "
                            "VALUES (%1, '%2', 'ZORVA', %3, %4, '206', '%5', %6)")
                 .arg(id)
                 .arg(QLatin1String(criacao), QLatin1String(empresa), QLatin1String(fornecedor))
                 .arg(QLatin1Char(status))
                 .arg(QLatin1String(origem)));
    }
    void arquivo(int id, int importacao)
    {
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                            "ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO) VALUES (%1, %2, 'a%1.txt')")
                 .arg(id)
                 .arg(importacao));
    }
    void item(int id, int arquivoId, int documento, int serie)
    {
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                            "ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE) "
                            "VALUES (%1, %2, 'CX%1', %3, %4)")
                 .arg(id)
                 .arg(arquivoId)
                 .arg(documento)
                 .arg(serie));
    }

    // Opens the list as the window does at show time (parameters unset: no
    // rows), takes its fields, then searches.
    QList<int> pesquisa(const FiltroImportacao &filtro)
    {
        data::Query mainTable(db);
        mainTable.setSql(sqlAntiga);
        mainTable.open();
        EXPECT_TRUE(mainTable.isEmpty());
        QList<CampoLista> campos;
        for (int i = 0; i < mainTable.fieldCount(); ++i)
            campos.append({mainTable.field(i).fieldName(), mainTable.field(i).dataType()});
        MontaPesquisa(mainTable, sqlAntiga, campos, filtro);
        mainTable.open();
        QList<int> chaves;
        for (mainTable.first(); !mainTable.eof(); mainTable.next())
            chaves << int(mainTable.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger());
        return chaves;
    }
};

FiltroImportacao filtro(qlonglong empresa, const char *situacoes, const char *campo = "NUMERO_DOCUMENTO",
                        const char *operador = "Contendo", const QString &conteudo = {})
{
    FiltroImportacao f;
    const QString s = QLatin1String(situacoes);
    f.empresa = empresa;
    f.pendentes = s.contains(u'P');
    f.importados = s.contains(u'I');
    f.divergentes = s.contains(u'D');
    f.cancelados = s.contains(u'C');
    f.campo = QLatin1String(campo);
    f.operador = QString::fromUtf8(operador);
    f.conteudo = conteudo;
    return f;
}

} // namespace

TEST_F(ListaImportacaoDbTest, FiltersCompanyAndCriterionGiveTheListedKeys)
{
    struct Caso {
        const char *nome;
        FiltroImportacao filtro;
        QList<int> chaves;
    };
    const Caso casos[] = {
        {"default boxes, all companies", filtro(0, "PD"), {1, 2, 2, 8, 9}},
        {"company 1", filtro(1, "PD"), {1, 2, 2, 8, 9}},
        {"company 2, every status", filtro(2, "PIDC"), {3, 6}},
        {"no box ticked", filtro(0, ""), {}},
        {"every status", filtro(0, "PIDC"), {1, 2, 2, 3, 6, 8, 9}},
        {"company not permitted", filtro(3, "PIDC"), {}},
        {"document contains 12", filtro(0, "PIDC", "NUMERO_DOCUMENTO", "Contendo", QStringLiteral("12")), {2, 3}},
        {"document equals", filtro(0, "PIDC", "NUMERO_DOCUMENTO", "=", QStringLiteral(" 456 ")), {2}},
        {"series ends with 2", filtro(0, "PIDC", "SERIE", "Finalizado", QStringLiteral("2")), {2}},
        {"supplier name, typed in lower case",
         filtro(0, "PIDC", "RAZAO_SOCIAL_FORNECEDOR", "Contendo", QStringLiteral("rio claro")), {3, 8}},
        {"company name starts", filtro(0, "PIDC", "RAZAO_SOCIAL_EMPRESA", "Iniciado", QStringLiteral("DISTRIB")), {3, 6}},
        {"key below 3", filtro(0, "PIDC", "ID_IMPORTACAO_PRODUTO", "<", QStringLiteral("3")), {1, 2, 2}},
        {"creation date", filtro(0, "PIDC", "DATA_CRIACAO", "Contendo", QStringLiteral("03/05/2025")), {8}},
        {"status column", filtro(0, "PIDC", "STATUS", "<>", QStringLiteral("p")), {2, 2, 3, 6}},
        {"quote and percent are searched as typed",
         filtro(0, "PIDC", "RAZAO_SOCIAL_FORNECEDOR", "Contendo", QStringLiteral("d'oeste 100%")), {9}},
        {"a quote cannot widen the search",
         filtro(0, "PIDC", "RAZAO_SOCIAL_FORNECEDOR", "=", QStringLiteral("X' OR '1'='1")), {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QList<int> chaves = pesquisa(caso.filtro);
        EXPECT_EQ(chaves, caso.chaves);
    }
}

TEST_F(ListaImportacaoDbTest, TheCriterionValueIsBoundNotWritten)
{
    data::Query mainTable(db);
    mainTable.setSql(sqlAntiga);
    mainTable.open();
    const QList<CampoLista> campos{{QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), data::FieldType::String}};
    MontaPesquisa(mainTable, sqlAntiga, campos,
                  filtro(0, "P", "RAZAO_SOCIAL_FORNECEDOR", "Contendo", QStringLiteral("d'oeste 100%")));
    const QString texto = mainTable.sql().join(u'\n');
    EXPECT_FALSE(texto.contains(QStringLiteral("OESTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral(":CONTEUDO")));
    EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("ORDER BY TMP.ID_IMPORTACAO_PRODUTO")));
    EXPECT_EQ(mainTable.paramByName(QStringLiteral("CONTEUDO")).asString(), QStringLiteral("%D'OESTE 100%%"));
}

TEST_F(ListaImportacaoDbTest, AFieldOrOperatorOutsideTheListIsRefused)
{
    data::Query mainTable(db);
    const QList<CampoLista> campos{{QStringLiteral("SERIE"), data::FieldType::Integer}};
    EXPECT_THROW(MontaPesquisa(mainTable, sqlAntiga, campos,
                               filtro(0, "P", "1) = 1 OR UPPER(SERIE", "=", QStringLiteral("1"))),
                 data::DataError);
    // So is an operator the operator box does not offer.
    EXPECT_THROW(MontaPesquisa(mainTable, sqlAntiga, campos, filtro(0, "P", "SERIE", "= 1 OR 1 =", QStringLiteral("1"))),
                 data::DataError);
    // Without a typed value no field is named at all.
    EXPECT_NO_THROW(MontaPesquisa(mainTable, sqlAntiga, campos, filtro(0, "P", "QUALQUER", "=", QString())));
}

TEST_F(ListaImportacaoDbTest, CompanyListShowsAllFirstAndPaddedCodes)
{
    exec("INSERT INTO ZORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (120, 'Filial Cento e Vinte')");
    exec("INSERT INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ZORVA', 120)");
    exec("INSERT INTO ZORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('POSTGRES', 120)");
    data::Query q(db);
    q.setSql(textoArmazenado(QStringLiteral("Q_Empresa"), QStringLiteral("SQL")));
    q.open();
    QStringList rotulos;
    for (q.first(); !q.eof(); q.next())
        rotulos << q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("( 00) < Todas >"),
                                    QStringLiteral("( 01) Frigorífico São Joaquim Ltda"),
                                    QStringLiteral("( 02) Distribuidora de Alimentos Vale Verde Ltda"),
                                    QStringLiteral("( 120) Filial Cento e Vinte")}));
}
