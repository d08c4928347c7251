/*
 * Builds a text item's content from the print context, choosing the print time, page numbers or
 * report title by kind. Nothing is cached, so each call reflects the context passed in.
 */
#include "report/SystemData.h"

namespace zorva::report {

SystemData::SystemData(QString name, Kind kind) : TextItem(std::move(name)), m_kind(kind) {}

QString SystemData::text(const PrintContext &context) const
{
    QString data;
    switch (m_kind) {
    case Kind::DateTime:
        data = context.printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        break;
    case Kind::Date:
        data = context.printedAt.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case Kind::Time:
        data = context.printedAt.toString(QStringLiteral("hh:mm:ss"));
        break;
    case Kind::PageNumber:
        data = QString::number(context.pageNumber);
        break;
    case Kind::PageCount:
        data = QString::number(context.pageCount);
        break;
    case Kind::PageOfPages:
        // The first arg() fills %1 and the second %2, so page 2 of 5 reads "Página 2 de 5".
        data = QStringLiteral("Página %1 de %2").arg(context.pageNumber).arg(context.pageCount);
        break;
    case Kind::ReportTitle:
        data = context.reportTitle;
        break;
    }
    return m_prefix + data;
}

// Must list the same kinds for which text() reads context.pageCount.
bool SystemData::needsPageCount() const
{
    return m_kind == Kind::PageCount || m_kind == Kind::PageOfPages;
}

} // namespace zorva::report
