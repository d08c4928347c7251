#include "Conversao.h"

namespace zorva::productimport {

namespace {

std::optional<int> lerParteData(QStringView text, int maxDigits)
{
    text = aparar(text);
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

} // namespace

QStringView aparar(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<qint64> lerInteiro(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digits = text.size() - i;
    if (digits == 0 || digits > 18)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

std::optional<QDate> lerData(QStringView dia, QStringView mes, QStringView ano)
{
    const auto d = lerParteData(dia, 2);
    const auto m = lerParteData(mes, 2);
    const auto y = lerParteData(ano, 4);
    if (!d || !m || !y || aparar(ano).size() < 3 || *y < 1)
        return std::nullopt;
    const QDate date(*y, *m, *d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> lerDataDDMMAAAA(QStringView texto)
{
    return lerData(texto.mid(0, 2), texto.mid(2, 2), texto.mid(4, 4));
}

QString textoDataDDMMAAAA(QStringView texto)
{
    return texto.mid(0, 2).toString() + u'/' + aparar(texto.mid(2, 2)).toString() + u'/'
        + aparar(texto.mid(4, 4)).toString();
}

} // namespace zorva::productimport
