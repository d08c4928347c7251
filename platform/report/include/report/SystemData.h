#pragma once

#include "report/TextItem.h"

namespace zorva::report {

// Data the report itself knows: when it prints, which page, how many.
class SystemData : public TextItem
{
public:
    enum class Kind { DateTime, Date, Time, PageNumber, PageCount, PageOfPages, ReportTitle };

    explicit SystemData(QString name = {}, Kind kind = Kind::DateTime);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind) { m_kind = kind; }
    // Printed in front of the data.
    const QString &prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }

    QString text(const PrintContext &context) const override;
    bool needsPageCount() const override;

private:
    Kind m_kind;
    QString m_prefix;
};

} // namespace zorva::report
