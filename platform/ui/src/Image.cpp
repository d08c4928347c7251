/*
 * A QLabel under its own type, with nothing added at construction.
 */
#include "ui/Image.h"

namespace zorva::ui {

Image::Image(QWidget *parent) : QLabel(parent)
{
}

} // namespace zorva::ui
