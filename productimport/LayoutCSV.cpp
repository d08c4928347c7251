/*
 * Checks and converts lines separated by semicolons. The structure test counts delimiters, while
 * campos() splits the line once so that the content test and montarItem() read ready-cut fields.
 * Conversions that fail throw instead of adding a finding. The static field routines work on a raw
 * line and keep no state.
 */
#include "LayoutCSV.h"

#include "Conversao.h"
#include "Mensagens.h"

namespace zorva::productimport {

namespace {

// The first number is the column, counted from 1, and the length is 0 because the columns have no
// fixed width. The label is what findings show as the position.
constexpr Campo kCaixa{1, 0, "Número Caixa"};
constexpr Campo kProduto{2, 0, "Cód. Produto"};
constexpr Campo kDataProducao{3, 0, "Data Produção"};
constexpr Campo kDataValidade{4, 0, "Data Validade"};
constexpr Campo kPesoLiquido{5, 0, "Peso Líquido"};
constexpr Campo kTaraInterna{6, 0, "Embalagem Primária"};
constexpr Campo kTaraExterna{7, 0, "Embalagem Secundária"};
constexpr Campo kPesoBruto{8, 0, "Peso Bruto"};
constexpr Campo kQuantidade{9, 0, "Quantidade Peças"};
constexpr Campo kSif{10, 0, "SIF"};

using T = Passo::Teste;

// The box step must stay first, as passoCaixa() returns entry 0. The tares and the last column
// have no step, so they may be blank or zero as far as this table goes.
constexpr Passo kPassos[] = {
    {T::Caixa, kCaixa, "0000000000", mensagem::kCaixaNaoInformada},
    {T::Produto, kProduto, "000000000000", nullptr},
    {T::Obrigatorio, kDataProducao, "00000000", mensagem::kDataProducaoNaoInformada},
    {T::Obrigatorio, kDataValidade, "00000000", mensagem::kDataValidadeNaoInformada},
    {T::Obrigatorio, kPesoLiquido, "000000", mensagem::kPesoLiquidoNaoInformado},
    {T::Obrigatorio, kPesoBruto, "000000", mensagem::kPesoBrutoNaoInformado},
    {T::Obrigatorio, kQuantidade, "000000", mensagem::kQuantidadeNaoInformada},
};

const char kPosicaoEstrutura[] = "Padrão";

} // namespace

LayoutCSV::LayoutCSV(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : LayoutImportacao(consulta, std::move(contexto))
{
}

std::optional<QString> LayoutCSV::colunaLayout() const
{
    return QStringLiteral("CSV");
}

// The result is relative to the previous delimiter, not to the line: in "a;b;c" both n = 1 and n =
// 2 give 2, and n = 3 gives 0. The callers here only compare it with 0.
qsizetype LayoutCSV::PosicaoDelimitador(int n, QByteArrayView linha, QByteArrayView delimitador)
{
    QByteArrayView resto = linha;
    qsizetype posicao = 0;
    for (int i = 0; i < std::max(n, 1); ++i) {
        const qsizetype indice = resto.indexOf(delimitador);
        posicao = indice + 1;
        // Without a match the rest stays as it is, so each later round fails too and the result
        // remains 0.
        if (indice >= 0)
            resto = resto.sliced(indice + delimitador.size());
    }
    return posicao;
}

// In "a;b" field 2 is "b", and so is field 5, because the search stops at the last delimiter. An
// empty field between two delimiters gives an empty view.
QByteArrayView LayoutCSV::ExtraiCampo(int n, QByteArrayView linha, QByteArrayView delimitador)
{
    qsizetype inicio = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype indice = linha.indexOf(delimitador, inicio);
        if (indice < 0)
            break;
        inicio = indice + delimitador.size();
    }
    const qsizetype fim = linha.indexOf(delimitador, inicio);
    return linha.sliced(inicio, (fim < 0 ? linha.size() : fim) - inicio);
}

QByteArrayView LayoutCSV::CampoCSV(int indice, QByteArrayView linha)
{
    if (indice < 0 || indice > 9)
        indice = 0;
    return ExtraiCampo(indice + 1, linha, QByteArrayView(&kDelimitador, 1));
}

// Replaces the position index of the base class, which only fixed-width fields need.
CamposLinha LayoutCSV::campos(const LinhaArquivo &linha) const
{
    CamposLinha campos(linha);
    campos.separar(kDelimitador);
    return campos;
}

// At most one finding per line, and none for exactly nine delimiters. Three delimiters reach the
// second case and ten the third, so a line closed with an extra semicolon after its tenth field is
// refused.
void LayoutCSV::verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const
{
    const QByteArrayView delimitador(&kDelimitador, 1);
    const QString quantidade = QString::number(kQuantidadeDelimitadores);
    if (!linha.utf8().contains(delimitador)) {
        adicionar(saida, numero, kPosicaoEstrutura, {},
                  QStringLiteral(" Layout fora do Padrão. Náo encontrado Delimitador \"") + QLatin1Char(kDelimitador)
                      + QStringLiteral("\" "));
    } else if (PosicaoDelimitador(kQuantidadeDelimitadores, linha.utf8(), delimitador) == 0) {
        adicionar(saida, numero, kPosicaoEstrutura, {},
                  QStringLiteral(" Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (")
                      + quantidade + QStringLiteral(") "));
    } else if (PosicaoDelimitador(kQuantidadeDelimitadores + 1, linha.utf8(), delimitador) > 0) {
        adicionar(saida, numero, kPosicaoEstrutura, {},
                  QStringLiteral(" Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (")
                      + quantidade + QStringLiteral(") "));
    }
}

// After the field tests the tares are converted, and when they add up to zero
// the gross and net weights too, so that a field that is no number ends the
// run; a zero tare is no finding in this layout.
void LayoutCSV::testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida)
{
    executarPassos(kPassos, campos, numero, saida);
    // Inner tare first, whatever the compiler: a line whose two tares are
    // no numbers names the inner one.
    const Decimal taraInterna = this->numero(campos, kTaraInterna, numero);
    const Decimal taraExterna = this->numero(campos, kTaraExterna, numero);
    if ((taraInterna + taraExterna).isZero()) {
        // Called only for the exception a bad number throws; the values are dropped. Gross comes
        // first, so it is the one named when both are bad.
        this->numero(campos, kPesoBruto, numero);
        this->numero(campos, kPesoLiquido, numero);
    }
}

const Passo &LayoutCSV::passoCaixa() const
{
    return kPassos[0];
}

const Campo &LayoutCSV::campoProduto() const
{
    return kProduto;
}

// Findings from mapear() carry this label, while those of the content test carry the one in
// kProduto.
const char *LayoutCSV::posicaoProdutoArmazenamento() const
{
    return "Código Produto";
}

ItemImportado LayoutCSV::montarItem(const CamposLinha &campos, int numero)
{
    ItemImportado item;
    // The empty alternative stands for a value the line does not have; series and document below
    // are treated the same way.
    item.sequenciaPesagem = std::monostate{};
    item.numeroCaixa = aparado(campos, kCaixa);
    item.dataProducao = data(campos, kDataProducao, numero);
    item.dataValidade = data(campos, kDataValidade, numero);
    // No milesimos() on any number here, unlike the fixed-width layouts: the file already has
    // decimal values, so 12.5 is stored as 12.5. The content test looks only at the presence of
    // dates and quantity, so a malformed one throws here.
    item.quantidade = this->numero(campos, kQuantidade, numero);
    item.pesoBruto = this->numero(campos, kPesoBruto, numero);
    item.pesoLiquido = this->numero(campos, kPesoLiquido, numero);
    item.taraInterna = this->numero(campos, kTaraInterna, numero);
    item.taraExterna = this->numero(campos, kTaraExterna, numero);
    item.taraTotal = item.taraInterna + item.taraExterna;
    item.serie = std::monostate{};
    item.numeroDocumento = std::monostate{};
    item.codigoSif = aparado(campos, kSif);
    return item;
}

} // namespace zorva::productimport
