/*
 * Ties a title to its bank: the code found through the assignor's account selects the rule that
 * works out the check digit.
 */
#include "kxboleto/kxTitulo.h"

#include "kxCopiaPropriedades.h"
#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"

TkxTitulo::TkxTitulo(QObject *AOwner)
    : QObject(AOwner),
      LocalPagamento(QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"))
{
}

TkxTitulo::~TkxTitulo() = default;

void TkxTitulo::Assign(const TkxTitulo &ATitulo)
{
    // The static meta-object describes TkxTitulo and its bases, not the additions of a subclass.
    kxCopiarPropriedades(*this, ATitulo, TkxTitulo::staticMetaObject);
}

QString TkxTitulo::CodigoBanco() const
{
    // Code "1" becomes "001"; of a longer code the last three characters stay.
    return FormatarCampo(Cedente()->ContaBancaria()->Banco()->Codigo(), 3, false, QLatin1Char('0'));
}

QString TkxTitulo::CalcularDigitoNossoNumero() const
{
    return kxRegraDoBanco(CodigoBanco(), kxMensagens::BoletosIndisponiveis).CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TkxCobCodBar> TkxTitulo::CodigoBarra()
{
    return TkxCobCodBar::DoTitulo(*this);
}
