#include "ConsultaImportacaoBanco.h"

#include <data/Database.h>
#include <data/Field.h>
#include <data/Query.h>

#include <algorithm>

namespace zorva::productimport {

namespace {

const char kSqlProduto[] = "SELECT /*PRG# 0000*/ PR.SEQUENCIAL_PRODUTO\n"
                           "FROM ZORVA_VEN.PRODUTO PR, ZORVA_MAT.MATERIAL M, ZORVA_MAT.MATERIAL_FORNECEDOR MF\n"
                           "WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
                           "AND M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
                           "AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                           "AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR";

// A box is a duplicate while an open stock entry batch holds it and its
// earlier import is not cancelled. Completed by the box condition: one box,
// or a list of them.
const char kSqlCaixaDuplicada[] = "SELECT IPI.NUMERO_CAIXA, IPA.NOME_ARQUIVO\n"
                                  "FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, ZORVA_PCP.LOTE_ENTRADA L,\n"
                                  "ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA, ZORVA_VEN.IMPORTACAO_PRODUTO IP\n"
                                  "WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO\n"
                                  "AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO\n"
                                  "AND L.NUMERO_CAIXA = IPI.NUMERO_CAIXA\n"
                                  "AND ((L.EXPEDIDO = 0) AND (L.CANCELADO = 0))\n"
                                  "AND IP.STATUS <> 'C'\n";

// Boxes per lookup of a block: one statement of this many parameters serves
// every block; the places a shorter list leaves are NULL (which matches no
// box), so that every box is bound once.
constexpr int kCaixasPorConsulta = 250;

const char kSqlFornecedor[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                              "FROM ZORVA_VEN.FORNECEDOR_INTEGRACAO FI, ZORVA_MAT.FORNECEDOR F\n"
                              "WHERE FI.CNPJ = F.CGC\n"
                              "AND F.CGC = :CNPJ";

const char kSqlEspecie[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                           "FROM ZORVA_PEC.ESPECIE_GADO_INTEGRA EI, ZORVA_VEN.FORNECEDOR_INTEGRACAO FI,\n"
                           "ZORVA_MAT.FORNECEDOR F\n"
                           "WHERE EI.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO\n"
                           "AND FI.CNPJ = F.CGC\n"
                           "AND F.CGC = :CNPJ\n"
                           "AND EI.ID_ESPECIE_GADO_ORIGEM = :ID_ESPECIE_GADO_ORIGEM";

const char kSqlIdade[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                         "FROM ZORVA_PEC.IDADE_INTEGRA EI, ZORVA_VEN.FORNECEDOR_INTEGRACAO FI,\n"
                         "ZORVA_MAT.FORNECEDOR F\n"
                         "WHERE EI.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO\n"
                         "AND FI.CNPJ = F.CGC\n"
                         "AND F.CGC = :CNPJ\n"
                         "AND EI.ID_IDADE_ORIGEM = :ID_IDADE_ORIGEM";

} // namespace

ConsultaImportacaoBanco::ConsultaImportacaoBanco(data::Database &db) : m_db(db) {}

ConsultaImportacaoBanco::~ConsultaImportacaoBanco() = default;

data::Query &ConsultaImportacaoBanco::consulta(std::unique_ptr<data::Query> &query, const char *sql)
{
    if (!query) {
        query = std::make_unique<data::Query>(m_db);
        query->setSql(QString::fromUtf8(sql));
    }
    return *query;
}

std::optional<qint64> ConsultaImportacaoBanco::sequencialProduto(qint64 codigoFornecedor,
                                                                 const QString &codigoMaterialFornecedor)
{
    const QString chave = QString::number(codigoFornecedor) + u'|' + codigoMaterialFornecedor;
    if (const auto it = m_produtos.constFind(chave); it != m_produtos.cend())
        return *it;
    data::Query &q = consulta(m_produto, kSqlProduto);
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setAsInteger(codigoFornecedor);
    q.paramByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).setAsString(codigoMaterialFornecedor);
    q.open();
    std::optional<qint64> sequencial;
    if (!q.isEmpty())
        sequencial = q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asInteger();
    q.close();
    m_produtos.insert(chave, sequencial);
    return sequencial;
}

std::optional<QString> ConsultaImportacaoBanco::arquivoCaixaImportada(const QString &numeroCaixa)
{
    if (const auto it = m_caixasAntecipadas.constFind(numeroCaixa); it != m_caixasAntecipadas.cend())
        return *it;
    if (!m_caixa) {
        m_caixa = std::make_unique<data::Query>(m_db);
        m_caixa->setSql(QString::fromUtf8(kSqlCaixaDuplicada) + QStringLiteral("AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA"));
    }
    data::Query &q = *m_caixa;
    q.paramByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa);
    q.open();
    std::optional<QString> arquivo;
    if (!q.isEmpty())
        arquivo = q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
    q.close();
    return arquivo;
}

void ConsultaImportacaoBanco::anteciparCaixas(const QStringList &numerosCaixa)
{
    // Only the current block is kept.
    m_caixasAntecipadas.clear();
    QStringList caixas;
    caixas.reserve(numerosCaixa.size());
    for (const QString &caixa : numerosCaixa) {
        if (!m_caixasAntecipadas.contains(caixa)) {
            m_caixasAntecipadas.insert(caixa, std::nullopt);
            caixas.append(caixa);
        }
    }
    if (!m_caixas && !caixas.isEmpty()) {
        QStringList parametros;
        for (int i = 1; i <= kCaixasPorConsulta; ++i)
            parametros.append(QStringLiteral(":C") + QString::number(i));
        m_caixas = std::make_unique<data::Query>(m_db);
        m_caixas->setSql(QString::fromUtf8(kSqlCaixaDuplicada) + QStringLiteral("AND IPI.NUMERO_CAIXA IN (")
                         + parametros.join(QStringLiteral(", ")) + u')');
    }
    for (qsizetype inicio = 0; inicio < caixas.size(); inicio += kCaixasPorConsulta) {
        const qsizetype fim = std::min(caixas.size(), inicio + kCaixasPorConsulta);
        data::Query &q = *m_caixas;
        for (int i = 0; i < kCaixasPorConsulta; ++i) {
            if (inicio + i < fim)
                q.params()[i].setAsString(caixas.at(inicio + i));
            else
                q.params()[i].setValue(QVariant());
        }
        q.open();
        // A box held by several files answers with the first row, as the
        // lookup of a single box does.
        for (; !q.eof(); q.next()) {
            std::optional<QString> &arquivo = m_caixasAntecipadas[q.fieldByName(QStringLiteral("NUMERO_CAIXA")).asString()];
            if (!arquivo)
                arquivo = q.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
        }
        q.close();
    }
}

bool ConsultaImportacaoBanco::fornecedorIntegracao(const QString &cnpj)
{
    data::Query &q = consulta(m_fornecedor, kSqlFornecedor);
    q.paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q.open();
    const bool achou = !q.isEmpty();
    q.close();
    return achou;
}

bool ConsultaImportacaoBanco::especieIntegracao(const QString &cnpj, const Decimal &idEspecieOrigem)
{
    data::Query &q = consulta(m_especie, kSqlEspecie);
    q.paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q.paramByName(QStringLiteral("ID_ESPECIE_GADO_ORIGEM")).setAsFloat(idEspecieOrigem.toDouble());
    q.open();
    const bool achou = !q.isEmpty();
    q.close();
    return achou;
}

bool ConsultaImportacaoBanco::idadeIntegracao(const QString &cnpj, const Decimal &idIdadeOrigem)
{
    data::Query &q = consulta(m_idade, kSqlIdade);
    q.paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q.paramByName(QStringLiteral("ID_IDADE_ORIGEM")).setAsFloat(idIdadeOrigem.toDouble());
    q.open();
    const bool achou = !q.isEmpty();
    q.close();
    return achou;
}

void ConsultaImportacaoBanco::limparMemorias()
{
    m_produtos.clear();
    m_caixasAntecipadas.clear();
}

} // namespace zorva::productimport
