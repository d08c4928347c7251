# The supplier file reader, and the four layouts' checks and mapping.
zorva_add_fuzzer(arquivo_fornecedor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/arquivo_fornecedor.cpp LIBS zorva_productimport)
zorva_add_fuzzer(layout_importacao SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/layout_importacao.cpp LIBS zorva_productimport)
