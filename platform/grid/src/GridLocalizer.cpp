/*
 * Supplies translated grid texts from an INI-style file in which each section is a language.
 * Sections keep their file order in m_order, and m_index picks one by position. Texts are served
 * only while m_active is true, which loadFromFolder sets after a successful load; otherwise the
 * caller's built-in text is returned.
 */
#include "grid/GridLocalizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <stdexcept>

namespace zorva::grid {

GridLocalizer &GridLocalizer::instance()
{
    static GridLocalizer localizer;
    return localizer;
}

void GridLocalizer::clear()
{
    m_order.clear();
    m_texts.clear();
    m_index = 0;
    m_active = false;
}

void GridLocalizer::loadFromFile(const QString &path)
{
    // Switched off before the file is opened, so a failed read leaves the built-in texts in use.
    m_active = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    const QByteArray bytes = file.readAll();
    // UTF-8 with or without a byte-order mark; otherwise Windows-1252.
    QString text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1252").decode(bytes);
    m_order.clear();
    m_texts.clear();
    QString section;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            if (!m_order.contains(section))
                m_order.append(section);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // A line such as "a = b" stores " b" under "a": the name is trimmed but the space after
        // the sign stays.
        if (eq > 0 && !section.isEmpty())
            m_texts[section].insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // Fits the kept index to the new number of sections.
    setLanguageIndex(m_index);
}

bool GridLocalizer::loadFromFolder(const QString &folder)
{
    const QString path = QDir(folder).filePath(QLatin1String(FileName));
    if (!QFileInfo::exists(path))
        return false;
    loadFromFile(path);
    // Picks the second section; a file with just one falls back to index 0.
    setLanguageIndex(1);
    m_active = true;
    return true;
}

void GridLocalizer::setLanguageIndex(int index)
{
    // With three sections, 7 becomes 2 and -1 becomes 0.
    m_index = m_order.isEmpty() ? 0 : qBound(0, index, int(m_order.size()) - 1);
}

QString GridLocalizer::text(const QString &name, const QString &builtIn) const
{
    if (!m_active || m_order.isEmpty())
        return builtIn;
    // A name that is missing or has an empty translation gives the built-in text.
    const QString value = m_texts.value(m_order.value(m_index)).value(name);
    return value.isEmpty() ? builtIn : value;
}

} // namespace zorva::grid
