# zorva_soap_bindings(<target> OUTPUT_DIR <dir> [NAMESPACE <C++ ns>] [PREFIX <include folder>]
#                     DESCRIPTIONS <file>...)
#
# Generates the C++ bindings of the given SOAP description files into OUTPUT_DIR
# (in the build tree) and builds them as the static library <target>. The
# generator checks the descriptions at configure time (to learn which files it
# writes) and regenerates whenever a description or the generator changes.
set(ZORVA_SOAPGEN ${CMAKE_CURRENT_LIST_DIR}/soapgen.py)

function(zorva_soap_bindings target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;NAMESPACE;PREFIX" "DESCRIPTIONS" ${ARGN})
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE zorva::services)
  endif()
  if(NOT ARG_PREFIX)
    set(ARG_PREFIX services)
  endif()
  set(command ${Python3_EXECUTABLE} ${ZORVA_SOAPGEN} --out ${ARG_OUTPUT_DIR}
      --namespace ${ARG_NAMESPACE} --prefix ${ARG_PREFIX} ${ARG_DESCRIPTIONS})
  execute_process(COMMAND ${command} --list
    OUTPUT_VARIABLE outputs ERROR_VARIABLE errors RESULT_VARIABLE result
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "SOAP descriptions of ${target} do not pass the generator's checks:\n${errors}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_DESCRIPTIONS} ${ZORVA_SOAPGEN})
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${command}
    DEPENDS ${ARG_DESCRIPTIONS} ${ZORVA_SOAPGEN}
    COMMENT "Generating SOAP bindings ${target}"
    VERBATIM)
  set(sources ${outputs})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  set(headers ${outputs})
  list(FILTER headers INCLUDE REGEX "\\.h$")
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${ARG_OUTPUT_DIR}/include FILES ${headers})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC zorva_soap)
endfunction()
