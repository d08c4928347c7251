/*
 * Keeps the bank rules in registration order and finds them by class name or bank code. FRegras
 * owns the rules; FPorCodigo only points into it, so Registrar and Remover both rebuild the table
 * through Indexar. Callers who need a rule go through kxRegraDoBanco, which turns a missing one
 * into an exception.
 */
#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"

#include <algorithm>

TkxRegistroBancos &TkxRegistroBancos::Instancia()
{
    static TkxRegistroBancos registro;
    return registro;
}

namespace {

// The three-digit code as a number, or -1 when it is not three digits.
int IndiceCodigo(QStringView ACodigo)
{
    if (ACodigo.size() != 3)
        return -1;
    int indice = 0;
    for (QChar c : ACodigo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // "104" runs through 1, 10 and 104, so the result lies between 0 and 999 and can index the
        // table.
        indice = indice * 10 + (c.unicode() - u'0');
    }
    return indice;
}

} // namespace

bool TkxRegistroBancos::Registrar(std::unique_ptr<TkxRegraBanco> ARegra)
{
    // The class name is the unique key. A refused rule is destroyed with ARegra on return.
    if (PorNomeClasse(ARegra->NomeClasse()))
        return false;
    FRegras.push_back(std::move(ARegra));
    Indexar();
    return true;
}

// Every title asks for its bank's rule: a table by code answers without
// building or comparing class names.
void TkxRegistroBancos::Indexar()
{
    // Clearing first drops the pointer to a rule just removed. When two rules share a code, the
    // later registered one takes the slot.
    FPorCodigo.fill(nullptr);
    for (const auto &regra : FRegras) {
        const int indice = IndiceCodigo(regra->Codigo());
        if (indice >= 0)
            FPorCodigo[std::size_t(indice)] = regra.get();
    }
}

std::unique_ptr<TkxRegraBanco> TkxRegistroBancos::Remover(const QString &ANomeClasse)
{
    const auto it = std::find_if(FRegras.begin(), FRegras.end(), [&](const std::unique_ptr<TkxRegraBanco> &regra) {
        return regra->NomeClasse() == ANomeClasse;
    });
    if (it == FRegras.end())
        return nullptr;
    // Taken out before erase, which would otherwise destroy the rule with its slot.
    std::unique_ptr<TkxRegraBanco> regra = std::move(*it);
    FRegras.erase(it);
    Indexar();
    return regra;
}

const TkxRegraBanco *TkxRegistroBancos::PorNomeClasse(const QString &ANomeClasse) const
{
    for (const auto &regra : FRegras) {
        if (regra->NomeClasse() == ANomeClasse)
            return regra.get();
    }
    return nullptr;
}

const TkxRegraBanco *TkxRegistroBancos::PorCodigo(const QString &ACodigo) const
{
    const int indice = IndiceCodigo(ACodigo);
    if (indice >= 0)
        return FPorCodigo[std::size_t(indice)];
    // Reached only by codes that are not three digits.
    return PorNomeClasse(QStringLiteral("TkxBanco") + ACodigo);
}

QStringList TkxRegistroBancos::NomesClasses() const
{
    QStringList nomes;
    for (const auto &regra : FRegras)
        nomes << regra->NomeClasse();
    return nomes;
}

const TkxRegraBanco &kxRegraDoBanco(const QString &ACodigo, const char *AMensagemSemRegra)
{
    const TkxRegraBanco *regra = TkxRegistroBancos::Instancia().PorCodigo(ACodigo);
    if (!regra)
        throw EkxCobranca::ComValorLido(AMensagemSemRegra, {ACodigo}, 0);
    return *regra;
}
