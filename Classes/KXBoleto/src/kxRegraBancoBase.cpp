/*
 * Gives bank rules their default answers for collection files, chosen by the FArquivos value set
 * at construction. The defaults never read or write a file: they return false or raise a message
 * naming the bank. UsoBancoFormatado lets the account's own setting override the value a rule
 * supplies.
 */
#include "kxRegraBancoBase.h"

#include "kxboleto/kxErro.h"

TkxRegraBancoBase::TkxRegraBancoBase(const char *ACodigo, const char *ANome, TkxArquivosBanco AArquivos)
    : FCodigo(QString::fromUtf8(ACodigo)), FNome(QString::fromUtf8(ANome)), FArquivos(AArquivos)
{
}

bool TkxRegraBancoBase::GerarRemessa(TkxCobranca &, QStringList &) const
{
    switch (FArquivos) {
    case TkxArquivosBanco::NaoGera:
        return false;
    case TkxArquivosBanco::Indisponiveis:
    case TkxArquivosBanco::IndisponiveisRetornoDizRemessa:
        throw EkxCobranca::Formatada(kxMensagens::RemessaBancoIndisponivel, {FCodigo, FNome});
    case TkxArquivosBanco::Proprios:
        // Leaves the switch for the throw below, reached when a rule declares Proprios without
        // overriding this operation.
        break;
    }
    // A bank with files of its own overrides this operation.
    throw EkxCobranca::Formatada(kxMensagens::RemessaIndisponivel, {FCodigo});
}

bool TkxRegraBancoBase::LerRetorno(TkxCobranca &, TkxRetornoCNAB &) const
{
    switch (FArquivos) {
    case TkxArquivosBanco::NaoGera:
        return false;
    case TkxArquivosBanco::Indisponiveis:
        throw EkxCobranca::Formatada(kxMensagens::RetornoBancoIndisponivel, {FCodigo, FNome});
    case TkxArquivosBanco::IndisponiveisRetornoDizRemessa:
        throw EkxCobranca::Formatada(kxMensagens::RetornoComoRemessaIndisponivel, {FCodigo, FNome});
    case TkxArquivosBanco::Proprios:
        break;
    }
    throw EkxCobranca::Formatada(kxMensagens::RetornoIndisponivel, {FCodigo});
}

QString TkxRegraBancoBase::UsoBancoFormatado(const TkxTitulo &ATitulo, int n, const QString &AValorDoChamador)
{
    const QString &uso = Conta(ATitulo).UsoBanco;
    // A setting of "123" with n = 5 gives "00123"; a blank one returns the caller's value
    // unformatted.
    return kxAparar(uso).isEmpty() ? AValorDoChamador : F(uso, n);
}
