/*
 * Holds a statement's parameters and finds them by name. When the text changes, setNames()
 * rebuilds the list and carries type and value over for the names that remain; boundValue() then
 * gives what goes to the driver, which may differ from the value set.
 */
#include "data/Param.h"

#include "data/DataError.h"

namespace zorva::data {

void Param::setValue(const QVariant &value)
{
    m_value = value;
    // Only an undecided type is derived: after an Int, a later QString leaves Integer in place. A
    // Bool matches no case, so the type stays Unknown and the next value may decide it.
    if (m_type == FieldType::Unknown) {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            m_type = FieldType::Integer;
            break;
        case QMetaType::Double:
            m_type = FieldType::Float;
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            m_type = FieldType::DateTime;
            break;
        case QMetaType::QByteArray:
            m_type = FieldType::Blob;
            break;
        case QMetaType::QString:
            m_type = FieldType::String;
            break;
        default:
            break;
        }
    }
}

QVariant Param::boundValue() const
{
    if (m_value.isNull())
        return QVariant();
    // An empty text is bound as NULL too; isNull() alone would let it through.
    if (m_value.typeId() == QMetaType::QString && m_value.toString().isEmpty())
        return QVariant();
    return m_value;
}

Param *Params::find(const QString &name)
{
    // Names are unique without regard to case, and callers mostly spell them
    // as the text does: the exact comparison is the cheap first look.
    for (Param &p : m_params) {
        if (p.m_name == name)
            return &p;
    }
    for (Param &p : m_params) {
        if (p.m_name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

int Params::indexOf(const QString &name) const
{
    const Param *p = find(name);
    // The parameters lie contiguously in the vector, so the distance between pointers is the
    // index.
    return p ? int(p - m_params.data()) : -1;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw DataError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void Params::setNames(const QStringList &names)
{
    std::vector<Param> next;
    next.reserve(size_t(names.size()));
    for (const QString &name : names) {
        // find() still searches the old list, because m_params is replaced only after the loop.
        if (const Param *old = find(name)) {
            Param kept = *old;
            next.push_back(Param(name));
            next.back().setDataType(kept.dataType());
            next.back().setValue(kept.value());
        } else {
            next.push_back(Param(name));
        }
    }
    m_params = std::move(next);
}

QStringList Params::names() const
{
    QStringList out;
    for (const Param &p : m_params)
        out << p.name();
    return out;
}

} // namespace zorva::data
