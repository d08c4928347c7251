#pragma once

class QObject;
struct QMetaObject;

// Copies every published property that AClasse declares (its bases
// included) from AOrigem into ADestino; both are of AClasse or derived from
// it, and whatever a derived receiver declares beyond AClasse stays as it
// is. Owned objects are copied through a copy of their own properties, never
// shared; read-only values are skipped.
void kxCopiarPropriedades(QObject &ADestino, const QObject &AOrigem, const QMetaObject &AClasse);
