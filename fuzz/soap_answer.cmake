# SOAP answers read into any contract of the transport-management bindings.
zorva_add_fuzzer(soap_answer SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soap_answer.cpp LIBS zorva_services)
