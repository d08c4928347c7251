/*
 * Writes a prepared report as a PDF by hand, using the built-in Helvetica fonts instead of
 * embedded ones. standardFontPdfDocument first checks that the texts fit those fonts and otherwise
 * hands the report to pdfDocument. Writer then turns each page's items into drawing operators in
 * design pixels, which a matrix at the start of the page maps to points. Objects are numbered
 * before they are written, and their byte offsets are collected for the cross-reference table at
 * the end. Compressed pictures are also kept between documents in a locked cache.
 */
#include "report/ReportOutput.h"

#include "report/BarCodeItem.h"
#include "report/Units.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QStringEncoder>

#include <cmath>

namespace zorva::report {

namespace {

// Design pixels to PDF points.
constexpr double kPoint = 72.0 / kDesignDpi;

// Always plain decimals, as PDF has no exponent form: 12.5 stays "12.5" and 3.0 becomes "3". Tiny
// values are caught first, since -0.0001 would otherwise end as "-0".
QByteArray num(double value)
{
    if (std::abs(value) < 0.0005)
        return "0";
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// A rectangle path: "x y width height re".
QByteArray rectangle(const QRectF &r)
{
    return num(r.x()) + ' ' + num(r.y()) + ' ' + num(r.width()) + ' ' + num(r.height()) + " re";
}

// Three components from 0 to 1 without an operator; the caller adds rg for filling or RG for
// stroking.
QByteArray colour(const QColor &c)
{
    return num(c.redF()) + ' ' + num(c.greenF()) + ' ' + num(c.blueF());
}

// The Windows-1252 bytes of a text, or false when a character has none.
bool winAnsi(const QString &text, QByteArray *out)
{
    // The position in this table plus 0x80 is the byte: the en dash is at index 22 and becomes
    // 0x96. Control characters fill the unassigned positions to keep the rest in place.
    static const QString upper = QString::fromUtf16(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these ranges the byte equals the Unicode value.
        if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff)) {
            if (out)
                out->append(char(u));
            continue;
        }
        const qsizetype i = upper.indexOf(c);
        // Control characters are refused, including the table's own fillers.
        if (i < 0 || u < 0x80 || (u >= 0x80 && u < 0xa0))
            return false;
        if (out)
            out->append(char(0x80 + i));
    }
    return true;
}

// The text must already have passed winAnsi, as its result is not looked at here. Brackets and
// backslashes are escaped because they delimit the string: a(b) becomes (a\(b\)).
QByteArray pdfString(const QString &text)
{
    QByteArray bytes;
    winAnsi(text, &bytes);
    QByteArray out = "(";
    for (char c : std::as_const(bytes)) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ')';
}

// A date as PDF dates are written: (D:YYYYMMDDHHmmSS+HH'mm').
QByteArray pdfDate(const QDateTime &at)
{
    // In minutes. The sign is written apart from the absolute values, so -180 gives -03'00'.
    const int offset = at.offsetFromUtc() / 60;
    const QByteArray zone = QByteArray(offset < 0 ? "-" : "+") + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0')
        + '\'' + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + '\'';
    return "(D:" + at.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + zone + ')';
}

QByteArray flate(const QByteArray &data)
{
    return qCompress(data, 6).mid(4); // a zlib stream without Qt's length prefix
}

// Collects one document in m_out. An object's number is its position in m_offsets counted from 1,
// and it must be reserved before it is written. The numbers and images accumulate, so one Writer
// serves one document, and the report must outlive it.
class Writer
{
public:
    explicit Writer(const PreparedReport &report) : m_report(report) {}
    QByteArray document();

private:
    int reserve() { m_offsets.push_back(0); return int(m_offsets.size()); }
    void object(int id, const QByteArray &body)
    {
        // Taken before appending, so the offset points at the object's own header. This lets
        // objects be written in any order.
        m_offsets[id - 1] = m_out.size();
        m_out += QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n";
    }
    void stream(int id, const QByteArray &dictionary, const QByteArray &data)
    {
        // The length counts the data alone, without the line breaks around it.
        object(id, "<< " + dictionary + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream");
    }
    QByteArray page(const PreparedPage &page);
    void draw(QByteArray &c, const PlacedText &text);
    void draw(QByteArray &c, const PlacedImage &image);
    void draw(QByteArray &c, const PlacedShape &shape);
    void draw(QByteArray &c, const PlacedBars &bars);
    QByteArray imageObject(const QImage &image);

    const PreparedReport &m_report;
    QByteArray m_out;
    std::vector<qint64> m_offsets;
    QHash<qint64, QByteArray> m_images; // cache key -> resource name
    QByteArray m_imageResources;
};

void Writer::draw(QByteArray &c, const PlacedText &text)
{
    if (text.background.isValid())
        c += colour(text.background) + " rg " + rectangle(text.rect) + " f\n";
    const QFontMetricsF metrics(text.font);
    c += "q ";
    if (text.clip)
        c += rectangle(text.rect) + " W n ";
    // The pixel size serves directly as the font size, since the page matrix already scales design
    // pixels.
    c += colour(text.color) + " rg BT " + (text.font.bold() ? "/F2 " : "/F1 ") + num(text.font.pixelSize()) + " Tf\n";
    // PDF places text by its baseline, which lies one ascent below the top of the line.
    double y = text.rect.top() + metrics.ascent();
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines.at(i);
        double x = text.rect.left();
        if (text.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double width = metrics.horizontalAdvance(line);
            x = text.alignment & Qt::AlignRight ? text.rect.right() - width : text.rect.center().x() - width / 2;
        }
        // Word spacing stays in force until it is set again, so a justified text writes it for
        // each line, also when it is 0.
        if (text.alignment & Qt::AlignJustify)
            c += num(text.wordSpacing(i)) + " Tw ";
        // The -1 turns the glyphs upright again, because the page matrix flips the y axis. Tm sets
        // an absolute position, so the lines do not add up.
        c += "1 0 0 -1 " + num(x) + ' ' + num(y) + " Tm " + pdfString(line) + " Tj\n";
        y += text.lineHeight;
    }
    c += "ET Q\n";
}

// A picture's streams, compressed once: reports reuse the same pictures
// (logos) document after document.
struct EncodedImage {
    QByteArray size, rgb, alpha; // alpha empty when opaque
};

// The lock is held during the encoding too, so two threads never compress the same picture twice
// or change the table together.
EncodedImage encode(const QImage &image)
{
    static QMutex lock;
    static QHash<qint64, EncodedImage> cache;
    QMutexLocker locked(&lock);
    const auto known = cache.constFind(image.cacheKey());
    if (known != cache.constEnd())
        return *known;
    // Gives a fixed byte order of red, green, blue, alpha whatever the source format.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rgb, alpha;
    rgb.reserve(rgba.width() * rgba.height() * 3);
    alpha.reserve(rgba.width() * rgba.height());
    bool opaque = true;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar *p = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x, p += 4) {
            // Colours over white, so that the picture looks the same without its mask.
            const int a = p[3];
            // Black with alpha 128 becomes 127, and a fully transparent pixel becomes white.
            for (int k = 0; k < 3; ++k)
                rgb += char((p[k] * a + 255 * (255 - a)) / 255);
            alpha += char(a);
            opaque = opaque && a == 255;
        }
    }
    EncodedImage encoded{"/Width " + QByteArray::number(rgba.width()) + " /Height " + QByteArray::number(rgba.height()),
                         flate(rgb), opaque ? QByteArray() : flate(alpha)};
    // Bounds the memory: the 65th picture empties the table first. Results are returned by value,
    // so those already handed out stay valid.
    if (cache.size() >= 64)
        cache.clear();
    cache.insert(image.cacheKey(), encoded);
    return encoded;
}

// Embeds a picture once per document: later uses of the same cache key get the same resource name.
// encode does the compressing, which may come from an earlier document.
QByteArray Writer::imageObject(const QImage &image)
{
    const auto known = m_images.constFind(image.cacheKey());
    if (known != m_images.constEnd())
        return *known;
    const EncodedImage encoded = encode(image);
    QByteArray mask;
    // The mask is an object of its own, and the picture's dictionary needs its number, so it is
    // reserved and written first.
    if (!encoded.alpha.isEmpty()) {
        const int maskId = reserve();
        stream(maskId, "/Type /XObject /Subtype /Image " + encoded.size + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
               encoded.alpha);
        mask = " /SMask " + QByteArray::number(maskId) + " 0 R";
    }
    const int id = reserve();
    stream(id, "/Type /XObject /Subtype /Image " + encoded.size + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" + mask,
           encoded.rgb);
    // Counted before the insert, so the names run from /Im1.
    const QByteArray name = "/Im" + QByteArray::number(m_images.size() + 1);
    m_images.insert(image.cacheKey(), name);
    m_imageResources += name + ' ' + QByteArray::number(id) + " 0 R ";
    return name;
}

void Writer::draw(QByteArray &c, const PlacedImage &image)
{
    if (image.image.isNull())
        return;
    const QRectF target = image.target();
    const QByteArray name = imageObject(image.image);
    // PDF draws a picture in a unit square, which cm maps to the target; the negative height
    // stands it upright. A target of 100 x 50 at (10, 20) gives "100 0 0 -50 10 70 cm". The clip
    // cuts off what exceeds the item's rectangle.
    c += "q " + rectangle(image.rect) + " W n " + num(target.width()) + " 0 0 " + num(-target.height()) + ' '
        + num(target.left()) + ' ' + num(target.bottom()) + " cm " + name + " Do Q\n";
}

void Writer::draw(QByteArray &c, const PlacedShape &shape)
{
    const QPen &pen = shape.pen;
    const bool stroke = pen.style() != Qt::NoPen;
    const bool fill = shape.brush.style() != Qt::NoBrush;
    c += "q ";
    if (stroke) {
        // A pen of zero width is drawn 0.75 design pixels wide.
        c += colour(pen.color()) + " RG " + num(pen.widthF() > 0 ? pen.widthF() : 0.75) + " w ";
        // Dash lengths follow the pen width: a width of 2 gives dashes of 6 with gaps of 4.
        if (pen.style() == Qt::DashLine)
            c += "[" + num(3 * pen.widthF()) + ' ' + num(2 * pen.widthF()) + "] 0 d ";
        else if (pen.style() == Qt::DotLine)
            c += "[" + num(pen.widthF()) + ' ' + num(2 * pen.widthF()) + "] 0 d ";
    }
    if (fill)
        c += colour(shape.brush.color()) + " rg ";
    const QRectF &r = shape.rect;
    switch (shape.kind) {
    case ShapeKind::HorizontalLine:
        // Lines run through the middle of the rectangle, not along its edge.
        c += num(r.left()) + ' ' + num(r.center().y()) + " m " + num(r.right()) + ' ' + num(r.center().y()) + " l S";
        break;
    case ShapeKind::VerticalLine:
        c += num(r.center().x()) + ' ' + num(r.top()) + " m " + num(r.center().x()) + ' ' + num(r.bottom()) + " l S";
        break;
    case ShapeKind::Rectangle:
    case ShapeKind::Ellipse: {
        if (shape.kind == ShapeKind::Rectangle) {
            c += rectangle(r) + ' ';
        } else {
            // Four Bézier quarters.
            const double k = 0.5523, cx = r.center().x(), cy = r.center().y(), rx = r.width() / 2, ry = r.height() / 2;
            // Starts at the right end and goes through bottom, left and top back to it. With radii
            // of 100, the control points lie 55.23 from the axes.
            c += num(cx + rx) + ' ' + num(cy) + " m ";
            c += num(cx + rx) + ' ' + num(cy + k * ry) + ' ' + num(cx + k * rx) + ' ' + num(cy + ry) + ' ' + num(cx) + ' ' + num(cy + ry) + " c ";
            c += num(cx - k * rx) + ' ' + num(cy + ry) + ' ' + num(cx - rx) + ' ' + num(cy + k * ry) + ' ' + num(cx - rx) + ' ' + num(cy) + " c ";
            c += num(cx - rx) + ' ' + num(cy - k * ry) + ' ' + num(cx - k * rx) + ' ' + num(cy - ry) + ' ' + num(cx) + ' ' + num(cy - ry) + " c ";
            c += num(cx + k * rx) + ' ' + num(cy - ry) + ' ' + num(cx + rx) + ' ' + num(cy - k * ry) + ' ' + num(cx + rx) + ' ' + num(cy) + " c ";
        }
        // B fills and strokes, f fills, S strokes. With neither, n ends the path unpainted, since
        // a path must be closed off by some operator.
        c += fill && stroke ? "B" : fill ? "f" : stroke ? "S" : "n";
        break;
    }
    }
    c += " Q\n";
}

void Writer::draw(QByteArray &c, const PlacedBars &bars)
{
    const int modules = BarCodeItem::moduleCount(bars.pattern);
    // An empty width would otherwise be a division by zero below.
    if (modules == 0)
        return;
    const double module = bars.rect.width() / modules;
    // The quiet zone is counted in modules and lies outside the bars: 190 wide bars of 95 modules
    // have modules of 2, and a zone of 10 adds 20 on each side, 230 in all.
    const double quiet = bars.quietZone * module;
    const QRectF withQuietZone(bars.rect.left() - quiet, bars.rect.top(), bars.rect.width() + 2 * quiet, bars.rect.height());
    // The colour stays set afterwards, so every draw that fills sets its own first.
    c += "1 1 1 rg " + rectangle(withQuietZone) + " f 0 0 0 rg\n";
    double x = bars.rect.left();
    for (qsizetype k = 0; k < bars.pattern.size(); ++k) {
        const double width = (bars.pattern.at(k) == QLatin1Char('1') ? BarCodeItem::kWideRatio : 1) * module;
        // Even positions are bars and odd ones are gaps; both move x on, but only bars add a
        // rectangle.
        if (k % 2 == 0)
            c += rectangle(QRectF(x, bars.rect.top(), width, bars.rect.height())) + '\n';
        x += width;
    }
    // All bars form one path, filled once.
    c += "f\n";
}

// The matrix puts y = 0 at the top edge and lets y grow downwards, while PDF counts from the
// bottom. Items are drawn in list order, so later ones cover earlier ones.
QByteArray Writer::page(const PreparedPage &page)
{
    const QSizeF size = page.setup.sizePx();
    // Design pixels from the top-left corner, as the display list has them.
    QByteArray c = num(kPoint) + " 0 0 " + num(-kPoint) + " 0 " + num(size.height() * kPoint) + " cm\n";
    for (const PlacedItem &item : page.items)
        std::visit([this, &c](const auto &placed) { draw(c, placed); }, item);
    return c;
}

QByteArray Writer::document()
{
    // The bytes above 127 in the second line mark the file as binary for programs that transfer
    // it.
    m_out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // The fixed objects get numbers 1 to 5 here, so that pages can refer to their parent and fonts
    // before everything is written.
    const int catalog = reserve();
    const int pages = reserve();
    const int regular = reserve();
    const int bold = reserve();
    const int info = reserve();
    object(regular, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    object(bold, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");

    std::vector<int> pageIds;
    std::vector<std::pair<int, QByteArray>> pending; // page objects wait for the image resources
    for (const PreparedPage &p : m_report.pages) {
        const int content = reserve();
        // Drawing the page may reserve and write image objects first; the content stream follows
        // them under its lower number.
        stream(content, "/Filter /FlateDecode", flate(this->page(p)));
        const QSizeF size = p.setup.sizeMm();
        // Whole points: A4, 210 x 297 mm, becomes 595 x 842.
        const QByteArray box = "[0 0 " + num(std::round(size.width() / 25.4 * 72)) + ' ' + num(std::round(size.height() / 25.4 * 72)) + ']';
        pageIds.push_back(reserve());
        pending.push_back({pageIds.back(), "<< /Type /Page /Parent " + QByteArray::number(pages) + " 0 R /MediaBox " + box
                                               + " /Contents " + QByteArray::number(content) + " 0 R"});
    }
    // All pages share one resource list with every picture of the document. The last three
    // closings end the XObject list, the resources and the page dictionary opened in the loop
    // above.
    const QByteArray resources = " /Resources << /Font << /F1 " + QByteArray::number(regular) + " 0 R /F2 "
        + QByteArray::number(bold) + " 0 R >> /XObject << " + m_imageResources + ">> >> >>";
    QByteArray kids;
    for (const auto &[id, body] : pending) {
        object(id, body + resources);
        kids += QByteArray::number(id) + " 0 R ";
    }
    object(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageIds.size()) + " >>");
    object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>");
    // Hexadecimal UTF-16 with a byte order mark, so titles may hold characters outside
    // Windows-1252: "A" becomes <FEFF0041>.
    const auto utf16 = [](const QString &text) {
        QByteArray hex = "<FEFF";
        for (QChar c : text)
            hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        return hex + '>';
    };
    object(info, "<< /Title " + utf16(m_report.title) + " /Creator " + utf16(QStringLiteral("ZORVA - Sistemas Corporativos"))
                     + " /Producer " + utf16(QStringLiteral("ZORVA")) + " /CreationDate "
                     + pdfDate(m_report.printedAt.isValid() ? m_report.printedAt : QDateTime::currentDateTime()) + " >>");

    // Taken before the table is written, as startxref must give the table's own position.
    const qint64 xref = m_out.size();
    // One entry more than there are objects, for the free entry 0 that the format requires.
    m_out += "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets)
        m_out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    m_out += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root " + QByteArray::number(catalog)
        + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return m_out;
}

// Compares with the family that Arial maps to. Bold is accepted because it has its own font
// object, italic has none.
bool standardFace(const QFont &font)
{
    return font.family() == mappedFamily(QStringLiteral("Arial")) && !font.italic();
}

} // namespace

// Only texts can rule a report out: each needs the standard face and characters that Windows-1252
// can hold. A report without texts fits.
bool fitsStandardFontPdf(const PreparedReport &report)
{
    for (const PreparedPage &page : report.pages) {
        for (const PlacedItem &item : page.items) {
            const auto *text = std::get_if<PlacedText>(&item);
            if (!text)
                continue;
            if (!standardFace(text->font))
                return false;
            for (const QString &line : text->lines) {
                if (!winAnsi(line, nullptr))
                    return false;
            }
        }
    }
    return true;
}

QByteArray standardFontPdfDocument(const PreparedReport &report)
{
    // This check is what lets Writer encode texts without handling failures.
    if (!fitsStandardFontPdf(report))
        return pdfDocument(report);
    return Writer(report).document();
}

} // namespace zorva::report
