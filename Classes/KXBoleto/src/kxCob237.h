#pragma once

#include "kxRegraBancoBase.h"

// Slip rules of bank 237 ("BRADESCO S.A.").
class TkxBanco237 : public TkxRegraBancoBase
{
public:
    TkxBanco237();

    // r = Modulo11 remainder with weights up to 7: r = 1 gives "P", r = 0 gives "0", any other 11 - r.
    static QString DigitoP(const QString &AValor);
    // Digit and free field of an account without correspondent, shared by
    // the banks of the same scheme.
    static QString DigitoSemCorrespondente(const TkxTitulo &ATitulo);
    static QString CampoLivreSemCorrespondente(const TkxTitulo &ATitulo);
    // The beneficiary code printed with 7 digits, or all of them when longer.
    static QString CodigoCedenteImpresso(const TkxTitulo &ATitulo);
    // Branch "-" branch digit "/" beneficiary code "-" its digit.
    static QString AgenciaCodigoCedenteImpressos(const TkxTitulo &ATitulo);

    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const override;
};

// Banks whose digit and free field are bank 237's without a correspondent;
// they differ only in their printed fields.
class TkxRegraBradescoPadrao : public TkxRegraBancoBase
{
public:
    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override
    {
        return TkxBanco237::DigitoSemCorrespondente(ATitulo);
    }
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override
    {
        return TkxBanco237::CampoLivreSemCorrespondente(ATitulo);
    }

protected:
    using TkxRegraBancoBase::TkxRegraBancoBase;
};
