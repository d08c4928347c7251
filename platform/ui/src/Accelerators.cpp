/*
 * Finds the letter a caption marks with "&" and decides which controls may hold each letter when
 * several claim it. Claims are grouped by letter and buttons take precedence over everything else.
 * A caption change reaches the window through acceleratorChanged, which asks the form to arrange
 * its accelerators again.
 */
#include "ui/Accelerators.h"

#include "ui/Form.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace zorva::ui {

QChar acceleratorOf(const QString &caption)
{
    // Stopping one short of the end keeps at(i + 1) in range, so a trailing "&" marks nothing.
    // "R&&D &Ok" skips the pair at 1 and 2, then returns 'O' from index 6.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i; // "&&" shows a plain "&"
    }
    return {};
}

QList<AcceleratorClaim> settleAccelerators(const QList<AcceleratorClaim> &claims, QStringList *clashes)
{
    QHash<QChar, QList<AcceleratorClaim>> byLetter;
    // Keeps letters in first-claim order, because QHash iteration order is unspecified.
    QList<QChar> letters;
    for (const AcceleratorClaim &c : claims) {
        if (c.letter.isNull())
            continue;
        if (!byLetter.contains(c.letter))
            letters.append(c.letter);
        byLetter[c.letter].append(c);
    }
    QList<AcceleratorClaim> held;
    for (const QChar letter : std::as_const(letters)) {
        const QList<AcceleratorClaim> &all = byLetter[letter];
        QList<AcceleratorClaim> buttons;
        std::copy_if(all.begin(), all.end(), std::back_inserter(buttons), [](const AcceleratorClaim &c) { return c.button; });
        if (!buttons.isEmpty()) {
            // Every button keeps the letter, even when several share it; that case is only
            // reported, as in "B_A/B_B: &S".
            held += buttons;
            if (clashes && buttons.size() > 1) {
                QStringList names;
                for (const AcceleratorClaim &b : std::as_const(buttons))
                    names << b.name;
                clashes->append(names.join(QLatin1Char('/')) + QStringLiteral(": &") + letter);
            }
            continue;
        }
        // Without a button, the lowest tab position wins; on a tie, the earliest claim does.
        held.append(*std::min_element(all.begin(), all.end(), [](const AcceleratorClaim &a, const AcceleratorClaim &b) {
            return a.tabPosition < b.tabPosition;
        }));
    }
    return held;
}

void acceleratorChanged(QWidget *control)
{
    if (Form *form = Form::formOf(control))
        form->arrangeAccelerators();
}

} // namespace zorva::ui
