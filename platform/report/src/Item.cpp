/*
 * Common base of the items, holding the name they are found by.
 */
#include "report/Item.h"

namespace zorva::report {

Item::Item(QString name) : m_name(std::move(name)) {}

Item::~Item() = default;

} // namespace zorva::report
