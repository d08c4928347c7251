#pragma once
// The collection bar code (44 digits, interleaved 2 of 5) and its typeable line.

#include <QImage>
#include <QString>

#include <memory>

class TkxTitulo;

class TkxCobCodBar
{
public:
    TkxCobCodBar() = default;
    explicit TkxCobCodBar(const QString &ACodigo) : Codigo(ACodigo) {}

    // Builds a title's bar code with its bank rule's free field; stores the
    // free field in the title's ChaveASBACE for bank 021 and clears it for
    // every other bank. Raises for a bank without a rule, for amounts that do
    // not fit the ten-digit field (negative, or 100.000.000,00 or more) and
    // for a due date before the factor begins.
    static std::unique_ptr<TkxCobCodBar> DoTitulo(TkxTitulo &ATitulo);

    // The due-date factor of the bar code: "0000" without a due date; from
    // 2025-02-22 the factor starts again at 1000 (a day count n of 10000 or
    // more gives (n - 10000) mod 9000 + 1000). Raises for a date before
    // 1997-10-07, where the factor begins.
    static QString FatorVencimento(double ADataVencimento);

    // The 44-digit bar code.
    QString Codigo;

    // Five groups joined by blanks: "ddddd.ddddd ddddd.dddddd ddddd.dddddd d dddddddddddddd".
    QString LinhaDigitavel() const;
    // Narrow ("0") and wide ("1") elements with start and stop, or "Erro".
    QString GerarBarras() const;
    // A new 50-pixel-high picture: narrow elements 1 pixel, wide 3, bars on
    // the even elements. A code with a non-digit gives an empty picture.
    QImage Imagem() const;
};
