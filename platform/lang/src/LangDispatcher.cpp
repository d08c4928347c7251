#include "lang/LangDispatcher.h"

namespace zorva::lang {

LangDispatcher::LangDispatcher(QObject *parent) : QObject(parent)
{
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > NumOfLanguages)
        language = Portuguese;
    if (language == m_active)
        return;
    m_active = language;
    emit languageChanged(language);
}

QString LangDispatcher::languageName(int language) const
{
    switch (language) {
    case Portuguese: return QStringLiteral("Portuguese");
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    }
    return {};
}

} // namespace zorva::lang
