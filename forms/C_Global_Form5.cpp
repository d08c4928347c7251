/*
 * Lists the panels, bevel and tool bar of the layout by name in a class table, which a derived
 * window passes to its own define call as the base.
 */
#include "C_Global_Form5.h"

TF_Global_Form5::TF_Global_Form5(QWidget *owner) : zorva::ui::Form(owner)
{
}

const zorva::ui::OwnerClass &TF_Global_Form5::staticClass()
{
    // Built on the first call and kept, so the reference returned stays good for derived tables.
    static const zorva::ui::OwnerClass cls = zorva::ui::OwnerClass::define<TF_Global_Form5>("TF_Global_Form5")
                                                 .field("Panel_ToolBar", &TF_Global_Form5::Panel_ToolBar)
                                                 .field("Bevel_Panel", &TF_Global_Form5::Bevel_Panel)
                                                 .field("Panel_TopToolBar", &TF_Global_Form5::Panel_TopToolBar)
                                                 .field("ToolBar1", &TF_Global_Form5::ToolBar1)
                                                 .field("Panel_Separator_1", &TF_Global_Form5::Panel_Separator_1);
    return cls;
}
