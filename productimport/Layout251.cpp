/*
 * Checks and converts lines of the 251-position layout, where series and document are read from
 * each line. The content test runs a single table of steps and then a combined check of tares and
 * net weight. The box number loses its leading zeros both for the lookup and in the stored item,
 * so the two have to use the same routine.
 */
#include "Layout251.h"

#include "Conversao.h"
#include "Mensagens.h"

namespace zorva::productimport {

namespace {

constexpr Campo kSerie{4, 3, "4 a 6"};
constexpr Campo kDocumento{7, 6, "7 a 12"};
constexpr Campo kProduto{34, 12, "34 a 45"};
constexpr Campo kDataProducao{50, 8, "50 a 57"};
constexpr Campo kDataValidade{58, 8, "58 a 65"};
constexpr Campo kPesoLiquido{82, 6, "82 a 87"};
constexpr Campo kTaraInterna{88, 6, "88 a 93"};
constexpr Campo kTaraExterna{94, 6, "94 a 99"};
constexpr Campo kQuantidade{138, 3, "138 a 140"};
constexpr Campo kCaixa{179, 25, "179 a 203"};

using T = Passo::Teste;

// The box step must stay first, as passoCaixa() returns entry 0. The series has no zero pattern,
// so only a blank one counts as missing and "000" passes.
constexpr Passo kPassos[] = {
    {T::Caixa, kCaixa, "000000000000", mensagem::kCaixaNaoInformada},
    {T::Obrigatorio, kDataProducao, "00000000", mensagem::kDataProducaoNaoInformada},
    {T::Produto, kProduto, "000000000000", nullptr},
    {T::Obrigatorio, kPesoLiquido, "000000", mensagem::kPesoLiquidoNaoInformado},
    {T::Obrigatorio, kQuantidade, "000", mensagem::kQuantidadeNaoInformada},
    {T::Obrigatorio, kDataValidade, "00000000", mensagem::kDataValidadeNaoInformada},
    {T::Obrigatorio, kDocumento, "000000", mensagem::kDocumentoNaoInformado},
    {T::Obrigatorio, kSerie, {}, mensagem::kSerieNaoInformada},
};

} // namespace

Layout251::Layout251(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : LayoutImportacao(consulta, std::move(contexto))
{
}

std::optional<QString> Layout251::colunaLayout() const
{
    return QStringLiteral("251");
}

// The result is a view into the given text, so it lives no longer than that text. "000123" gives
// "123", while "0000" stays "0000" rather than becoming empty.
QByteArrayView Layout251::SemZerosEsquerda(QByteArrayView texto)
{
    qsizetype primeiro = 0;
    while (primeiro < texto.size() && texto[primeiro] == '0')
        ++primeiro;
    return primeiro == texto.size() ? texto : texto.sliced(primeiro);
}

void Layout251::verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const
{
    // Minimum and maximum are the same, and the last argument asks for the trimmed length, so
    // blanks at the ends of a line do not count.
    static constexpr RegraTamanho regra{kTamanho, "1 a 251", kTamanho, "1 a 251",
                                        "Excedeu a quantidade máxima de caracteres permitidos.", true};
    verificarTamanho(regra, linha, numero, saida);
}

// A zero tare is accepted while the net weight is not zero.
void Layout251::testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida)
{
    executarPassos(kPassos, campos, numero, saida);
    Decimal soma = somaTaras(campos, kTaraInterna, kTaraExterna, numero);
    // The net weight takes the place of a zero sum, so one test covers both: tares of 000000 with
    // a net weight of 012500 pass, and only three zero fields give a finding, with the content
    // "000000e000000".
    if (soma.isZero())
        soma = this->numero(campos, kPesoLiquido, numero).milesimos();
    if (soma.isZero())
        adicionar(saida, numero, "88 a 93 e 94 a 99", conteudoTaras(campos, kTaraInterna, kTaraExterna),
                  QString::fromUtf8(mensagem::kTaraZerada));
}

// Replaces the key that the length test, the lookup and the advance announcement use; findings
// still quote the box as the file has it.
QByteArrayView Layout251::chaveCaixa(QByteArrayView caixaAparada) const
{
    return SemZerosEsquerda(caixaAparada);
}

const Passo &Layout251::passoCaixa() const
{
    return kPassos[0];
}

const Campo &Layout251::campoProduto() const
{
    return kProduto;
}

ItemImportado Layout251::montarItem(const CamposLinha &linha, int numero)
{
    ItemImportado item;
    // Must give the same text as chaveCaixa(), or a box stored here would not be found again under
    // the key that later imports look up.
    item.numeroCaixa = SemZerosEsquerda(aparado(linha, kCaixa));
    item.dataProducao = data(linha, kDataProducao, numero);
    item.dataValidade = data(linha, kDataValidade, numero);
    item.quantidade = this->numero(linha, kQuantidade, numero).milesimos();
    item.pesoLiquido = this->numero(linha, kPesoLiquido, numero).milesimos();
    preencherTaras(item, linha, kTaraInterna, kTaraExterna, numero);
    item.serie = this->numero(linha, kSerie, numero);
    item.numeroDocumento = this->numero(linha, kDocumento, numero);
    return item;
}

} // namespace zorva::productimport
