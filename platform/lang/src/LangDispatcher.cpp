/*
 * Keeps the active language number and brings Qt's default locale and Qt's own texts in line with
 * it. Construction and a real change of language both go through loadQtTranslation; a change then
 * ends in languageChanged, which makes each attached LangTexts apply its texts.
 */
#include "lang/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zorva::lang {

LangDispatcher::LangDispatcher(QObject *parent) : QObject(parent)
{
    // m_previousLocale is constructed before this body runs, so it already holds the default
    // locale that the destructor puts back.
    loadQtTranslation();
}

LangDispatcher::~LangDispatcher()
{
    QLocale::setDefault(m_previousLocale);
}

void LangDispatcher::loadQtTranslation()
{
    QLocale::setDefault(localeOf(m_active));
    if (!QCoreApplication::instance())
        return;
    if (!m_qtTranslator)
        m_qtTranslator = new QTranslator(this); // removed from the application with the dispatcher
    else
        QCoreApplication::removeTranslator(m_qtTranslator);
    // Indexed by m_active - 1, so Spanish (2) takes qtbase_es; setActiveLanguage keeps m_active
    // within the table.
    static const char *const files[] = {"qtbase_pt_BR", "qtbase_es", "qtbase_en"};
    // Without the file (a machine without Qt's translations) Qt speaks English.
    if (m_qtTranslator->load(QLatin1String(files[m_active - 1]), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_qtTranslator);
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > NumOfLanguages)
        language = Portuguese;
    if (language == m_active)
        return;
    // Set first because loadQtTranslation reads it, and slots of languageChanged must find the new
    // language and locale in place.
    m_active = language;
    loadQtTranslation();
    emit languageChanged(language);
}

QLocale LangDispatcher::localeOf(int language)
{
    static const QLocale locales[] = {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::Spanish, QLocale::Spain),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    return locales[language >= Portuguese && language <= NumOfLanguages ? language - 1 : 0];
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
