#pragma once

// Internal to the XML reader: one pass over a document's markup before
// libxml2 builds its tree.

#include "soap/XmlReader.h"

#include <QByteArray>
#include <QString>

namespace zorva::soap::detail {

// libxml2 takes time that grows faster than the document on shapes well
// within the size limit: its handling of one element's attributes is
// quadratic, its name dictionary slows down with every distinct name, and
// each prefixed name is looked up through the declarations in scope. A
// linear pass refuses such a document before libxml2 reads it: an element
// with more attributes (namespace declarations included) or more namespace
// declarations in scope than the limits, more distinct names than the limit,
// deeper nesting, a DOCTYPE or an entity reference.
//
// The pass reads the markup as libxml2 does: comments, CDATA sections,
// processing instructions and quoted values hide what looks like markup.
// libxml2 goes on reading past an error, and may then meet markup that the
// pass did not see (after a character it ends a comment at, say): so the
// pass refuses whatever it cannot read as XML, and the encoding it reads in
// is the one libxml2 is told to read in.
class MarkupScan
{
public:
    enum class Form { Utf8, SingleByte, Utf16Le, Utf16Be };

    struct Encoding
    {
        Form form = Form::Utf8;
        QByteArray name;  // for libxml2; empty for UTF-8
    };

    // The document's encoding: a byte order mark (or the first characters
    // in UTF-16), else the encoding it declares, else the outside one (an
    // HTTP charset), else UTF-8. Other encodings than UTF-8, UTF-16 and the
    // single-byte ones that keep ASCII are read as UTF-8. Raises XmlError
    // for UTF-32, EBCDIC and a declaration of UTF-16 in 8-bit text.
    static Encoding encodingOf(const QByteArray &data, const QString &outsideEncoding);

    // Raises XmlError naming what goes over a limit or is not XML, and where.
    static void check(const QByteArray &data, const Encoding &encoding, const XmlLimits &limits);
};

} // namespace zorva::soap::detail
