#pragma once

#include <ui/Bevel.h>
#include <ui/Form.h>
#include <ui/Panel.h>
#include <ui/ToolBar.h>

// The root of the single-window family: a window with a white tool bar
// strip on top. A layout only; it binds no handler.
class TF_Global_Form5 : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_Global_Form5)
public:
    explicit TF_Global_Form5(QWidget *owner = nullptr);

    zorva::ui::Panel *Panel_ToolBar = nullptr;
    zorva::ui::Bevel *Bevel_Panel = nullptr;
    zorva::ui::Panel *Panel_TopToolBar = nullptr;
    zorva::ui::ToolBar *ToolBar1 = nullptr;
    zorva::ui::Panel *Panel_Separator_1 = nullptr;
};
