#pragma once

#include <QString>

#include <map>
#include <mutex>

namespace zorva::soap {

// Values that belong to a deployment, not to a binding: the namespaces of
// outside operators (trip monitoring, meat traceability, freight payment) and
// of the customer-specific cargo contracts. The host sets them before the
// binding units start; a unit reads each once, before it registers anything.
// A key never set falls back to the default its description gives, or to the
// environment variable ZORVA_SOAP_<KEY> (key upper-cased, dots as '_') when
// that is set.
class DeploymentSettings
{
public:
    static DeploymentSettings &instance();

    void set(const QString &key, const QString &value);
    void clear(const QString &key);
    QString value(const QString &key, const QString &defaultValue) const;

private:
    mutable std::mutex m_mutex;
    std::map<QString, QString> m_values;
};

} // namespace zorva::soap
