#pragma once

namespace zorva::report {

// Kinds of band, in the order a page is built: page header, title (first
// page only), column header, detail rows with their sub-details, summary
// (after the last row), page footer (at the bottom of every page). Child
// bands follow the band they belong to.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, SubDetail, Summary, PageFooter, Child };

} // namespace zorva::report
