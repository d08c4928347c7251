#pragma once

#include <QByteArray>

namespace zorva::soap {

// XML kept as it came in an answer: one element that a member refers to (the
// schema of a dataset), or the elements no member of a contract takes (the
// rows of a dataset). Each element is serialised on its own with every
// namespace it uses declared, so the text can be parsed again by itself.
// Copies share the text (implicitly shared, never copied byte by byte).
class XmlFragment
{
public:
    XmlFragment() = default;
    explicit XmlFragment(QByteArray xml) : m_xml(std::move(xml)) {}

    bool isEmpty() const { return m_xml.isEmpty(); }
    const QByteArray &xml() const { return m_xml; }
    void append(const QByteArray &element) { m_xml += element; }

    bool operator==(const XmlFragment &other) const { return m_xml == other.m_xml; }

private:
    QByteArray m_xml;
};

} // namespace zorva::soap
