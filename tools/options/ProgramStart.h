#pragma once

namespace zorva::tools {

// What every program of the project does first thing in main. A limit on
// the size of the files it writes (ulimit -f, a service's LimitFSIZE) would
// end it by SIGXFSZ, with nothing said and a file maybe left half written:
// with the signal ignored the write past the limit fails ("File too large")
// and is refused with its reason, as on a full disk. The libraries leave the
// signals of the program they run in alone; the program chooses.
void startProgram();

} // namespace zorva::tools
