// The registry of the 28 bank rules: order, names, lookups and the file
// operations of the banks without collection files.
#include "KxBoletoTestSupport.h"

namespace {

using KxRegistro = KxBoletoTest;

// What the tests expect of one bank. The code also gives the class name, "TkxBanco" followed by
// its three digits.
struct Banco
{
    const char *codigo;
    // Held as UTF-8 and read with fromUtf8, because of names such as "Banco Itaú S.A."; fromLatin1
    // would garble the accent.
    const char *nome;
    // 'F': both file operations answer false; 'X': both raise; 'R': both
    // raise, the return message saying "remessa"; 'P': files of its own.
    char arquivos;
};

// In registration order.
const Banco bancos[] = {
    {"707", "DAYCOVAL", 'F'},
    {"237", "BRADESCO S.A.", 'F'},
    {"001", "Banco do Brasil SA", 'X'},
    {"004", "BANCO DO NORDESTE", 'X'},
    {"275", "Banco Real S.A.", 'X'},
    {"356", "Banco Real ABN AMRO", 'X'},
    {"033", "Santander", 'X'},
    {"341", "Banco Itaú S.A.", 'P'},
    {"453", "BANCO RURAL", 'X'},
    {"422", "Banco Safra", 'X'},
    {"399", "HSBC", 'X'},
    {"479", "Bank Boston", 'X'},
    {"409", "UNIBANCO", 'X'},
    {"347", "SUDAMERIS", 'R'},
    {"653", "Banco Indusval S. A. - Voiter", 'P'},
    {"745", "CITIBANK", 'X'},
    {"748", "SICREDI", 'F'},
    {"756", "SICOOB", 'F'},
    {"104", "Caixa Econ. Federal", 'P'},
    {"246", "ABC do Brasil", 'X'},
    {"212", " Banco Original S/A", 'X'},
    {"643", "Banco Pine S/A", 'X'},
    {"224", "BANCO FIBRA", 'F'},
    {"021", "BANESTES", 'X'},
    {"604", "BANCO INDUSTRIAL DO BRASIL", 'R'},
    {"329", "QI SCD", 'F'},
    {"457", "UY3", 'F'},
    {"094", "Banco FINAXIS", 'F'},
};

TEST_F(KxRegistro, VinteEOitoRegrasNaOrdemDaPartida)
{
    QStringList esperados;
    for (const Banco &banco : bancos)
        esperados << u"TkxBanco"_s + QString::fromLatin1(banco.codigo);
    EXPECT_EQ(TkxRegistroBancos::Instancia().NomesClasses(), esperados);

    // Registering a second time must change nothing: no duplicates and the same order.
    RegistrarRegrasBancos();
    EXPECT_EQ(TkxRegistroBancos::Instancia().NomesClasses(), esperados);
}

TEST_F(KxRegistro, BuscaPorCodigoEPorNomeDeClasse)
{
    const TkxRegistroBancos &registro = TkxRegistroBancos::Instancia();
    for (const Banco &banco : bancos) {
        const QString codigo = QString::fromLatin1(banco.codigo);
        const TkxRegraBanco *regra = registro.PorCodigo(codigo);
        ASSERT_NE(regra, nullptr) << banco.codigo;
        // Both lookups must give the very same object, not just an equal one.
        EXPECT_EQ(regra, registro.PorNomeClasse(u"TkxBanco"_s + codigo));
        EXPECT_EQ(regra->Codigo(), codigo);
        EXPECT_EQ(regra->GetNomeBanco(), QString::fromUtf8(banco.nome));
    }
    // A failed lookup answers null instead of raising, so a caller has to test the pointer before
    // using it.
    EXPECT_EQ(registro.PorCodigo(u"229"_s), nullptr);
    EXPECT_EQ(registro.PorCodigo(u"41"_s), nullptr);
    EXPECT_EQ(registro.PorNomeClasse(u"TkxBanco"_s), nullptr);
}

// The message of a failing call, or an empty text when it did not fail.
template<typename Chamada>
QString Falha(Chamada chamada)
{
    // The call's own result is dropped, so an empty text says that nothing was raised, not that
    // the call answered true. Exceptions of other types pass through and fail the test.
    try {
        chamada();
    } catch (const EkxCobranca &erro) {
        return erro.Mensagem();
    }
    return QString();
}

TEST_F(KxRegistro, OperacoesDeArquivo)
{
    for (const Banco &banco : bancos) {
        const QString codigo = QString::fromLatin1(banco.codigo);
        const QString nome = QString::fromUtf8(banco.nome);
        const TkxRegraBanco &regra = *TkxRegistroBancos::Instancia().PorCodigo(codigo);
        // A new collection for each bank holds no titles, which is what the 'P' banks complain
        // about below.
        TkxCobranca cobranca;
        cobranca.NomeArquivo = u"remessa.txt"_s;
        QStringList linhas{u"linha"_s};
        // Both lambdas capture by reference and run when called, so the return reading sees the
        // lines as they are at that moment.
        const auto remessa = [&] { return regra.GerarRemessa(cobranca, linhas); };
        const auto retorno = [&] { return regra.LerRetorno(cobranca, linhas); };
        switch (banco.arquivos) {
        case 'F':
            EXPECT_FALSE(remessa()) << banco.codigo;
            EXPECT_FALSE(retorno()) << banco.codigo;
            // Answering false also means touching nothing: the lines and the file name stay as
            // they were.
            EXPECT_EQ(linhas, QStringList{u"linha"_s});
            EXPECT_EQ(cobranca.NomeArquivo, u"remessa.txt"_s);
            break;
        case 'X':
        case 'R':
            EXPECT_EQ(Falha(remessa),
                      u"Geração de arquivo remessa não está disponível para o banco "_s + codigo + u" - "_s + nome);
            // For the 'R' banks the text says "remessa" although a return file was asked for. The
            // table records this as expected, so a shared message for both kinds would fail here.
            EXPECT_EQ(Falha(retorno), (banco.arquivos == 'X' ? u"Processamento de arquivo retorno"_s
                                                             : u"Processamento de arquivo remessa"_s)
                                          + u" não está disponível para o banco "_s + codigo + u" - "_s + nome);
            break;
        case 'P':
            // Banks with collection files of their own: no title to write,
            // and a line that is no return of theirs.
            EXPECT_EQ(Falha(remessa), u"Não há títulos para gerar remessa"_s);
            // The lines are set again so that the return reading starts from known content,
            // whatever the failed remittance did to them.
            linhas = QStringList{u"linha"_s};
            // Bank 104 checks the record length first and reports the 5 characters of "linha"; the
            // other 'P' banks name the file instead.
            EXPECT_EQ(Falha(retorno), codigo == u"104"_s ? u"Tamanho de registro inválido: 5"_s
                                                         : u"remessa.txt não é um arquivo de retorno de cobrança"_s);
            break;
        }
    }
}

TEST_F(KxRegistro, MensagensDasBuscas)
{
    // Unlike PorCodigo, this lookup raises for a bank without a rule, and the caller chooses the
    // message that receives the code.
    EXPECT_EQ(Falha([] { kxRegraDoBanco(u"229"_s, kxMensagens::ArquivosIndisponiveis); }),
              u"Processamento de arquivos remessa / retorno para o banco 229 não está disponível"_s);
    EXPECT_EQ(kxFormatarMensagem(kxMensagens::DigitoNossoNumeroIndisponivel, {u"001"_s}),
              u"O cálculo do dígito do nosso número para o banco 001 não está disponível"_s);

    TkxTitulo titulo;
    titulo.Cedente()->ContaBancaria()->Banco()->SetCodigo(u"229"_s);
    EXPECT_EQ(Falha([&] { titulo.DigitoNossoNumero(); }), u"Os boletos para o banco 229 não estão disponíveis"_s);
    // The bank stores "1" as "001", so the rule is found even though the registry itself is
    // searched by the three-digit code.
    titulo.Cedente()->ContaBancaria()->Banco()->SetCodigo(u"1"_s);
    titulo.NossoNumero = u"1"_s;
    EXPECT_EQ(titulo.DigitoNossoNumero(), u"9"_s);
}

} // namespace
