#pragma once

#include <report/PreparedReport.h>

#include <QStringList>

// What a reader of a printed page would find cut, struck through or run
// together, found on the laid-out pages (the display lists every device
// paints) with the font metrics the PDF writers place text by.
namespace zorva::testsupport {

// One message per fault, starting with what is wrong and naming the page,
// the line and its box, so that a table of reports can expect none. A line
// is measured by its glyph band: from its first to its last visible
// character, and from the top of its accents to the bottom of its
// descenders.
// - "wider than its box": a line whose glyph band its box clips at a side;
// - "cut by its box": a line whose glyph band its box cuts at the top or
//   the bottom;
// - "on the rule": a line whose glyph band meets a drawn rule (a horizontal
//   or vertical line, or a rectangle's edge, with its pen's width);
// - "beyond the margins": a text box, a line it does not clip, or a drawn
//   rule or shape reaching beyond the page's margins;
// - "runs into": two lines whose characters are painted over each other
//   (those of two texts, or of one text's own lines) or, with a gap given
//   (design pixels), come closer than that side by side. The characters are
//   measured across their advances and as high as their outlines reach, so
//   that the accents of a line may stand close under the descenders of the
//   line above where none stands over another.
QStringList pageFaults(const report::PreparedReport &report, double gap = 0);

} // namespace zorva::testsupport
