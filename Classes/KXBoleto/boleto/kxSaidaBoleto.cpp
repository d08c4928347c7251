// The slip's output operations of the title: layout choice, preview,
// printing, PDF file and page pictures.
#include "kxAmbienteBoleto.h"
#include "kxBoleto021.h"
#include "kxBoleto104.h"
#include "kxBoleto5.h"
#include "kxBoleto5SemRegistro.h"

#include "kxboleto/kxErro.h"
#include "kxboleto/kxTitulo.h"

#include <data/FormatFloat.h>
#include <files/NewFile.h>
#include <report/PageRenderer.h>
#include <report/ReportError.h>
#include <report/ReportOutput.h>
#include <report/Units.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Characters a file name cannot hold on any system the slips are read on.
QString SemCaracteresProibidos(const QString &ATexto)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString resultado;
    resultado.reserve(ATexto.size());
    for (QChar c : ATexto) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !proibidos.contains(c))
            resultado += c;
    }
    return resultado;
}

// Page pictures at screen resolution, black on white.
QImage Monocromatica(const QImage &AImagem)
{
    return AImagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace

std::unique_ptr<TkxLeiauteBoleto> TkxTitulo::LeiautePreenchido()
{
    const QString banco = Cedente()->ContaBancaria()->Banco()->Codigo();
    if (banco == QLatin1String("399") && CobrancaRegistrada == 0) {
        auto boleto = std::make_unique<TBoletoSemRegistro>();
        PrepararBoletoSemRegistro(*boleto);
        return boleto;
    }
    if (banco == QLatin1String("104")) {
        auto boleto = std::make_unique<TBoleto104>();
        PrepararBoleto104(*boleto);
        return boleto;
    }
    if (banco == QLatin1String("021")) {
        auto boleto = std::make_unique<TBoleto021>();
        PrepararBoleto021(*boleto);
        return boleto;
    }
    auto boleto = std::make_unique<TBoleto>();
    PrepararBoleto(*boleto);
    return boleto;
}

void TkxTitulo::Visualizar()
{
    const std::unique_ptr<TkxLeiauteBoleto> boleto = LeiautePreenchido();
    TkxAmbienteBoleto::Atual().Visualizar(*boleto);
}

void TkxTitulo::Imprimir()
{
    const std::unique_ptr<TkxLeiauteBoleto> boleto = LeiautePreenchido();
    TkxAmbienteBoleto::Atual().Imprimir(*boleto);
}

void TkxTitulo::SelecionarImpressoraPDF(zorva::report::Report &ARelatorio) const
{
    for (const QString &impressora : TkxAmbienteBoleto::Atual().Impressoras()) {
        if (impressora.toUpper().contains(QLatin1String("PDF"))) {
            ARelatorio.setPrinterName(impressora);
            return;
        }
    }
}

QString TkxTitulo::NomeArquivoPDF() const
{
    // The date and time as the short date and long time formats write them
    // (the time left out at exactly midnight), digits only.
    const QString momento = zorva::data::formatDateTime(QString(), TkxAmbienteBoleto::Atual().Agora());
    QString digitos;
    for (QChar c : momento) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    return QStringLiteral("Tit") + SemCaracteresProibidos(NossoNumero) + SemCaracteresProibidos(NumeroDocumento) + digitos
        + QStringLiteral(".pdf");
}

QString TkxTitulo::GerarPDF(const QString &Operacao, const QString &OrigemGeracao, QStringList &MensagemInstrucao)
{
    TkxAmbienteBoleto &ambiente = TkxAmbienteBoleto::Atual();
    const QString caminho = QDir(ambiente.PastaTemporaria()).filePath(NomeArquivoPDF());
    // A folder that is not absolute would put the file wherever the program
    // happens to run, and the caller could not find it by the path returned.
    if (QDir::isRelativePath(caminho))
        throw EkxCobranca(QStringLiteral("Falha ao gravar o arquivo PDF ") + caminho);
    const std::unique_ptr<TkxLeiauteBoleto> boleto = LeiautePreenchido();
    MensagemInstrucao = boleto->txtInstrucoes();

    if (OrigemGeracao != QLatin1String("A"))
        SelecionarImpressoraPDF(*boleto);
    // The file is dated by the same clock that names it.
    boleto->setPrintDateTime(ambiente.Agora());
    const zorva::report::PreparedReport paginas = boleto->prepare();
    // The slip takes its name only once it is written whole: under the name
    // asked for or, when a file holds that name already (another slip of the
    // same title made in the same second, or any file at all), under the
    // first free one with a counter before ".pdf" ("-2", "-3", ...). No other
    // file is ever written over, and a failure (or a process that ends while
    // it writes) leaves nothing.
    const QFileInfo pedido(caminho);
    const auto nome = [&pedido](int AContador) {
        return AContador == 1 ? pedido.fileName()
                              : pedido.completeBaseName() + QLatin1Char('-') + QString::number(AContador)
                + QLatin1Char('.') + pedido.suffix();
    };
    QString motivo;
    QString arquivo;
    try {
        arquivo = zorva::files::writeNewFile(pedido.path(), nome, zorva::report::standardFontPdfDocument(paginas), &motivo);
    } catch (const zorva::report::ReportError &erro) {
        motivo = erro.message();
    }
    // Nothing is printed or shown for a file that was not written.
    if (arquivo.isEmpty())
        throw EkxCobranca(QStringLiteral("Falha ao gravar o arquivo PDF ") + caminho + QStringLiteral(": ") + motivo);

    if (Operacao.startsWith(QLatin1Char('I')))
        ambiente.Imprimir(*boleto);
    else if (Operacao.startsWith(QLatin1Char('V')))
        ambiente.Visualizar(*boleto);
    return arquivo;
}

QImage TkxTitulo::ImagemBoleto()
{
    TBoleto boleto;
    PrepararBoleto(boleto);
    const zorva::report::PreparedReport paginas = boleto.prepare();
    return Monocromatica(zorva::report::pageImage(paginas.pages.front()));
}

QImage TkxTitulo::ImagemFichaCompensacao()
{
    TBoleto boleto;
    PrepararBoleto(boleto);
    const zorva::report::PreparedReport paginas = boleto.prepare();
    // The compensation form's own rectangle on whichever page it lies, with
    // room for the bar code's quiet zone left and right.
    const double margem = 12;
    return Monocromatica(zorva::report::bandImage(paginas, boleto.bandDetalhe->name(), zorva::report::kDesignDpi,
                                                  QMarginsF(margem, 4, margem, 0)));
}

QString TkxTitulo::ModuloHsbc(const QString &Valor1, const QString &Valor2, const QString &Valor3) const
{
    const double soma = zorva::data::textToFloat(Valor1) + zorva::data::textToFloat(Valor2) + zorva::data::textToFloat(Valor3);
    QString texto = zorva::data::decimalText(soma);
    texto.replace(QLatin1Char('.'), zorva::data::formatSettings().decimalSeparator);
    return texto;
}
