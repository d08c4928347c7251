# cmake -DBUILD_TREE=… -DSOURCE=… -DBINARY=… -DZORVA_SOURCE_DIR=… -DGENERATOR=… -DCXX=… -DJOBS=… -P check.cmake
#
# Installs the built tree into a prefix and moves the prefix elsewhere, as a
# user unpacks a package where it suits. The user's project then builds
# against it (without optimization, which the check does not need) and its
# programs run; and the installed programs prepare a demo database and open
# the product-import window with the plug-in of the prefix.

# Runs a command; a failure ends the check with `what` and the command's output.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} (${result}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_in text expected what)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: \"${expected}\" is not in:\n${text}")
  endif()
endfunction()

set(prefix ${BINARY}/prefix)
set(project ${BINARY}/project)
file(REMOVE_RECURSE ${BINARY})
run("The tree does not install" ${CMAKE_COMMAND} -E env --unset=DESTDIR
    ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${BINARY}/staged)
file(RENAME ${BINARY}/staged ${prefix})

# The package names neither the sources nor the build tree: a user has the prefix alone.
file(GLOB_RECURSE package ${prefix}/*.cmake)
foreach(file IN LISTS package)
  file(READ ${file} text)
  foreach(tree ${ZORVA_SOURCE_DIR} ${BUILD_TREE})
    string(FIND "${text}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${file} names ${tree}")
    endif()
  endforeach()
endforeach()

run("The user's project does not configure" ${CMAKE_COMMAND} -S ${SOURCE} -B ${project} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Plain -DCMAKE_PREFIX_PATH=${prefix}
    -DZORVA_SOURCE_DIR=${ZORVA_SOURCE_DIR})
run("The user's programs do not build" ${CMAKE_COMMAND} --build ${project} -j ${JOBS})

file(MAKE_DIRECTORY ${BINARY}/slips)
run("The slip program failed" ${CMAKE_COMMAND} -E env TMPDIR=${BINARY}/slips ${project}/boleto)
file(GLOB written ${BINARY}/slips/*.pdf)
list(LENGTH written count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "The slip program wrote ${count} slips.")
endif()
run("The remittance program failed" ${project}/remessa ${BINARY}/remessa.txt)
file(READ ${BINARY}/remessa.txt remessa)
expect_in("${remessa}" "01REMESSA01COBRANCA" "The remittance file")
run("The SOAP program failed" ${project}/envelope)
expect_in("${out}" "urn:U_SDM-ISDMCep#ConsultaCep" "The SOAP request")
expect_in("${out}" ">01310000<" "The SOAP request")
expect_in("${out}" "\nSão Paulo/SP\n" "The SOAP answer")

# The demo as ./run.sh prepares it, by the installed programs.
set(bin ${prefix}/bin)
set(demo ${BINARY}/demo)
run("The installed host's --help failed" ${bin}/zorva-host --help)
expect_in("${out}" "usage: zorva-host" "The installed host's --help")
run("The installed hostdb-setup failed" ${bin}/hostdb-setup --sqlite ${demo})
run("The installed zorva-samplegen failed" ${bin}/zorva-samplegen --demo ${demo}/arquivos)
run("The installed zorva-demo-imports failed" ${bin}/zorva-demo-imports ${demo})
run("The installed host failed" ${bin}/zorva-host --database ${demo} --screenshot ${BINARY}/host.png --quit-after 1500)
if(NOT EXISTS ${BINARY}/host.png)
  message(FATAL_ERROR "The installed host showed no window.")
endif()
# It loads the plug-in of its prefix, not the build tree's: without that one it does not start.
file(GLOB_RECURSE plugin ${prefix}/*/libzorva_import.so)
file(REMOVE ${plugin})
execute_process(COMMAND ${bin}/zorva-host --database ${demo} --quit-after 100 RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR plugin STREQUAL "")
  message(FATAL_ERROR "The installed host started without the plug-in of its prefix (${plugin}).")
endif()
expect_in("${err}" "cannot load the plug-in: ${plugin}" "The installed host's refusal")

# What was installed goes; the rest stays for a look.
file(REMOVE_RECURSE ${prefix})
