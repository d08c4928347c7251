#pragma once

#include <report/PreparedReport.h>

#include <optional>

namespace zorva::productimport {

// The layout reports of the import detail window: static documents for
// suppliers that describe each file layout position by position (A4, no
// margins). The standard layout's report has three pages: positions 1 to 332,
// positions 333 to 447, and the semicolon layout's page.
class RelatorioLeiaute
{
public:
    // The report of the layout box's index (0 standard, 1 semicolon, 2 218
    // positions, 3 251 positions); nothing for any other index.
    static std::optional<report::PreparedReport> preparar(int indice);
};

} // namespace zorva::productimport
