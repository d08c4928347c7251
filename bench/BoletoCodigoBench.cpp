// Bar code and typeable line of slips of every bank, one thread: the work a
// remittance or a slip run does per title. Reports titles per second.
//
//   zorva-bench-codigo-barras [--min-time SECONDS] [--repeat N] [--format console|json|csv]
#include "TituloAmostra.h"
#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxCobranca.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <memory>
#include <vector>

namespace {

// Titles of all 28 banks, several of each, in mixed order.
std::vector<std::unique_ptr<TkxTitulo>> Titulos()
{
    RegistrarRegrasBancos();
    TkxRelogio::Definir([] { return QDate(2026, 3, 15); });
    std::vector<std::unique_ptr<TkxTitulo>> titulos;
    const QStringList classes = TkxRegistroBancos::Instancia().NomesClasses();
    for (int n = 0; n < 8; ++n) {
        for (const QString &classe : classes) {
            titulos.push_back(std::make_unique<TkxTitulo>());
            PreencherTituloAmostra(*titulos.back(), classe.right(3), n);
        }
    }
    return titulos;
}

void CodigoBarrasELinhaDigitavel(benchmark::State &state)
{
    const auto titulos = Titulos();
    std::size_t i = 0;
    for (auto _ : state) {
        TkxTitulo &t = *titulos[i];
        const auto codigo = TkxCobCodBar::DoTitulo(t);
        benchmark::DoNotOptimize(codigo->LinhaDigitavel());
        i = i + 1 == titulos.size() ? 0 : i + 1;
    }
    state.counters["titles/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(CodigoBarrasELinhaDigitavel);

} // namespace
