// The plug-in's three entry points. They keep the host's calling convention
// (plain C functions with 32-bit arguments) and have no error handling of
// their own: a failure leaves the export as an exception to the host.
#include <runtime/Library.h>

#include <cstdint>

#define ZORVA_EXPORT extern "C" __attribute__((visibility("default")))

// The start-up (every unit's start-up and the main block) runs when the
// host first calls into the library, normally DBSync right after loading:
// by then every static object of the library is constructed, which is not
// yet so while the dynamic loader runs the library's initialisers.
ZORVA_EXPORT void DBSync(std::int32_t a, std::int32_t handle, std::int32_t c)
{
    zorva::runtime::libraryLoad();
    zorva::runtime::DBSync(a, handle, c);
}

ZORVA_EXPORT void Ex_F_ImportacaoProduto(std::int32_t a, std::int32_t modal)
{
    zorva::runtime::libraryLoad();
    zorva::runtime::Ex_F_ImportacaoProduto(a, modal);
}

ZORVA_EXPORT void LibExit()
{
    zorva::runtime::LibExit();
}

// Unloading frees what the library's application object still owns, before
// the library's static objects go.
__attribute__((destructor)) static void libraryUnloading()
{
    zorva::runtime::libraryUnload();
}
