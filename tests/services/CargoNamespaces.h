#pragma once

// Short names of the generated C++ namespaces of the transport-management
// bindings, for the tests of their contracts.
#include <services/Contracts.h>

namespace cargo_ns {
namespace dov = zorva::services::Dominio::ObjetosDeValor;
namespace ws = zorva::services::Dominio::ObjetosDeValor::WebService;
namespace emb = zorva::services::Dominio::ObjetosDeValor::Embarcador;
namespace enumeradores = zorva::services::Dominio::Enumeradores;
namespace arrays = zorva::services::Serialization::Arrays;
namespace ziv = zorva::services::ZIV::WebService;
} // namespace cargo_ns
