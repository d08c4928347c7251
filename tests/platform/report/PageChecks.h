#pragma once

#include <report/PreparedReport.h>

#include <QStringList>

// What a reader would find wrong on laid-out pages, checked on the display
// lists every device paints: one line per fault, naming the page and the
// text, so that a table of reports can expect none.
namespace zorva::testsupport {

// Lines of text wider or taller than the box they are clipped to, and text
// boxes reaching beyond the page's margins: cut when printed.
QStringList clippedTexts(const report::PreparedReport &report);

// Texts painted over each other: the inked extents of lines of two
// different items meet (a column running into the next), or, with a gap
// given (design pixels), come closer than that side by side.
QStringList overlappingTexts(const report::PreparedReport &report, double gap = 0);

} // namespace zorva::testsupport
