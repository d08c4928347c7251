#pragma once

class QObject;

// Copies every published property that ADestino's class declares from
// AOrigem (of the same class): owned objects through a copy of their own
// properties, never shared; read-only values are skipped.
void kxCopiarPropriedades(QObject &ADestino, const QObject &AOrigem);
