#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace zorva::lang {

class LangDispatcher;
} // namespace zorva::lang

#include "lang/LangDispatcher.h"

namespace zorva::lang {

// The translation component of one window: per-language texts of the
// window's properties ("B_Novo.Caption" -> "&Novo", "&Nuevo", "&New") and
// named strings (IDS_0, IDS_1 ...). Attached to a dispatcher it applies the
// texts of each language the dispatcher switches to; Portuguese is the
// first entry of every list (the window's stored texts).
class LangTexts : public QObject {
public:
    using Applier = std::function<void(const QString &component, const QString &property, const QString &text)>;

    explicit LangTexts(QObject *parent = nullptr);

    void setDispatcher(LangDispatcher *dispatcher);
    LangDispatcher *dispatcher() const { return m_dispatcher; }
    // Who writes a text into a property (the window).
    void setApplier(Applier applier) { m_applier = std::move(applier); }

    // `target` is "Component.Property" (an empty component or "Self" is the window).
    void addText(const QString &target, const QStringList &texts);
    void addString(const QString &name, const QStringList &texts);

    // The language in use: the dispatcher's, or Portuguese without one.
    int language() const;
    // The named string in the language in use; an entry missing for that
    // language falls back to Portuguese, an unknown name gives `fallback`.
    QString string(const QString &name, const QString &fallback = {}) const;
    // The stored text of one property in a language (tests, tools).
    QString text(const QString &target, int language) const;
    QStringList targets() const { return m_order; }
    QStringList stringNames() const { return m_strings.keys(); }

    void apply(int language);
    // Applies the dispatcher's language unless the stored (Portuguese) texts are in place.
    void applyActive();

private:
    static QString pick(const QStringList &texts, int language);

    QPointer<LangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    Applier m_applier;
    QHash<QString, QStringList> m_texts;
    QStringList m_order;
    QHash<QString, QStringList> m_strings;
    int m_applied = 1;
};

} // namespace zorva::lang
