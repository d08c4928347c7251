// The slip as a payer holds it: on the laid-out pages of every bank's slip,
// in every option that changes what it prints and with long values, no text
// is wider than its box or cut by it, none touches a rule of the grid or
// another text, none reaches beyond the margins, and every instruction line
// prints.
#include "BoletoTestSupport.h"

#include "PageChecks.h"

namespace {

struct OpcaoRecorte {
    const char *nome;
    std::function<void(TkxTitulo &)> ajustar;
};

// Every option prints with both optional bands, so that all four bands are
// looked at; the first is the title's defaults.
const OpcaoRecorte kOpcoes[] = {
    {"SoRecibos", nullptr},
    {"FaixasOpcionais", [](TkxTitulo &) {}},
    {"AvalistaPessoa", OpcaoBoleto::AvalistaPessoa},
    {"AvalistaEmpresa", OpcaoBoleto::AvalistaEmpresa},
    {"EnderecoDoBeneficiario", OpcaoBoleto::EnderecoDoBeneficiario},
    {"LinhaNoRecibo", OpcaoBoleto::LinhaNoRecibo},
    {"ResponsabilidadeDoAvalista", OpcaoBoleto::ResponsabilidadeDoAvalista},
    {"SemRegistro", OpcaoBoleto::SemRegistro},
    {"Correspondente229", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"229"_s); }},
    {"Correspondente320", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"320"_s); }},
    {"Correspondente637", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"637"_s); }},
    {"Correspondente707", [](TkxTitulo &t) { OpcaoBoleto::Correspondente(t, u"707"_s); }},
    {"OnzeInstrucoes", OpcaoBoleto::OnzeInstrucoes},
    {"NomesLongos", OpcaoBoleto::NomesLongos},
    {"ValoresLongos320",
     [](TkxTitulo &t) {
         OpcaoBoleto::ValoresLongos(t);
         OpcaoBoleto::Correspondente(t, u"320"_s);
     }},
    {"ValoresLongos707",
     [](TkxTitulo &t) {
         OpcaoBoleto::ValoresLongos(t);
         OpcaoBoleto::Correspondente(t, u"707"_s);
     }},
    {"ValoresLongosSemRegistro",
     [](TkxTitulo &t) {
         OpcaoBoleto::ValoresLongos(t);
         OpcaoBoleto::Correspondente(t, u"320"_s);
         OpcaoBoleto::SemRegistro(t);
     }},
};

using KxBoletoRecorte = KxBoletoSaida;

TEST_F(KxBoletoRecorte, NenhumTextoCortadoSobreReguaOuSobreOutro)
{
    int boletos = 0;
    for (const QString &classe : TkxRegistroBancos::Instancia().NomesClasses()) {
        for (const OpcaoRecorte &opcao : kOpcoes) {
            TkxTitulo titulo;
            PreencherBoleto(titulo, classe.right(3));
            if (opcao.ajustar) {
                OpcaoBoleto::FaixasOpcionais(titulo);
                opcao.ajustar(titulo);
            }
            AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
                ++boletos;
                const zorva::report::PreparedReport paginas = boleto.prepare();
                for (const QString &falha : zorva::testsupport::pageFaults(paginas))
                    ADD_FAILURE() << classe.right(3).toStdString() << " " << opcao.nome << ": " << falha.toStdString();
                // Every instruction line, in the payer's receipt and the
                // compensation form at least.
                QString texto;
                for (const zorva::report::PreparedPage &pagina : paginas.pages)
                    texto += pagina.texts().join(u' ') + u' ';
                for (const QString &linha : boleto.txtInstrucoes()) {
                    EXPECT_GE(texto.count(linha), 2)
                        << classe.right(3).toStdString() << " " << opcao.nome << ": " << linha.toStdString();
                }
                // A beneficiary's name cut for its box keeps the bank it
                // ends with, on every band that names it (021: its
                // registration form).
                if (std::string_view(opcao.nome) == "ValoresLongos707") {
                    EXPECT_EQ(texto.count(u" / BANCO DAYCOVAL S.A"_s), classe.endsWith(u"021"_s) ? 1 : 4)
                        << classe.right(3).toStdString();
                }
            });
        }
    }
    EXPECT_EQ(boletos, 28 * int(std::size(kOpcoes)));
}

// The bank's mark, where the slip shows one, fills its box and names the
// bank in capitals a 100-dpi screen shows legibly: the frame around the code
// runs the box's height, and the short name beside it (the right 65% of the
// box) stands at least 9 design pixels high.
TEST_F(KxBoletoRecorte, MarcaDoBancoLegivelEmTela)
{
    int marcas = 0;
    for (const QString &classe : TkxRegistroBancos::Instancia().NomesClasses()) {
        TkxTitulo titulo;
        PreencherBoleto(titulo, classe.right(3));
        AoVisualizar(ambiente, titulo, [&](TkxLeiauteBoleto &boleto) {
            for (const QString &nome : boleto.LogosDaBanda(boleto.bandDetalhe)) {
                const zorva::report::ImageItem &figura = boleto.Figura(nome);
                if (!figura.isEnabled() || figura.image().isNull())
                    continue;
                ++marcas;
                const QImage marca = figura.image().convertToFormat(QImage::Format_ARGB32);
                const double escala = marca.width() / figura.width();
                EXPECT_NEAR(marca.height() / escala, figura.height(), 0.5) << nome.toStdString();
                const auto linhasComTinta = [&](int x0, int x1) {
                    int primeira = marca.height(), ultima = -1;
                    for (int y = 0; y < marca.height(); ++y) {
                        for (int x = x0; x < x1; ++x) {
                            if (qAlpha(marca.pixel(x, y)) > 128 && qGray(marca.pixel(x, y)) < 128) {
                                primeira = qMin(primeira, y);
                                ultima = y;
                                break;
                            }
                        }
                    }
                    return (ultima - primeira + 1) / escala;
                };
                SCOPED_TRACE(classe.right(3).toStdString() + " " + nome.toStdString());
                EXPECT_GE(linhasComTinta(0, marca.width() / 8), figura.height() * 0.9);
                EXPECT_GE(linhasComTinta(marca.width() * 35 / 100, marca.width()), 9.0);
            }
        });
    }
    EXPECT_EQ(marcas, 18); // the banks with a logo in the default, Banestes and Caixa layouts
}

} // namespace
