#include "kxboleto/kxDataHora.h"

#include <cmath>

namespace {

const QDate &DataBase()
{
    static const QDate base(1899, 12, 30);
    return base;
}

std::function<QDate()> &Relogio()
{
    static std::function<QDate()> relogio;
    return relogio;
}

} // namespace

TkxDataHora kxDataHora(const QDate &AData, const QTime &AHora)
{
    return double(DataBase().daysTo(AData)) + AHora.msecsSinceStartOfDay() / 86400000.0;
}

QDate kxData(TkxDataHora AData)
{
    // Beyond a few million years a day count means nothing, and converting
    // it (or a NaN) to an integer is undefined.
    constexpr double LimiteDias = 1e9;
    if (!std::isfinite(AData) || std::fabs(AData) > LimiteDias)
        return QDate();
    return DataBase().addDays(qint64(std::trunc(AData)));
}

QTime kxHora(TkxDataHora AData)
{
    const qint64 ms = qint64(std::llround(std::fabs(AData - std::trunc(AData)) * 86400000.0));
    return QTime::fromMSecsSinceStartOfDay(int(qMin<qint64>(ms, 86399999)));
}

QDate TkxRelogio::Hoje()
{
    return Relogio() ? Relogio()() : QDate::currentDate();
}

void TkxRelogio::Definir(std::function<QDate()> AHoje)
{
    Relogio() = std::move(AHoje);
}
