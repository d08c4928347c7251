// The record builder of the collection files refuses a layout that skips,
// overlaps or overfills a position, and any character outside printable
// ASCII; its writers refuse what a field cannot carry.
#include "kxRegistroCNAB.h"

#include "kxboleto/kxErro.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>

using namespace Qt::StringLiterals;

TEST(TkxRegistroCNAB, CamposEmOrdemCobrindoTudo)
{
    const QString r = TkxRegistroCNAB(20)
                          .Literal(1, 2, "01")
                          .A(3, 6, u"ação"_s)
                          .N(7, 9, u"12345"_s)
                          .A0(10, 12, u"8"_s)
                          .NB(13, 14, u"s"_s)
                          .DDMMAA(15, 20, kxDataHora(QDate(2026, 3, 15)))
                          .Texto();
    EXPECT_EQ(r, u"01ACAO345800 S150326"_s);
}

TEST(TkxRegistroCNAB, LayoutMalFormado)
{
    const std::function<void()> casos[] = {
        [] { TkxRegistroCNAB(10).Brancos(1, 4).Brancos(6, 10).Texto(); },  // position 5 skipped
        [] { TkxRegistroCNAB(10).Brancos(1, 5).Brancos(5, 10).Texto(); },  // position 5 twice
        [] { TkxRegistroCNAB(10).Brancos(1, 5).Brancos(6, 11).Texto(); },  // past the end
        [] { TkxRegistroCNAB(10).Brancos(1, 9).Texto(); },                 // position 10 left out
        [] { TkxRegistroCNAB(10).Campo(1, 10, u"123"_s).Texto(); },        // wrong width
        [] { TkxRegistroCNAB(10).Literal(1, 10, "0123").Texto(); },        // wrong width
        [] { TkxRegistroCNAB(3).Campo(1, 3, u"a\u00e9b"_s).Texto(); },     // not ASCII
        [] { TkxRegistroCNAB(3).Campo(1, 3, u"a\tb"_s).Texto(); },         // control character
        [] { TkxRegistroCNAB(8).DDMMAA(1, 8, 0).Texto(); },                // a date of 8 in ddmmyy
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        try {
            casos[i]();
            ADD_FAILURE() << i;
        } catch (const EkxCobranca &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(u"Registro de arquivo remessa mal formado: "_s)) << i << e.what();
        }
    }
}

TEST(TkxRegistroCNAB, ValoresQueOCampoNaoLeva)
{
    EXPECT_EQ(TkxRegistroCNAB(3).Valor(1, 3, TkxValor::DeCentavos(999)).Texto(), u"999"_s);
    EXPECT_EQ(TkxRegistroCNAB(3).Numero(1, 3, 12345).Texto(), u"345"_s);  // N(n) keeps the last digits
    EXPECT_EQ(TkxRegistroCNAB(6).DDMMAA(1, 6, 0).Texto(), u"301299"_s);
    EXPECT_EQ(TkxRegistroCNAB(8).DDMMAAAAOuZeros(1, 8, 0).Texto(), u"00000000"_s);
    EXPECT_EQ(TkxRegistroCNAB(6).HHMMSS(1, 6, kxDataHora(QDate(2026, 1, 1), QTime(23, 59, 59))).Texto(), u"235959"_s);
    const std::function<void()> recusas[] = {
        [] { TkxRegistroCNAB(3).Valor(1, 3, TkxValor::DeCentavos(1000)); },
        [] { TkxRegistroCNAB(3).Valor(1, 3, TkxValor::DeCentavos(-1)); },
        [] { TkxRegistroCNAB(3).Numero(1, 3, -1); },
        [] { TkxRegistroCNAB(6).DDMMAA(1, 6, std::numeric_limits<double>::quiet_NaN()); },
        [] { TkxRegistroCNAB(6).DDMMAA(1, 6, std::numeric_limits<double>::infinity()); },
        [] { TkxRegistroCNAB(8).DDMMAAAA(1, 8, kxDataHora(QDate(9999, 12, 31)) + 1); },
    };
    for (size_t i = 0; i < std::size(recusas); ++i)
        EXPECT_THROW(recusas[i](), EkxCobranca) << i;
}
