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

    // A state code keeps at most 2 characters, a postal code at most 8.
    QString Estado() const { return FEstado; }
    void SetEstado(const QString &AValor) { FEstado = AValor.left(2); }
    QString CEP() const { return FCEP; }
    void SetCEP(const QString &AValor) { FCEP = AValor.left(8); }

    void Assign(const TkxEndereco &AEndereco);

private:
    QString FEstado;
    QString FCEP;
};
