#include "kxCopiaPropriedades.h"

#include <QMetaProperty>
#include <QObject>

void kxCopiarPropriedades(QObject &ADestino, const QObject &AOrigem)
{
    const QMetaObject *meta = ADestino.metaObject();
    Q_ASSERT(AOrigem.metaObject()->inherits(meta));
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty propriedade = meta->property(i);
        if (propriedade.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            QObject *destino = propriedade.read(&ADestino).value<QObject *>();
            const QObject *origem = propriedade.read(&AOrigem).value<QObject *>();
            if (destino && origem)
                kxCopiarPropriedades(*destino, *origem);
        } else if (propriedade.isWritable()) {
            propriedade.write(&ADestino, propriedade.read(&AOrigem));
        }
    }
}
