#pragma once

#include <report/Band.h>
#include <report/TextItem.h>
#include <report/Units.h>

#include <QFont>
#include <QString>

namespace zorva::productimport::relatorio {

// Building blocks of the import's reports; positions and sizes in
// millimetres from the band's top-left corner, fonts in points of Arial.

QFont fonte(double pontos, bool negrito = false, bool italico = false);

// A fixed text.
report::TextItem &rotulo(report::Band &faixa, const QString &texto, double esquerda, double topo, double largura,
                         const QFont &fonte, Qt::Alignment alinhamento = Qt::AlignLeft);

// A field of the current row; with quebra the text wraps within the width
// and the band grows to hold it all (nothing is cut).
report::TextItem &campo(report::Band &faixa, const QString &nome, double esquerda, double topo, double largura,
                        const QFont &fonte, bool quebra = false, Qt::Alignment alinhamento = Qt::AlignLeft);

// A horizontal rule of the given width.
void regua(report::Band &faixa, double esquerda, double topo, double largura);

} // namespace zorva::productimport::relatorio
