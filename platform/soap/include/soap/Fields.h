#pragma once

#include "soap/Remotable.h"
#include "soap/XmlFragment.h"
#include "soap/XsdDateTime.h"
#include "soap/XsdDecimal.h"
#include "soap/XsdVariant.h"

#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// Storage of data-contract members. The generated contracts use these types;
// the codec reaches them through MemberInfo::field.
namespace zorva::soap {

// An optional member: the value and its specified flag. Every assignment
// raises the flag, whatever the value; nothing lowers it.
template<class T>
class Optional
{
public:
    const T &value() const { return m_value; }
    T &mutableValue()
    {
        m_specified = true;
        return m_value;
    }
    void set(T value)
    {
        m_value = std::move(value);
        m_specified = true;
    }
    bool specified() const { return m_specified; }
    T &raw() { return m_value; }  // leaves the flag alone
    FieldRef ref() { return {&m_value, &m_specified}; }

private:
    T m_value{};
    bool m_specified = false;
};

// A required member: always written, no flag.
template<class T>
class Required
{
public:
    const T &value() const { return m_value; }
    T &mutableValue() { return m_value; }
    void set(T value) { m_value = std::move(value); }
    bool specified() const { return true; }
    T &raw() { return m_value; }
    FieldRef ref() { return {&m_value, nullptr}; }

private:
    T m_value{};
};

// The value of an enumeration member: an ordinal, or the text of a name the
// service sent that this binding does not know (kept, never coerced).
class EnumValue
{
public:
    EnumValue() = default;
    template<class E>
        requires std::is_enum_v<E>
    EnumValue(E value) : m_ordinal(int(value)) {}
    static EnumValue unknown(const QString &wireName)
    {
        EnumValue v;
        v.m_ordinal = -1;
        v.m_unknown = wireName;
        return v;
    }
    static EnumValue fromOrdinal(int ordinal)
    {
        EnumValue v;
        v.m_ordinal = ordinal;
        return v;
    }

    bool isKnown() const { return m_ordinal >= 0; }
    int ordinal() const { return m_ordinal; }
    const QString &unknownName() const { return m_unknown; }
    template<class E>
        requires std::is_enum_v<E>
    E as() const { return E(m_ordinal); }

    bool operator==(const EnumValue &o) const { return m_ordinal == o.m_ordinal && m_unknown == o.m_unknown; }
    template<class E>
        requires std::is_enum_v<E>
    bool operator==(E value) const { return isKnown() && m_ordinal == int(value); }

private:
    int m_ordinal = 0;
    QString m_unknown;
};

// A contract held by a member: owned, replaced by move, freed with its holder.
class OwnedBase
{
public:
    Remotable *getBase() const { return m_object.get(); }
    void resetBase(std::unique_ptr<Remotable> object) { m_object = std::move(object); }
    std::unique_ptr<Remotable> releaseBase() { return std::move(m_object); }

protected:
    std::unique_ptr<Remotable> m_object;
};

template<class T>
class Owned : public OwnedBase
{
public:
    Owned() = default;
    Owned(std::unique_ptr<T> object) { m_object = std::move(object); }
    T *get() const { return static_cast<T *>(m_object.get()); }
    T *operator->() const { return get(); }
    explicit operator bool() const { return m_object != nullptr; }
    std::unique_ptr<T> release() { return std::unique_ptr<T>(static_cast<T *>(m_object.release())); }
};

// An array of contracts: owns its items, frees them first to last.
class ArrayBase
{
public:
    ArrayBase() = default;
    ArrayBase(ArrayBase &&) noexcept = default;
    ArrayBase &operator=(ArrayBase &&other) noexcept
    {
        clear();
        m_items = std::move(other.m_items);
        return *this;
    }
    ~ArrayBase() { clear(); }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    Remotable *baseAt(std::size_t i) const { return m_items[i].get(); }
    void appendBase(std::unique_ptr<Remotable> item) { m_items.push_back(std::move(item)); }
    // Frees the items from the first to the last, each slot cleared before its item goes.
    void clear()
    {
        for (auto &slot : m_items) {
            std::unique_ptr<Remotable> item = std::move(slot);
            item.reset();
        }
        m_items.clear();
    }

protected:
    std::vector<std::unique_ptr<Remotable>> m_items;
};

template<class T>
class Array : public ArrayBase
{
public:
    Array() = default;
    T *at(std::size_t i) const { return static_cast<T *>(m_items[i].get()); }
    T *operator[](std::size_t i) const { return at(i); }
    void append(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }
};

} // namespace zorva::soap
