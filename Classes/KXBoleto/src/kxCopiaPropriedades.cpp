/*
 * Walks the properties of a declared class by index and copies each from one object to the other,
 * recursing into owned objects instead of passing their pointers on.
 */
#include "kxCopiaPropriedades.h"

#include <QMetaProperty>
#include <QObject>

void kxCopiarPropriedades(QObject &ADestino, const QObject &AOrigem, const QMetaObject &AClasse)
{
    Q_ASSERT(ADestino.metaObject()->inherits(&AClasse) && AOrigem.metaObject()->inherits(&AClasse));
    // Starting after QObject's own properties leaves the receiver's objectName as it was.
    for (int i = QObject::staticMetaObject.propertyCount(); i < AClasse.propertyCount(); ++i) {
        const QMetaProperty propriedade = AClasse.property(i);
        // Object pointers are tested first, so even a writable pointer property is copied by
        // content.
        if (propriedade.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            QObject *destino = propriedade.read(&ADestino).value<QObject *>();
            const QObject *origem = propriedade.read(&AOrigem).value<QObject *>();
            // An owned object is copied as its declared class's Assign does.
            if (destino && origem)
                kxCopiarPropriedades(*destino, *origem, *propriedade.metaType().metaObject());
        } else if (propriedade.isWritable()) {
            propriedade.write(&ADestino, propriedade.read(&AOrigem));
        }
    }
}
