/*
 * Checks and maps the lines of a fixed-width layout whose fields sit at the positions of a
 * constant table. A line first has its length checked; the content pass then runs the step tables,
 * the tare test and, for lines of exactly 447 characters, the slaughter steps and the registration
 * lookups. montarItem() later converts fields to item values, adding pallet data when the pallet
 * field is informed. Three memories carry the last looked-up values from line to line, so the
 * lookup findings depend on the order of the lines.
 */
#include "LayoutPadrao.h"

#include "Conversao.h"
#include "Mensagens.h"
#include "ErroConversao.h"

#include <algorithm>

namespace zorva::productimport {

namespace {

// Each position text must match its numbers, from the first position to first plus length minus
// one: {4, 3} covers 4 to 6. Findings show the text while the cut uses the numbers, so a change to
// one needs the other.
constexpr Campo kSerie{4, 3, "4 a 6"};
constexpr Campo kDocumento{7, 9, "7 a 15"};
constexpr Campo kSequenciaPesagem{19, 6, "19 a 24"};
constexpr Campo kProduto{37, 12, "37 a 48"};
constexpr Campo kDataProducao{53, 8, "53 a 60"};
constexpr Campo kDataValidade{61, 8, "61 a 68"};
constexpr Campo kPesoLiquido{85, 6, "85 a 90"};
constexpr Campo kTaraInterna{91, 6, "91 a 96"};
constexpr Campo kTaraExterna{97, 6, "97 a 102"};
constexpr Campo kPesoBruto{150, 6, "150 a 155"};
constexpr Campo kQuantidade{175, 6, "175 a 180"};
constexpr Campo kCaixa{182, 25, "182 a 206"};
constexpr Campo kSif{329, 4, "329 a 332"};
constexpr Campo kPallet{333, 20, "333 a 352"};
constexpr Campo kTaraPallet{353, 6, "353 a 358"};
constexpr Campo kTaraRack{359, 6, "359 a 364"};
constexpr Campo kTaraStrech{365, 6, "365 a 370"};
constexpr Campo kTaraCantoneira{371, 6, "371 a 376"};
constexpr Campo kBanda{377, 1, "377"};
constexpr Campo kSequenciaAbate{378, 4, "378 a 381"};
constexpr Campo kDataAbate{382, 8, "382 a 389"};
constexpr Campo kEspecie{390, 9, "390 a 398"};
constexpr Campo kSexo{399, 1, "399 a 399"};
constexpr Campo kIdade{400, 9, "400 a 408"};
constexpr Campo kDia{409, 16, "409 a 424"};
constexpr Campo kRegistroAbate{425, 9, "425 a 433"};
constexpr Campo kCnpj{434, 14, "434 a 447"};

// CampoInformado() compares these with the untrimmed field, so each is as long as its field:
// twenty zeros for the pallet, six for a pallet tare.
constexpr const char kZerosPallet[] = "00000000000000000000";
constexpr const char kZerosTaraPallet[] = "000000";

using T = Passo::Teste;

// The box step has to stay first, since passoCaixa() returns kPassos[0]. The series has no zero
// filler, so "000" passes as informed and only a blank field is missing.
constexpr Passo kPassos[] = {
    {T::Caixa, kCaixa, "0000000000", mensagem::kCaixaNaoInformada},
    {T::Obrigatorio, kDataProducao, "00000000", mensagem::kDataProducaoNaoInformada},
    {T::Produto, kProduto, "000000000000", nullptr},
    {T::Obrigatorio, kPesoLiquido, "000000", mensagem::kPesoLiquidoNaoInformado},
    {T::Obrigatorio, kQuantidade, "000000", mensagem::kQuantidadeNaoInformada},
    {T::Obrigatorio, kDataValidade, "00000000", mensagem::kDataValidadeNaoInformada},
    {T::Obrigatorio, kDocumento, "000000000", mensagem::kDocumentoNaoInformado},
    {T::Obrigatorio, kSerie, {}, mensagem::kSerieNaoInformada},
};

// Run only for lines of 447 characters, which reach the last of these fields.
constexpr Passo kPassosAbate[] = {
    {T::Obrigatorio, kBanda, "0", "Banda não informada"},
    {T::Obrigatorio, kSequenciaAbate, "0000", "Sequência de Abate não informada"},
    {T::Obrigatorio, kDataAbate, "00000000", "Data de Abate não informada"},
    {T::Obrigatorio, kEspecie, "000000000", "Id Espécie Animal não informado"},
    {T::Obrigatorio, kSexo, "0", "Sexo não informado"},
    {T::Obrigatorio, kIdade, "000000000", "Idade do Animal não informada"},
    {T::Obrigatorio, kDia, "0000000000000000", "D.I.A. do Animal não informado"},
    {T::Obrigatorio, kRegistroAbate, "000000000", "ID Registro Abate não informado"},
    {T::Obrigatorio, kCnpj, "00000000000000", "CNPJ do Fornecedor não informado"},
};

constexpr const char kPosicaoTaras[] = "91 a 96 e 97 a 102";

// The caller's text brings its own closing " - ", so only the registration and module names are
// joined here.
QString mensagemIntegracao(const char *inicio)
{
    return QString::fromUtf8(inicio) + QString::fromUtf8(LayoutPadrao::kCadastroFornecedorIntegracao)
        + QStringLiteral(" - ") + QString::fromUtf8(LayoutPadrao::kModuloFornecedorIntegracao);
}

} // namespace

const char LayoutPadrao::kCadastroFornecedorIntegracao[] = "Cadastro de Fornecedor Integração";
const char LayoutPadrao::kModuloFornecedorIntegracao[] = "Pecuária";

LayoutPadrao::LayoutPadrao(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : LayoutImportacao(consulta, std::move(contexto))
{
}

bool LayoutPadrao::Memoria::mudou(QByteArrayView novoCnpj, QByteArrayView novoCodigo)
{
    if (cnpj && *cnpj == novoCnpj && codigo == novoCodigo)
        return false;
    // Copied, because the views point into text that the memory does not own.
    cnpj = novoCnpj.toByteArray();
    codigo = novoCodigo.toByteArray();
    return true;
}

std::optional<QString> LayoutPadrao::colunaLayout() const
{
    return std::nullopt;
}

void LayoutPadrao::verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const
{
    // The length is measured untrimmed, so trailing blanks count, also towards the 447 characters
    // that make a slaughter line. At the minimum of 191 the box field still has its first ten
    // positions, 182 to 191.
    static constexpr RegraTamanho regra{kTamanhoMinimo, "1 a 206", kTamanhoMaximo, "1 a 447",
                                        "Não possui a quantidade máxima de caracteres permitidos.", false};
    verificarTamanho(regra, linha, numero, saida);
}

void LayoutPadrao::testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida)
{
    executarPassos(kPassos, campos, numero, saida);
    testeTaras(campos, numero, saida);
    // The same exact length decides in montarItem() whether slaughter data is mapped, so both
    // conditions must change together; a line of 446 gets neither the tests nor the data.
    if (campos.linha().tamanho() == kTamanhoAbate) {
        executarPassos(kPassosAbate, campos, numero, saida);
        consultasIntegracao(campos, numero, saida);
    }
}

bool LayoutPadrao::CampoInformado(const CamposLinha &linha, int posicao, QLatin1String zeros, int tamanho)
{
    // posicao counts from 1 and trecho() from 0. A line that ends before the field gives an empty
    // text, which is not informed.
    const QByteArrayView valor = linha.trecho(posicao - 1, tamanho);
    return !valor.isEmpty() && valor != QByteArrayView(zeros.data(), zeros.size());
}

const Passo &LayoutPadrao::passoCaixa() const
{
    return kPassos[0];
}

const Campo &LayoutPadrao::campoProduto() const
{
    return kProduto;
}

// Both tares zero is accepted when gross and net weight differ, or are the
// same text; the row comes only when they are one value written two ways.
void LayoutPadrao::testeTaras(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) const
{
    // A nonzero tare sum settles the test without reading the weights; otherwise soma is reused
    // for gross minus net.
    Decimal soma = somaTaras(campos, kTaraInterna, kTaraExterna, numero);
    if (soma.isZero()) {
        // Gross first, whatever the compiler: when neither weight is a
        // number, the error names the gross one.
        const Decimal bruto = this->numero(campos, kPesoBruto, numero).milesimos();
        soma = bruto - this->numero(campos, kPesoLiquido, numero).milesimos();
    }
    // With zero tares, weights of "001000" and "001000" pass, while two texts that differ but
    // convert to one value give the finding.
    if (soma.isZero() && aparado(campos, kPesoBruto) != aparado(campos, kPesoLiquido)) {
        adicionar(saida, numero, kPosicaoTaras,
                  conteudoTaras(campos, kTaraInterna, kTaraExterna), QString::fromUtf8(mensagem::kTaraZerada));
    }
}

void LayoutPadrao::consultasIntegracao(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida)
{
    const QByteArrayView cnpj = campos.texto(kCnpj);
    // mudou() has to come first: it updates the memory, and && then skips the query for a repeated
    // number. A supplier not found does not stop the species and age lookups below.
    if (m_fornecedor.mudou(cnpj) && !consulta().fornecedorIntegracao(cnpj))
        adicionar(saida, numero, kCnpj.posicao, aparar(cnpj),
                  mensagemIntegracao("Fornecedor não localizado em Fornecedor Integração - "));

    // The reference to the memory makes the loop update the object's own members, which must last
    // beyond this line; the member pointer selects the query.
    struct Consulta
    {
        const Campo &campo;
        Memoria &memoria;
        bool (ConsultaImportacao::*existe)(QByteArrayView, const Decimal &);
        const char *mensagem;
    };
    const Consulta consultas[] = {
        {kEspecie, m_especie, &ConsultaImportacao::especieIntegracao,
         "Espécie não parametrizada em Fornecedor Integração - "},
        {kIdade, m_idade, &ConsultaImportacao::idadeIntegracao,
         "Idade  não parametrizada em Fornecedor Integração - "},
    };
    for (const Consulta &c : consultas) {
        const QByteArrayView codigo = campos.texto(c.campo);
        // The tax number is part of the comparison, so the same species code is looked up again
        // when the supplier changes. A repeated pair skips the conversion too.
        if (!c.memoria.mudou(cnpj, codigo))
            continue;
        if (!(consulta().*c.existe)(cnpj, this->numero(campos, c.campo, numero)))
            adicionar(saida, numero, c.campo.posicao, aparar(codigo), mensagemIntegracao(c.mensagem));
    }
}

// Conversions can still throw here for fields that the content steps only tested for being
// informed, such as the series, or did not test, such as the weighing sequence.
ItemImportado LayoutPadrao::montarItem(const CamposLinha &campos, int numero)
{
    ItemImportado item;
    // The parameter numero hides the conversion method of the same name, hence this->.
    item.sequenciaPesagem = this->numero(campos, kSequenciaPesagem, numero);
    item.numeroCaixa = aparado(campos, kCaixa);
    item.dataProducao = data(campos, kDataProducao, numero);
    item.dataValidade = data(campos, kDataValidade, numero);
    item.quantidade = this->numero(campos, kQuantidade, numero).milesimos();
    item.pesoBruto = this->numero(campos, kPesoBruto, numero).milesimos();
    item.pesoLiquido = this->numero(campos, kPesoLiquido, numero).milesimos();
    preencherTaras(item, campos, kTaraInterna, kTaraExterna, numero);
    item.serie = this->numero(campos, kSerie, numero);

    if (campos.linha().tamanho() == kTamanhoAbate) {
        DadosAbate abate;
        abate.banda = this->numero(campos, kBanda, numero);
        abate.sequenciaAbate = this->numero(campos, kSequenciaAbate, numero);
        abate.dataAbate = data(campos, kDataAbate, numero);
        abate.idEspecie = this->numero(campos, kEspecie, numero);
        abate.sexo = aparado(campos, kSexo);
        abate.idIdade = this->numero(campos, kIdade, numero);
        abate.dia = aparado(campos, kDia);
        abate.idRegistroAbate = this->numero(campos, kRegistroAbate, numero);
        abate.cnpjFornecedor = aparado(campos, kCnpj);
        item.abate = abate;
    }

    if (CampoInformado(campos, kPallet.inicio, QLatin1String(kZerosPallet), kPallet.tamanho)) {
        DadosPallet pallet;
        // A whole number of up to twenty digits, kept as digits.
        const QByteArrayView id = aparado(campos, kPallet);
        // std::all_of is true for an empty range, so a blank field needs the separate isEmpty()
        // test.
        const bool soDigitos =
            !id.isEmpty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Blanks count as informed for CampoInformado(), so a blank pallet field reaches this
        // point and ends in the error.
        if (!soDigitos)
            throw ErroConversao(ErroConversao::Tipo::Numero, id, numero, QString::fromUtf8(kPallet.posicao));
        // Leading zeros go, but the bound keeps the last digit: "00000000000000000123" becomes
        // "123" and "0000" becomes "0".
        qsizetype primeiro = 0;
        while (primeiro < id.size() - 1 && id[primeiro] == '0')
            ++primeiro;
        pallet.idPallet = id.sliced(primeiro);

        // The pairs hold references, so assigning to tara in the loop writes into pallet.
        const std::pair<const Campo &, std::optional<Decimal> &> tares[] = {
            {kTaraPallet, pallet.taraPallet},
            {kTaraRack, pallet.taraRack},
            {kTaraStrech, pallet.taraStrech},
            {kTaraCantoneira, pallet.taraCantoneira},
        };
        for (const auto &[campo, tara] : tares) {
            // A tare of six zeros, or one past the end of the line, is left unassigned rather than
            // stored as zero.
            if (CampoInformado(campos, campo.inicio, QLatin1String(kZerosTaraPallet), campo.tamanho))
                tara = this->numero(campos, campo, numero);
        }
        // Copies pallet, so it has to follow the loop that fills in the tares.
        item.pallet = pallet;
    }

    item.numeroDocumento = this->numero(campos, kDocumento, numero);
    item.codigoSif = aparado(campos, kSif);
    return item;
}

} // namespace zorva::productimport
