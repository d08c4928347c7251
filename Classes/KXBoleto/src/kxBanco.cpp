/*
 * Keeps a bank's code in one fixed form and derives its check digit and name from it on each call.
 * A code that formats to 000 is stored as empty, and Digito is then empty as well.
 */
#include "kxboleto/kxBanco.h"

#include "kxCopiaPropriedades.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"

void TkxBanco::SetCodigo(const QString &AValor)
{
    const QString codigo = FormatarCampo(AValor, 3, false, QLatin1Char('0'));
    FCodigo = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TkxBanco::Digito() const
{
    return FCodigo.isEmpty() ? QString() : Modulo11(FCodigo, 9, false);
}

QString TkxBanco::Nome() const
{
    // FCodigo may be empty, so it is formatted again before the rule is looked up.
    const QString codigo = FormatarCampo(FCodigo, 3, false, QLatin1Char('0'));
    return kxRegraDoBanco(codigo, kxMensagens::BancoIndisponivel).GetNomeBanco();
}

void TkxBanco::Assign(const TkxBanco &ABanco)
{
    kxCopiarPropriedades(*this, ABanco, TkxBanco::staticMetaObject);
}
