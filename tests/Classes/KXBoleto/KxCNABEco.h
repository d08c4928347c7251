#pragma once
// A test-only echo per layout: it turns a remittance into the return that
// the bank would send for it (every title settled), by copying the fields
// from their remittance positions to their return positions.

#include <QString>
#include <QStringList>

#include <initializer_list>

inline QString Campo(const QString &linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1);
}

inline void Por(QString &linha, int de, const QString &valor)
{
    linha.replace(de - 1, valor.size(), valor);
}

// A record of the return echo: copies (remittance from-to onto return
// position) and literals onto a blank or copied base.
struct Copia
{
    int de, ate, destino;
};
struct Literal
{
    int posicao;
    const char *texto;
};

inline QString Ecoar(const QString &base, const QString &origem, std::initializer_list<Copia> copias,
              std::initializer_list<Literal> literais)
{
    QString r = base;
    for (const Copia &c : copias)
        Por(r, c.destino, Campo(origem, c.de, c.ate));
    for (const Literal &l : literais)
        Por(r, l.posicao, QString::fromLatin1(l.texto));
    return r;
}

inline const QString Brancos400(400, u' ');
inline const QString Brancos240(240, u' ');

// The counts a bank writes into a return put together from the records of
// others (a record left out, doubled or added): in 400 positions every
// record's sequence number (positions 395-400; a file header starts again
// at 1), in 240 every batch trailer's count of its batch's records (18-23)
// and the file trailer's of the file's batches (18-23) and records (24-29),
// every record of a batch its batch's number (4-7) and every detail its
// place among its batch's details (9-13).
// Empty lines and lines of blanks are no records; a record too short for
// its field is counted and left as it is.
inline bool SemRegistro(const QString &linha)
{
    return linha.count(u' ') == linha.size();
}

inline QString Seis(qsizetype n)
{
    return QString::number(n).rightJustified(6, u'0');
}

inline QStringList Sequencia400(QStringList linhas)
{
    qsizetype n = 0;
    for (QString &l : linhas) {
        if (SemRegistro(l))
            continue;
        n = l[0] == u'0' ? 1 : n + 1;
        if (l.size() >= 400)
            Por(l, 395, Seis(n));
    }
    return linhas;
}

inline QStringList Contagens240(QStringList linhas)
{
    qsizetype registros = 0, lotes = 0, doLote = 0, detalhes = 0;
    for (QString &l : linhas) {
        if (SemRegistro(l))
            continue;
        const QChar tipo = l.size() >= 8 ? l[7] : QChar(u' ');
        registros = tipo == u'0' ? 1 : registros + 1;
        lotes = tipo == u'0' ? 0 : lotes + (tipo == u'1');
        doLote = tipo == u'1' ? 1 : doLote + 1;
        detalhes = tipo == u'1' ? 0 : detalhes + (tipo == u'3');
        if (tipo >= u'1' && tipo <= u'5' && l.size() >= 13) {
            Por(l, 4, QString::number(lotes).rightJustified(4, u'0'));
            if (tipo == u'3')
                Por(l, 9, QString::number(detalhes).rightJustified(5, u'0'));
        }
        const bool cabe = l.size() >= 29;
        if (tipo == u'5') {
            if (cabe)
                Por(l, 18, Seis(doLote));
            doLote = 0;
        } else if (tipo == u'9' && cabe) {
            Por(l, 18, Seis(lotes));
            Por(l, 24, Seis(registros));
        }
    }
    return linhas;
}

// Banks 341 and 653: header, one detail per title (liquidated, credited
// 16/04/2026), trailer. Every record ends with its sequence number, as every
// 400-position record does.
inline QStringList Eco341(const QStringList &rem)
{
    QStringList r;
    r << Ecoar(Brancos400, rem[0], {{47, 100, 47}, {395, 400, 395}}, {{1, "02RETORNO01COBRANCA"}, {109, "00123"}});
    for (qsizetype i = 1; i < rem.size() - 1; ++i)
        r << Ecoar(Brancos400, rem[i],
                   {{1, 70, 1}, {84, 86, 83}, {127, 139, 153}, {148, 149, 174}, {193, 205, 215}, {206, 218, 228},
                    {180, 192, 241}, {161, 173, 267}, {235, 264, 325}, {395, 400, 395}},
                   {{71, "            "}, {109, "06"}, {176, "0000000000250"}, {280, "         1000"}, {296, "160426"}});
    r << rem.last();
    return r;
}

// Bank 104, 240 positions: a T and a U segment per P and Q pair.
inline QStringList Eco104Cnab240(const QStringList &rem)
{
    QStringList r;
    r << Ecoar(rem[0], rem[0], {}, {{143, "2"}});
    r << Ecoar(rem[1], rem[1], {}, {{9, "T01"}});
    for (qsizetype i = 2; i + 1 < rem.size() - 2; i += 2) {
        const QString &p = rem[i], &q = rem[i + 1];
        QString t = Ecoar(Brancos240, p, {{1, 13, 1}, {48, 57, 47}, {63, 73, 59}, {78, 100, 74}},
                          {{14, "T"}, {16, "06"}, {199, "000000000000250"}, {214, "A1B2C3D4E5"}});
        t = Ecoar(t, q, {{18, 73, 133}}, {});
        r << t;
        r << Ecoar(Brancos240, p, {{127, 141, 18}, {151, 165, 33}, {181, 195, 48}, {166, 180, 63}},
                   {{14, "U"}, {108, "            100"}, {123, "000000000000000"}, {146, "16042026"}});
        r.last().replace(0, 13, q.left(13));
    }
    r << rem[rem.size() - 2] << rem.last();
    return r;
}

// Bank 104, 400 positions.
inline QStringList Eco104Cnab400(const QStringList &rem)
{
    QStringList r;
    r << Ecoar(Brancos400, rem[0], {{47, 79, 47}, {95, 100, 95}, {390, 400, 390}}, {{1, "02RETORNO01COBRANCA"}});
    for (qsizetype i = 1; i < rem.size() - 1; ++i)
        r << Ecoar(Brancos400, rem[i], {{1, 72, 1}, {107, 108, 107}, {127, 139, 153}, {235, 264, 325}, {395, 400, 395}},
                   {{80, "021"}, {176, "0000000000250"}, {215, "0000000000000"}, {228, "0000000000000"},
                    {241, "0000000000000"}, {267, "0000000000000"}, {280, "0000000000000"}, {294, "160426"}});
    r << rem.last();
    return r;
}

