#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

class QTranslator;

namespace zorva::lang {

// The translation dispatcher: the library's one active language (1
// Portuguese, 2 Spanish, 3 English). Changing it makes every translation
// component attached to it re-apply its stored texts. Qt's own texts (the
// file dialog's, the standard buttons') follow it through Qt's translation
// of that language, installed while the dispatcher lives, and so does Qt's
// default locale (names of months and file types); the library's own
// numbers and dates keep their formats whatever the locale.
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static constexpr int NumOfLanguages = 3;

    explicit LangDispatcher(QObject *parent = nullptr);
    ~LangDispatcher() override;

    int activeLanguage() const { return m_active; }
    // A number outside 1..3 selects Portuguese.
    void setActiveLanguage(int language);
    QString languageName(int language) const; // "Portuguese", "Spanish", "English"
    // Qt's locale of a language (Brazil, Spain, the United States); a number
    // outside 1..3 selects Portuguese's.
    static QLocale localeOf(int language);
    QString language() const { return languageName(m_active); }

signals:
    void languageChanged(int language);

private:
    void loadQtTranslation();

    int m_active = Portuguese;
    QTranslator *m_qtTranslator = nullptr;
    QLocale m_previousLocale;
};

} // namespace zorva::lang
