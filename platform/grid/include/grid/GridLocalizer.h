#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zorva::grid {

// The grid pack's texts in other languages, from an INI file in which each
// section is one language ("[Portuguese]") holding name=text lines for the
// pack's built-in texts. Off until loaded and activated.
class GridLocalizer {
public:
    static constexpr const char *FileName = "traducaodevexpress.ini";

    static GridLocalizer &instance();

    // Reads the file; DataError-free: throws std::runtime_error when the
    // file exists but cannot be read. Switches the localizer off meanwhile.
    void loadFromFile(const QString &path);
    // The file next to the host's executable, when there is one: loads it,
    // selects language index 1 (clamped to the languages it has) and
    // switches on. A missing file does nothing. Returns whether it loaded.
    bool loadFromFolder(const QString &folder);

    QStringList languages() const { return m_order; }
    int languageIndex() const { return m_index; }
    void setLanguageIndex(int index);
    bool isActive() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    void clear();

    // The text of a built-in name in the selected language, or `builtIn`.
    QString text(const QString &name, const QString &builtIn) const;

private:
    QStringList m_order;
    QHash<QString, QHash<QString, QString>> m_texts;
    int m_index = 0;
    bool m_active = false;
};

} // namespace zorva::grid
