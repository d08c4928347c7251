#pragma once

#include <report/PreparedReport.h>

#include <QStringList>

// What a reader of a printed page would find cut or struck through, found on
// the laid-out pages with the font metrics the PDF writers place text by.
namespace zorva::testsupport {

// One message per fault, naming the page, the line and its box:
// - a line wider than its box, which clips it;
// - a line whose glyph band (from the top of its accents to the bottom of
//   its descenders) its own box cuts at the top or the bottom;
// - a line whose glyph band meets a drawn rule (a horizontal or vertical
//   line, or a rectangle's edge, with its pen's width).
QStringList textFaults(const report::PreparedReport &report);

} // namespace zorva::testsupport
