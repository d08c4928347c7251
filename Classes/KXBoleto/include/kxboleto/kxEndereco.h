#pragma once

#include <QObject>
#include <QString>

class TkxEndereco : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Rua MEMBER Rua)
    Q_PROPERTY(QString Numero MEMBER Numero)
    Q_PROPERTY(QString Complemento MEMBER Complemento)
    Q_PROPERTY(QString Bairro MEMBER Bairro)
    Q_PROPERTY(QString Cidade MEMBER Cidade)
    Q_PROPERTY(QString Estado READ Estado WRITE SetEstado)
    Q_PROPERTY(QString CEP READ CEP WRITE SetCEP)
    Q_PROPERTY(QString EMail MEMBER EMail)

public:
    TkxEndereco() = default;

    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString EMail;

    // A state code keeps at most 2 characters. A postal code is held without
    // the punctuation typed into it ("04538-133" as "04538133") and is never
    // cut: a remittance refuses one that does not fit its field.
    QString Estado() const { return FEstado; }
    void SetEstado(const QString &AValor) { FEstado = AValor.left(2); }
    QString CEP() const { return FCEP; }
    void SetCEP(const QString &AValor);

    void Assign(const TkxEndereco &AEndereco);

private:
    QString FEstado;
    QString FCEP;
};
