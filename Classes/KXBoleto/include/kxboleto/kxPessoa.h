/*
 * Keeps the identification of one party and owns its address and bank account, which the accessors
 * build on the first request. The text fields are plain public members, exposed as Qt properties
 * through MEMBER, so writing one runs no check and emits no signal.
 */
#pragma once

#include "kxboleto/kxContaBancaria.h"
#include "kxboleto/kxCriadoNoUso.h"
#include "kxboleto/kxEndereco.h"
#include "kxboleto/kxEnumeracoes.h"

#include <QObject>
#include <QString>

#include <memory>

// A payer, a guarantor, or the base of the beneficiary.
class TkxPessoa : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TTipoInscricao TipoInscricao MEMBER TipoInscricao)
    Q_PROPERTY(QString NumeroCPFCGC MEMBER NumeroCPFCGC)
    Q_PROPERTY(QString Nome MEMBER Nome)
    Q_PROPERTY(QString EnderecoCedente MEMBER EnderecoCedente)
    Q_PROPERTY(QString RazaoSocial MEMBER RazaoSocial)
    Q_PROPERTY(TkxEndereco *Endereco READ Endereco CONSTANT)
    Q_PROPERTY(TkxContaBancaria *ContaBancaria READ ContaBancaria CONSTANT)

public:
    TkxPessoa();
    ~TkxPessoa() override;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;

    // Each created on its first use.
    TkxEndereco *Endereco() { return kxCriadoNoUso(FEndereco); }
    const TkxEndereco *Endereco() const { return kxCriadoNoUso(FEndereco); }
    TkxContaBancaria *ContaBancaria() { return kxCriadoNoUso(FContaBancaria); }
    const TkxContaBancaria *ContaBancaria() const { return kxCriadoNoUso(FContaBancaria); }

    void Assign(const TkxPessoa &APessoa);

private:
    // Mutable because the const accessors also fill these pointers: a first read through a const
    // TkxPessoa allocates the object and changes this one.
    mutable std::unique_ptr<TkxEndereco> FEndereco;
    mutable std::unique_ptr<TkxContaBancaria> FContaBancaria;
};
