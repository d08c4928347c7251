#include "kxboleto/kxErro.h"
#include "kxboleto/kxRegraBanco.h"

#include <algorithm>

TkxRegistroBancos &TkxRegistroBancos::Instancia()
{
    static TkxRegistroBancos registro;
    return registro;
}

bool TkxRegistroBancos::Registrar(std::unique_ptr<TkxRegraBanco> ARegra)
{
    if (PorNomeClasse(ARegra->NomeClasse()))
        return false;
    FRegras.push_back(std::move(ARegra));
    return true;
}

std::unique_ptr<TkxRegraBanco> TkxRegistroBancos::Remover(const QString &ANomeClasse)
{
    const auto it = std::find_if(FRegras.begin(), FRegras.end(), [&](const std::unique_ptr<TkxRegraBanco> &regra) {
        return regra->NomeClasse() == ANomeClasse;
    });
    if (it == FRegras.end())
        return nullptr;
    std::unique_ptr<TkxRegraBanco> regra = std::move(*it);
    FRegras.erase(it);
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
        throw EkxCobranca::Formatada(AMensagemSemRegra, {ACodigo});
    return *regra;
}
