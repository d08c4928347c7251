#include "data/BulkWriter.h"

#include "data/Dialect.h"

namespace zorva::data {

void BulkWriter::addValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        addNull();
        return;
    }
    const QVariant bound = m_dialect.toDriver(value);
    switch (bound.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        addInteger(bound.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addNumber(bound.toDouble());
        break;
    case QMetaType::Bool:
        addBoolean(bound.toBool());
        break;
    default: {
        // A null text binds as NULL, as the drivers bind it.
        const QString text = bound.toString();
        if (text.isNull())
            addNull();
        else
            addUtf8(text.toUtf8());
        break;
    }
    }
}

} // namespace zorva::data
