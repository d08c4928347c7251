/*
 * Extends TkxPessoa with plain public fields that Qt's property system also reads and writes by
 * name; both routes reach the same member and neither checks the value.
 */
#pragma once

#include "kxboleto/kxPessoa.h"

// The beneficiary of a title.
class TkxCedente : public TkxPessoa
{
    Q_OBJECT
    Q_PROPERTY(QString CodigoConvenio MEMBER CodigoConvenio)
    Q_PROPERTY(QString IdentificacaoEmpresa MEMBER IdentificacaoEmpresa)
    Q_PROPERTY(QString CodigoEmpresaBanco MEMBER CodigoEmpresaBanco)
    Q_PROPERTY(QString CodigoCedente MEMBER CodigoCedente)
    Q_PROPERTY(QString DigitoCodigoCedente MEMBER DigitoCodigoCedente)
    Q_PROPERTY(QString LinhaDigitavelRecibPagador MEMBER LinhaDigitavelRecibPagador)
    Q_PROPERTY(bool Cedente7posicoes MEMBER Cedente7posicoes)

public:
    TkxCedente() = default;

    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // A QObject cannot be copied, so values pass from one beneficiary to another through this
    // method, not through operator=.
    void Assign(const TkxCedente &ACedente);
};
