/*
 * Builds five ordered maps that tie a key to a data-set column, an API field name and a JSON kind.
 * The constant rows below are the source; InicializarUDeDadosParaJSON turns them into heap objects
 * behind the global pointers, and FinalizarUDeDadosParaJSON frees them. Both share one counter, so
 * nested users can each make their own pair of calls and only the outermost pair builds and frees.
 * Lookups by key go through IndexOf, which scans the rows in their order.
 */
#include "kxboleto/UDeDadosParaJSON.h"

#include <iterator>

// These five pointers are null before the first initialisation and again after the last
// finalisation, so a map may be used only between the two. The maps belong to this unit; callers
// must not delete them.
TMapaCampos *MapaCamposTitulo = nullptr;
TMapaCampos *MapaCamposImpressao = nullptr;
TMapaCampos *MapaCamposCedente = nullptr;
TMapaCampos *MapaCamposConta = nullptr;
TMapaCampos *MapaCamposConvenio = nullptr;

namespace {

// Key, data-set column, API field, kind.
struct Linha
{
    // The order of the members is the order of the values in each row, since the tables use
    // aggregate initialisation. The three pointers refer to string literals, so a row owns
    // nothing.
    const char *chave;
    const char *coluna;
    const char *api;
    TJSONTipoCampo tipo;
};

// A row's place here becomes its index in the map. For example VALOR, the one tpMoney row of this
// table, stands at index 22 and leads to the API field TituloValor. Inserting a row higher up
// shifts the indices of all rows below it.
const Linha LinhasTitulo[] = {
    {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "", "TituloCodDesconto2", tpString},
    {"", "", "TituloDataDesconto2", tpString},
    {"", "", "TituloValorDescontoTaxa2", tpString},
    {"", "", "TituloCodigoJuros", tpString},
    {"", "", "TituloDataJuros", tpString},
    {"", "", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "", "TituloCodBaixaDevolucao", tpString},
    {"", "", "TituloPrazoBaixa", tpString},
    {"", "", "TituloSacadorAvalista", tpString},
    {"", "", "TituloSacadorAvalistaEndereco", tpString},
    {"", "", "TituloSacadorAvalistaCidade", tpString},
    {"", "", "TituloSacadorAvalistaCEP", tpString},
    {"", "", "TituloSacadorAvalistaUF", tpString},
    {"", "", "TituloInscricaoSacadorAvalista", tpString},
    {"", "", "TituloEmissaoBoleto", tpString},
    {"", "", "TituloCategoria", tpString},
    {"", "", "TituloPostagemBoleto", tpString},
    {"", "", "TituloCodEmissaoBloqueto", tpString},
    {"", "", "TituloOutrosAcrescimos", tpString},
    {"", "", "TituloInformacoesAdicionais", tpString},
    {"", "", "TituloInstrucoes", tpString},
    {"", "", "TituloParcela", tpString},
    {"", "", "TituloVariacaoCarteira", tpString},
    {"", "", "TituloCodigoReferencia", tpString},
    {"", "", "TituloTipoCobranca", tpString},
};

const Linha LinhasImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

const Linha LinhasCedente[] = {
    {"CedenteRazaoSocial", "", "", tpString},
    {"CedenteNomeFantasia", "", "", tpString},
    {"CedenteCPFCNPJ", "", "", tpString},
    {"CedenteEnderecoLogradouro", "", "", tpString},
    {"CedenteEnderecoNumero", "", "", tpString},
    {"CedenteEnderecoComplemento", "", "", tpString},
    {"CedenteEnderecoBairro", "", "", tpString},
    {"CedenteEnderecoCEP", "", "", tpString},
    {"CedenteEnderecoCidadeIBGE", "", "", tpString},
    {"CedenteTelefone", "", "", tpString},
    {"CedenteEmail", "", "", tpString},
};

// The last two rows are tpBoolean and the others tpString; the kind travels with the entry.
const Linha LinhasConta[] = {
    {"ContaCodigoBanco", "", "", tpString},
    {"ContaAgencia", "", "", tpString},
    {"ContaAgenciaDV", "", "", tpString},
    {"ContaNumero", "", "", tpString},
    {"ContaNumeroDV", "", "", tpString},
    {"ContaTipo", "", "", tpString},
    {"ContaCodigoBeneficiario", "", "", tpString},
    {"ContaCodigoEmpresa", "", "", tpString},
    {"ContaValidacaoAtiva", "", "", tpBoolean},
    {"ContaImpressaoAtualizada", "", "", tpBoolean},
};

// Keys are compared exactly as spelled, so ConvenioDensidaDeRemessa has to be asked for in this
// very form. Changing a spelling here means changing it at the callers too.
const Linha LinhasConvenio[] = {
    {"ConvenioNumero", "", "", tpString},
    {"ConvenioDescricao", "", "", tpString},
    {"ConvenioCarteira", "", "", tpString},
    {"ConvenioEspecie", "", "", tpString},
    {"ConvenioPadraoCNAB", "", "", tpString},
    {"ConvenioReiniciarDiariamente", "", "", tpBoolean},
    {"ConvenioNumeroRemessa", "", "", tpString},
    {"ConvenioUtilizaVan", "", "", tpBoolean},
    {"Conta", "", "", tpInteger},
    {"ConvenioDensidaDeRemessa", "", "", tpInteger},
    {"ConvenioApiId", "", "", tpString},
    {"ConvenioApiKey", "", "", tpString},
    {"ConvenioApiSecret", "", "", tpString},
    {"ConvenioEstacao", "", "", tpString},
    {"ConvenioNossoNumeroBanco", "", "", tpBoolean},
};

// A local static inside a function is initialised no later than the first call, so the counter is
// ready even when another unit's start-up code calls in. It is returned by reference because both
// routines change it. It is a plain int without locking, so the calls must not overlap between
// threads.
int &ContagemInicializacao()
{
    static int contagem = 0;
    return contagem;
}

// Taking the array by reference lets the compiler deduce N, so a new row needs no count to be
// updated. The caller receives ownership of the map.
template <size_t N>
TMapaCampos *Construir(const Linha (&ALinhas)[N])
{
    auto mapa = new TMapaCampos;
    // The constructor gets QString copies of the texts, and each entry is a separate object handed
    // to the map, so nothing in the map points back to the rows.
    for (const Linha &l : ALinhas)
        mapa->Add(QString::fromLatin1(l.chave),
                  std::make_unique<TDeDadosParaJSON>(QString::fromLatin1(l.coluna), QString::fromLatin1(l.api), l.tipo));
    return mapa;
}

// The pointer comes by reference so that the global itself is reset, not a copy of it; a later
// initialisation then starts from null.
void Liberar(TMapaCampos *&AMapa)
{
    delete AMapa;
    AMapa = nullptr;
}

} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI), FTipoDoCampoJSON(ATipoDoCampoJSon)
{
}

// Appends without looking for an existing key. With a duplicate, both entries stay, but a lookup
// by key reaches only the earlier one.
void TMapaCampos::Add(const QString &AChave, std::unique_ptr<TDeDadosParaJSON> AEntrada)
{
    FItens.emplace_back(AChave, std::move(AEntrada));
}

// A linear scan that returns the first match, or -1 when there is none. The comparison is
// case-sensitive: "VALOR" is found in the title map, "valor" is not.
int TMapaCampos::IndexOf(const QString &AChave) const
{
    for (size_t i = 0; i < FItens.size(); ++i) {
        if (FItens[i].first == AChave)
            return int(i);
    }
    return -1;
}

// An unknown key gives null, which the caller has to test. The entry found stays owned by the map,
// so the pointer must not be kept beyond the last finalisation.
const TDeDadosParaJSON *TMapaCampos::Entrada(const QString &AChave) const
{
    const int i = IndexOf(AChave);
    return i < 0 ? nullptr : Objects(i);
}

void InicializarUDeDadosParaJSON()
{
    // The test uses the value before the increment: the first call sees 0 and builds, a second
    // sees 1 and returns, yet is still counted and needs its own finalisation.
    if (ContagemInicializacao()++ != 0)
        return;
    MapaCamposTitulo = Construir(LinhasTitulo);
    MapaCamposImpressao = Construir(LinhasImpressao);
    MapaCamposCedente = Construir(LinhasCedente);
    MapaCamposConta = Construir(LinhasConta);
    MapaCamposConvenio = Construir(LinhasConvenio);
}

void FinalizarUDeDadosParaJSON()
{
    // The test for 0 comes first so that a call without a matching initialisation leaves the
    // counter at 0 and never makes it negative. After two initialisations, the first finalisation
    // goes from 2 to 1 and returns, and the second goes from 1 to 0 and frees the maps.
    if (ContagemInicializacao() == 0 || --ContagemInicializacao() != 0)
        return;
    Liberar(MapaCamposTitulo);
    Liberar(MapaCamposImpressao);
    Liberar(MapaCamposCedente);
    Liberar(MapaCamposConta);
    Liberar(MapaCamposConvenio);
}
