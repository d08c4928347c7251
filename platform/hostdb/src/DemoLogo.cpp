/*
 * Computes a 160 by 64 image in memory and returns it as PNG bytes, throwing when the encoding
 * fails.
 */
#include "DemoLogo.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace zorva::hostdb {

QByteArray demoLogoPng()
{
    constexpr int width = 160;
    constexpr int height = 64;
    const QRgb navy = qRgb(16, 42, 94);
    const QRgb sky = qRgb(92, 148, 214);
    const QRgb gold = qRgb(232, 178, 38);

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A sky-to-navy band with a golden sun on the left.
            const int dx = x - 32;
            const int dy = y - 32;
            QRgb colour = y < height / 2 ? sky : navy;
            // Squared distances avoid a root, and the edge is included: at y 32, x 52 gives 400
            // and is gold, while x 53 gives 441 and keeps the band's colour.
            if (dx * dx + dy * dy <= 20 * 20)
                colour = gold;
            image.setPixel(x, y, colour);
        }
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode the demo logo");
    return png;
}

} // namespace zorva::hostdb
