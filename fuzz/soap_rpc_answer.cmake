# RPC/encoded answers (multi-ref values, out and in-out parameters) read
# into the results of the postal-code, received-invoice and insurance bindings.
zorva_add_fuzzer(soap_rpc_answer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soap_rpc_answer.cpp LIBS zorva_services)
