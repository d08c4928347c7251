#pragma once

#include <QObject>
#include <QString>

// The bank of a beneficiary account. Not the base of the bank rules: those
// are found through the registry by this object's code.
class TkxBanco : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Codigo READ Codigo WRITE SetCodigo)
    Q_PROPERTY(QString Digito READ Digito)
    Q_PROPERTY(QString Nome READ Nome)

public:
    TkxBanco() = default;

    // Empty, or exactly three characters: the value is cut or zero-filled to
    // three, and "000" clears it.
    QString Codigo() const { return FCodigo; }
    void SetCodigo(const QString &AValor);
    // Modulo11 of the code with weights up to 9; empty without a code.
    QString Digito() const;
    // The bank rule's display name; raises when there is no rule.
    QString Nome() const;

    void Assign(const TkxBanco &ABanco);

private:
    QString FCodigo;
};
