/*
 * Answers the layouts' lookups with prepared statements, each kept in its own reader and run
 * through one of the two ler() overloads. Two memories save round trips: product mappings for one
 * supplier at a time, and the boxes announced for the current block. The box memory holds views
 * into the file's text, so that text has to stay in place until the next block or
 * limparMemorias(). A caller with other work open on the connection registers antesDeConsultar()
 * before the first lookup.
 */
#include "ConsultaImportacaoBanco.h"

#include "LinhaArquivo.h"

#include <data/BulkReader.h>
#include <data/Database.h>

#include <algorithm>
#include <array>

namespace zorva::productimport {

namespace {

// Goes from the supplier's own code to the material and from there to the product, so a code
// without a product for its material finds nothing.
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

// Run through existe(), which looks only at whether a row comes back, not at the selected columns.
// The tax number has to be registered both for integration and as a supplier.
const char kSqlFornecedor[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                              "FROM ZORVA_VEN.FORNECEDOR_INTEGRACAO FI, ZORVA_MAT.FORNECEDOR F\n"
                              "WHERE FI.CNPJ = F.CGC\n"
                              "AND F.CGC = :CNPJ";

// Adds the origin's species code to the supplier check. The code counts only under the integration
// record of that same tax number.
const char kSqlEspecie[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                           "FROM ZORVA_PEC.ESPECIE_GADO_INTEGRA EI, ZORVA_VEN.FORNECEDOR_INTEGRACAO FI,\n"
                           "ZORVA_MAT.FORNECEDOR F\n"
                           "WHERE EI.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO\n"
                           "AND FI.CNPJ = F.CGC\n"
                           "AND F.CGC = :CNPJ\n"
                           "AND EI.ID_ESPECIE_GADO_ORIGEM = :ID_ESPECIE_GADO_ORIGEM";

// Built like the species lookup, with the age code in place of the species code.
const char kSqlIdade[] = "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
                         "FROM ZORVA_PEC.IDADE_INTEGRA EI, ZORVA_VEN.FORNECEDOR_INTEGRACAO FI,\n"
                         "ZORVA_MAT.FORNECEDOR F\n"
                         "WHERE EI.ID_FORNECEDOR_INTEGRACAO = FI.ID_FORNECEDOR_INTEGRACAO\n"
                         "AND FI.CNPJ = F.CGC\n"
                         "AND F.CGC = :CNPJ\n"
                         "AND EI.ID_IDADE_ORIGEM = :ID_IDADE_ORIGEM";

// A text of the file as the statements bind it (an empty one as NULL).
QVariant texto(QByteArrayView utf8)
{
    // A comparison with NULL is not true in SQL, so an empty text finds no row.
    return utf8.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(textoDeUtf8(utf8));
}

// Makes no copy: the view is valid only as long as the text it points to.
std::string_view vista(QByteArrayView utf8)
{
    return std::string_view(utf8.data(), size_t(utf8.size()));
}

} // namespace

ConsultaImportacaoBanco::ConsultaImportacaoBanco(data::Database &db) : m_db(db)
{
    // Both statements extend the same text, which ends in a line break, so that single and block
    // lookups apply the same duplicate rule. They are not changed after construction, which keeps
    // the constData() pointers given to ler() valid.
    m_sqlCaixa = QByteArray(kSqlCaixaDuplicada) + "AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA";
    QByteArrayList parametros;
    for (int i = 1; i <= kCaixasPorConsulta; ++i)
        parametros.append(":C" + QByteArray::number(i));
    // The list reads :C1, :C2 and so on up to :C250, one parameter for each place in the array
    // that anteciparCaixas() binds.
    m_sqlCaixas = QByteArray(kSqlCaixaDuplicada) + "AND IPI.NUMERO_CAIXA IN (" + parametros.join(", ") + ')';
}

// Defined here because destroying the unique_ptr members needs the complete BulkReader, which the
// header only declares.
ConsultaImportacaoBanco::~ConsultaImportacaoBanco() = default;

void ConsultaImportacaoBanco::ler(std::unique_ptr<data::BulkReader> &leitor, const char *sql,
                                  const QVariantList &valores, const std::function<void(Linha &&)> &linha)
{
    if (m_antesDeConsultar)
        m_antesDeConsultar();
    // The SQL text matters only at the first use; later calls just bind new values. A reader must
    // therefore stay paired with one statement.
    if (leitor)
        leitor->bind(valores);
    else
        leitor = m_db.bulkReader(QString::fromUtf8(sql), valores);
    leitor->read(linha);
}

void ConsultaImportacaoBanco::ler(std::unique_ptr<data::BulkReader> &leitor, const char *sql,
                                  std::span<const QByteArrayView> textos, const std::function<void(Linha &&)> &linha)
{
    if (m_antesDeConsultar)
        m_antesDeConsultar();
    if (!leitor)
        leitor = m_db.bulkReader(QString::fromUtf8(sql), {});
    // Unlike the other overload, this one creates the reader without values, so the texts are
    // bound on the first call as well.
    leitor->bindUtf8Texts(textos);
    leitor->read(linha);
}

bool ConsultaImportacaoBanco::existe(std::unique_ptr<data::BulkReader> &leitor, const char *sql,
                                     const QVariantList &valores)
{
    bool achou = false;
    ler(leitor, sql, valores, [&](Linha &&) { achou = true; });
    return achou;
}

std::optional<qint64> ConsultaImportacaoBanco::sequencialProduto(qint64 codigoFornecedor,
                                                                 QByteArrayView codigoMaterialFornecedor)
{
    // The remembered codes carry no supplier in their key, so they are dropped when the supplier
    // changes: the same code may stand for another product there.
    if (codigoFornecedor != m_fornecedorProdutos) {
        m_produtos.clear();
        m_fornecedorProdutos = codigoFornecedor;
    }
    const std::string_view codigo = vista(codigoMaterialFornecedor);
    // A hit may hold nothing: a code found to be unmapped is remembered too and is not asked for
    // again on each line.
    if (const auto it = m_produtos.find(codigo); it != m_produtos.end())
        return it->second;
    std::optional<qint64> sequencial;
    ler(m_produto, kSqlProduto, {codigoFornecedor, texto(codigoMaterialFornecedor)}, [&](Linha &&linha) {
        if (!sequencial) // the first row's
            sequencial = linha.at(0).toLongLong();
    });
    // The key is copied into a string here, since the mapping outlives the line the code was read
    // from.
    m_produtos.emplace(codigo, sequencial);
    return sequencial;
}

// Binary search, so it relies on the block being sorted by the same byte order. The pointer
// returned is good until the block is next changed.
ConsultaImportacaoBanco::CaixaAntecipada *ConsultaImportacaoBanco::antecipada(std::string_view caixa)
{
    const auto it = std::lower_bound(m_caixasAntecipadas.begin(), m_caixasAntecipadas.end(), caixa,
                                     [](const CaixaAntecipada &c, std::string_view v) { return c.caixa < v; });
    return it != m_caixasAntecipadas.end() && it->caixa == caixa ? &*it : nullptr;
}

std::optional<QString> ConsultaImportacaoBanco::arquivoCaixaImportada(QByteArrayView numeroCaixa)
{
    // An announced box is answered from the block even when no file was found for it; only boxes
    // outside the block cost a statement.
    if (const CaixaAntecipada *c = antecipada(vista(numeroCaixa)))
        return c->arquivo;
    std::optional<QString> arquivo;
    ler(m_caixa, m_sqlCaixa.constData(), {texto(numeroCaixa)}, [&](Linha &&linha) {
        if (!arquivo)
            arquivo = linha.at(1).toString();
    });
    return arquivo;
}

void ConsultaImportacaoBanco::anteciparCaixas(std::span<const QByteArrayView> numerosCaixa)
{
    // Only the current block is kept, each box once.
    m_caixasAntecipadas.clear();
    for (const QByteArrayView caixa : numerosCaixa)
        m_caixasAntecipadas.push_back({vista(caixa), std::nullopt});
    const auto antes = [](const CaixaAntecipada &a, const CaixaAntecipada &b) { return a.caixa < b.caixa; };
    // Sorting serves both steps that follow: unique() removes only adjacent repeats, and
    // antecipada() searches by order.
    std::sort(m_caixasAntecipadas.begin(), m_caixasAntecipadas.end(), antes);
    m_caixasAntecipadas.erase(std::unique(m_caixasAntecipadas.begin(), m_caixasAntecipadas.end(),
                                          [](const CaixaAntecipada &a, const CaixaAntecipada &b) { return a.caixa == b.caixa; }),
                              m_caixasAntecipadas.end());
    const qsizetype total = qsizetype(m_caixasAntecipadas.size());
    std::array<QByteArrayView, kCaixasPorConsulta> caixas;
    // Works in slices of 250. With 600 distinct boxes there are three runs, the last with 100
    // boxes and 150 empty places; with no boxes nothing is run.
    for (qsizetype inicio = 0; inicio < total; inicio += kCaixasPorConsulta) {
        for (qsizetype i = inicio; i < inicio + kCaixasPorConsulta; ++i) {
            // The places a shorter list leaves empty are NULL, which matches no box.
            caixas[size_t(i - inicio)] = i < total ? QByteArrayView(m_caixasAntecipadas[size_t(i)].caixa) : QByteArrayView();
        }
        // A box held by several files answers with the first row, as the
        // lookup of a single box does.
        ler(m_caixas, m_sqlCaixas.constData(), caixas, [&](Linha &&linha) {
            // Rows arrive in no set order, so each is matched back to its entry by the box text.
            // Only the file name is filled in, which leaves the sort order intact.
            const QByteArray caixa = linha.at(0).toString().toUtf8();
            CaixaAntecipada *c = antecipada(std::string_view(caixa.constData(), size_t(caixa.size())));
            if (c && !c->arquivo)
                c->arquivo = linha.at(1).toString();
        });
    }
}

bool ConsultaImportacaoBanco::fornecedorIntegracao(QByteArrayView cnpj)
{
    return existe(m_fornecedor, kSqlFornecedor, {texto(cnpj)});
}

bool ConsultaImportacaoBanco::especieIntegracao(QByteArrayView cnpj, const Decimal &idEspecieOrigem)
{
    return existe(m_especie, kSqlEspecie, {texto(cnpj), idEspecieOrigem.toDouble()});
}

bool ConsultaImportacaoBanco::idadeIntegracao(QByteArrayView cnpj, const Decimal &idIdadeOrigem)
{
    return existe(m_idade, kSqlIdade, {texto(cnpj), idIdadeOrigem.toDouble()});
}

// Forgets answers, not statements: the prepared readers stay for the next pass. Clearing the boxes
// also lets go of the views into the file's text.
void ConsultaImportacaoBanco::limparMemorias()
{
    m_produtos.clear();
    m_caixasAntecipadas.clear();
}

} // namespace zorva::productimport
