/*
 * Looks a setting up among the values set in the process, then in an environment variable, then
 * takes the caller's default; one mutex guards the shared map.
 */
#include "soap/DeploymentSettings.h"

#include <QByteArray>

#include <cstdlib>

namespace zorva::soap {

DeploymentSettings &DeploymentSettings::instance()
{
    static DeploymentSettings settings;
    return settings;
}

void DeploymentSettings::set(const QString &key, const QString &value)
{
    std::lock_guard lock(m_mutex);
    m_values[key] = value;
}

void DeploymentSettings::clear(const QString &key)
{
    std::lock_guard lock(m_mutex);
    m_values.erase(key);
}

QString DeploymentSettings::value(const QString &key, const QString &defaultValue) const
{
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_values.find(key);
        if (it != m_values.end())
            return it->second;
    }
    // The key "http.timeout" reads ZORVA_SOAP_HTTP_TIMEOUT.
    QByteArray variable = "ZORVA_SOAP_" + key.toUpper().toLatin1();
    variable.replace('.', '_');
    // An empty variable counts as unset, whereas an empty value stored by set() is returned as it
    // is.
    if (const char *fromEnvironment = std::getenv(variable.constData()); fromEnvironment && *fromEnvironment)
        return QString::fromUtf8(fromEnvironment);
    return defaultValue;
}

} // namespace zorva::soap
