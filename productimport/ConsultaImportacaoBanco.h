#pragma once

#include "ConsultaImportacao.h"

#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorva::data {
class BulkReader;
class Database;
} // namespace zorva::data

namespace zorva::productimport {

// The lookups of an import run over the host database, read below Qt SQL
// (Database::bulkReader) on the run's connection and inside its
// transaction: rows come straight from the driver, with no dataset between.
// Each statement is prepared once for the run and re-bound for every use.
//
// Product mappings are remembered within a pass (a file repeats a handful
// of product codes over thousands of lines); limparMemorias() forgets them,
// so that the store pass asks the database again and notices a mapping that
// changed after the content pass. The boxes of a block of lines are looked
// up in one statement (anteciparCaixas()) and answered from that until the
// next block.
class ConsultaImportacaoBanco : public ConsultaImportacao
{
public:
    explicit ConsultaImportacaoBanco(data::Database &db);
    ~ConsultaImportacaoBanco() override;

    std::optional<qint64> sequencialProduto(qint64 codigoFornecedor, QByteArrayView codigoMaterialFornecedor) override;
    std::optional<QString> arquivoCaixaImportada(QByteArrayView numeroCaixa) override;
    void anteciparCaixas(std::span<const QByteArrayView> numerosCaixa) override;
    bool fornecedorIntegracao(QByteArrayView cnpj) override;
    bool especieIntegracao(QByteArrayView cnpj, const Decimal &idEspecieOrigem) override;
    bool idadeIntegracao(QByteArrayView cnpj, const Decimal &idIdadeOrigem) override;

    void limparMemorias();

    // Called before any statement of the lookups runs: a caller that keeps
    // the connection busy between lookups (a bulk writer copying rows in)
    // ends that first.
    void antesDeConsultar(std::function<void()> chamada) { m_antesDeConsultar = std::move(chamada); }

private:
    using Linha = QVector<QVariant>;
    // Runs a statement of the run (prepared at its first use) with these
    // values and hands its rows over.
    void ler(std::unique_ptr<data::BulkReader> &leitor, const char *sql, const QVariantList &valores,
             const std::function<void(Linha &&)> &linha);
    // The same with texts of the file bound where they lie.
    void ler(std::unique_ptr<data::BulkReader> &leitor, const char *sql, std::span<const QByteArrayView> textos,
             const std::function<void(Linha &&)> &linha);
    bool existe(std::unique_ptr<data::BulkReader> &leitor, const char *sql, const QVariantList &valores);

    // Texts looked up by their UTF-8, found without a copy of the key.
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view texto) const { return std::hash<std::string_view>()(texto); }
    };

    data::Database &m_db;
    std::function<void()> m_antesDeConsultar;
    QByteArray m_sqlCaixa;
    QByteArray m_sqlCaixas;
    std::unique_ptr<data::BulkReader> m_produto;
    std::unique_ptr<data::BulkReader> m_caixa;
    std::unique_ptr<data::BulkReader> m_caixas;
    std::unique_ptr<data::BulkReader> m_fornecedor;
    std::unique_ptr<data::BulkReader> m_especie;
    std::unique_ptr<data::BulkReader> m_idade;
    qint64 m_fornecedorProdutos = 0; // the supplier of the remembered mappings
    std::unordered_map<std::string, std::optional<qint64>, Hash, std::equal_to<>> m_produtos;
    // The current block's boxes, as the file's text holds them, in order.
    struct CaixaAntecipada
    {
        std::string_view caixa;
        std::optional<QString> arquivo;
    };
    std::vector<CaixaAntecipada> m_caixasAntecipadas;
    CaixaAntecipada *antecipada(std::string_view caixa);
};

} // namespace zorva::productimport
