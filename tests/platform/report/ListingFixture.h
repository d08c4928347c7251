#pragma once

#include "report/Report.h"
#include "report/VectorRowSource.h"

#include <memory>

// A listing as the browse windows print it: page header with the title,
// column header, one detail band per row, summary, and a footer with the
// system's name, the time of issue and the page number.
namespace zorva::testsupport {

struct Listing {
    std::unique_ptr<report::VectorRowSource> rows;
    std::unique_ptr<report::Report> report;
};

// Heights: header 56, column header 20, detail 17, footer 33 (A4, 10 mm).
Listing makeListing(int rowCount);

} // namespace zorva::testsupport
