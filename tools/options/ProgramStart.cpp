/*
 * Sets a process-wide signal disposition, which programs started through exec inherit.
 */
#include "ProgramStart.h"

#include <csignal>

namespace zorva::tools {

void startProgram()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zorva::tools
