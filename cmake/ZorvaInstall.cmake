# What `cmake --install` puts under its prefix: the programs in bin, the
# plug-in in a library folder of its own, and the libraries an application
# links with their public headers and a CMake package, so that another
# project writes find_package(Zorva) and links zorva::<library>.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The plug-in is loaded by the host, never linked: it stays out of the
# linker's folder.
set(ZORVA_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/zorva)
set(ZORVA_INSTALL_FULL_PLUGINDIR ${CMAKE_INSTALL_FULL_LIBDIR}/zorva)
set(ZORVA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zorva)
set(ZORVA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Zorva)

# zorva_public_headers(<target> <folder>): the headers under <folder> are
# the library's public ones: its users include them relative to <folder>, in
# the build tree and under the prefix alike. Headers elsewhere (src/) stay
# private and are not installed.
function(zorva_public_headers target folder)
  cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${folder} FILES ${headers})
endfunction()

# zorva_add_resources(<target> <name> …): qt_add_resources onto a static
# library. Its users link the resource objects with it: they are recorded
# on the library, to be installed along.
function(zorva_add_resources target name)
  qt_add_resources(${target} ${name} ${ARGN} OUTPUT_TARGETS objects)
  set_property(TARGET ${target} APPEND PROPERTY ZORVA_RESOURCE_TARGETS ${objects})
endfunction()

# zorva_install(PROGRAMS <target>… PLUGIN <target> LIBRARIES <target>…):
# the install rules and the package. Each library is exported as
# zorva::<its name without "zorva_">, together with what it links (CMake
# refuses an export that lacks one). The package's config finds the outside
# packages the libraries link.
function(zorva_install)
  cmake_parse_arguments(ARG "" "PLUGIN" "PROGRAMS;LIBRARIES" ${ARGN})
  install(TARGETS ${ARG_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ${ARG_PLUGIN} LIBRARY DESTINATION ${ZORVA_INSTALL_PLUGINDIR})

  # The libraries with their resource objects, which their users link too.
  set(exported ${ARG_LIBRARIES})
  foreach(library IN LISTS ARG_LIBRARIES)
    get_property(objects TARGET ${library} PROPERTY ZORVA_RESOURCE_TARGETS)
    list(APPEND exported ${objects})
  endforeach()
  foreach(target IN LISTS exported)
    string(REGEX REPLACE "^zorva_" "" name ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  endforeach()
  install(TARGETS ${exported} EXPORT ZorvaTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/zorva-objects
    FILE_SET HEADERS DESTINATION ${ZORVA_INSTALL_INCLUDEDIR})
  install(EXPORT ZorvaTargets NAMESPACE zorva:: DESTINATION ${ZORVA_INSTALL_CMAKEDIR})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZorvaConfig.cmake.in
    ${PROJECT_BINARY_DIR}/ZorvaConfig.cmake INSTALL_DESTINATION ${ZORVA_INSTALL_CMAKEDIR})
  # Before 1.0 a minor version may change what the libraries offer.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZorvaConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/ZorvaConfig.cmake ${PROJECT_BINARY_DIR}/ZorvaConfigVersion.cmake
    DESTINATION ${ZORVA_INSTALL_CMAKEDIR})
endfunction()
