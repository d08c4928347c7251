#include "LayoutPadrao.h"

#include "Conversao.h"
#include "Mensagens.h"
#include "ErroConversao.h"

#include <algorithm>

namespace zorva::productimport {

namespace {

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

constexpr const char kZerosPallet[] = "00000000000000000000";
constexpr const char kZerosTaraPallet[] = "000000";

using T = Passo::Teste;

constexpr Passo kPassos[] = {
    {T::Caixa, kCaixa, "0000000000", mensagem::kCaixaNaoInformada},
    {T::Obrigatorio, kDataProducao, "00000000", mensagem::kDataProducaoNaoInformada},
    {T::Produto, kProduto, "000000000000", nullptr},
    {T::Obrigatorio, kPesoLiquido, "000000", mensagem::kPesoLiquidoNaoInformado},
    {T::Obrigatorio, kQuantidade, "000000", mensagem::kQuantidadeNaoInformada},
    {T::Obrigatorio, kDataValidade, "00000000", mensagem::kDataValidadeNaoInformada},
    {T::Obrigatorio, kDocumento, "000000000", mensagem::kDocumentoNaoInformado},
    {T::Obrigatorio, kSerie, nullptr, mensagem::kSerieNaoInformada},
};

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

QString mensagemIntegracao(const char *inicio)
{
    return QString::fromUtf8(inicio) + QString::fromUtf8(LayoutPadrao::kCadastroFornecedorIntegracao)
        + QStringLiteral(" - ") + QString::fromUtf8(LayoutPadrao::kModuloFornecedorIntegracao);
}

// A memory that no line's text equals, so the first line always looks up.
const QString kMemoriaVazia = QStringLiteral("X");

} // namespace

const char LayoutPadrao::kCadastroFornecedorIntegracao[] = "Cadastro de Fornecedor Integração";
const char LayoutPadrao::kModuloFornecedorIntegracao[] = "Pecuária";

LayoutPadrao::LayoutPadrao(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : LayoutImportacao(consulta, std::move(contexto))
    , m_ultimoCnpj(kMemoriaVazia)
    , m_ultimaEspecie(kMemoriaVazia)
    , m_ultimaIdade(kMemoriaVazia)
{
}

std::optional<QString> LayoutPadrao::colunaLayout() const
{
    return std::nullopt;
}

void LayoutPadrao::verificarEstrutura(const QString &linha, int numero, QList<Inconsistencia> &saida) const
{
    static constexpr RegraTamanho regra{kTamanhoMinimo, "1 a 206", kTamanhoMaximo, "1 a 447",
                                        "Não possui a quantidade máxima de caracteres permitidos.", false};
    verificarTamanho(regra, linha, numero, saida);
}

void LayoutPadrao::verificarConteudo(const QString &linha, int numero, QList<Inconsistencia> &saida)
{
    executarPassos(kPassos, linha, numero, saida);
    testeTaras(linha, numero, saida);
    if (linha.size() == kTamanhoAbate) {
        executarPassos(kPassosAbate, linha, numero, saida);
        consultasIntegracao(linha, numero, saida);
    }
}

bool LayoutPadrao::CampoInformado(QStringView linha, int posicao, QLatin1String zeros, int tamanho)
{
    const QStringView valor = linha.mid(posicao - 1, tamanho);
    return !valor.isEmpty() && valor != zeros;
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
void LayoutPadrao::testeTaras(QStringView linha, int numero, QList<Inconsistencia> &saida) const
{
    Decimal soma = somaTaras(linha, kTaraInterna, kTaraExterna, numero);
    if (soma.isZero())
        soma = this->numero(linha, kPesoBruto, numero).milesimos() - this->numero(linha, kPesoLiquido, numero).milesimos();
    if (soma.isZero() && aparar(texto(linha, kPesoBruto)) != aparar(texto(linha, kPesoLiquido))) {
        adicionar(saida, numero, kPosicaoTaras,
                  conteudoTaras(linha, kTaraInterna, kTaraExterna), QString::fromUtf8(mensagem::kTaraZerada));
    }
}

void LayoutPadrao::consultasIntegracao(QStringView linha, int numero, QList<Inconsistencia> &saida)
{
    const QString cnpj = texto(linha, kCnpj).toString();
    if (cnpj != m_ultimoCnpj) {
        m_ultimoCnpj = cnpj;
        if (!consulta().fornecedorIntegracao(cnpj))
            adicionar(saida, numero, kCnpj.posicao, aparar(cnpj),
                      mensagemIntegracao("Fornecedor não localizado em Fornecedor Integração - "));
    }

    struct Consulta
    {
        const Campo &campo;
        QString &memoria;
        bool (ConsultaImportacao::*existe)(const QString &, const Decimal &);
        const char *mensagem;
    };
    const Consulta consultas[] = {
        {kEspecie, m_ultimaEspecie, &ConsultaImportacao::especieIntegracao,
         "Espécie não parametrizada em Fornecedor Integração - "},
        {kIdade, m_ultimaIdade, &ConsultaImportacao::idadeIntegracao,
         "Idade  não parametrizada em Fornecedor Integração - "},
    };
    for (const Consulta &c : consultas) {
        const QStringView codigo = texto(linha, c.campo);
        // The tax number and the code, joined by a character no line holds.
        const QString chave = cnpj + QChar(u'\n') + codigo.toString();
        if (chave == c.memoria)
            continue;
        c.memoria = chave;
        if (!(consulta().*c.existe)(cnpj, this->numero(linha, c.campo, numero)))
            adicionar(saida, numero, c.campo.posicao, aparar(codigo), mensagemIntegracao(c.mensagem));
    }
}

ItemImportado LayoutPadrao::montarItem(QStringView linha, int numero)
{
    ItemImportado item;
    item.sequenciaPesagem = this->numero(linha, kSequenciaPesagem, numero);
    item.numeroCaixa = aparado(linha, kCaixa);
    item.dataProducao = data(linha, kDataProducao, numero);
    item.dataValidade = data(linha, kDataValidade, numero);
    item.quantidade = this->numero(linha, kQuantidade, numero).milesimos();
    item.pesoBruto = this->numero(linha, kPesoBruto, numero).milesimos();
    item.pesoLiquido = this->numero(linha, kPesoLiquido, numero).milesimos();
    preencherTaras(item, linha, kTaraInterna, kTaraExterna, numero);
    item.serie = this->numero(linha, kSerie, numero);

    if (linha.size() == kTamanhoAbate) {
        DadosAbate abate;
        abate.banda = this->numero(linha, kBanda, numero);
        abate.sequenciaAbate = this->numero(linha, kSequenciaAbate, numero);
        abate.dataAbate = data(linha, kDataAbate, numero);
        abate.idEspecie = this->numero(linha, kEspecie, numero);
        abate.sexo = aparado(linha, kSexo);
        abate.idIdade = this->numero(linha, kIdade, numero);
        abate.dia = aparado(linha, kDia);
        abate.idRegistroAbate = this->numero(linha, kRegistroAbate, numero);
        abate.cnpjFornecedor = aparado(linha, kCnpj);
        item.abate = std::move(abate);
    }

    if (CampoInformado(linha, kPallet.inicio, QLatin1String(kZerosPallet), kPallet.tamanho)) {
        DadosPallet pallet;
        // A whole number of up to twenty digits, kept as digits.
        const QStringView id = aparar(texto(linha, kPallet));
        const bool soDigitos = !id.isEmpty()
            && std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!soDigitos)
            throw ErroConversao(ErroConversao::Tipo::Numero, id.toString(), numero, QString::fromUtf8(kPallet.posicao));
        qsizetype primeiro = 0;
        while (primeiro < id.size() - 1 && id[primeiro] == u'0')
            ++primeiro;
        pallet.idPallet = id.sliced(primeiro).toString();

        const std::pair<const Campo &, std::optional<Decimal> &> tares[] = {
            {kTaraPallet, pallet.taraPallet},
            {kTaraRack, pallet.taraRack},
            {kTaraStrech, pallet.taraStrech},
            {kTaraCantoneira, pallet.taraCantoneira},
        };
        for (const auto &[campo, tara] : tares) {
            if (CampoInformado(linha, campo.inicio, QLatin1String(kZerosTaraPallet), campo.tamanho))
                tara = this->numero(linha, campo, numero);
        }
        item.pallet = std::move(pallet);
    }

    item.numeroDocumento = this->numero(linha, kDocumento, numero);
    item.codigoSif = aparado(linha, kSif);
    return item;
}

} // namespace zorva::productimport
