// Bar code and typeable line of slips of every bank, one thread: the work a
// remittance or a slip run does per title. Reports titles per second.
#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxCobranca.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A title of the given bank with every field some rule reads.
std::unique_ptr<TkxTitulo> Titulo(const QString &banco, int n)
{
    auto t = std::make_unique<TkxTitulo>();
    TkxContaBancaria &conta = *t->Cedente()->ContaBancaria();
    TkxCedente &cedente = *t->Cedente();
    conta.Banco()->SetCodigo(banco);
    conta.CodigoAgencia = u"1234"_s;
    conta.DigitoAgencia = u"5"_s;
    conta.NumeroConta = u"123456"_s;
    conta.DigitoConta = u"7"_s;
    conta.NumeroContrato = u"1234567"_s;
    conta.DigitoContrato = u"3"_s;
    cedente.CodigoCedente = u"7654321"_s;
    cedente.DigitoCodigoCedente = u"8"_s;
    cedente.CodigoConvenio = u"123456"_s;
    cedente.CodigoEmpresaBanco = u"98765432"_s;
    t->NossoNumero = QString::number(10000000 + n);
    t->Carteira = u"09"_s;
    t->Parcela = u"1"_s;
    t->DataJuliana = u"1234"_s;
    t->DataVencimento = kxDataHora(QDate(2026, 7, 15).addDays(n % 90));
    t->ValorDocumento = TkxValor::DeCentavos(123456 + 37 * n);
    return t;
}

// Titles of all 28 banks, several of each, in mixed order.
std::vector<std::unique_ptr<TkxTitulo>> Titulos()
{
    RegistrarRegrasBancos();
    TkxRelogio::Definir([] { return QDate(2026, 3, 15); });
    std::vector<std::unique_ptr<TkxTitulo>> titulos;
    const QStringList classes = TkxRegistroBancos::Instancia().NomesClasses();
    for (int n = 0; n < 8; ++n) {
        for (const QString &classe : classes)
            titulos.push_back(Titulo(classe.right(3), n));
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

BENCHMARK_MAIN();
