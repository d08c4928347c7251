#include "hostdb/HostDatabase.h"

#include <stdexcept>

namespace zorva::hostdb {

void prepareConnection(QSqlDatabase &) { throw std::runtime_error("hostdb: prepareConnection not built yet"); }
void installSchema(QSqlDatabase &) { throw std::runtime_error("hostdb: installSchema not built yet"); }
void installDemoData(QSqlDatabase &) { throw std::runtime_error("hostdb: installDemoData not built yet"); }

} // namespace zorva::hostdb
