/*
 * Turns the values of one supplier line into one row of the item insert, in two forms: column
 * names with QVariants to bind, or a row of a bulk writer. Both forms, and the bare name list,
 * come from the same walk over the item, which keeps names and values in one order. An optional
 * the item lacks drops its column altogether, so the column list differs between items. Rows
 * written in bulk share one list, so it has to come from an item with the same marcaColunas() as
 * each item passed to escrever().
 */
#include "ItemImportado.h"

#include "LinhaArquivo.h"

#include <data/BulkWriter.h>

namespace zorva::productimport {

namespace {

// The item's columns in statement order, each handed to the sink with its
// name and value; colunas() and escrever() are two sinks of one walk.
template<typename Sink>
void percorrer(const ItemImportado &item, Sink &&sink)
{
    // Each value reaches the sink in its own type, and the valor() or escreverValor() overload is
    // chosen from that type at compile time. A column added to this walk appears in all three
    // outputs; an optional one also needs its flag in marcaColunas().
    sink("CODIGO_PRODUTO_ARQUIVO", item.codigoProdutoArquivo);
    sink("SEQUENCIAL_PRODUTO", item.sequencialProduto);
    if (item.sequenciaPesagem)
        sink("SEQUENCIA_PESAGEM", *item.sequenciaPesagem);
    sink("NUMERO_CAIXA", item.numeroCaixa);
    sink("DATA_PRODUCAO", item.dataProducao);
    sink("DATA_VALIDADE", item.dataValidade);
    sink("QUANTIDADE", item.quantidade);
    if (item.pesoBruto)
        sink("PESO_BRUTO", *item.pesoBruto);
    sink("PESO_LIQUIDO", item.pesoLiquido);
    sink("TARA_INTERNA", item.taraInterna);
    sink("TARA_EXTERNA", item.taraExterna);
    sink("TARA_TOTAL", item.taraTotal);
    sink("SERIE", item.serie);
    if (const auto &abate = item.abate) {
        sink("BANDA", abate->banda);
        sink("SEQUENCIA_ABATE", abate->sequenciaAbate);
        sink("DATA_ABATE", abate->dataAbate);
        sink("ID_ESPECIE", abate->idEspecie);
        sink("SEXO", abate->sexo);
        sink("ID_IDADE", abate->idIdade);
        sink("DIA", abate->dia);
        sink("ID_REGISTRO_ABATE", abate->idRegistroAbate);
        sink("CNPJ_FORNECEDOR", abate->cnpjFornecedor);
    }
    if (const auto &pallet = item.pallet) {
        sink("ID_PALLET", pallet->idPallet);
        // Pointers, so that the optionals are tested in place: the first star reaches the
        // optional, the second its Decimal. A pallet with only taraRack gives ID_PALLET and
        // TARA_RACK and no column for the other three.
        const std::pair<const char *, const std::optional<Decimal> *> tares[] = {
            {"TARA_PALLET", &pallet->taraPallet},
            {"TARA_RACK", &pallet->taraRack},
            {"TARA_STRECH", &pallet->taraStrech},
            {"TARA_CANTONEIRA", &pallet->taraCantoneira},
        };
        for (const auto &[nome, tara] : tares) {
            if (*tara)
                sink(nome, **tara);
        }
    }
    sink("NUMERO_DOCUMENTO", item.numeroDocumento);
    if (item.codigoSif)
        sink("CODIGO_SIF", *item.codigoSif);
}

// Values as bound: numbers as doubles, dates as dates, an empty text as a
// null text.
QVariant valor(const Decimal &number)
{
    return number.toDouble();
}

QVariant valor(qint64 number)
{
    return QVariant(number);
}

QVariant valor(QByteArrayView text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(textoDeUtf8(text));
}

QVariant valor(const QDate &date)
{
    return date;
}

QVariant valor(const TextoOuNumero &value)
{
    // A monostate becomes a null of text type, even in a column another layout fills with a
    // number. An empty view ends as the same null, through the text overload.
    return std::visit(
        [](const auto &v) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return QVariant(QMetaType::fromType<QString>());
            else
                return valor(v);
        },
        value);
}

// The same values straight into a bulk writer.
void escreverValor(data::BulkWriter &w, const Decimal &number)
{
    // Exact decimals as such: the writer stores the double they stand for.
    if (const auto unidades = number.unidades())
        w.addDecimal(unidades->first, unidades->second);
    else
        w.addNumber(number.toDouble());
}

void escreverValor(data::BulkWriter &w, qint64 number)
{
    w.addInteger(number);
}

void escreverValor(data::BulkWriter &w, QByteArrayView text)
{
    w.addUtf8Text(text);
}

void escreverValor(data::BulkWriter &w, const QDate &date)
{
    w.addDate(date);
}

void escreverValor(data::BulkWriter &w, const TextoOuNumero &value)
{
    std::visit(
        [&w](const auto &v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                w.addNull();
            else
                escreverValor(w, v);
        },
        value);
}

} // namespace

QList<ItemImportado::Coluna> ItemImportado::colunas(const QVariant &idItem, const QVariant &idArquivo) const
{
    QList<Coluna> c;
    // Room for the fullest item: two keys and 29 walked columns, 31 in all.
    c.reserve(32);
    c.append({QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), idItem});
    c.append({QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idArquivo});
    percorrer(*this, [&c](const char *nome, const auto &v) { c.append({QString::fromLatin1(nome), valor(v)}); });
    return c;
}

QStringList ItemImportado::nomesColunas() const
{
    QStringList nomes{QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO")};
    percorrer(*this, [&nomes](const char *nome, const auto &) { nomes.append(QLatin1String(nome)); });
    return nomes;
}

quint32 ItemImportado::marcaColunas() const
{
    const bool presentes[] = {
        sequenciaPesagem.has_value(),
        pesoBruto.has_value(),
        abate.has_value(),
        pallet.has_value(),
        pallet && pallet->taraPallet,
        pallet && pallet->taraRack,
        pallet && pallet->taraStrech,
        pallet && pallet->taraCantoneira,
        codigoSif.has_value(),
    };
    // The first flag ends in the highest place: sequenciaPesagem is bit 8, codigoSif bit 0. An
    // item with only sequenciaPesagem and pesoBruto gives 256 + 128 = 384. Only presence counts,
    // so a present but empty text still sets its flag.
    quint32 marca = 0;
    for (const bool presente : presentes)
        marca = (marca << 1) | (presente ? 1 : 0);
    return marca;
}

void ItemImportado::escrever(data::BulkWriter &writer, qint64 idItem, qint64 idArquivo) const
{
    // The writer gets values without names, so position alone decides the column: the keys go
    // first, as in nomesColunas(). A row with another mark would put its values under the wrong
    // columns.
    writer.addInteger(idItem);
    writer.addInteger(idArquivo);
    percorrer(*this, [&writer](const char *, const auto &v) { escreverValor(writer, v); });
    writer.endRow();
}

} // namespace zorva::productimport
