#pragma once

#include "report/TextItem.h"

#include <QStringList>

namespace zorva::report {

// Lines of text that wrap within the width and make the band grow.
class Memo : public TextItem
{
public:
    explicit Memo(QString name = {});

    const QStringList &lines() const { return m_lines; }
    void setLines(const QStringList &lines) { m_lines = lines; }

    QString text(const PrintContext &context) const override;

private:
    QStringList m_lines;
};

} // namespace zorva::report
