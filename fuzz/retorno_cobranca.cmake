# Collection return files through the readers of banks 341, 653 and 104.
zorva_add_fuzzer(retorno_cobranca SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/retorno_cobranca.cpp LIBS zorva_kxboleto)
