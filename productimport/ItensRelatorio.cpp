/*
 * Builds the texts and rules of a report band from positions in millimetres, converted to the
 * report's pixels here. Fixed labels and data fields share one placing step, which hands the item
 * to the band and returns a reference for further settings.
 */
#include "ItensRelatorio.h"

#include <report/DataText.h>
#include <report/Label.h>
#include <report/ShapeItem.h>

namespace zorva::productimport::relatorio {

namespace {

// The height of one line of text in a font, in millimetres.
double alturaLinha(const QFont &fonte)
{
    // Needs a font sized in pixels, as Qt answers -1 for one sized in points and the height would
    // turn negative. A 20 pixel font gives 26 pixels, returned in millimetres.
    return report::pxToMm(fonte.pixelSize() * 1.3);
}

report::TextItem &colocar(report::Band &faixa, std::unique_ptr<report::TextItem> item, double esquerda, double topo,
                          double largura, const QFont &fonte, Qt::Alignment alinhamento)
{
    item->setGeometry(QRectF(report::mmToPx(esquerda), report::mmToPx(topo), report::mmToPx(largura),
                             report::mmToPx(alturaLinha(fonte))));
    item->setFont(fonte);
    item->setAlignment(alinhamento);
    return *faixa.addItem(std::move(item));
}

} // namespace

QFont fonte(double pontos, bool negrito, bool italico)
{
    return report::designFont(QStringLiteral("Arial"), pontos, negrito, italico);
}

report::TextItem &rotulo(report::Band &faixa, const QString &texto, double esquerda, double topo, double largura,
                         const QFont &f, Qt::Alignment alinhamento)
{
    auto item = std::make_unique<report::Label>(QString(), texto);
    item->setWordWrap(true);
    item->setStretch(true);
    return colocar(faixa, std::move(item), esquerda, topo, largura, f, alinhamento);
}

report::TextItem &campo(report::Band &faixa, const QString &nome, double esquerda, double topo, double largura,
                        const QFont &f, bool quebra, Qt::Alignment alinhamento)
{
    auto item = std::make_unique<report::DataText>(nome, nome);
    // Wrapping and stretching go together: the item print turns both on for the description and
    // file name columns only.
    item->setWordWrap(quebra);
    item->setStretch(quebra);
    return colocar(faixa, std::move(item), esquerda, topo, largura, f, alinhamento);
}

void regua(report::Band &faixa, double esquerda, double topo, double largura)
{
    auto linha = std::make_unique<report::ShapeItem>(QString(), report::ShapeKind::HorizontalLine);
    // The height is 1 pixel, not a millimetre value like the other three.
    linha->setGeometry(QRectF(report::mmToPx(esquerda), report::mmToPx(topo), report::mmToPx(largura), 1));
    faixa.addItem(std::move(linha));
}

} // namespace zorva::productimport::relatorio
