/*
 * Drives a collection of titles through three jobs: writing a remittance file, reading a return
 * file back, and printing a text report of whatever the collection holds. The bank-specific work
 * goes to the rule found by bank code, taken from the first title when writing and from the file's
 * first record when reading. A read discards the titles loaded before it, so a report made
 * afterwards describes the file just read. The helpers ahead of the class's methods build the
 * report into one string list. Failures surface either as an exception with a message or as a
 * plain false.
 */
#include "kxboleto/kxCobranca.h"

#include "kxArquivoRetorno.h"
#include "kxLeitorCNAB.h"
#include "kxMensagensCNAB.h"
#include "kxboleto/kxErro.h"

#include "data/FormatFloat.h"
#include "files/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// Decodes a narrow literal as UTF-8. An accented letter takes two bytes but becomes one character,
// so label columns have to be counted in the decoded text.
QString Texto(const char *AUtf8)
{
    return QString::fromUtf8(AUtf8);
}

// Looks the occurrence up in a fixed table and answers with a general sentence when the value has
// no row, so a new enumerator still prints something until its row is added.
QString SentencaOcorrencia(TTipoOcorrencia AValor)
{
    struct Linha { TTipoOcorrencia valor; const char *sentenca; };
    static const Linha sentencas[] = {
        {toRemessaRegistrar, "Registrar o título no banco"},
        {toRemessaBaixar, "Baixar o título no banco"},
        {toRemessaDebitarEmConta, "Debitar em conta"},
        {toRemessaConcederAbatimento, "Conceder abatimento"},
        {toRemessaCancelarAbatimento, "Cancelar abatimento"},
        {toRemessaConcederDesconto, "Conceder desconto"},
        {toRemessaCancelarDesconto, "Cancelar desconto"},
        {toRemessaAlterarVencimento, "Alterar vencimento"},
        {toRemessaProtestar, "Protestar o título"},
        {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
        {toRemessaDispensarJuros, "Dispensar juros"},
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
        {toRetornoRegistroRecusado, "Registro do título foi recusado"},
        {toRetornoComandoRecusado, "Comando recusado"},
        {toRetornoLiquidado, "O título foi liquidado"},
        {toRetornoBaixado, "O título foi baixado"},
        {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
        {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
        {toRetornoTituloEmSer, "Título em ser"},
        {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
        {toRetornoAbatimentoConcedido, "Abatimento concedido"},
        {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
        {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
        {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
        {toRetornoDescontoConcedido, "Desconto concedido"},
        {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
        {toRetornoDescontoCancelado, "Desconto cancelado"},
        {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
        {toRetornoDadosAlterados, "Dados alterados"},
        {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
        {toRetornoVencimentoAlterado, "Vencimento alterado"},
        {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
        {toRetornoProtestado, "Título protestado"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
        {toRetornoProtestoSustado, "Protesto sustado"},
        {toRetornoDebitoEmConta, "Debitado em conta"},
        {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
        {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
        {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
        {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoJurosDispensados, "Juros dispensados"},
        {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
        {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
        {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
        {toRetornoDespesasProtesto, "Despesas com protesto"},
        {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
        {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
        {toRetornoDebitoTarifas, "Débito de tarifas"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
    };
    for (const Linha &linha : sentencas) {
        if (linha.valor == AValor)
            return Texto(linha.sentenca);
    }
    return QStringLiteral("Outra ocorrência não identificada");
}

QString Data(TkxDataHora AData)
{
    namespace data = zorva::data;
    // The time is set to midnight because only the short date format is applied; any time part in
    // the value is left out.
    return data::formatDateTime(data::formatSettings().shortDateFormat, QDateTime(kxData(AData), QTime(0, 0)));
}

QString DataHora(TkxDataHora AData)
{
    return zorva::data::formatDateTime(QString(), QDateTime(kxData(AData), kxHora(AData)));
}

bool Preenchido(const QString &AValor)
{
    // Text made of blanks alone counts as empty, so blank-filled fields do not produce report
    // lines.
    return !kxAparar(AValor).isEmpty();
}

// Appends the lines for one party. ACedente is the same object as APessoa when the party is the
// beneficiary and null for the payer, since the beneficiary code belongs to TkxCedente alone.
void Pessoa(QStringList &r, const TkxPessoa &APessoa, const TkxCedente *ACedente)
{
    // A number typed with its punctuation is masked from its characters
    // alone, as one typed without: the mask's own would shift them.
    switch (APessoa.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + APessoa.Nome + QStringLiteral(" / ")
                + FormatarMascara(QStringLiteral("!###\\.###\\.###\\.###\\-##;0; "), kxSemMascara(APessoa.NumeroCPFCGC));
        break;
    case tiPessoaJuridica:
        // For example, 12345678000190 prints as 12.345.678/0001-90.
        r << QStringLiteral(" Nome / CNPJ     : ") + APessoa.Nome + QStringLiteral(" / ")
                + FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), kxSemMascara(APessoa.NumeroCPFCGC));
        break;
    case tiOutro:
        // This kind of registration has no mask, so the number is printed as stored.
        r << Texto(" Nome / Inscrição: ") + APessoa.Nome + QStringLiteral(" / ") + APessoa.NumeroCPFCGC;
        break;
    }
    const TkxEndereco &e = *APessoa.Endereco();
    // One test on the joined parts decides the whole line: a single filled part is enough to print
    // it, and the separators around the empty parts still appear.
    if (Preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado() + e.CEP()))
        r << Texto(" Endereço        : ") + e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento
                + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ")
                + e.Estado() + QStringLiteral(" - ") + FormatarMascara(QStringLiteral("#####\\-##;0; "), e.CEP());
    const TkxContaBancaria &conta = *APessoa.ContaBancaria();
    const TkxBanco &banco = *conta.Banco();
    // The bank code alone decides this line; a branch or account without a bank is not reported.
    if (Preenchido(banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + banco.Codigo() + QLatin1Char('-') + banco.Digito()
                + QStringLiteral(" - ") + banco.Nome() + QStringLiteral(" / ") + kxAparar(conta.CodigoAgencia)
                + QStringLiteral(" / ") + kxAparar(conta.NumeroConta) + QLatin1Char('-') + kxAparar(conta.DigitoConta);
    if (ACedente && Preenchido(ACedente->CodigoCedente + ACedente->DigitoCodigoCedente))
        r << Texto(" Código cedente  : ") + kxAparar(ACedente->CodigoCedente) + QLatin1Char('-')
                + kxAparar(ACedente->DigitoCodigoCedente);
}

// Appends one title's block. Optional texts appear when not blank, dates when not zero and amounts
// when above zero; the occurrence and the document value are printed for every title. APosicao
// serves only to name the title in an error.
void Titulo(QStringList &r, const TkxTitulo &t, int APosicao)
{
    const TkxValor zero;
    r << QString();
    r << Texto("Tipo ocorrência  : ") + SentencaOcorrencia(t.TipoOcorrencia);
    if (Preenchido(t.MotivoRejeicaoComando))
        r << Texto("Motivo rejeição  : ") + t.MotivoRejeicaoComando;
    if (Preenchido(t.SeuNumero))
        r << Texto("Seu número       : ") + t.SeuNumero;
    if (Preenchido(t.NossoNumero)) {
        QString linha = Texto("Nosso número     : ") + t.NossoNumero;
        // The digit is asked for only when the account prints it, so other titles do not depend on
        // its calculation here.
        if (t.Cedente()->ContaBancaria()->ImprimirDigitoBoleto == 1)
            linha += QLatin1Char('-') + t.DigitoNossoNumero();
        r << linha;
    }
    if (Preenchido(t.Carteira))
        r << QStringLiteral("Carteira         : ") + t.Carteira;
    if (Preenchido(t.NumeroDocumento))
        r << Texto("Número documento : ") + t.NumeroDocumento;
    if (t.DataDocumento != 0)
        r << QStringLiteral("Data documento   : ") + Data(t.DataDocumento);
    if (t.DataVencimento != 0)
        r << QStringLiteral("Data vencimento  : ") + Data(t.DataVencimento);
    if (t.DataOcorrencia != 0)
        r << Texto("Data ocorrência  : ") + Data(t.DataOcorrencia);
    if (t.DataCredito != 0)
        r << Texto("Data crédito     : ") + Data(t.DataCredito);
    r << QStringLiteral("Valor documento  : ") + kxFormatarValor(t.ValorDocumento);
    if (t.ValorDespesaCobranca > zero)
        r << Texto("Despesa cobrança : ") + kxFormatarValor(t.ValorDespesaCobranca);
    if (t.DataAbatimento != 0)
        r << Texto("Abatimento até   : ") + Data(t.DataAbatimento);
    if (t.ValorAbatimento > zero)
        r << QStringLiteral("Valor abatimento : ") + kxFormatarValor(t.ValorAbatimento);
    // A limit date changes the meaning of the amount: with one, it is labelled as a discount per
    // day and the date gets its own line; without one, it is a single total.
    if (t.ValorDesconto > zero) {
        if (t.DataDesconto != 0)
            r << Texto("Desconto até     : ") + Data(t.DataDesconto)
              << QStringLiteral("Vr. desconto/dia : ") + kxFormatarValor(t.ValorDesconto);
        else
            r << QStringLiteral("Valor desconto   : ") + kxFormatarValor(t.ValorDesconto);
    }
    // Interest follows the same pattern, with a starting date in place of the limit date.
    if (t.ValorMoraJuros > zero) {
        if (t.DataMoraJuros != 0)
            r << QStringLiteral("Juros a partir de: ") + Data(t.DataMoraJuros)
              << QStringLiteral("Valor juros/dia  : ") + kxFormatarValor(t.ValorMoraJuros);
        else
            r << QStringLiteral("Valor mora/juros : ") + kxFormatarValor(t.ValorMoraJuros);
    }
    if (t.ValorOutrosCreditos > zero)
        r << Texto("Outros acréscimos: ") + kxFormatarValor(t.ValorOutrosCreditos);
    if (t.ValorIOF > zero)
        r << QStringLiteral("Valor IOF        : ") + kxFormatarValor(t.ValorIOF);
    // The IOF does not enter the credit. Amounts near the type's limits
    // cannot be summed: the report is refused, naming the title.
    if (t.DataCredito != 0) {
        TkxValor credito;
        try {
            // With a document of 100,00, a charge of 2,00, a rebate of 5,00, a discount of 10,00,
            // interest of 1,50 and other credits of 0,50, the credit is 85,00. ValorOutrasDespesas
            // enters the report only through this sum.
            credito = t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas;
        } catch (const EkxCobranca &e) {
            // The arithmetic error does not know which title it came from, so it is caught and
            // thrown again with the position and the first message inside.
            throw EkxCobranca::Formatada("O valor do crédito do %dº título não pode ser calculado: %s",
                                         {QString::number(APosicao), e.Mensagem()});
        }
        r << Texto("Valor do crédito : ") + kxFormatarValor(credito);
    }
    if (t.DataProtesto != 0)
        r << QStringLiteral("Protestar em     : ") + Data(t.DataProtesto);
    if (t.DataBaixa != 0)
        r << QStringLiteral("Baixar em        : ") + Data(t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    Pessoa(r, *t.Cedente(), t.Cedente());
    r << QStringLiteral("SACADO");
    Pessoa(r, *t.Sacado(), nullptr);
    // The instructions become one list entry with CR LF inside it, so an entry of the report is
    // not always one line.
    const QString instrucoes = t.Instrucoes.join(QStringLiteral("\r\n"));
    if (Preenchido(instrucoes))
        r << Texto("<INSTRUÇÕES>     :") << instrucoes;
    r << QString() << QString(80, QLatin1Char('-'));
}

// The rule of a bank code, or the no-rule message.
const TkxRegraBanco &Regra(const QString &ACodigo)
{
    return kxRegraDoBanco(ACodigo, kxMensagens::ArquivosIndisponiveis);
}

} // namespace

TkxCobranca::TkxCobranca(QObject *AOwner) : QObject(AOwner) {}

TkxCobranca::~TkxCobranca() = default;

// Has the first title's bank rule build the records, then turns them into bytes and writes
// NomeArquivo. A false result means the rule declined, and in that case no file is written.
bool TkxCobranca::GerarRemessa()
{
    // This must come before Items(0) is read for the bank code below.
    if (FTitulos.Count() == 0)
        throw EkxCobranca(Texto(kxMensagensCNAB::SemTitulosColecao));
    QStringList linhas;
    // A test remittance keeps its type; any other value, such as one left by an earlier read,
    // becomes a normal remittance before the rule sees the collection.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    // The first title speaks for the whole collection: one rule writes all of its titles, whatever
    // bank the others name.
    const QString banco = FTitulos.Items(0)->CodigoBanco();
    if (!Regra(banco).GerarRemessa(*this, linhas))
        return false;

    // Records are ASCII (the record builder sees to it); every line, the
    // last too, ends with CR LF. The file is replaced only once it is
    // written whole.
    qsizetype tamanho = 0;
    for (const QString &linha : std::as_const(linhas))
        tamanho += linha.size() + 2;
    // The buffer starts uninitialised and is sized exactly, so the loop below must write what the
    // sum counted: three lines of 400 characters take 3 × 402 = 1206 bytes.
    QByteArray conteudo(tamanho, Qt::Uninitialized);
    char *saida = conteudo.data();
    for (const QString &linha : std::as_const(linhas)) {
        for (QChar c : linha)
            *saida++ = char(c.unicode());
        *saida++ = '\r';
        *saida++ = '\n';
    }
    QString motivo;
    if (!zorva::files::writeWholeFile(NomeArquivo, conteudo, &motivo))
        throw EkxCobranca::Formatada("Não foi possível gravar o arquivo %s: %s", {NomeArquivo, motivo});
    return true;
}

// Opens NomeArquivo and passes it to the device overload. A missing or unreadable file throws,
// while a file that is too short returns false from there.
bool TkxCobranca::LerRetorno()
{
    // Cleared before the file is checked, so a failed open leaves an empty collection and not the
    // titles of an earlier file.
    FTitulos.Clear();
    QFile arquivo(NomeArquivo);
    // isFile also turns away a directory, which exists but holds no records.
    if (NomeArquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw EkxCobranca::Formatada(kxMensagensCNAB::ArquivoNaoLocalizado, {NomeArquivo});
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EkxCobranca::Formatada("Não foi possível ler o arquivo %s: %s", {NomeArquivo, arquivo.errorString()});
    return LerRetorno(arquivo);
}

// Recognises the layout and bank from the first record, then lets that bank's rule read the titles
// from the same reader.
bool TkxCobranca::LerRetorno(QIODevice &AArquivo)
{
    // Repeated here because callers can enter with a device of their own and skip the other
    // overload.
    FTitulos.Clear();
    TkxArquivoRetorno retorno(AArquivo);
    if (!retorno.TemLinhas(3))
        return false;
    // The first record classifies the file; empty lines before it hold none,
    // and count no more than they do after it.
    if (retorno.ProximoRegistro() && !retorno.TemLinhas(int(retorno.Linha()) + 2))
        return false;

    const QString &primeira = retorno.Registro();
    QString banco;
    // Set before the header is verified, so LayoutArquivo keeps the new value even when one of the
    // checks below throws.
    LayoutArquivo = kxCNAB::LayoutDoRetorno(retorno.Tamanho());
    switch (LayoutArquivo) {
    case laCNAB240:
        // Indexes count from zero, so this is position 143 of the record. It is read only after
        // the size has selected the 240 layout.
        if (primeira.at(142) != u'2')
            throw EkxCobranca(NomeArquivo + Texto(kxMensagensCNAB::NaoERetorno240));
        banco = primeira.left(3);
        break;
    case laCNAB400:
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw EkxCobranca(NomeArquivo + Texto(kxMensagensCNAB::NaoERetorno400));
        // The bank code sits in positions 77 to 79 here, and not at the start as in the 240
        // layout.
        banco = primeira.mid(76, 3);
        break;
    case laOutro:
        throw EkxCobranca(NomeArquivo + Texto(kxMensagensCNAB::NaoERetornoOutro));
    }
    // Reached only with a recognised header; after a rejected one the previous movement type
    // stays.
    TipoMovimento = tmRetorno;
    return Regra(banco).LerRetorno(*this, retorno);
}

// Splits a file held in memory with the same reader that LerRetorno uses, so both break lines
// alike. It needs no bank or layout and touches no collection.
QStringList TkxCobranca::LinhasDoArquivo(const QByteArray &AConteudo)
{
    QBuffer conteudo;
    // The data goes in before the buffer is opened, because QBuffer ignores setData once it is
    // open.
    conteudo.setData(AConteudo);
    conteudo.open(QIODevice::ReadOnly);
    TkxArquivoRetorno retorno(conteudo);
    // No layout here: every line is held whole, however long.
    retorno.DefinirLargura(std::numeric_limits<int>::max() / 4 - 1);
    QStringList linhas;
    while (retorno.Proximo())
        linhas.append(retorno.Registro());
    return linhas;
}

// Builds the report from the current state without changing it: a file heading, then one block per
// title in collection order. An exception from a title's credit sum abandons the whole report.
QStringList TkxCobranca::GerarRelatorio() const
{
    QStringList r;
    const QString linhaDupla(80, QLatin1Char('='));
    r << linhaDupla << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << Texto("Número do arquivo: ") + QString::number(NumeroArquivo);
    // Printed even when the date is zero, unlike the dates of a title.
    r << QStringLiteral("Data do arquivo  : ") + DataHora(DataArquivo);
    switch (LayoutArquivo) {
    case laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    case laOutro: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    case tmOutro: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << linhaDupla;
    // Positions are passed counting from one, as a reader of the error message would count the
    // titles.
    for (int i = 0; i < FTitulos.Count(); ++i)
        Titulo(r, *FTitulos.Items(i), i + 1);
    return r;
}
