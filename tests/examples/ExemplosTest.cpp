// The README's examples for a developer: each program is run as a developer
// runs it and its work checked as a user would see it, and every excerpt the
// README quotes must still stand, line for line, in its source.
#include "LoopbackServer.h"
#include "PdfTools.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Execucao = zorva::testsupport::ProgramRun;

Execucao executa(const QString &programa, const QStringList &argumentos, const QMap<QString, QString> &ambiente = {})
{
    return zorva::testsupport::runProgram(programa, argumentos, ambiente, 60000);
}

QString le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Exemplos, ASlipPdfThatReadsAndScans)
{
    QTemporaryDir pasta;
    // As on a server: no display, and no platform chosen for Qt.
    const Execucao e = executa(QStringLiteral(ZORVA_EXEMPLO_BOLETO), {},
                               {{QStringLiteral("TMPDIR"), pasta.path()},
                                {QStringLiteral("DISPLAY"), QString()},
                                {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                {QStringLiteral("QT_QPA_PLATFORM"), QString()}});
    ASSERT_EQ(e.exitCode, 0) << e.err.toStdString();
    const QStringList linhas = e.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << e.out.toStdString();
    const QString pdf = linhas.at(0);
    EXPECT_TRUE(pdf.startsWith(pasta.path())) << pdf.toStdString();
    EXPECT_EQ(zorva::testsupport::pdfInfo(pdf).pages, 1);
    const QString texto = zorva::testsupport::pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(linhas.at(1))) << "typeable line " << linhas.at(1).toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("FRIGORÍFICO SÃO JOAQUIM LTDA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,56"))) << texto.toStdString();
    // The bar code a bank's scanner reads carries the typeable line's digits.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbarimg.isEmpty());
    ASSERT_EQ(executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pdf})
                  .exitCode,
              0);
    const QString codigo = executa(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), pdf + QStringLiteral(".png")})
                               .out.trimmed();
    ASSERT_EQ(codigo.size(), 44) << codigo.toStdString();
    EXPECT_EQ(codigo.left(4), QString(linhas.at(1)).remove(u'.').left(4)); // bank and currency
    EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000123456")); // the amount
    // Bank 341's box "Agência/Código Beneficiário" shows the agency, account
    // and check digit that its bar code carries.
    const QString agenciaCodigo = codigo.mid(31, 4) + u'/' + codigo.mid(35, 5) + u'-' + codigo.mid(40, 1);
    EXPECT_EQ(agenciaCodigo, QStringLiteral("1234/12345-1"));
    EXPECT_TRUE(texto.contains(agenciaCodigo)) << texto.toStdString();
}

TEST(Exemplos, ARemittanceFileOfFourHundredPositions)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("remessa.txt"));
    const Execucao e = executa(QStringLiteral(ZORVA_EXEMPLO_REMESSA), {arquivo});
    ASSERT_EQ(e.exitCode, 0) << e.err.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // CR LF after every line, the last included.
    ASSERT_TRUE(conteudo.endsWith("\r\n"));
    const QList<QByteArray> linhas = conteudo.chopped(2).split('\n');
    ASSERT_EQ(linhas.size(), 3); // header, the title, trailer
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QByteArray linha = i + 1 < linhas.size() ? linhas.at(i).chopped(1) : linhas.at(i);
        EXPECT_EQ(linha.size(), 400) << linha.constData();
        EXPECT_FALSE(linha.contains('\r'));
        if (i + 1 < linhas.size()) {
            EXPECT_TRUE(linhas.at(i).endsWith('\r'));
        }
    }
    EXPECT_TRUE(linhas.at(0).startsWith("01REMESSA01COBRANCA")) << linhas.at(0).constData();
    EXPECT_TRUE(linhas.at(0).contains("341BANCO ITAU")) << linhas.at(0).constData();
    // Agency, account and the check digit bank 341 gives them.
    EXPECT_EQ(linhas.at(0).mid(26, 12), "123400123451") << linhas.at(0).constData();
    EXPECT_TRUE(linhas.at(1).contains("12345678")) << linhas.at(1).constData(); // the nosso número
    EXPECT_TRUE(linhas.at(2).startsWith('9'));
}

TEST(Exemplos, ASoapCallThroughTheLoopbackServer)
{
    const QByteArray resposta =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
        "<ns1:ConsultaCepResponse xmlns:ns1=\"urn:U_SDM-ISDMCep\" "
        "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns2:CepStruct[1]\" xmlns:ns2=\"urn:ActionWebService\">"
        "<item xsi:type=\"ns2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">3550308</cod_munic>"
        "<cep xsi:type=\"xsd:string\">01310000</cep><endereco xsi:type=\"xsd:string\">Avenida Paulista</endereco>"
        "<uf xsi:type=\"xsd:string\">SP</uf><nome_munic xsi:type=\"xsd:string\">S\xC3\xA3o Paulo</nome_munic>"
        "<bairro xsi:type=\"xsd:string\">Bela Vista</bairro></item></return></ns1:ConsultaCepResponse>"
        "</s:Body></s:Envelope>";
    zorva::soap::testing::LoopbackServer servidor({200, "text/xml; charset=utf-8", resposta});
    const Execucao e = executa(QStringLiteral(ZORVA_EXEMPLO_SOAP), {servidor.url(), QStringLiteral("01310000")},
                               {{QStringLiteral("CEP_CHAVE"), QStringLiteral("chave-de-teste")}});
    ASSERT_EQ(e.exitCode, 0) << e.err.toStdString();
    EXPECT_EQ(e.out, QString::fromUtf8("Avenida Paulista, Bela Vista - São Paulo/SP\n"));
    const auto pedidos = servidor.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].headers.at("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    EXPECT_TRUE(pedidos[0].body.contains(">01310000<")) << pedidos[0].body.constData();
    EXPECT_TRUE(pedidos[0].body.contains(">chave-de-teste<"));

    // A failure is a message and a non-zero exit, never a crash.
    const Execucao semServidor =
        executa(QStringLiteral(ZORVA_EXEMPLO_SOAP),
                {QStringLiteral("http://127.0.0.1:%1/x").arg(zorva::soap::testing::LoopbackServer::unusedPort()),
                 QStringLiteral("01310000")});
    EXPECT_EQ(semServidor.exitCode, 1);
    EXPECT_TRUE(semServidor.err.contains(QStringLiteral("could not connect"))) << semServidor.err.toStdString();
}

// A limit on the size of files (ulimit -f, a service's LimitFSIZE) is a
// refused write, as a full disk is: each example ignores the signal that
// would end it there, says the system's reason and ends with 1, and leaves
// no file, or the earlier remittance as it was.
TEST(Exemplos, ASizeLimitIsARefusedWrite)
{
    const QByteArray anterior = "remessa anterior\r\n";
    const struct {
        const char *nome;
        bool boleto;
        qint64 limite;
    } casos[] = {
        {"BoletoVazio", true, 0},
        {"BoletoCortado", true, 8192},
        {"RemessaVazia", false, 0},
        {"RemessaCortada", false, 512},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir pasta;
        const QString remessa = pasta.filePath(QStringLiteral("remessa.rem"));
        if (!caso.boleto) {
            QFile f(remessa);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(anterior), anterior.size());
        }
        const Execucao e =
            caso.boleto ? zorva::testsupport::runProgramWithFileLimit(QStringLiteral(ZORVA_EXEMPLO_BOLETO), {}, caso.limite,
                                                                      {{QStringLiteral("TMPDIR"), pasta.path()}})
                        : zorva::testsupport::runProgramWithFileLimit(QStringLiteral(ZORVA_EXEMPLO_REMESSA), {remessa},
                                                                      caso.limite);
        EXPECT_EQ(e.exitCode, 1) << e.all().toStdString();
        EXPECT_TRUE(e.out.isEmpty()) << e.out.toStdString();
        const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
        const QString motivo = caso.boleto
            ? QStringLiteral("^Falha ao gravar o arquivo PDF %1/Tit[^/]+\\.pdf: File too large$")
                  .arg(QRegularExpression::escape(pasta.path()))
            : QStringLiteral("^Não foi possível gravar o arquivo %1: File too large$").arg(QRegularExpression::escape(remessa));
        EXPECT_TRUE(QRegularExpression(motivo, QRegularExpression::MultilineOption).match(e.err).hasMatch())
            << e.err.toStdString();
        if (caso.boleto) {
            EXPECT_EQ(arquivos, QStringList()) << arquivos.join(u' ').toStdString();
        } else {
            EXPECT_EQ(arquivos, QStringList{QStringLiteral("remessa.rem")});
            EXPECT_EQ(le(remessa).toUtf8(), anterior);
        }
    }
}

// Each C++ block of the README that opens with "// examples/<file>" is a
// run of lines of that file, as they stand there.
TEST(Exemplos, TheReadmesExcerptsStandInTheirSources)
{
    const QString readme = le(QStringLiteral(ZORVA_README));
    ASSERT_FALSE(readme.isEmpty());
    static const QRegularExpression bloco(QStringLiteral("```cpp\\n// (examples/[^\\n]+)\\n(.*?)```"),
                                          QRegularExpression::DotMatchesEverythingOption);
    int trechos = 0;
    for (auto it = bloco.globalMatch(readme); it.hasNext();) {
        const auto m = it.next();
        ++trechos;
        const QString fonte = le(QDir(QStringLiteral(ZORVA_FONTES)).filePath(m.captured(1)));
        ASSERT_FALSE(fonte.isEmpty()) << m.captured(1).toStdString();
        EXPECT_TRUE(fonte.contains(m.captured(2))) << m.captured(1).toStdString() << " no longer holds:\n"
                                                   << m.captured(2).toStdString();
    }
    EXPECT_GE(trechos, 3);
}

} // namespace
