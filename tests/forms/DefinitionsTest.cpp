#include "C_Form5.h"
#include "FormComponents.h"

#include <grid/GridComponents.h>

#include <ui/Definition.h>

#include <gtest/gtest.h>

using namespace zorva;

namespace {

// The window classes of this library, for their handler tables. A window
// unit adds its class here.
const ui::OwnerClass *classNamed(const QString &name)
{
    const ui::OwnerClass *classes[] = {
        &TF_Global_Form5::staticClass(),
        &TF_Single_Form5::staticClass(),
    };
    for (const ui::OwnerClass *c : classes)
        if (c->className() == name)
            return c;
    return nullptr;
}

// Objects that are no window but that definitions refer to.
const QStringList externals{
    QStringLiteral("DataModule_Library.siLangDispatcher_Main"),
    QStringLiteral("DataModule_Library.Database1"),
    QStringLiteral("DataModule_Library.cxLocalizer"),
    QStringLiteral("DataModule_Library.Main_StyleRepository"),
};

TEST(DefinitionsTest, EveryStoredDefinitionResolves)
{
    grid::registerComponents();
    registerFormComponents();
    const QStringList classes = ui::DefinitionStore::classNames();
    ASSERT_TRUE(classes.contains(QStringLiteral("TF_Single_Form5")));
    for (const QString &name : classes) {
        const QStringList problems = ui::checkDefinition(name, classNamed(name), externals);
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ":\n" << problems.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
