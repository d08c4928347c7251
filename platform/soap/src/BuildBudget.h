#pragma once

// Internal to the codecs: what reading one answer may build.

#include "soap/SoapError.h"
#include "soap/TypeInfo.h"

namespace zorva::soap::detail {

// The memory that reading one answer may build, estimated as it goes: every
// value read takes a slot (a member, an array item, a result), a contract
// its object with a slot per member, a text its characters. Without a bound
// a small answer can build without end: a million references to one record
// build a million records, and a million empty items of a wide contract a
// million wide objects. An answer may build a few times its own size, plus
// an allowance for small answers of wide contracts; the value that would go
// beyond is refused, naming its element.
class BuildBudget
{
public:
    static constexpr qint64 TimesTheAnswer = 8;
    static constexpr qint64 Allowance = 1024 * 1024;
    static constexpr qint64 SlotBytes = 16;
    static constexpr qint64 MemberBytes = 32;  // a member's storage with its specified flag

    explicit BuildBudget(qsizetype answerBytes) : m_left(TimesTheAnswer * qint64(answerBytes) + Allowance) {}

    // Each charge takes the path of the element being read as a callable, so
    // that its text is only made for the refusal.
    template<class Path>
    void slot(Path &&path)
    {
        charge(SlotBytes, path);
    }
    template<class Path>
    void contract(const ClassInfo &cls, Path &&path)
    {
        charge(MemberBytes * qint64(cls.members.size()), path);
    }
    template<class Path>
    void text(qsizetype characters, Path &&path)
    {
        charge(2 * qint64(characters), path);
    }

private:
    template<class Path>
    void charge(qint64 bytes, Path &path)
    {
        m_left -= bytes;
        if (m_left < 0)
            throw DecodeError(path(), QStringLiteral("answer would build more than %1 times its size")
                                          .arg(TimesTheAnswer));
    }

    qint64 m_left;
};

} // namespace zorva::soap::detail
