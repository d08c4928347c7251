#pragma once

#include <cstdint>

namespace zorva::runtime {

// The library's life in the host's process:
//   Unloaded -> (load) Loaded -> (DBSync) Attached -> (LibExit) Released -> (unload)
enum class LibraryState { Unloaded, Loaded, Attached, Released };

LibraryState libraryState();

// The library's start-up: every unit's start-up in unit order (the start-up
// list), then the main block (shared windows, then the data module; short
// date format). The plug-in runs it when the host first calls in; later
// calls do nothing. Never throws: a failure is kept and every export raises
// it.
void libraryLoad();
// What runs when the library unloads: the application object frees what it
// still owns.
void libraryUnload();

// The start-up list: each unit's start-up, in unit order; and the units'
// finalization, in reverse order.
void runUnitStartUps();
void runUnitShutDowns();

// The exports' work. Each raises its failure to the caller (the host); an
// export after LibExit, or after a failed start-up, raises a clear error.
//
// DBSync: attaches Database1 to the host's connection `handle` (Qt SQL
// connection "host-connection-<handle>"), takes the hand-over parameters
// and selects the language of parameter LANGUAGE.
void DBSync(std::int32_t unused1, std::int32_t handle, std::int32_t unused3);
// LibExit: frees the open import windows, resets the exception handler,
// frees the shared windows and the data module (the host's connection stays
// open). A second call frees nothing.
void LibExit();
// Ex_F_ImportacaoProduto: opens the product-import list window; only the low
// byte of `modal` counts.
void Ex_F_ImportacaoProduto(std::int32_t unused1, std::int32_t modal);

} // namespace zorva::runtime
