# Stored window definitions read and built into a window, headless; the
# seeds are the stored windows themselves.
zorva_add_fuzzer(window_definition SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/window_definition.cpp LIBS zorva_forms
  CORPUS ${PROJECT_SOURCE_DIR}/forms-data)
