# Test registration helpers.
#
# Every test executable gets the shared main() of tests/support (a headless
# QApplication around RUN_ALL_TESTS).
# zorva_add_test(<target>): a plain GoogleTest executable, labelled "unit".
# zorva_add_db_test(<target>): a GoogleTest executable whose tests touch the
#   database. Every test is registered twice, once per backend, with the
#   prefix "sqlite." or "postgres." and the label of the same name; the
#   backend reaches the test through ZORVA_TEST_BACKEND.
# zorva_add_gui_test / zorva_add_gui_db_test: the same, run headless.
# zorva_add_xvfb_run(<target> [DB]): the target's tests once more under a
#   real X server (Xvfb through xvfb-run, Qt's xcb platform), where focus,
#   key events and modal loops go through a window system; one entry per
#   backend with DB. Labelled "xvfb" (and by backend).
include(GoogleTest)

set(ZORVA_TEST_TIMEOUT 300)

function(_zorva_discover target prefix labels env)
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${ZORVA_TEST_TIMEOUT})
endfunction()

function(zorva_add_test target)
  target_link_libraries(${target} PRIVATE zorva_testmain)
  _zorva_discover(${target} "" "unit" "QT_QPA_PLATFORM=offscreen")
endfunction()

function(zorva_add_gui_test target)
  zorva_add_test(${target})
endfunction()

function(zorva_add_db_test target)
  target_link_libraries(${target} PRIVATE zorva_testmain zorva_testsupport)
  _zorva_discover(${target} "sqlite." "sqlite" "ZORVA_TEST_BACKEND=sqlite;QT_QPA_PLATFORM=offscreen")
  _zorva_discover(${target} "postgres." "postgres" "ZORVA_TEST_BACKEND=postgres;QT_QPA_PLATFORM=offscreen")
endfunction()

function(zorva_add_gui_db_test target)
  zorva_add_db_test(${target})
endfunction()

# zorva_add_bench_run(<target> [args…]): a short round of a benchmark as a
# test (label "bench"), so every test run prints its figures. It asserts
# nothing about speed; it runs alone so that the figures mean something.
function(zorva_add_bench_run target)
  add_test(NAME bench.${target} COMMAND ${target} ${ARGN})
  set_tests_properties(bench.${target} PROPERTIES LABELS bench RUN_SERIAL TRUE TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

find_program(ZORVA_XVFB_RUN xvfb-run)

function(zorva_add_xvfb_run target)
  cmake_parse_arguments(XVFB "DB" "" "" ${ARGN})
  if(NOT ZORVA_XVFB_RUN)
    message(WARNING "xvfb-run not found: ${target} does not run under a real X server "
                    "(scripts/install-deps.sh installs xvfb)")
    return()
  endif()
  # -a takes the next free display when another run holds one.
  set(command ${ZORVA_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp" $<TARGET_FILE:${target}>)
  if(XVFB_DB)
    foreach(backend sqlite postgres)
      add_test(NAME xvfb.${backend}.${target} COMMAND ${command})
      set_tests_properties(xvfb.${backend}.${target} PROPERTIES LABELS "xvfb;${backend}" TIMEOUT ${ZORVA_TEST_TIMEOUT}
        ENVIRONMENT "ZORVA_TEST_BACKEND=${backend};QT_QPA_PLATFORM=xcb")
    endforeach()
  else()
    add_test(NAME xvfb.${target} COMMAND ${command})
    set_tests_properties(xvfb.${target} PROPERTIES LABELS xvfb TIMEOUT ${ZORVA_TEST_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=xcb")
  endif()
endfunction()
