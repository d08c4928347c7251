#pragma once

#include "ConsultaImportacao.h"

#include <QHash>

#include <memory>

namespace zorva::data {
class Database;
class Query;
} // namespace zorva::data

namespace zorva::productimport {

// The lookups of an import run over the host database. Each statement is
// prepared once for the run and re-bound for every line.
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

    std::optional<qint64> sequencialProduto(qint64 codigoFornecedor, const QString &codigoMaterialFornecedor) override;
    std::optional<QString> arquivoCaixaImportada(const QString &numeroCaixa) override;
    void anteciparCaixas(const QStringList &numerosCaixa) override;
    bool fornecedorIntegracao(const QString &cnpj) override;
    bool especieIntegracao(const QString &cnpj, const Decimal &idEspecieOrigem) override;
    bool idadeIntegracao(const QString &cnpj, const Decimal &idIdadeOrigem) override;

    void limparMemorias();

private:
    data::Query &consulta(std::unique_ptr<data::Query> &query, const char *sql);

    data::Database &m_db;
    std::unique_ptr<data::Query> m_produto;
    std::unique_ptr<data::Query> m_caixa;
    std::unique_ptr<data::Query> m_caixas;
    std::unique_ptr<data::Query> m_fornecedor;
    std::unique_ptr<data::Query> m_especie;
    std::unique_ptr<data::Query> m_idade;
    QHash<QString, std::optional<qint64>> m_produtos; // "supplier|code"
    QHash<QString, std::optional<QString>> m_caixasAntecipadas;
};

} // namespace zorva::productimport
