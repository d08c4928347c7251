#pragma once

#include "ui/ComponentRegistry.h"

namespace zorva::ui {

// The window library's own component classes (TForm, TPanel, TSpeedButton ...).
void registerStandardComponents(QHash<QString, ComponentClass> &into);

} // namespace zorva::ui
