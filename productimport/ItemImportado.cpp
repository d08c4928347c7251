#include "ItemImportado.h"

namespace zorva::productimport {

namespace {

QVariant valor(const Decimal &number)
{
    return number.toDouble();
}

QVariant valor(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant valor(const QDate &date)
{
    return date;
}

QVariant valor(const TextoOuNumero &value)
{
    return std::visit(
        [](const auto &v) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return QVariant(QMetaType::fromType<QString>());
            else
                return valor(v);
        },
        value);
}

} // namespace

QList<ItemImportado::Coluna> ItemImportado::colunas(const QVariant &idItem, const QVariant &idArquivo) const
{
    QList<Coluna> c;
    c.reserve(32);
    c.append({QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"), idItem});
    c.append({QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), idArquivo});
    c.append({QStringLiteral("CODIGO_PRODUTO_ARQUIVO"), valor(codigoProdutoArquivo)});
    c.append({QStringLiteral("SEQUENCIAL_PRODUTO"), QVariant(sequencialProduto)});
    if (sequenciaPesagem)
        c.append({QStringLiteral("SEQUENCIA_PESAGEM"), valor(*sequenciaPesagem)});
    c.append({QStringLiteral("NUMERO_CAIXA"), valor(numeroCaixa)});
    c.append({QStringLiteral("DATA_PRODUCAO"), valor(dataProducao)});
    c.append({QStringLiteral("DATA_VALIDADE"), valor(dataValidade)});
    c.append({QStringLiteral("QUANTIDADE"), valor(quantidade)});
    if (pesoBruto)
        c.append({QStringLiteral("PESO_BRUTO"), valor(*pesoBruto)});
    c.append({QStringLiteral("PESO_LIQUIDO"), valor(pesoLiquido)});
    c.append({QStringLiteral("TARA_INTERNA"), valor(taraInterna)});
    c.append({QStringLiteral("TARA_EXTERNA"), valor(taraExterna)});
    c.append({QStringLiteral("TARA_TOTAL"), valor(taraTotal)});
    c.append({QStringLiteral("SERIE"), valor(serie)});
    if (abate) {
        c.append({QStringLiteral("BANDA"), valor(abate->banda)});
        c.append({QStringLiteral("SEQUENCIA_ABATE"), valor(abate->sequenciaAbate)});
        c.append({QStringLiteral("DATA_ABATE"), valor(abate->dataAbate)});
        c.append({QStringLiteral("ID_ESPECIE"), valor(abate->idEspecie)});
        c.append({QStringLiteral("SEXO"), valor(abate->sexo)});
        c.append({QStringLiteral("ID_IDADE"), valor(abate->idIdade)});
        c.append({QStringLiteral("DIA"), valor(abate->dia)});
        c.append({QStringLiteral("ID_REGISTRO_ABATE"), valor(abate->idRegistroAbate)});
        c.append({QStringLiteral("CNPJ_FORNECEDOR"), valor(abate->cnpjFornecedor)});
    }
    if (pallet) {
        c.append({QStringLiteral("ID_PALLET"), QVariant(pallet->idPallet)});
        const std::pair<const char *, const std::optional<Decimal> *> tares[] = {
            {"TARA_PALLET", &pallet->taraPallet},
            {"TARA_RACK", &pallet->taraRack},
            {"TARA_STRECH", &pallet->taraStrech},
            {"TARA_CANTONEIRA", &pallet->taraCantoneira},
        };
        for (const auto &[nome, tara] : tares) {
            if (*tara)
                c.append({QString::fromLatin1(nome), valor(**tara)});
        }
    }
    c.append({QStringLiteral("NUMERO_DOCUMENTO"), valor(numeroDocumento)});
    if (codigoSif)
        c.append({QStringLiteral("CODIGO_SIF"), valor(*codigoSif)});
    return c;
}

} // namespace zorva::productimport
