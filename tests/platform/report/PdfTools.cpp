/*
 * Runs pdfinfo or pdftotext on a file and picks values out of what they print. The three queries
 * share one helper that starts a process, waits for it and hands back its standard output; a tool
 * that cannot start, hangs or crashes yields empty text. The queries then find nothing to match
 * and return default values, so a caller sees zero pages or an empty box, not an exception.
 */
#include "PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zorva::testsupport {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is also false when the program never started, so a tool that is not
    // installed ends here as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfInfo pdfInfo(const QString &path)
{
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    // A line "Page size: 595.28 x 841.89 pts" gives QSizeF(595.28, 841.89); without a match the
    // size stays invalid.
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption).match(out);
    if (size.hasMatch())
        info.pageSizePt = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const auto title = QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(out);
    if (title.hasMatch())
        info.title = title.captured(1).trimmed();
    return info;
}

QString pdfText(const QString &path)
{
    // The final "-" sends the text to standard output, where run() reads it.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

PdfWord pdfWord(const QString &path, const QString &word)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QXmlStreamReader xml(html);
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto attributes = xml.attributes();
            // The box is taken before readElementText(), which moves the reader on to the end tag.
            PdfWord found{page, attributes.value(QLatin1String("xMin")).toDouble(),
                          attributes.value(QLatin1String("yMin")).toDouble(),
                          attributes.value(QLatin1String("xMax")).toDouble(),
                          attributes.value(QLatin1String("yMax")).toDouble()};
            if (xml.readElementText() == word)
                return found;
        }
    }
    return {};
}

} // namespace zorva::testsupport
