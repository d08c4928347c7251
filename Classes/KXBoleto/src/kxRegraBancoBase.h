#pragma once

#include "kxboleto/kxCedente.h"
#include "kxboleto/kxContaBancaria.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"

// What a bank's rule does with collection files.
enum class TkxArquivosBanco {
    // Both operations answer false and touch nothing.
    NaoGera,
    // Both raise the bank's "not available" messages.
    Indisponiveis,
    // The same, the return message saying "remessa".
    IndisponiveisRetornoDizRemessa,
    // The bank writes and reads its own files.
    Proprios,
};

// Code, name and file behaviour shared by every bank rule, and the field
// notation the rules use.
class TkxRegraBancoBase : public TkxRegraBanco
{
public:
    QString Codigo() const override { return FCodigo; }
    QString GetNomeBanco() const override { return FNome; }
    bool GerarRemessa(TkxCobranca &ACobranca, QStringList &Remessa) const override;
    using TkxRegraBanco::LerRetorno;
    bool LerRetorno(TkxCobranca &ACobranca, TkxRetornoCNAB &ARetorno) const override;

protected:
    TkxRegraBancoBase(const char *ACodigo, const char *ANome, TkxArquivosBanco AArquivos);

    // The last n characters of x, zeros on the left.
    static QString F(const QString &x, int n) { return FormatarCampo(x, n, false, QLatin1Char('0')); }
    // The last n characters of x, blanks on the left.
    static QString B(const QString &x, int n) { return FormatarCampo(x, n, false, QLatin1Char(' ')); }
    // The first n characters of x, blanks on the right.
    static QString L(const QString &x, int n) { return FormatarCampo(x, n, true, QLatin1Char(' ')); }
    // UsoBanco cut or zero-filled to n when it holds anything but blanks,
    // otherwise the caller's value.
    static QString UsoBancoFormatado(const TkxTitulo &ATitulo, int n, const QString &AValorDoChamador);

    static const TkxContaBancaria &Conta(const TkxTitulo &ATitulo) { return *ATitulo.Cedente()->ContaBancaria(); }
    static const TkxCedente &Cedente(const TkxTitulo &ATitulo) { return *ATitulo.Cedente(); }

private:
    QString FCodigo;
    QString FNome;
    TkxArquivosBanco FArquivos;
};
