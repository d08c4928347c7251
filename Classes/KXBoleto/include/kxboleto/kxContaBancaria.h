/*
 * Holds a beneficiary's account data: plain fields, reachable directly or by name through Qt's
 * property system, plus one owned TkxBanco. Banco() builds that object on its first call and
 * returns the same one afterwards, so an account whose bank is never asked for allocates none. The
 * Banco property has no setter and is CONSTANT: a caller changes the bank through the returned
 * object, as in Banco()->SetCodigo(...), and cannot replace the pointer.
 */
#pragma once

#include "kxboleto/kxBanco.h"
#include "kxboleto/kxCriadoNoUso.h"

#include <QObject>
#include <QString>

#include <memory>

class TkxContaBancaria : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TkxBanco *Banco READ Banco CONSTANT)
    Q_PROPERTY(QString CodigoAgencia MEMBER CodigoAgencia)
    Q_PROPERTY(QString DigitoAgencia MEMBER DigitoAgencia)
    Q_PROPERTY(QString PostoAgencia MEMBER PostoAgencia)
    Q_PROPERTY(QString NumeroConta MEMBER NumeroConta)
    Q_PROPERTY(QString DigitoConta MEMBER DigitoConta)
    Q_PROPERTY(QString BancoCorrespondente MEMBER BancoCorrespondente)
    Q_PROPERTY(QString CodigoAgenciaCorrespondente MEMBER CodigoAgenciaCorrespondente)
    Q_PROPERTY(QString DigitoAgenciaCorrespondente MEMBER DigitoAgenciaCorrespondente)
    Q_PROPERTY(QString NumeroContaCorrespondente MEMBER NumeroContaCorrespondente)
    Q_PROPERTY(QString DigitoContaCorrespondente MEMBER DigitoContaCorrespondente)
    Q_PROPERTY(QString CIP MEMBER CIP)
    Q_PROPERTY(QString NomeCliente MEMBER NomeCliente)
    Q_PROPERTY(QString TipoConta MEMBER TipoConta)
    Q_PROPERTY(QString UsoBanco MEMBER UsoBanco)
    Q_PROPERTY(QString TipoContrato MEMBER TipoContrato)
    Q_PROPERTY(QString NumeroContrato MEMBER NumeroContrato)
    Q_PROPERTY(QString DigitoContrato MEMBER DigitoContrato)
    Q_PROPERTY(int ImprimirDigitoBoleto MEMBER ImprimirDigitoBoleto)
    Q_PROPERTY(int NossoNumeroRegraPadrao MEMBER NossoNumeroRegraPadrao)
    Q_PROPERTY(QString BoletoResponsabilidade MEMBER BoletoResponsabilidade)

public:
    TkxContaBancaria();
    ~TkxContaBancaria() override;

    // Created on its first use.
    TkxBanco *Banco() { return kxCriadoNoUso(FBanco); }
    // A const call can still create the bank, so sharing one const account between threads needs a
    // lock around the first use.
    const TkxBanco *Banco() const { return kxCriadoNoUso(FBanco); }

    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    QString BoletoResponsabilidade;

    void Assign(const TkxContaBancaria &AContaBancaria);

private:
    // Null until Banco() is first called; mutable because the const overload fills it too. Freed
    // with the account, so pointers from Banco() must not outlive it.
    mutable std::unique_ptr<TkxBanco> FBanco;
};
