// Load-list generation, undo, cancel and file removal on the host schema,
// asserting the rows of every table they touch.
#include "TestDatabase.h"

#include "CabecalhoImportacao.h"
#include "CancelamentoImportacao.h"
#include "DesfazImportacao.h"
#include "DialogoOperacao.h"
#include "ErroOperacao.h"
#include "GeracaoConsistencia.h"
#include "RemocaoArquivo.h"

#include <ostream>
#include <data/DataError.h>
#include <data/Database.h>
#include <data/FormatFloat.h>
#include <data/Query.h>
#include <data/UpdateSql.h>

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <deque>

using namespace zorva::productimport;
using zorva::data::Database;
using zorva::data::Query;
using zorva::testsupport::TestDatabase;
using Desfecho = ResultadoOperacao::Desfecho;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Answers the operations' questions by script and keeps what they showed.
class DialogoRoteiro : public DialogoOperacao
{
public:
    struct Mensagem
    {
        QString tipo; // "erro", "aviso", "confirma"
        QString texto;
    };

    void erro(const QString &texto) override { mensagens.push_back({QStringLiteral("erro"), texto}); }
    void aviso(const QString &texto) override { mensagens.push_back({QStringLiteral("aviso"), texto}); }
    bool confirma(const QString &texto) override
    {
        mensagens.push_back({QStringLiteral("confirma"), texto});
        if (respostas.empty())
            return true;
        const bool sim = respostas.front();
        respostas.pop_front();
        return sim;
    }

    QString ultima(const QString &tipo) const
    {
        for (auto it = mensagens.rbegin(); it != mensagens.rend(); ++it) {
            if (it->tipo == tipo)
                return it->texto;
        }
        return QString();
    }

    std::vector<Mensagem> mensagens;
    std::deque<bool> respostas;
};

// One item row; an invalid QVariant is an empty column.
struct Item
{
    QVariant numeroCaixa = QStringLiteral("0000000201");
    QVariant dataProducao = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    QVariant dataValidade = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    QVariant pesoLiquido = 20.5;
    QVariant taraTotal = 0.7;
    QVariant numeroDocumento = 555;
    QVariant serie = 6;       // neither the quantity nor 1: a column taken
    QVariant quantidade = 4;  // from the wrong place shows
    QVariant idPallet;
    QVariant banda;
    QVariant sexo;
    // Slaughter data, on boxes of carcasses only.
    QVariant sequenciaAbate, dataAbate, idEspecie, idIdade, dia, idRegistroAbate, cnpjFornecedor;
};

// An item with some columns changed from the defaults above.
template <typename Ajuste>
Item itemCom(Ajuste ajuste)
{
    Item item;
    ajuste(item);
    return item;
}

const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30, 0));

class OperacoesRomaneio : public ::testing::Test
{
protected:
    TestDatabase host{TestDatabase::HostSchemaWithDemoData};
    Database db{QStringLiteral("Data_Base")};
    DialogoRoteiro dialogo;

    void SetUp() override
    {
        db.attach(1);
        scalar(QStringLiteral("SELECT set_test_sysdate('2026-03-10 14:30:00') AS X FROM DUAL"));
        empresaAtual(1);
    }

    void empresaAtual(int empresa)
    {
        scalar(QStringLiteral("SELECT pkg_zorva_set_empresa(%1) AS X FROM DUAL").arg(empresa));
    }

    void exec(const QString &sql, const QVariantList &valores = {})
    {
        Query q(db);
        q.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.params()[i].setValue(valores.at(i));
        q.execSql();
    }

    QVariant scalar(const QString &sql, const QVariantList &valores = {})
    {
        Query q(db);
        q.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.params()[i].setValue(valores.at(i));
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1"), const QVariantList &valores = {})
    {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao), valores).toLongLong());
    }

    qint64 novaImportacao(const QString &status, int empresa = 1, const QVariant &romaneio = {})
    {
        const qint64 id = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO"));
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO,"
                            " CODIGO_EMPRESA, CODIGO_FORNECEDOR, LAYOUT, STATUS, SEQUENCIAL_ROMANEIO)"
                            " VALUES (:ID, :DATA, 'TESTE', :EMPRESA, 101, '206', :STATUS, :ROMANEIO)"),
             {id, kAgora, empresa, status, romaneio});
        return id;
    }

    qint64 novoArquivo(qint64 idImportacao, const QString &nome)
    {
        const qint64 id = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"));
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO,"
                            " ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ARQUIVO) VALUES (:ID, :IMPORTACAO, :NOME, 'linhas')"),
             {id, idImportacao, nome});
        return id;
    }
    // A file stored at a known time.
    qint64 novoArquivo(qint64 idImportacao, const QString &nome, const QDateTime &inclusao)
    {
        const qint64 id = novoArquivo(idImportacao, nome);
        exec(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO SET DATA_INCLUSAO = :DATA"
                            " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
             {inclusao, id});
        return id;
    }

    qint64 novoItem(qint64 idArquivo, const Item &item = {})
    {
        const qint64 id = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"));
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM,"
                            " ID_IMPORTACAO_PRODUTO_ARQUIVO, CODIGO_PRODUTO_ARQUIVO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA,"
                            " DATA_PRODUCAO, DATA_VALIDADE, QUANTIDADE, PESO_BRUTO, PESO_LIQUIDO, TARA_INTERNA, TARA_EXTERNA,"
                            " TARA_TOTAL, SERIE, NUMERO_DOCUMENTO, CODIGO_SIF, ID_PALLET, TARA_PALLET, TARA_RACK, TARA_STRECH,"
                            " TARA_CANTONEIRA, BANDA, SEXO, SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, ID_IDADE, DIA,"
                            " ID_REGISTRO_ABATE, CNPJ_FORNECEDOR)"
                            " VALUES (:ID, :ARQUIVO, '1001', 3001, :CAIXA, :PRODUCAO, :VALIDADE, :QUANTIDADE, 21.2, :PESO, 0.2, 0.5,"
                            " :TARA, :SERIE, :DOCUMENTO, '1234', :PALLET, 12.5, 3.25, 0.75, 1.5, :BANDA, :SEXO, :SEQ_ABATE,"
                            " :DATA_ABATE, :ESPECIE, :IDADE, :DIA, :REGISTRO, :CNPJ)"),
             {id, idArquivo, item.numeroCaixa, item.dataProducao, item.dataValidade, item.quantidade, item.pesoLiquido,
              item.taraTotal, item.serie, item.numeroDocumento, item.idPallet, item.banda, item.sexo, item.sequenciaAbate,
              item.dataAbate, item.idEspecie, item.idIdade, item.dia, item.idRegistroAbate, item.cnpjFornecedor});
        return id;
    }

    // An import of company 1 with one file of `itens` items.
    qint64 importacaoComItens(const QString &status, const std::vector<Item> &itens)
    {
        const qint64 id = novaImportacao(status);
        const qint64 arquivo = novoArquivo(id, QStringLiteral("caixas.txt"));
        for (const Item &item : itens)
            novoItem(arquivo, item);
        return id;
    }

    ResultadoOperacao gerar(qint64 id, int layout = 0, const QString &documento = {}, const QString &serie = {})
    {
        return GeracaoConsistencia(dialogo).executar({id, layout, documento, serie});
    }

    CabecalhoImportacao cabecalho(qint64 id) { return CabecalhoImportacao::ler(db, id); }

    int consistencias(qint64 romaneio)
    {
        return contar(QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), QStringLiteral("SEQUENCIAL_ROMANEIO = :R"),
                      {romaneio});
    }

    int itensLigados(qint64 id)
    {
        return contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I"),
                      QStringLiteral("I.ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL AND I.ID_IMPORTACAO_PRODUTO_ARQUIVO IN"
                                     " (SELECT A.ID_IMPORTACAO_PRODUTO_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"
                                     " WHERE A.ID_IMPORTACAO_PRODUTO = :ID)"),
                      {id});
    }

    // Makes the database refuse a statement on a table of ZORVA_VEN (a
    // failure the operations cannot foresee).
    void recusarNoBanco(const QString &tabela, const QString &evento, const QString &quando = QString())
    {
        QSqlDatabase conexao = host.db();
        QSqlQuery q(conexao);
        const QStringList comandos = zorva::testsupport::isPostgres()
            ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION zorva_ven.recusa_teste() RETURNS trigger LANGUAGE plpgsql"
                                         " AS $$ BEGIN RAISE EXCEPTION 'recusado pelo banco'; END $$"),
                          QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE %2 ON zorva_ven.%1 FOR EACH ROW %3"
                                         " EXECUTE FUNCTION zorva_ven.recusa_teste()")
                              .arg(tabela, evento, quando.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(quando))}
            : QStringList{QStringLiteral("CREATE TRIGGER zorva_ven.recusa_%1 BEFORE %2 ON %1 %3"
                                         " BEGIN SELECT RAISE(ABORT, 'recusado pelo banco'); END")
                              .arg(tabela, evento, quando.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(quando))};
        for (const QString &c : comandos)
            ASSERT_TRUE(q.exec(c)) << q.lastError().text().toStdString();
    }
};

// --- Generation ------------------------------------------------------------

struct CasoLayout
{
    const char *nome;
    int layout;
    const char *documento;
    const char *serie;
    double documentoConsistencia; // NUMERO_DOCUMENTO and NUMERO_NOTA_SAIDA of every row
    double serieConsistencia;
    double documentoItem;         // the items' own afterwards
    double serieItem;
};

void PrintTo(const CasoLayout &c, std::ostream *os)
{
    *os << c.nome;
}

class GeracaoPorLayout : public OperacoesRomaneio, public ::testing::WithParamInterface<CasoLayout>
{
};

TEST_P(GeracaoPorLayout, CreatesTheLoadListOneRowPerItemAndMarksTheImportImported)
{
    const CasoLayout caso = GetParam();
    const qint64 id = importacaoComItens(QStringLiteral("D"), {Item{}, itemCom([](Item &i) { i.numeroCaixa = QStringLiteral("0000000202"); })});

    const ResultadoOperacao r = gerar(id, caso.layout, QString::fromLatin1(caso.documento), QString::fromLatin1(caso.serie));

    ASSERT_EQ(r.desfecho, Desfecho::Concluida) << (dialogo.mensagens.empty() ? "" : dialogo.mensagens[0].texto.toStdString());
    EXPECT_TRUE(dialogo.mensagens.empty());
    const CabecalhoImportacao c = cabecalho(id);
    EXPECT_EQ(c.status, QStringLiteral("I"));
    EXPECT_EQ(c.dataImportacao, kAgora);
    EXPECT_EQ(c.usuarioProcessamento, scalar(QStringLiteral("SELECT usuario_banco() FROM DUAL")).toString());
    ASSERT_TRUE(c.sequencialRomaneio);
    EXPECT_EQ(r.cabecalho.status, c.status);
    EXPECT_EQ(r.cabecalho.sequencialRomaneio, c.sequencialRomaneio);
    const qint64 romaneio = *c.sequencialRomaneio;

    Query rom(db);
    rom.setSql(QStringLiteral("SELECT * FROM ZORVA_VEN.ROMANEIO"));
    rom.open();
    ASSERT_EQ(rom.recordCount(), 1);
    EXPECT_EQ(rom.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger(), romaneio);
    EXPECT_EQ(rom.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    EXPECT_EQ(rom.fieldByName(QStringLiteral("DATA")).asDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(rom.fieldByName(QStringLiteral("DATA_SAIDA")).asDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    EXPECT_EQ(rom.fieldByName(QStringLiteral("FRETE")).asString(), QStringLiteral("D"));
    int zeros = 0;
    for (int i = 0; i < rom.fieldCount(); ++i) {
        const auto &f = rom.field(i);
        const QString n = f.fieldName().toUpper();
        if (n == QLatin1String("EXPEDIDO") || n == QLatin1String("LIBERADO"))
            EXPECT_EQ(f.asFloat(), 1.0) << n.toStdString();
        else if (zorva::data::isNumeric(f.dataType()) && n != QLatin1String("SEQUENCIAL_ROMANEIO")
                 && n != QLatin1String("CODIGO_EMPRESA")) {
            EXPECT_FALSE(f.isNull()) << n.toStdString();
            EXPECT_EQ(f.asFloat(), 0.0) << n.toStdString();
            ++zeros;
        }
    }
    EXPECT_EQ(zeros, 14);

    Query cons(db);
    cons.setSql(QStringLiteral("SELECT C.*, I.NUMERO_DOCUMENTO DOC_ITEM, I.SERIE SERIE_ITEM, I.NUMERO_CAIXA CAIXA_ITEM"
                               "  FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO C, ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I"
                               " WHERE I.ID_CONSISTENCIA_ITEM_RECEPCAO = C.ID_CONSISTENCIA_ITEM_RECEPCAO"
                               " ORDER BY C.ID_CONSISTENCIA_ITEM_RECEPCAO"));
    cons.open();
    ASSERT_EQ(cons.recordCount(), 2); // every item linked to its own row
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO")), 2);
    for (cons.first(); !cons.eof(); cons.next()) {
        auto v = [&](const char *n) { return cons.fieldByName(QLatin1String(n)); };
        EXPECT_EQ(v("SEQUENCIAL_ROMANEIO").asInteger(), romaneio);
        EXPECT_EQ(v("CODIGO_EMPRESA_ORIGEM").asInteger(), 1);
        EXPECT_EQ(v("CODIGO_EMPRESA_DESTINO").asInteger(), 1);
        EXPECT_EQ(v("NUMERO_CAIXA").asString(), v("CAIXA_ITEM").asString());
        EXPECT_EQ(v("DATA_PRODUCAO").asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        EXPECT_EQ(v("DATA_IMPRESSA").asDateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        EXPECT_EQ(v("DATA_VALIDADE").asDateTime(), QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        EXPECT_EQ(v("SEQUENCIAL_PRODUTO").asInteger(), 3001);
        EXPECT_DOUBLE_EQ(v("PESO").asFloat(), 20.5);
        EXPECT_DOUBLE_EQ(v("QUANTIDADE").asFloat(), 4.0);
        EXPECT_DOUBLE_EQ(v("TARA_TOTAL").asFloat(), 0.7);
        EXPECT_DOUBLE_EQ(v("TARA_EMBALAGEM").asFloat(), 0.2);
        EXPECT_DOUBLE_EQ(v("TARA_CAIXA").asFloat(), 0.5);
        EXPECT_EQ(v("TIPO_MOVIMENTO").asInteger(), 51);
        EXPECT_EQ(v("ESPECIE_MOVIMENTO").asString(), QStringLiteral("REC"));
        for (const char *zero : {"ESTORNO", "SEGUNDA_VIA", "REPROCESSAMENTO", "REIMPRESSAO"}) {
            EXPECT_FALSE(v(zero).isNull()) << zero;
            EXPECT_EQ(v(zero).asInteger(), 0) << zero;
        }
        EXPECT_EQ(v("NUMERO_DOCUMENTO").asFloat(), caso.documentoConsistencia);
        EXPECT_EQ(v("NUMERO_NOTA_SAIDA").asFloat(), caso.documentoConsistencia);
        EXPECT_EQ(v("SERIE").asFloat(), caso.serieConsistencia);
        EXPECT_EQ(v("DOC_ITEM").asFloat(), caso.documentoItem);
        EXPECT_EQ(v("SERIE_ITEM").asFloat(), caso.serieItem);
        EXPECT_EQ(v("CODIGO_SIF").asString(), QStringLiteral("1234"));
        EXPECT_TRUE(v("ID_PALLET").isNull());
        EXPECT_TRUE(v("DESTINO_PALLET").isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GeracaoPorLayout,
                         ::testing::Values(
                             // the system's own layout: the items' document and series, typed text ignored
                             CasoLayout{"Padrao", 0, "", "", 555, 6, 555, 6},
                             CasoLayout{"CSV", 1, "123", "2", 123, 2, 123, 2},
                             CasoLayout{"Posicoes218", 2, " 77 ", "3", 77, 3, 77, 3},
                             // 251 positions: like the system's own, the items keep theirs
                             CasoLayout{"Posicoes251", 3, "999", "9", 555, 6, 555, 6},
                             CasoLayout{"SemLayout", -1, "8", "4", 8, 4, 8, 4}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(OperacoesRomaneio, EmptyNumbersAndDatesOfAnItemStayEmpty)
{
    // After an item that has them all, so that nothing is carried over.
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}, itemCom([](Item &i) {
                                                                   i.numeroCaixa = i.dataValidade = i.taraTotal = QVariant();
                                                                   i.numeroDocumento = i.serie = QVariant();
                                                               })});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    Query cons(db);
    cons.setSql(QStringLiteral("SELECT * FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE NUMERO_CAIXA IS NULL"));
    cons.open();
    ASSERT_EQ(cons.recordCount(), 1);
    for (const char *vazio : {"DATA_VALIDADE", "TARA_TOTAL", "NUMERO_DOCUMENTO", "NUMERO_NOTA_SAIDA", "SERIE", "BANDA",
                              "SEXO", "DATA_ABATE", "ID_ESPECIE"})
        EXPECT_TRUE(cons.fieldByName(QLatin1String(vazio)).isNull()) << vazio;
    EXPECT_EQ(consistencias(*cabecalho(id).sequencialRomaneio), 2);
}

TEST_F(OperacoesRomaneio, ItemsTakeTheirReceivingKeysInTheOrderOfTheirOwnKeys)
{
    const qint64 id = novaImportacao(QStringLiteral("P"));
    const qint64 arquivo = novoArquivo(id, QStringLiteral("caixas.txt"));
    novoItem(arquivo);
    novoItem(arquivo);
    const qint64 ultimo = novoItem(arquivo);
    // The item stored last gets the lowest key of the three.
    exec(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_IMPORTACAO_PRODUTO_ITEM = 0 - ID_IMPORTACAO_PRODUTO_ITEM"
                        " WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID"),
         {ultimo});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    Query itens(db);
    itens.setSql(QStringLiteral("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"
                                " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :A ORDER BY ID_IMPORTACAO_PRODUTO_ITEM"));
    itens.params()[0].setValue(arquivo);
    itens.open();
    std::vector<qint64> chaves;
    for (; !itens.eof(); itens.next())
        chaves.push_back(itens.field(0).asInteger());
    ASSERT_EQ(chaves.size(), 3u);
    EXPECT_LT(chaves[0], chaves[1]);
    EXPECT_LT(chaves[1], chaves[2]);
}

// --- Generation against the per-item rule ---------------------------------

// An item's columns by name; the columns not named are empty.
using ValoresItem = QList<std::pair<const char *, QVariant>>;

struct ItemFixo
{
    qint64 chave;
    int arquivo; // 0 or 1
    ValoresItem valores;
};

// Boxes of two files, stored out of the order of their keys, with empty
// columns, the widest values of each column and texts outside ASCII.
const std::vector<ItemFixo> &itensDeBorda()
{
    const QDateTime comum(QDate(2026, 3, 1), QTime(0, 0));
    static const std::vector<ItemFixo> itens = {
        {17, 0, {{"CODIGO_PRODUTO_ARQUIVO", "1001"}, {"SEQUENCIAL_PRODUTO", 3001}, {"NUMERO_CAIXA", "0000000201"},
                 {"DATA_PRODUCAO", comum}, {"DATA_VALIDADE", QDateTime(QDate(2026, 6, 1), QTime(23, 59, 59))},
                 {"QUANTIDADE", 4}, {"PESO_LIQUIDO", 20.5}, {"TARA_INTERNA", 0.2}, {"TARA_EXTERNA", 0.5},
                 {"TARA_TOTAL", 0.7}, {"SERIE", 6}, {"NUMERO_DOCUMENTO", 555}, {"CODIGO_SIF", "1234"}}},
        {-1000000000, 1, {}}, // every column empty
        {6999999999, 0, {{"SEQUENCIAL_PRODUTO", 9999999999LL}, {"NUMERO_CAIXA", QStringLiteral("ÇÃÕÉÍÓÚÂÊÔÀÜçãõéíóúâêôàüñ")},
                         {"DATA_PRODUCAO", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
                         {"DATA_VALIDADE", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
                         {"QUANTIDADE", 999999999999.999}, {"PESO_LIQUIDO", 999999999999.999},
                         {"TARA_INTERNA", 0.001}, {"TARA_EXTERNA", 999999999999.999}, {"TARA_TOTAL", 999999999999.999},
                         {"SERIE", 99999}, {"NUMERO_DOCUMENTO", 999999999999LL}, {"CODIGO_SIF", QStringLiteral("SIF-ÇÃÕ-99")},
                         {"ID_PALLET", "99999999999999999999"}, {"TARA_PALLET", 999999999999.999}, {"TARA_RACK", 0.001},
                         {"TARA_STRECH", 0}, {"TARA_CANTONEIRA", 1.5}, {"BANDA", 9}, {"SEQUENCIA_ABATE", 999999},
                         {"DATA_ABATE", QDateTime(QDate(1899, 12, 30), QTime(0, 0))}, {"ID_ESPECIE", 9999999999LL},
                         {"SEXO", QStringLiteral("Ç")}, {"ID_IDADE", 9999999999LL}, {"DIA", QStringLiteral("Terça-feira ÇÃÕ")},
                         {"ID_REGISTRO_ABATE", 9999999999LL}, {"CNPJ_FORNECEDOR", "99999999999999"}}},
        // A pallet identifier of 0 is no pallet: its tares stay behind.
        {0, 1, {{"SEQUENCIAL_PRODUTO", 0}, {"DATA_PRODUCAO", comum}, {"QUANTIDADE", -0.001}, {"PESO_LIQUIDO", -1.5},
                {"TARA_TOTAL", 0}, {"SERIE", 0}, {"NUMERO_DOCUMENTO", 0}, {"ID_PALLET", "0"}, {"TARA_PALLET", 12.5},
                {"TARA_RACK", 3.25}, {"BANDA", 0}, {"SEXO", "M"}}},
        // A pallet without tares, slaughter data in part.
        {5, 1, {{"SEQUENCIAL_PRODUTO", 3002}, {"PESO_LIQUIDO", 0.005}, {"ID_PALLET", "1"}, {"SEQUENCIA_ABATE", 1},
                {"DIA", "SEGUNDA"}}},
        {3, 0, {{"SEQUENCIAL_PRODUTO", 3003}, {"PESO_LIQUIDO", 1}}}, // its texts are made empty below
        {18, 1, {{"SEQUENCIAL_PRODUTO", 3001}, {"DATA_PRODUCAO", QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))},
                 {"PESO_LIQUIDO", 33.333}, {"ID_PALLET", "12345678901234567890"}, {"TARA_PALLET", 12.5},
                 {"TARA_RACK", 3.25}, {"TARA_STRECH", 0.75}, {"TARA_CANTONEIRA", 1.5}, {"BANDA", 2},
                 {"CNPJ_FORNECEDOR", "45987123000104"}}},
    };
    return itens;
}

bool emPallet(const ItemFixo &item)
{
    for (const auto &[coluna, valor] : item.valores) {
        if (qstrcmp(coluna, "ID_PALLET") == 0)
            return valor.toString() != QLatin1String("0");
    }
    return false;
}

// The receiving row's columns but its key and load list, which the
// comparison leaves out.
const char *const kColunasConsistencia =
    "CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, PESO,"
    " TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ESTORNO, SEGUNDA_VIA, REPROCESSAMENTO, REIMPRESSAO, QUANTIDADE, TARA_TOTAL,"
    " TARA_EMBALAGEM, TARA_CAIXA, DATA_VALIDADE, NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, SERIE, BANDA, SEQUENCIA_ABATE,"
    " DATA_ABATE, ID_ESPECIE, SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, CNPJ_FORNECEDOR, ID_PALLET, SEQUENCIAL_PRODUTO_PALLET,"
    " DESTINO_PALLET, DESMONTAR_AUTOMATICO_PALLET, TIPO_PALLET, TARA_PALLET, TARA_RACK_PALLET, TARA_STRECH_PALLET,"
    " TARA_CANTONEIRA_PALLET, CODIGO_SIF";

class GeracaoPorItem : public OperacoesRomaneio
{
protected:
    // An import of company 1 holding the boxes above (or only those on a
    // pallet), their keys moved by `deslocamento` (which keeps their order).
    qint64 importacaoDeBorda(qint64 deslocamento, bool soPallets)
    {
        const qint64 id = novaImportacao(QStringLiteral("P"));
        const qint64 arquivos[] = {novoArquivo(id, QStringLiteral("a.txt")), novoArquivo(id, QStringLiteral("b.txt"))};
        for (const ItemFixo &item : itensDeBorda()) {
            if (soPallets && !emPallet(item))
                continue;
            QStringList colunas{QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO")};
            QStringList lugares{QStringLiteral(":P0"), QStringLiteral(":P1")};
            QVariantList valores{item.chave + deslocamento, arquivos[item.arquivo]};
            for (const auto &[coluna, valor] : item.valores) {
                colunas << QLatin1String(coluna);
                lugares << QStringLiteral(":P%1").arg(valores.size());
                valores << valor;
            }
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM (%1) VALUES (%2)")
                     .arg(colunas.join(u','), lugares.join(u',')),
                 valores);
        }
        // Empty texts (a bound one is NULL), written into the statement.
        exec(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM SET NUMERO_CAIXA = '', SEXO = '', DIA = '',"
                            " CNPJ_FORNECEDOR = '', CODIGO_SIF = '' WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID"),
             {3 + deslocamento});
        return id;
    }

    // The per-item rule: for each item, in the order of its key, the next
    // key of the sequence, one insert of the item's values as read (the
    // pallet columns only for an item whose pallet identifier, read as a
    // number, is above 0; an empty value stays empty) and one update of its
    // link (and, in the layouts of a typed document, of its document and
    // series). Company 1 of the demo: movement type 51 "REC", pallet flag 1.
    void gerarPorItem(qint64 id, qint64 romaneio, int layout, const QString &documento, const QString &serie)
    {
        const bool digitado = GeracaoConsistencia::usaDocumentoDigitado(layout);
        Query itens(db);
        itens.setSql(QStringLiteral("SELECT IPI.* FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI,"
                                    " ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                                    " WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                    " AND IPA.ID_IMPORTACAO_PRODUTO = :ID ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM"));
        itens.params()[0].setValue(id);
        itens.open();
        for (; !itens.eof(); itens.next()) {
            auto v = [&](const char *coluna) { return itens.fieldByName(QLatin1String(coluna)).value(); };
            const QVariant doc = digitado ? QVariant(zorva::data::textToFloat(documento)) : v("NUMERO_DOCUMENTO");
            const QVariant ser = digitado ? QVariant(zorva::data::textToFloat(serie)) : v("SERIE");
            const QVariant banda = v("BANDA").isNull() ? QVariant() : QVariant(v("BANDA").toString());
            const qint64 chave = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"));
            QVariantList valores{chave, 1, 1, romaneio, v("NUMERO_CAIXA"), v("DATA_PRODUCAO"), v("DATA_PRODUCAO"),
                                 v("SEQUENCIAL_PRODUTO"), v("PESO_LIQUIDO"), 51, QStringLiteral("REC"), 0, 0, 0, 0,
                                 v("QUANTIDADE"), v("TARA_TOTAL"), v("TARA_INTERNA"), v("TARA_EXTERNA"), v("DATA_VALIDADE"),
                                 doc, doc, ser, banda, v("SEQUENCIA_ABATE"), v("DATA_ABATE"), v("ID_ESPECIE"), v("SEXO"),
                                 v("ID_IDADE"), v("DIA"), v("ID_REGISTRO_ABATE"), v("CNPJ_FORNECEDOR")};
            QString colunas = QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO,"
                                             " SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO,"
                                             " PESO, TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ESTORNO, SEGUNDA_VIA, REPROCESSAMENTO,"
                                             " REIMPRESSAO, QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_VALIDADE,"
                                             " NUMERO_DOCUMENTO, NUMERO_NOTA_SAIDA, SERIE, BANDA, SEQUENCIA_ABATE, DATA_ABATE,"
                                             " ID_ESPECIE, SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, CNPJ_FORNECEDOR");
            if (!v("ID_PALLET").isNull() && v("ID_PALLET").toString().toDouble() > 0) {
                colunas += QStringLiteral(", ID_PALLET, SEQUENCIAL_PRODUTO_PALLET, DESTINO_PALLET, DESMONTAR_AUTOMATICO_PALLET,"
                                          " TIPO_PALLET, TARA_PALLET, TARA_RACK_PALLET, TARA_STRECH_PALLET, TARA_CANTONEIRA_PALLET");
                valores << v("ID_PALLET") << v("SEQUENCIAL_PRODUTO") << QStringLiteral("PRD") << 1.0 << QStringLiteral("N")
                        << v("TARA_PALLET") << v("TARA_RACK") << v("TARA_STRECH") << v("TARA_CANTONEIRA");
            }
            colunas += QStringLiteral(", CODIGO_SIF");
            valores << v("CODIGO_SIF");
            QStringList lugares;
            for (int i = 0; i < valores.size(); ++i)
                lugares << QStringLiteral(":P%1").arg(i);
            exec(QStringLiteral("INSERT INTO ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (%1) VALUES (%2)").arg(colunas, lugares.join(u',')),
                 valores);
            if (digitado)
                exec(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = :C,"
                                    " NUMERO_DOCUMENTO = :D, SERIE = :S WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID"),
                     {chave, doc, ser, v("ID_IMPORTACAO_PRODUTO_ITEM")});
            else
                exec(QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = :C"
                                    " WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID"),
                     {chave, v("ID_IMPORTACAO_PRODUTO_ITEM")});
        }
    }

    // The rows of a load list, each with its place in the order of the
    // keys, that one side has and the other has not.
    int consistenciasSoDeUm(qint64 romaneio, qint64 outro)
    {
        const QString lado = QStringLiteral("SELECT * FROM (SELECT ROW_NUMBER() OVER (ORDER BY ID_CONSISTENCIA_ITEM_RECEPCAO) AS N, %1"
                                            " FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = %2) %3")
                                 .arg(QLatin1String(kColunasConsistencia));
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) D")
                              .arg(lado.arg(romaneio).arg(QStringLiteral("A")), lado.arg(outro).arg(QStringLiteral("B"))))
                       .toLongLong());
    }

    // The items of an import, each with its place in the order of the
    // items' keys, its document, series and the place of its receiving row
    // among its load list's rows, that one side has and the other has not.
    int ligacoesSoDeUma(qint64 id, qint64 romaneio, qint64 outraId, qint64 outroRomaneio)
    {
        const QString lado = QStringLiteral(
            "SELECT * FROM (SELECT ROW_NUMBER() OVER (ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM) AS N, I.NUMERO_DOCUMENTO, I.SERIE,"
            " (SELECT COUNT(*) FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO C WHERE C.SEQUENCIAL_ROMANEIO = %2"
            " AND C.ID_CONSISTENCIA_ITEM_RECEPCAO <= I.ID_CONSISTENCIA_ITEM_RECEPCAO) AS LUGAR"
            " FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I, ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A"
            " WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO AND A.ID_IMPORTACAO_PRODUTO = %1) %3");
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM (%1 EXCEPT %2) D")
                              .arg(lado.arg(id).arg(romaneio).arg(QStringLiteral("A")),
                                   lado.arg(outraId).arg(outroRomaneio).arg(QStringLiteral("B"))))
                       .toLongLong());
    }

    // The keys of an import's receiving rows, in the order of its items' keys.
    std::vector<qint64> chavesPorItem(qint64 id)
    {
        Query q(db);
        q.setSql(QStringLiteral("SELECT I.ID_CONSISTENCIA_ITEM_RECEPCAO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM I,"
                                " ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = A.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                                " AND A.ID_IMPORTACAO_PRODUTO = :ID ORDER BY I.ID_IMPORTACAO_PRODUTO_ITEM"));
        q.params()[0].setValue(id);
        q.open();
        std::vector<qint64> chaves;
        for (; !q.eof(); q.next())
            chaves.push_back(q.field(0).asInteger());
        return chaves;
    }
};

TEST_F(GeracaoPorItem, GivesTheKeysRowsAndLinksOfThePerItemRule)
{
    const struct
    {
        const char *nome;
        int layout;
        QString documento, serie;
        int passoSequencia; // how the key sequence steps
        bool soPallets;
    } casos[] = {
        {"layout proprio", 0, {}, {}, 1, false},
        {"documento digitado", 1, QStringLiteral("12,5"), QStringLiteral("7"), 1, false},
        {"251 posicoes", 3, QStringLiteral("4711"), QStringLiteral("2"), 1, false},
        {"so pallets", 0, {}, {}, 1, true},
        // Keys that do not follow one another, as when another session
        // draws from the sequence at the same time.
        {"chaves com intervalos", 1, QStringLiteral("4711"), QStringLiteral("2"), 3, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.passoSequencia != 1 && !zorva::testsupport::isPostgres())
            continue; // SQLite draws a block as one range of its sequence row
        for (const char *tabela : {"IMPORTACAO_PRODUTO_ITEM", "IMPORTACAO_PRODUTO_ARQUIVO", "IMPORTACAO_PRODUTO",
                                   "CONSISTENCIA_ITEM_RECEPCAO", "ROMANEIO"})
            exec(QStringLiteral("DELETE FROM ZORVA_VEN.%1").arg(QLatin1String(tabela)));
        if (zorva::testsupport::isPostgres())
            exec(QStringLiteral("ALTER SEQUENCE zorva_ven.sq_consistencia_item_recepcao INCREMENT BY %1").arg(caso.passoSequencia));
        const qint64 gerada = importacaoDeBorda(0, caso.soPallets);
        const qint64 porItem = importacaoDeBorda(3000000000LL, caso.soPallets);
        const qint64 n = contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")) / 2;
        const qint64 antes = db.nextValue(QStringLiteral("ZORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"));

        ASSERT_EQ(gerar(gerada, caso.layout, caso.documento, caso.serie).desfecho, Desfecho::Concluida)
            << dialogo.ultima(QStringLiteral("erro")).toStdString();
        gerarPorItem(porItem, 424242, caso.layout, caso.documento, caso.serie);

        // Today's keys: the block drawn after `antes`, in the order of the items' keys.
        std::vector<qint64> esperadas;
        for (qint64 i = 1; i <= n; ++i)
            esperadas.push_back(antes + i * caso.passoSequencia);
        EXPECT_EQ(chavesPorItem(gerada), esperadas);
        const qint64 romaneio = *cabecalho(gerada).sequencialRomaneio;
        EXPECT_EQ(consistencias(romaneio), n);
        EXPECT_EQ(consistencias(424242), n);
        EXPECT_EQ(consistenciasSoDeUm(romaneio, 424242), 0);
        EXPECT_EQ(consistenciasSoDeUm(424242, romaneio), 0);
        EXPECT_EQ(ligacoesSoDeUma(gerada, romaneio, porItem, 424242), 0);
        EXPECT_EQ(ligacoesSoDeUma(porItem, 424242, gerada, romaneio), 0);
    }
}

TEST_F(OperacoesRomaneio, SlaughterDataOfABoxGoesToItsReceivingRow)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {itemCom([](Item &i) {
                                                                   i.banda = 1;
                                                                   i.sexo = QStringLiteral("F");
                                                                   i.sequenciaAbate = 321;
                                                                   i.dataAbate = QDateTime(QDate(2026, 2, 27), QTime(0, 0));
                                                                   i.idEspecie = 7;
                                                                   i.idIdade = 8;
                                                                   i.dia = QStringLiteral("SEXTA");
                                                                   i.idRegistroAbate = 9876;
                                                                   i.cnpjFornecedor = QStringLiteral("45987123000104");
                                                               })});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    Query cons(db);
    cons.setSql(QStringLiteral("SELECT * FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"));
    cons.open();
    ASSERT_EQ(cons.recordCount(), 1);
    auto v = [&](const char *n) { return cons.fieldByName(QLatin1String(n)); };
    EXPECT_EQ(v("BANDA").asString(), QStringLiteral("1"));
    EXPECT_EQ(v("SEXO").asString(), QStringLiteral("F"));
    EXPECT_EQ(v("SEQUENCIA_ABATE").asInteger(), 321);
    EXPECT_EQ(v("DATA_ABATE").asDateTime(), QDateTime(QDate(2026, 2, 27), QTime(0, 0)));
    EXPECT_EQ(v("ID_ESPECIE").asInteger(), 7);
    EXPECT_EQ(v("ID_IDADE").asInteger(), 8);
    EXPECT_EQ(v("DIA").asString(), QStringLiteral("SEXTA"));
    EXPECT_EQ(v("ID_REGISTRO_ABATE").asInteger(), 9876);
    EXPECT_EQ(v("CNPJ_FORNECEDOR").asString(), QStringLiteral("45987123000104"));
}

TEST_F(OperacoesRomaneio, OnlyPalletItemsCarryThePalletColumnsWithTheFlagOfTheSessionsCompany)
{
    for (const int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        exec(QStringLiteral("DELETE FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"));
        empresaAtual(empresa); // the import belongs to company 1 in both runs
        const qint64 id = importacaoComItens(
            QStringLiteral("P"), {itemCom([](Item &i) {
                                      i.idPallet = QStringLiteral("12345678901234567890");
                                      i.banda = 2;
                                      i.sexo = QStringLiteral("M");
                                  }),
                                  itemCom([](Item &i) { i.idPallet = QStringLiteral("0"); }), Item{}});
        ASSERT_EQ(GeracaoConsistencia(dialogo).executar({id, 0, {}, {}}).desfecho, Desfecho::Concluida);

        Query cons(db);
        cons.setSql(QStringLiteral("SELECT * FROM ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY ID_CONSISTENCIA_ITEM_RECEPCAO"));
        cons.open();
        ASSERT_EQ(cons.recordCount(), 3);
        auto v = [&](const char *n) { return cons.fieldByName(QLatin1String(n)); };
        EXPECT_EQ(v("ID_PALLET").asString(), QStringLiteral("12345678901234567890"));
        EXPECT_EQ(v("SEQUENCIAL_PRODUTO_PALLET").asInteger(), 3001);
        EXPECT_EQ(v("DESTINO_PALLET").asString(), QStringLiteral("PRD"));
        EXPECT_EQ(v("TIPO_PALLET").asString(), QStringLiteral("N"));
        EXPECT_EQ(v("DESMONTAR_AUTOMATICO_PALLET").asInteger(), empresa == 1 ? 1 : 0);
        EXPECT_DOUBLE_EQ(v("TARA_PALLET").asFloat(), 12.5);
        EXPECT_DOUBLE_EQ(v("TARA_RACK_PALLET").asFloat(), 3.25);
        EXPECT_DOUBLE_EQ(v("TARA_STRECH_PALLET").asFloat(), 0.75);
        EXPECT_DOUBLE_EQ(v("TARA_CANTONEIRA_PALLET").asFloat(), 1.5);
        EXPECT_EQ(v("BANDA").asString(), QStringLiteral("2"));
        EXPECT_EQ(v("SEXO").asString(), QStringLiteral("M"));
        EXPECT_EQ(v("CODIGO_SIF").asString(), QStringLiteral("1234"));
        for (int linha : {1, 2}) {
            cons.next();
            for (const char *coluna : {"ID_PALLET", "SEQUENCIAL_PRODUTO_PALLET", "DESTINO_PALLET",
                                       "DESMONTAR_AUTOMATICO_PALLET", "TIPO_PALLET", "TARA_PALLET", "TARA_RACK_PALLET",
                                       "TARA_STRECH_PALLET", "TARA_CANTONEIRA_PALLET"})
                EXPECT_TRUE(v(coluna).isNull()) << "row " << linha << ' ' << coluna;
        }
    }
}

TEST_F(OperacoesRomaneio, TypedDocumentAndSeriesAreRequiredBeforeAnythingRuns)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}});
    const struct
    {
        int layout;
        QString documento, serie, mensagem;
    } casos[] = {
        {1, QStringLiteral("  "), QStringLiteral("1"),
         QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. ") + kCrLf + QStringLiteral("Por favor verifique!")},
        {2, QStringLiteral("12"), QString(),
         QStringLiteral("ATENÇÃO! O campo \"Série\" é Obrigatório. ") + kCrLf + QStringLiteral("Por favor verifique!")},
        {-1, QString(), QString(),
         QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. ") + kCrLf + QStringLiteral("Por favor verifique!")},
    };
    for (const auto &caso : casos) {
        try {
            gerar(id, caso.layout, caso.documento, caso.serie);
            ADD_FAILURE() << "no refusal for layout " << caso.layout;
        } catch (const ErroOperacao &e) {
            EXPECT_EQ(e.mensagem(), caso.mensagem);
        }
    }
    EXPECT_EQ(cabecalho(id).status, QStringLiteral("P"));
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 0);
    EXPECT_TRUE(dialogo.mensagens.empty());
}

TEST_F(OperacoesRomaneio, AnImportThatIsNeitherPendingNorDivergentIsRefusedAndKeepsItsStatus)
{
    for (const QString &status : {QStringLiteral("I"), QStringLiteral("C")}) {
        const qint64 id = importacaoComItens(status, {Item{}});
        const ResultadoOperacao r = gerar(id);
        EXPECT_EQ(r.desfecho, Desfecho::Recusada);
        EXPECT_EQ(dialogo.ultima(QStringLiteral("erro")),
                  QStringLiteral("ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos") + kCrLf
                      + QStringLiteral("deverá estar com a situação Pendente ou Divergente. Por favor verifique."));
        EXPECT_EQ(cabecalho(id).status, status);
        EXPECT_EQ(r.cabecalho.status, status);
    }
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 0);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO")), 0);
}

TEST_F(OperacoesRomaneio, AFailureRollsEverythingBackAndSavesTheImportDivergent)
{
    const struct
    {
        const char *nome;
        int empresa;
        int layout;
        QString documento;
        bool recusarCabecalhoImportado;
        QString mensagem; // empty: the database's own
    } casos[] = {
        {"sem tipo de movimentacao", 2, 0, QString(), false,
         QStringLiteral("ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação de Produtos")
             + kCrLf + QStringLiteral("Parâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.")},
        {"documento que nao e numero", 1, 1, QStringLiteral("12a"), false,
         QStringLiteral("'12a' não é um valor numérico válido")},
        {"gravacao do cabecalho", 1, 0, QString(), true, QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.recusarCabecalhoImportado)
            recusarNoBanco(QStringLiteral("importacao_produto"), QStringLiteral("UPDATE"), QStringLiteral("NEW.status = 'I'"));
        const qint64 id = novaImportacao(QStringLiteral("P"), caso.empresa);
        novoItem(novoArquivo(id, QStringLiteral("a.txt")));
        const ResultadoOperacao r = gerar(id, caso.layout, caso.documento, QStringLiteral("1"));
        EXPECT_EQ(r.desfecho, Desfecho::Falhou);
        if (caso.mensagem.isEmpty())
            EXPECT_TRUE(dialogo.ultima(QStringLiteral("erro")).contains(QLatin1String("recusado pelo banco")))
                << dialogo.ultima(QStringLiteral("erro")).toStdString();
        else
            EXPECT_EQ(dialogo.ultima(QStringLiteral("erro")), caso.mensagem);
        const CabecalhoImportacao c = cabecalho(id);
        EXPECT_EQ(c.status, QStringLiteral("D"));
        EXPECT_FALSE(c.sequencialRomaneio);
        EXPECT_FALSE(c.dataImportacao.isValid());
        EXPECT_EQ(r.cabecalho.status, QStringLiteral("D"));
        EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 0);
        EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO")), 0);
        EXPECT_EQ(itensLigados(id), 0);
    }
}

// --- Undo --------------------------------------------------------------------

TEST_F(OperacoesRomaneio, UndoThenGenerateAgainReusesTheLoadListWithoutDuplicates)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}, Item{}, Item{}});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    const qint64 romaneio = *cabecalho(id).sequencialRomaneio;

    const ResultadoOperacao desfeita = DesfazImportacao(dialogo).executar(id);
    ASSERT_EQ(desfeita.desfecho, Desfecho::Concluida) << dialogo.ultima(QStringLiteral("erro")).toStdString();
    const CabecalhoImportacao c = cabecalho(id);
    EXPECT_EQ(c.status, QStringLiteral("P"));
    EXPECT_EQ(c.sequencialRomaneio, romaneio);
    EXPECT_FALSE(c.dataImportacao.isValid());
    EXPECT_TRUE(c.usuarioProcessamento.isEmpty());
    EXPECT_EQ(desfeita.cabecalho.status, QStringLiteral("P"));
    EXPECT_EQ(consistencias(romaneio), 0);
    EXPECT_EQ(itensLigados(id), 0);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 1);

    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    EXPECT_EQ(cabecalho(id).sequencialRomaneio, romaneio);
    EXPECT_EQ(cabecalho(id).status, QStringLiteral("I"));
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 1);
    EXPECT_EQ(consistencias(romaneio), 3);
    EXPECT_EQ(itensLigados(id), 3);
    EXPECT_TRUE(dialogo.mensagens.empty());
}

TEST_F(OperacoesRomaneio, UndoIsRefusedWhileAProductReceptionUsesTheLoadList)
{
    const struct
    {
        QDateTime data;
        QString texto;
    } casos[] = {
        {QDateTime(QDate(2026, 3, 11), QTime(8, 15, 0)), QStringLiteral("11/03/2026 08:15:00")},
        {QDateTime(QDate(2026, 3, 12), QTime(0, 0)), QStringLiteral("12/03/2026")},
    };
    int recepcao = 70;
    for (const auto &caso : casos) {
        const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}, Item{}});
        ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
        const qint64 romaneio = *cabecalho(id).sequencialRomaneio;
        exec(QStringLiteral("INSERT INTO ZORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, DATA_RECEPCAO,"
                            " NUMERO_ROMANEIO) VALUES (:ID, 1, :DATA, :ROMANEIO)"),
             {++recepcao, caso.data, romaneio});

        const ResultadoOperacao r = DesfazImportacao(dialogo).executar(id);

        EXPECT_EQ(r.desfecho, Desfecho::Recusada);
        EXPECT_EQ(dialogo.ultima(QStringLiteral("erro")),
                  QStringLiteral("Não será possivel desfazer a importação, pois o romaneio \"%1\" já está sendo utilizado "
                                 "na recepção de produtos \"%2\" - Data \"%3\".")
                          .arg(romaneio)
                          .arg(recepcao)
                          .arg(caso.texto)
                      + kCrLf + QStringLiteral(" Processo Cancelado!"));
        EXPECT_EQ(cabecalho(id).status, QStringLiteral("I"));
        EXPECT_EQ(r.cabecalho.status, QStringLiteral("I"));
        EXPECT_EQ(consistencias(romaneio), 2);
        EXPECT_EQ(itensLigados(id), 2);
    }
}

// A window may still offer the undo of an import that another session has
// undone and cancelled since: only a stored I is undone.
TEST_F(OperacoesRomaneio, UndoIsRefusedUnlessTheStoredImportIsImported)
{
    for (const char *status : {"C", "P", "D"}) {
        SCOPED_TRACE(status);
        const qint64 id = importacaoComItens(QString::fromLatin1(status), {Item{}});

        const ResultadoOperacao r = DesfazImportacao(dialogo).executar(id);

        EXPECT_EQ(r.desfecho, Desfecho::Recusada);
        EXPECT_EQ(dialogo.ultima(QStringLiteral("erro")),
                  QStringLiteral("ATENÇÃO! Para Desfazer a Importação a importação de produtos") + kCrLf
                      + QStringLiteral("deverá estar com a situação Importado. Por favor verifique."));
        EXPECT_EQ(cabecalho(id).status, QString::fromLatin1(status));
        EXPECT_EQ(r.cabecalho.status, QString::fromLatin1(status));
    }
}

// After the operation has committed, a failed read of the header is told as
// such, never as a failure of the operation.
TEST_F(OperacoesRomaneio, AFailedReadAfterTheCommitIsToldAsSuch)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}});
    ResultadoOperacao r;
    r.desfecho = Desfecho::Concluida;
    host.db().close(); // the connection is gone after the commit

    r.releCabecalho(db, id, dialogo);

    EXPECT_FALSE(r.cabecalhoLido);
    EXPECT_TRUE(r.concluida());
    EXPECT_TRUE(dialogo.ultima(QStringLiteral("erro"))
                    .startsWith(QStringLiteral("A operação foi concluída, mas não foi possível reler a importação. Erro: ")))
        << dialogo.ultima(QStringLiteral("erro")).toStdString();
}

// The connection lost before a generation: the run's failure, the status-D
// save that follows it and the reading back of the import each say what
// happened; none is an empty text.
TEST_F(OperacoesRomaneio, ALostConnectionIsNamedInEveryMessageOfTheGeneration)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}});
    const QString perdida = QStringLiteral("A conexão com o banco de dados foi perdida");
    host.loseConnection();

    try {
        gerar(id);
        ADD_FAILURE() << "the status-D save ran on a lost connection";
    } catch (const zorva::data::DataError &e) {
        EXPECT_EQ(e.message(), perdida);
    }
    ASSERT_EQ(dialogo.mensagens.size(), 1u);
    const QString falha = dialogo.ultima(QStringLiteral("erro"));
    if (zorva::testsupport::isPostgres())
        EXPECT_TRUE(falha.startsWith(QLatin1String("terminating connection due to administrator command")))
            << falha.toStdString();
    else
        EXPECT_EQ(falha, perdida);

    ResultadoOperacao r;
    r.desfecho = Desfecho::Falhou;
    r.releCabecalho(db, id, dialogo);
    EXPECT_FALSE(r.cabecalhoLido);
    EXPECT_EQ(dialogo.ultima(QStringLiteral("erro")), QStringLiteral("Não foi possível reler a importação. Erro: ") + perdida);
}

TEST_F(OperacoesRomaneio, AFailedUndoIsRolledBackAndItsResultRestoresTheWindowsRow)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}, Item{}});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    const CabecalhoImportacao importado = cabecalho(id);
    recusarNoBanco(QStringLiteral("importacao_produto"), QStringLiteral("UPDATE"), QStringLiteral("NEW.status = 'P'"));

    // The list window's row of the import, as its main query holds it.
    Query linha(db);
    linha.setSql(QStringLiteral("SELECT * FROM ZORVA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = :ID"));
    linha.paramByName(QStringLiteral("ID")).setAsInteger(id);
    linha.setCachedUpdates(true);
    linha.open();
    linha.edit();
    linha.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P")); // what the old undo left behind
    linha.fieldByName(QStringLiteral("DATA_IMPORTACAO")).clear();

    const ResultadoOperacao r = DesfazImportacao(dialogo).executar(id);

    EXPECT_EQ(r.desfecho, Desfecho::Falhou);
    const QString mensagem = dialogo.ultima(QStringLiteral("erro"));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha ao desfazer importação dos produtos. Erro: "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QLatin1String("recusado pelo banco"))) << mensagem.toStdString();
    EXPECT_EQ(cabecalho(id).status, QStringLiteral("I"));
    EXPECT_EQ(consistencias(*importado.sequencialRomaneio), 2);
    EXPECT_EQ(itensLigados(id), 2);

    r.cabecalho.aplicarNaLinha(linha);
    EXPECT_EQ(linha.state(), zorva::data::DatasetState::Edit);
    EXPECT_EQ(linha.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("I"));
    EXPECT_EQ(linha.fieldByName(QStringLiteral("DATA_IMPORTACAO")).asDateTime(), kAgora);
    EXPECT_EQ(linha.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).asInteger(), *importado.sequencialRomaneio);
    linha.cancel(); // the row as stored: nothing that a later save could store over the database
    EXPECT_FALSE(linha.updatesPending());
    EXPECT_EQ(linha.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("I"));

    // A change of the user's own stays pending beside the restored columns.
    linha.edit();
    linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(102);
    r.cabecalho.aplicarNaLinha(linha);
    EXPECT_TRUE(linha.updatesPending());
    EXPECT_EQ(linha.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger(), 102);
}

// --- Cancel ------------------------------------------------------------------

TEST_F(OperacoesRomaneio, CancelTurnsAPendingOrDivergentImportIntoCancelledAndDeletesItsLoadList)
{
    const qint64 semRomaneio = importacaoComItens(QStringLiteral("P"), {Item{}});
    const qint64 divergente = importacaoComItens(QStringLiteral("D"), {Item{}});
    const qint64 desfeita = importacaoComItens(QStringLiteral("P"), {Item{}});
    ASSERT_EQ(gerar(desfeita).desfecho, Desfecho::Concluida);
    const qint64 romaneio = *cabecalho(desfeita).sequencialRomaneio;
    ASSERT_EQ(DesfazImportacao(dialogo).executar(desfeita).desfecho, Desfecho::Concluida);
    exec(QStringLiteral("INSERT INTO ZORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9999, 1)"));

    for (const qint64 id : {semRomaneio, divergente, desfeita}) {
        dialogo.mensagens.clear();
        const ResultadoOperacao r = CancelamentoImportacao(dialogo).executar(id);
        EXPECT_EQ(r.desfecho, Desfecho::Concluida);
        ASSERT_EQ(dialogo.mensagens.size(), 1u);
        EXPECT_EQ(dialogo.mensagens[0].texto, QStringLiteral("Deseja cancelar o registro selecionado?"));
        const CabecalhoImportacao c = cabecalho(id);
        EXPECT_EQ(c.status, QStringLiteral("C"));
        EXPECT_FALSE(c.sequencialRomaneio);
        EXPECT_EQ(r.cabecalho.status, QStringLiteral("C"));
    }
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO"), QStringLiteral("SEQUENCIAL_ROMANEIO = :R"), {romaneio}), 0);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 1); // another load list stays
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")), 3); // files and items stay
}

TEST_F(OperacoesRomaneio, CancelIsRefusedForImportedOrCancelledImportsAndNeedsAYes)
{
    const qint64 importada = importacaoComItens(QStringLiteral("P"), {Item{}});
    ASSERT_EQ(gerar(importada).desfecho, Desfecho::Concluida);
    const qint64 cancelada = novaImportacao(QStringLiteral("C"));
    for (const qint64 id : {importada, cancelada}) {
        const QString antes = cabecalho(id).status;
        EXPECT_EQ(CancelamentoImportacao(dialogo).executar(id).desfecho, Desfecho::Recusada);
        EXPECT_EQ(dialogo.ultima(QStringLiteral("aviso")),
                  QStringLiteral("ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
                                 "\"Divergentes\". Por favor verifique."));
        EXPECT_EQ(cabecalho(id).status, antes);
    }
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 1);

    const qint64 pendente = novaImportacao(QStringLiteral("P"));
    dialogo.respostas = {false};
    EXPECT_EQ(CancelamentoImportacao(dialogo).executar(pendente).desfecho, Desfecho::NaoConfirmada);
    EXPECT_EQ(cabecalho(pendente).status, QStringLiteral("P"));
}

TEST_F(OperacoesRomaneio, AFailingLoadListDeleteLeavesTheCancelledImportAsItWas)
{
    const qint64 id = importacaoComItens(QStringLiteral("P"), {Item{}});
    ASSERT_EQ(gerar(id).desfecho, Desfecho::Concluida);
    ASSERT_EQ(DesfazImportacao(dialogo).executar(id).desfecho, Desfecho::Concluida);
    const qint64 romaneio = *cabecalho(id).sequencialRomaneio;
    recusarNoBanco(QStringLiteral("romaneio"), QStringLiteral("DELETE"));

    EXPECT_THROW(CancelamentoImportacao(dialogo).executar(id), zorva::data::DataError);

    const CabecalhoImportacao c = cabecalho(id);
    EXPECT_EQ(c.status, QStringLiteral("P"));
    EXPECT_EQ(c.sequencialRomaneio, romaneio);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.ROMANEIO")), 1);
    EXPECT_FALSE(db.inTransaction());
}

// --- File removal ------------------------------------------------------------

// One file stored twice in an import: the choice shows each copy with its
// key and time, the question names the chosen one, and only it goes.
TEST_F(OperacoesRomaneio, RemovingOneOfTwoFilesDeletesExactlyThatFileAndItsItems)
{
    const qint64 id = novaImportacao(QStringLiteral("P"));
    const qint64 a = novoArquivo(id, QStringLiteral("csv.txt"), QDateTime(QDate(2026, 3, 10), QTime(9, 5, 0)));
    const qint64 b = novoArquivo(id, QStringLiteral("csv.txt"), QDateTime(QDate(2026, 3, 10), QTime(14, 30, 12)));
    novoItem(a);
    novoItem(a);
    novoItem(b);
    const qint64 outra = novaImportacao(QStringLiteral("P"));
    const qint64 c = novoArquivo(outra, QStringLiteral("c.txt"));

    // The choice offers the import's own files only, in the order they were stored.
    Query escolha(db);
    escolha.setSql(RemocaoArquivo::textoEscolhaArquivo(id));
    escolha.open();
    ASSERT_EQ(escolha.recordCount(), 2);
    QStringList linhas;
    for (escolha.first(); !escolha.eof(); escolha.next())
        linhas << QStringLiteral("%1 %2 %3").arg(escolha.fieldByName(QStringLiteral("Código")).asString(),
                                                escolha.fieldByName(QStringLiteral("Arquivo")).asString(),
                                                escolha.fieldByName(QStringLiteral("Incluído em")).asString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("%1 csv.txt 10/03/2026 09:05:00").arg(a),
                                   QStringLiteral("%1 csv.txt 10/03/2026 14:30:12").arg(b)}));

    QString mostrado;
    const auto desfecho = RemocaoArquivo(dialogo).executar(id, a, [&](const QString &nome) { mostrado = nome; });

    EXPECT_EQ(desfecho, RemocaoArquivo::Desfecho::Removido);
    EXPECT_EQ(dialogo.ultima(QStringLiteral("confirma")),
              QStringLiteral("Deseja remover o arquivo selecionado?\rcsv.txt (código %1, incluído em 10/03/2026 09:05:00)").arg(a));
    EXPECT_EQ(mostrado, QStringLiteral("csv.txt"));
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO = :A"), {a}), 0);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO = :A"), {a}), 0);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO = :B"), {b}), 1);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO")), 2);
    EXPECT_EQ(cabecalho(id).status, QStringLiteral("P"));

    // A file that is no longer there (another user removed it) is reported
    // as such, nothing asked and nothing removed; so is a file of another import.
    const int perguntas = int(dialogo.mensagens.size());
    for (const auto &[importacao, arquivo] : {std::pair{id, a}, std::pair{id, c}}) {
        EXPECT_EQ(RemocaoArquivo(dialogo).executar(importacao, arquivo), RemocaoArquivo::Desfecho::JaRemovido);
        EXPECT_EQ(dialogo.ultima(QStringLiteral("aviso")),
                  QStringLiteral("ATENÇÃO! O arquivo selecionado já foi removido por outro usuário. Por favor verifique."));
    }
    EXPECT_EQ(dialogo.ultima(QStringLiteral("confirma")),
              QStringLiteral("Deseja remover o arquivo selecionado?\rcsv.txt (código %1, incluído em 10/03/2026 09:05:00)").arg(a));
    EXPECT_EQ(int(dialogo.mensagens.size()), perguntas + 2);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO")), 2);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")), 1);
}

TEST_F(OperacoesRomaneio, FileRemovalIsRefusedOutsidePendingAndDivergentAndReportsFailures)
{
    const qint64 importada = importacaoComItens(QStringLiteral("P"), {Item{}});
    ASSERT_EQ(gerar(importada).desfecho, Desfecho::Concluida);
    const qint64 arquivo = scalar(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"))
                               .toLongLong();
    EXPECT_EQ(RemocaoArquivo(dialogo).executar(importada, arquivo), RemocaoArquivo::Desfecho::Recusado);
    EXPECT_EQ(dialogo.ultima(QStringLiteral("aviso")),
              QStringLiteral("ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros \"Pendentes\" e "
                             "\"Divergentes\". Por favor verifique."));

    const qint64 pendente = importacaoComItens(QStringLiteral("D"), {Item{}, Item{}});
    const qint64 seu = scalar(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                                             " WHERE ID_IMPORTACAO_PRODUTO = :ID"),
                              {pendente})
                           .toLongLong();
    dialogo.respostas = {false};
    EXPECT_EQ(RemocaoArquivo(dialogo).executar(pendente, seu), RemocaoArquivo::Desfecho::NaoConfirmado);

    recusarNoBanco(QStringLiteral("importacao_produto_arquivo"), QStringLiteral("DELETE"));
    EXPECT_EQ(RemocaoArquivo(dialogo).executar(pendente, seu), RemocaoArquivo::Desfecho::Falhou);
    const QString mensagem = dialogo.ultima(QStringLiteral("erro"));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha ao remover o arquivo selecionado. "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QLatin1String("recusado pelo banco"))) << mensagem.toStdString();
    // The items' delete ran first and is rolled back with the rest.
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM")), 3);
    EXPECT_EQ(contar(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO")), 2);
}

} // namespace
