# A service of the remote services' own family as a test peer: C# sources
# with WCF data and service contracts, compiled with Mono's mcs and hosted on
# a loopback port by the peer host (tests/platform/soap/support/PeerHost.cs).
#
# zorva_add_wcf_peer(<name> SOURCES <file.cs>…)
#   builds <name>.exe in the build tree from the sources and the peer host.
# zorva_add_peer_test(<target> PEER <name>)
#   registers the GoogleTest executable <target> (label "peer"); its tests use
#   the WcfPeerTest fixture of WcfPeer.h, which starts <name>.exe once per suite.
#
# Without mcs and mono (scripts/install-deps.sh installs them) the peer tests
# are left out with a notice.
find_program(ZORVA_MCS mcs)
find_program(ZORVA_MONO mono)
set(ZORVA_PEER_HOST ${PROJECT_SOURCE_DIR}/tests/platform/soap/support/PeerHost.cs)

function(zorva_add_wcf_peer name)
  cmake_parse_arguments(P "" "" "SOURCES" ${ARGN})
  if(NOT ZORVA_MCS OR NOT ZORVA_MONO)
    message(STATUS "mcs or mono not found: the WCF peer ${name} and its tests are left out")
    return()
  endif()
  set(exe ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe)
  add_custom_command(OUTPUT ${exe}
    COMMAND ${ZORVA_MCS} -nologo -warnaserror+ -r:System.ServiceModel -r:System.Runtime.Serialization
            -out:${exe} ${ZORVA_PEER_HOST} ${P_SOURCES}
    DEPENDS ${ZORVA_PEER_HOST} ${P_SOURCES}
    COMMENT "Compiling the WCF peer ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${exe})
  set_target_properties(${name} PROPERTIES ZORVA_PEER_EXE ${exe})
endfunction()

function(zorva_add_peer_test target)
  cmake_parse_arguments(P "" "PEER" "" ${ARGN})
  if(NOT TARGET ${P_PEER})
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  get_target_property(exe ${P_PEER} ZORVA_PEER_EXE)
  add_dependencies(${target} ${P_PEER})
  target_compile_definitions(${target} PRIVATE ZORVA_WCF_PEER="${exe}" ZORVA_MONO="${ZORVA_MONO}")
  target_link_libraries(${target} PRIVATE zorva_testmain zorva_soap_testsupport)
  _zorva_discover(${target} "" "peer" "QT_QPA_PLATFORM=offscreen")
endfunction()
