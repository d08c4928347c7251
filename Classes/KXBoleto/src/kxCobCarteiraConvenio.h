#pragma once

#include "kxRegraBancoBase.h"

// How a bank of the portfolio-and-agreement scheme prints the branch in front
// of the nosso número.
enum class TkxAgenciaNossoNumero {
    Agencia,                  // four digits
    AgenciaDigitoComoGravado, // four digits and the branch digit as stored
    AgenciaDigito,            // four digits and the branch digit cut to one
};

// The scheme that banks 707, 224, 643, 246, 212 and 604 share: a modulus-10
// digit over branch, portfolio and nosso número, and a free field of branch,
// portfolio, agreement, nosso número and that digit. The banks differ only
// in how they print the branch, beneficiary and nosso-número boxes.
class TkxRegraCarteiraConvenio : public TkxRegraBancoBase
{
public:
    QString CalcularDigitoNossoNumero(const TkxTitulo &ATitulo) const override;
    QString GetCampoLivreCodigoBarra(const TkxTitulo &ATitulo) const override;
    void FormatarBoleto(const TkxTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                        QString &ACarteira, QString &AEspecieDocumento, QString &AUsoBanco) const final;

protected:
    struct Impressao
    {
        TkxAgenciaNossoNumero AgenciaNossoNumero;
        bool HifenAntesDoDigito;
        bool UsoBancoAparado;
    };

    TkxRegraCarteiraConvenio(const char *ACodigo, const char *ANome, TkxArquivosBanco AArquivos,
                             Impressao AImpressao);

    // The branch and beneficiary box as the bank prints it.
    virtual QString AgenciaCodigoCedenteImpresso(const TkxTitulo &ATitulo) const = 0;

private:
    Impressao FImpressao;
};
