// The plug-in's three entry points. They keep the host's calling convention
// (plain C functions with 32-bit arguments) and have no error handling of
// their own: a failure leaves the export as an exception to the host.
#include <runtime/Library.h>

#include <cstdint>

#define ZORVA_EXPORT extern "C" __attribute__((visibility("default")))

ZORVA_EXPORT void DBSync(std::int32_t a, std::int32_t handle, std::int32_t c)
{
    zorva::runtime::DBSync(a, handle, c);
}

ZORVA_EXPORT void Ex_F_ImportacaoProduto(std::int32_t a, std::int32_t modal)
{
    zorva::runtime::Ex_F_ImportacaoProduto(a, modal);
}

ZORVA_EXPORT void LibExit()
{
    zorva::runtime::LibExit();
}

// Loading runs every unit's start-up and the main block; unloading frees
// what the library's application object still owns.
__attribute__((constructor)) static void libraryLoaded()
{
    zorva::runtime::libraryLoad();
}

__attribute__((destructor)) static void libraryUnloading()
{
    zorva::runtime::libraryUnload();
}
