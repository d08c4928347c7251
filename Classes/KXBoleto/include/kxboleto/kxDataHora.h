#pragma once
// Dates of the bank-slip family: days since 1899-12-30 with the time of day
// as the fraction; 0 means "not set". The current date comes from a clock
// that tests can replace.

#include <QDate>
#include <QTime>

#include <functional>

using TkxDataHora = double;

TkxDataHora kxDataHora(const QDate &AData, const QTime &AHora = QTime(0, 0));
// The calendar day of a date value (its time of day dropped); an invalid
// date for a value that is not a finite day count of a sane size.
QDate kxData(TkxDataHora AData);
// The time of day of a date value, to the millisecond (never past
// 23:59:59.999).
QTime kxHora(TkxDataHora AData);

class TkxRelogio
{
public:
    static QDate Hoje();
    // Replaces the clock; an empty function restores the system clock.
    static void Definir(std::function<QDate()> AHoje);
};
