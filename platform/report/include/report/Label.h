/*
 * Declares a text item whose caption is stored in the item itself, where DataText names a field of
 * the current row.
 */
#pragma once

#include "report/TextItem.h"

namespace zorva::report {

// A fixed caption.
class Label : public TextItem
{
public:
    explicit Label(QString name = {}, QString caption = {});

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

    QString text(const PrintContext &context) const override;

private:
    QString m_caption;
};

} // namespace zorva::report
