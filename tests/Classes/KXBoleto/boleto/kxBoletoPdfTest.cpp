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

// Long values on every layout, as a payer and a scanner read the file: every
// instruction line, the correspondent's notice among them, the payer's and
// the guarantor's whole names and the ends of the payer's address lines (a
// long street or district is cut, never the number, the city or the state)
// are in its text, and its bar code scans.
TEST_F(KxBoletoPdf, ValoresLongosInteirosEmCadaLeiaute)
{
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg não encontrado: instale o pacote zbar-tools";
    struct Caso {
        const char *banco;
        bool semRegistro;
        const char *aviso; // the first line the correspondent adds, or null
    };
    const Caso casos[] = {
        {"237", false, "Titulo cedido fiduciariamente, não pagar diretamente a "},
        {"104", false, "Titulo cedido fiduciariamente, não pagar diretamente a "},
        {"399", true, nullptr},
        {"021", false, nullptr},
    };
    std::vector<std::pair<QString, QStringList>> digitalizar, ler, extrair;
    QStringList codigos;
    std::vector<QStringList> mensagens;
    for (const Caso &caso : casos) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, QString::fromLatin1(caso.banco));
        OpcaoBoleto::ValoresLongos(titulo);
        OpcaoBoleto::Correspondente(titulo, u"320"_s);
        if (caso.semRegistro)
            OpcaoBoleto::SemRegistro(titulo);
        QStringList instrucoes;
        const QString arquivo = titulo.GerarPDF(QString(), u"A"_s, instrucoes);
        mensagens.push_back(instrucoes);
        codigos << titulo.CodigoBarra()->Codigo;
        digitalizar.push_back({u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, u"-singlefile"_s, arquivo, arquivo}});
        ler.push_back({zbarimg, {u"--raw"_s, u"-q"_s, arquivo + u".png"_s}});
        extrair.push_back({u"pdftotext"_s, {u"-raw"_s, arquivo, u"-"_s}});
    }
    ExecutarJuntos(digitalizar);
    const QStringList lidos = ExecutarJuntos(ler);
    const QStringList textos = ExecutarJuntos(extrair);

    const QString cedente = u"Cooperativa Agroindustrial dos Produtores Rurais do Vale do Rio do Peixe Ltda"_s;
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso &caso = casos[i];
        SCOPED_TRACE(caso.banco);
        const QString texto = textos[i].simplified();
        EXPECT_EQ(mensagens[i].size(), caso.aviso ? 13 : caso.semRegistro ? 12 : 10);
        for (const QString &linha : mensagens[i])
            EXPECT_TRUE(texto.contains(linha.simplified())) << linha.toStdString() << "\n" << texto.toStdString();
        if (caso.aviso)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.aviso) + cedente)) << texto.toStdString();
        for (const QString &inteiro : {u"SUPERMERCADO E AÇOUGUE IRMÃOS GONÇALVES DE OLIVEIRA COMÉRCIO DE ALIMENTOS LTDA"_s,
                                       u"COMPANHIA GARANTIDORA DE CRÉDITOS E RECEBÍVEIS DO SUL DO BRASIL S.A."_s,
                                       u", 12345 BLOCO B, SALA 1201, TORRE NORTE"_s, u"SÃO JOSÉ DOS PINHAIS PR"_s})
            EXPECT_TRUE(texto.contains(inteiro)) << inteiro.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(lidos[i].trimmed(), codigos[i]);
    }
}

// An address is joined from the parts given, on every layout: a part left
// empty takes its separator with it, so that the page shows no lone "," or
// "-" (the payer's two lines, and the beneficiary's line that a
// correspondent adds to the instructions, which Banestes does not print).
TEST_F(KxBoletoPdf, EnderecoSemSeparadoresDePartesVazias)
{
    struct Partes {
        const char *rua, *numero, *complemento, *bairro, *cidade, *estado, *cep;
    };
    struct Caso {
        const char *nome;
        Partes partes;
        // The payer's street and CEP lines and the beneficiary's line, as
        // the page reads them; empty: no such line.
        const char *rua, *cep, *cedente;
    };
    const Caso casos[] = {
        {"Vazio", {"", "", "", "", "", "", ""}, "", "", ""},
        {"Brancos", {" ", "  ", " ", " ", " ", "  ", " "}, "", "", ""},
        {"SoCidade", {"", "", "", "", "Blumenau", "", ""}, "", "BLUMENAU", "Blumenau"},
        {"SemNumero", {"Rua das Flores", "", "Apto 12", "Centro", "Blumenau", "SC", "89010-000"},
         "RUA DAS FLORES APTO 12", "89010-000 CENTRO BLUMENAU SC", "Rua das Flores - 89010000 Centro Blumenau SC"},
        {"SemRuaNemCep", {"", "100", "", "Centro", "", "SC", ""}, "100", "CENTRO SC", "100 Centro SC"},
        {"SemCepNemBairro", {"Rua das Flores", "100", "", "", "Blumenau", "SC", ""}, "RUA DAS FLORES, 100",
         "BLUMENAU SC", "Rua das Flores, 100 Blumenau SC"},
        {"SoCepEEstado", {"", "", "", "", "", "SC", "89010000"}, "", "89010-000 SC", "89010000 SC"},
        {"Completo", {"Rua das Flores", "100", "Apto 12", "Centro", "Blumenau", "SC", "89010-000"},
         "RUA DAS FLORES, 100 APTO 12", "89010-000 CENTRO BLUMENAU SC", "Rua das Flores, 100 - 89010000 Centro Blumenau SC"},
    };
    struct Leiaute {
        const char *banco;
        bool semRegistro;
    };
    const Leiaute leiautes[] = {{"237", false}, {"104", false}, {"021", false}, {"399", true}};
    std::vector<std::pair<QString, QStringList>> extrair;
    for (const Leiaute &leiaute : leiautes) {
        for (const Caso &caso : casos) {
            TkxTitulo titulo;
            PreencherBoleto(titulo, QString::fromLatin1(leiaute.banco));
            OpcaoBoleto::Correspondente(titulo, u"320"_s);
            if (leiaute.semRegistro)
                OpcaoBoleto::SemRegistro(titulo);
            titulo.NumeroDocumento = QString::fromLatin1(caso.nome);
            for (TkxEndereco *e : {titulo.Sacado()->Endereco(), titulo.Cedente()->Endereco()}) {
                const Partes &p = caso.partes;
                e->Rua = QString::fromUtf8(p.rua);
                e->Numero = QString::fromUtf8(p.numero);
                e->Complemento = QString::fromUtf8(p.complemento);
                e->Bairro = QString::fromUtf8(p.bairro);
                e->Cidade = QString::fromUtf8(p.cidade);
                e->SetEstado(QString::fromUtf8(p.estado));
                e->SetCEP(QString::fromUtf8(p.cep));
            }
            QStringList instrucoes;
            extrair.push_back({u"pdftotext"_s, {u"-raw"_s, titulo.GerarPDF(QString(), u"A"_s, instrucoes), u"-"_s}});
        }
    }
    const QStringList textos = ExecutarJuntos(extrair);
    for (std::size_t l = 0; l < std::size(leiautes); ++l) {
        for (std::size_t c = 0; c < std::size(casos); ++c) {
            const Leiaute &leiaute = leiautes[l];
            const Caso &caso = casos[c];
            SCOPED_TRACE(std::string(leiaute.banco) + " " + caso.nome);
            const QString &texto = textos[l * std::size(casos) + c];
            QStringList linhas;
            for (const QString &linha : texto.split(u'\n'))
                linhas << linha.simplified();
            // Each line in the payer's receipt and the compensation form.
            const bool banestes = QLatin1String(leiaute.banco) == "021"_L1;
            for (const char *esperada : {caso.rua, caso.cep, banestes ? "" : caso.cedente}) {
                if (*esperada)
                    EXPECT_EQ(linhas.count(QString::fromUtf8(esperada)), 2) << esperada << "\n" << texto.toStdString();
            }
            // No line begins or ends with a separator, nor holds two in a row.
            static const QRegularExpression solto(u"^[,-]|[,-]$|[,-] ?[,-]"_s);
            for (const QString &linha : linhas)
                EXPECT_FALSE(linha.contains(solto)) << linha.toStdString();
        }
    }
}

} // namespace
