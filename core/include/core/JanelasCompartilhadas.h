#pragma once

// The long-lived shared search dialogs that any window may use. The main
// block creates them, in this order, with the application object as owner;
// LibExit frees the first three; the report search dialog stays with the
// application object until the library unloads.
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
