// The slip as a payer holds it: on the laid-out pages of every bank's slip,
// in every option that changes what it prints, no text is wider than its box
// or cut by it, and none touches a rule of the grid.
#include "BoletoTestSupport.h"

#include "TextFit.h"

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
};

using KxBoletoRecorte = KxBoletoSaida;

TEST_F(KxBoletoRecorte, NenhumTextoCortadoNemSobreRegua)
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
                for (const QString &falha : zorva::testsupport::textFaults(boleto.prepare()))
                    ADD_FAILURE() << classe.right(3).toStdString() << " " << opcao.nome << ": " << falha.toStdString();
            });
        }
    }
    EXPECT_EQ(boletos, 28 * int(std::size(kOpcoes)));
}

} // namespace
