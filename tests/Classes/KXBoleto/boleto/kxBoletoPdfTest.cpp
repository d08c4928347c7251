// The slip as a user and a bank's scanner see it: the PDF file's pages, its
// text, and the bar code read back from the printed page.
#include "BoletoTestSupport.h"

#include <QRegularExpression>

namespace {

// The nosso número as the bank's rule prints it.
QString NossoNumeroImpresso(const TkxTitulo &t)
{
    QString agencia, nosso = t.NossoNumero, carteira, especie, uso;
    if (t.Cedente()->ContaBancaria()->ImprimirDigitoBoleto == 1)
        nosso += u'-' + t.DigitoNossoNumero();
    kxRegraDoBanco(t.CodigoBanco(), "").FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
    return nosso;
}

using KxBoletoPdf = KxBoletoSaida;

TEST_F(KxBoletoPdf, CadaBancoImprimeLinhaDigitavelNossoNumeroECodigoDeBarrasLegivel)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg não encontrado: instale o pacote zbar-tools";

    struct Caso {
        QString banco, arquivo, codigo, linha, nosso;
    };
    std::vector<Caso> casos;
    for (const QString &classe : TkxRegistroBancos::Instancia().NomesClasses()) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, classe.right(3));
        titulo.NumeroDocumento = classe.right(3);
        QStringList instrucoes;
        Caso caso{classe.right(3), titulo.GerarPDF(QString(), u"A"_s, instrucoes), {}, {}, {}};
        const auto codigo = titulo.CodigoBarra();
        caso.codigo = codigo->Codigo;
        caso.linha = codigo->LinhaDigitavel();
        caso.nosso = NossoNumeroImpresso(titulo);
        casos.push_back(caso);
    }
    ASSERT_EQ(casos.size(), 28u);

    // Every bank at once: the pages as a 300-dpi grey scan, then the reader
    // and the text of each file.
    std::vector<std::pair<QString, QStringList>> digitalizar, ler, informar, extrair;
    for (const Caso &caso : casos) {
        digitalizar.push_back({u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, u"-singlefile"_s, caso.arquivo, caso.arquivo}});
        ler.push_back({zbarimg, {u"--raw"_s, u"-q"_s, caso.arquivo + u".png"_s}});
        informar.push_back({u"pdfinfo"_s, {caso.arquivo}});
        extrair.push_back({u"pdftotext"_s, {u"-layout"_s, caso.arquivo, u"-"_s}});
    }
    ExecutarJuntos(digitalizar);
    const QStringList lidos = ExecutarJuntos(ler);
    const QStringList informacoes = ExecutarJuntos(informar);
    const QStringList textos = ExecutarJuntos(extrair);

    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso &caso = casos[i];
        SCOPED_TRACE(caso.banco.toStdString());
        EXPECT_TRUE(informacoes[i].contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << informacoes[i].toStdString();
        const QString texto = textos[i].simplified();
        EXPECT_TRUE(texto.contains(caso.linha)) << caso.linha.toStdString() << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(caso.nosso.simplified())) << caso.nosso.toStdString();
        EXPECT_EQ(lidos[i].trimmed(), caso.codigo);
    }
}

} // namespace
