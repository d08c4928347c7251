#pragma once

#include "Decimal.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <span>

namespace zorva::productimport {

// What the layouts look up in the database while they check and store a
// file. The import run supplies an implementation over its connection (inside
// its transaction); tests supply one over plain tables. Values come as a
// supplier file's line holds them, in UTF-8, and are only read during the
// call.
class ConsultaImportacao
{
public:
    virtual ~ConsultaImportacao() = default;

    // Product mapping: the product key that the supplier's own product code
    // stands for, nothing when the product is not configured for the supplier.
    virtual std::optional<qint64> sequencialProduto(qint64 codigoFornecedor,
                                                    QByteArrayView codigoMaterialFornecedor) = 0;

    // Duplicate box: the name of the file in which the box was imported and
    // is still held in stock, nothing when the box is no duplicate.
    virtual std::optional<QString> arquivoCaixaImportada(QByteArrayView numeroCaixa) = 0;

    // The boxes of the next block of lines, before their lines are checked:
    // an implementation may look them all up at once and answer
    // arquivoCaixaImportada() for them from what it read. Boxes asked for
    // later without being announced here are looked up one by one. The
    // texts stay readable until the next call (they lie in the file's text).
    virtual void anteciparCaixas(std::span<const QByteArrayView> numerosCaixa) { Q_UNUSED(numerosCaixa); }

    // Supplier integration (slaughter data of the standard layout): whether
    // the supplier's tax number, and the species and age codes for it, are
    // registered. The tax number is passed as the line holds it, untrimmed.
    virtual bool fornecedorIntegracao(QByteArrayView cnpj) = 0;
    virtual bool especieIntegracao(QByteArrayView cnpj, const Decimal &idEspecieOrigem) = 0;
    virtual bool idadeIntegracao(QByteArrayView cnpj, const Decimal &idIdadeOrigem) = 0;
};

} // namespace zorva::productimport
