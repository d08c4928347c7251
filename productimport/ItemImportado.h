#pragma once

#include "Decimal.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <variant>

namespace zorva::data {
class BulkWriter;
} // namespace zorva::data

namespace zorva::productimport {

// A value that one layout writes as a number and another as a text (the
// series and document number of the 218-position layout come from the
// window's texts); std::monostate is an empty text, stored as null.
using TextoOuNumero = std::variant<std::monostate, Decimal, QByteArrayView>;

// Slaughter data of a 447-character line of the standard layout.
struct DadosAbate
{
    Decimal banda;
    Decimal sequenciaAbate;
    QDate dataAbate;
    Decimal idEspecie;
    QByteArrayView sexo;
    Decimal idIdade;
    QByteArrayView dia;
    Decimal idRegistroAbate;
    QByteArrayView cnpjFornecedor;

    friend bool operator==(const DadosAbate &, const DadosAbate &) = default;
};

// Pallet data of the standard layout. The identifier has twenty digits, more
// than any binary number holds exactly: it is kept as its digit string,
// without leading zeros. Tares are stored as written (no scaling); a tare the
// line does not inform is absent.
struct DadosPallet
{
    QByteArrayView idPallet;
    std::optional<Decimal> taraPallet;
    std::optional<Decimal> taraRack;
    std::optional<Decimal> taraStrech;
    std::optional<Decimal> taraCantoneira;

    friend bool operator==(const DadosPallet &, const DadosPallet &) = default;
};

// The values one line of a supplier file gives to its item row. An absent
// optional is a column the layout does not write. Texts are UTF-8 seen where
// they lie (the line, or the run's own texts): an item is made, written and
// dropped while its line is there.
struct ItemImportado
{
    QByteArrayView codigoProdutoArquivo;
    qint64 sequencialProduto = 0;
    std::optional<TextoOuNumero> sequenciaPesagem;
    QByteArrayView numeroCaixa;
    QDate dataProducao;
    QDate dataValidade;
    Decimal quantidade;
    std::optional<Decimal> pesoBruto;
    Decimal pesoLiquido;
    Decimal taraInterna;
    Decimal taraExterna;
    Decimal taraTotal;
    TextoOuNumero serie;
    std::optional<DadosAbate> abate;
    std::optional<DadosPallet> pallet;
    TextoOuNumero numeroDocumento;
    std::optional<QByteArrayView> codigoSif;

    friend bool operator==(const ItemImportado &, const ItemImportado &) = default;

    using Coluna = std::pair<QString, QVariant>;
    // The columns of the item's insert, in statement order, with the values
    // to bind: numbers as doubles, dates as dates, texts as texts, an empty
    // text as a null text, the pallet identifier as its digit string.
    QList<Coluna> colunas(const QVariant &idItem, const QVariant &idArquivo) const;
    // The names of colunas(), and its values written as one row of a bulk
    // writer with those columns (stored alike).
    QStringList nomesColunas() const;
    // Which of the columns a layout may leave out the item has: items of
    // equal marks have the same column list (cheap to compare line after
    // line).
    quint32 marcaColunas() const;
    void escrever(data::BulkWriter &writer, qint64 idItem, qint64 idArquivo) const;
};

} // namespace zorva::productimport
