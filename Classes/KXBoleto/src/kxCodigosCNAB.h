#pragma once
// Code tables of the collection files: a code per model value and a model
// value per code, looked up in small constant tables.

#include "kxboleto/kxEnumeracoes.h"

#include <QString>

#include <initializer_list>
#include <optional>

template <typename E>
struct TkxCodigoCNAB
{
    E Valor;
    const char *Codigo;
};

template <typename E>
struct TkxFaixaCNAB
{
    int De;
    int Ate;
    E Valor;
};

// The code of AValor in the table, or nothing.
template <typename E>
std::optional<QString> kxCodigoDe(std::initializer_list<TkxCodigoCNAB<E>> ATabela, E AValor)
{
    for (const TkxCodigoCNAB<E> &linha : ATabela) {
        if (linha.Valor == AValor)
            return QString::fromLatin1(linha.Codigo);
    }
    return std::nullopt;
}

// The value of a numeric code by ranges, or AOutro.
template <typename E>
E kxValorDe(std::initializer_list<TkxFaixaCNAB<E>> ATabela, qint64 ACodigo, E AOutro)
{
    for (const TkxFaixaCNAB<E> &linha : ATabela) {
        if (ACodigo >= linha.De && ACodigo <= linha.Ate)
            return linha.Valor;
    }
    return AOutro;
}

// The code of a payer's or beneficiary's registration kind in a record, from
// the layout's codes for a natural person, a company and any other kind.
inline const QString &kxCodigoInscricao(TTipoInscricao ATipo, const QString (&ACodigos)[3])
{
    return ACodigos[ATipo == tiPessoaFisica ? 0 : ATipo == tiPessoaJuridica ? 1 : 2];
}

// The payer's or beneficiary's registration kind read from a file.
inline TTipoInscricao kxInscricaoLida(const QString &ACodigo, const char *AFisica, const char *AJuridica)
{
    if (ACodigo == QLatin1String(AFisica))
        return tiPessoaFisica;
    if (ACodigo == QLatin1String(AJuridica))
        return tiPessoaJuridica;
    return tiOutro;
}
