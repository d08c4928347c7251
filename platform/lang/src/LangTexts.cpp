/*
 * Stores texts per language and pushes them into a window through the applier. The dispatcher's
 * languageChanged signal drives apply, which walks the targets in the order they were first added.
 * Named strings are not pushed but looked up on request.
 */
#include "lang/LangTexts.h"

#include "lang/LangDispatcher.h"

namespace zorva::lang {

LangTexts::LangTexts(QObject *parent) : QObject(parent)
{
}

void LangTexts::setDispatcher(LangDispatcher *dispatcher)
{
    // Otherwise the former dispatcher would go on driving apply. Attaching applies nothing by
    // itself; applyActive does.
    disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (dispatcher)
        m_connection = connect(dispatcher, &LangDispatcher::languageChanged, this, &LangTexts::apply);
}

void LangTexts::addText(const QString &target, const QStringList &texts)
{
    if (!m_texts.contains(target))
        m_order.append(target);
    m_texts.insert(target, texts);
}

void LangTexts::addString(const QString &name, const QStringList &texts)
{
    m_strings.insert(name, texts);
}

int LangTexts::language() const
{
    return m_dispatcher ? m_dispatcher->activeLanguage() : int(LangDispatcher::Portuguese);
}

QString LangTexts::pick(const QStringList &texts, int language)
{
    // An index outside the list gives a null string, so a short list falls back to Portuguese; an
    // empty but non-null entry is kept.
    const QString chosen = texts.value(language - 1);
    return chosen.isNull() ? texts.value(0) : chosen;
}

QString LangTexts::string(const QString &name, const QString &fallback) const
{
    const auto it = m_strings.find(name);
    return it == m_strings.end() ? fallback : pick(*it, language());
}

QString LangTexts::text(const QString &target, int language) const
{
    return pick(m_texts.value(target), language);
}

void LangTexts::apply(int language)
{
    m_applied = language;
    if (!m_applier)
        return;
    for (const QString &target : std::as_const(m_order)) {
        // Splits at the last dot: "A.B.Caption" gives "A.B" and "Caption"; without a dot the whole
        // target is the property.
        const int dot = target.lastIndexOf(QLatin1Char('.'));
        m_applier(dot < 0 ? QString() : target.left(dot), target.mid(dot + 1), pick(m_texts.value(target), language));
    }
}

void LangTexts::applyActive()
{
    if (language() != m_applied)
        apply(language());
}

} // namespace zorva::lang
