/*
 * Checks and converts lines of the 218-position layout. The structure test sets only a minimum
 * length. The content test runs one table of steps, compares the two weights and then runs a
 * second table. montarItem() cuts the same fields again for storage, with series and document
 * taken from the run's context.
 */
#include "Layout218.h"

#include "Conversao.h"
#include "Mensagens.h"

namespace zorva::productimport {

namespace {

constexpr Campo kCaixa{5, 10, "5 a 14"};
constexpr Campo kProduto{48, 5, "48 a 52"};
constexpr Campo kPesoLiquido{158, 5, "158 a 162"};
constexpr Campo kPesoBruto{168, 5, "168 a 172"};
constexpr Campo kDataProducao{173, 8, "173 a 180"};
constexpr Campo kDataValidade{181, 8, "181 a 188"};

using T = Passo::Teste;

// passoCaixa() returns entry 0, so the box step must stay first. The product step has no message
// because executarPassos() supplies its own.
constexpr Passo kPassosAntesPesos[] = {
    {T::Caixa, kCaixa, "0000000000", "Código de Barras (Número da Caixa) não informado"},
    {T::Obrigatorio, kDataProducao, "00000000", "Data de Fabricação (Produção) não informada"},
    {T::Produto, kProduto, "00000", nullptr},
    {T::Obrigatorio, kPesoLiquido, "00000", mensagem::kPesoLiquidoNaoInformado},
    {T::Obrigatorio, kPesoBruto, "00000", mensagem::kPesoBrutoNaoInformado},
};

constexpr Passo kPassosDepoisPesos[] = {
    {T::Obrigatorio, kDataValidade, "00000000", mensagem::kDataValidadeNaoInformada},
};

} // namespace

// The parameter has been moved into the base by the time the members are set, so both texts are
// read through this->contexto().
Layout218::Layout218(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : LayoutImportacao(consulta, std::move(contexto))
    , m_serie(this->contexto().serie.toUtf8())
    , m_documento(this->contexto().documento.toUtf8())
{
}

std::optional<QString> Layout218::colunaLayout() const
{
    return QStringLiteral("218");
}

void Layout218::verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const
{
    static constexpr RegraTamanho regra{kTamanhoMinimo, "1 a 218", 0, nullptr, nullptr, false};
    verificarTamanho(regra, linha, numero, saida);
}

void Layout218::testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida)
{
    executarPassos(kPassosAntesPesos, campos, numero, saida);
    const qint64 liquido = inteiro(campos, kPesoLiquido, numero);
    const qint64 bruto = inteiro(campos, kPesoBruto, numero);
    // Net 01250 with gross 01200 gives a finding; equal weights, such as 00000 twice, give none. A
    // weight that is no integer has already thrown in inteiro(), before the expiry date is tested.
    if ((liquido > 0 || bruto > 0) && liquido > bruto)
        adicionar(saida, numero, "158 a 162 e 168 a 172", aparado(campos, kPesoBruto),
                  QStringLiteral("Peso Liquido maior que o Peso Bruto"));
    executarPassos(kPassosDepoisPesos, campos, numero, saida);
}

const Passo &Layout218::passoCaixa() const
{
    return kPassosAntesPesos[0];
}

const Campo &Layout218::campoProduto() const
{
    return kProduto;
}

ItemImportado Layout218::montarItem(const CamposLinha &linha, int numero)
{
    ItemImportado item;
    item.sequenciaPesagem = Decimal(numero);
    item.numeroCaixa = aparado(linha, kCaixa);
    item.dataProducao = data(linha, kDataProducao, numero);
    item.dataValidade = data(linha, kDataValidade, numero);
    item.quantidade = Decimal(1);
    item.pesoBruto = this->numero(linha, kPesoBruto, numero).milesimos();
    item.pesoLiquido = this->numero(linha, kPesoLiquido, numero).milesimos();
    item.taraInterna = Decimal(0);
    // The tare is the difference of the weights, so both must be set first: 1.250 gross less 1.200
    // net leaves 0.050, which is also the total.
    item.taraExterna = *item.pesoBruto - item.pesoLiquido;
    item.taraTotal = item.taraExterna;
    item.serie = QByteArrayView(m_serie);
    item.numeroDocumento = QByteArrayView(m_documento);
    return item;
}

} // namespace zorva::productimport
