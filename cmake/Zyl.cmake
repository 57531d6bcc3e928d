# Shared build conventions of the tree.
include_guard(GLOBAL)
set(ZYL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

find_program(ZYL_CCACHE ccache)
if(ZYL_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZYL_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZYL_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra)

# Unity builds: each library and test executable compiles its sources in
# batches of ZYL_UNITY_BATCH files glued into one unit, which spares parsing
# the same headers again for every file. Sources glued together share one
# translation unit: a helper, static or macro private to one .cpp must not
# clash with another's (name it after its file, or put it in a named
# namespace). ZYL_UNITY=OFF builds file by file.
option(ZYL_UNITY "Compile each target's sources in unity batches" ON)
set(ZYL_UNITY_BATCH 16 CACHE STRING "Sources per unity unit")
# Tests per CTest process: whole suites are grouped until they hold this many
# (cmake/ZylGTestSuites.cmake); 1 runs every suite alone.
set(ZYL_TEST_BATCH 32 CACHE STRING "GoogleTest tests per CTest process")
# GoogleTest and the standard library precompiled once per test executable.
option(ZYL_TEST_PCH "Precompile GoogleTest and std headers for the test executables" OFF)
if(ZYL_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${ZYL_UNITY_BATCH})
  # GCC takes a source glued into a unit for a header shared by several units
  # and warns of every class whose base or member lives in that source's
  # anonymous namespace (test fixtures first); here it is included once.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# GCC 12's optimizer reports overlapping or out-of-bounds copies inside its
# own standard library's string concatenation and vector insertion, on sizes
# no program can reach (fixed in GCC 13); the sanitized test build checks
# every copy for real.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-array-bounds)
endif()

# lld links much faster than the BFD linker; used wherever it is installed.
find_program(ZYL_LLD ld.lld)
if(ZYL_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Every build links as Debian's compiler driver does without sanitizers: a
# shared library none of whose symbols a target references is dropped from
# it (--as-needed). The sanitized test build thus drops what the other builds
# drop, and a library that must stay loaded says so (BINDINGS below).
add_link_options(LINKER:--as-needed)
if(ZYL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # File and line in every stack of a sanitizer report, and no more debug
    # information than that. ZYL_SANITIZE_OPT is the optimisation level of the
    # sanitized build: -O0 compiles a third faster than -O1 here, more than
    # the tests, mostly process start-up, win back at -O1.
    set(ZYL_SANITIZE_OPT -O0 CACHE STRING "Optimisation level of the sanitized build")
    add_compile_options(-gline-tables-only ${ZYL_SANITIZE_OPT})
  endif()
endif()

# A fuzz build instruments every library once for coverage and the
# sanitizers; each fuzz target then only links its driver to them. Coverage
# is for the libraries and the fuzz drivers only: in a test executable or a
# program nobody fuzzes, it would triple the code generation of every unit
# (the comparisons of GoogleTest's assertions first) for nothing.
if(ZYL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(ZYL_FUZZ_LIBRARY $<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>)
  add_compile_options($<IF:${ZYL_FUZZ_LIBRARY},-fsanitize=fuzzer-no-link$<COMMA>address$<COMMA>undefined,-fsanitize=address$<COMMA>undefined>
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(ZYL_TESTS OR ZYL_FUZZ)
  enable_testing()
endif()
if(ZYL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(zyl_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# zyl_add_library(<target> [BINDINGS] MODULES <dir>... [DEPS <target>...] [PRIVATE_DEPS <target>...])
# One shared library made of every .cpp of the listed module folders; the
# module folders are its public include directories.
#
# BINDINGS: the library registers things when it is loaded (interface
# bindings and creators in the dictionary, metaclasses, constructors of a
# factory), which a program reaches by name or through another library, not
# through a symbol of this one. Whatever links it, directly or through DEPS,
# then links with --no-as-needed so that it stays loaded in every build type;
# tools/check-bindings-loaded.sh checks it for every program of the tree.
function(zyl_add_library target)
  cmake_parse_arguments(A "BINDINGS" "" "MODULES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(srcs)
  set(incs)
  foreach(m IN LISTS A_MODULES)
    file(GLOB msrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${m}/*.cpp)
    list(APPEND srcs ${msrcs})
    list(APPEND incs ${CMAKE_CURRENT_SOURCE_DIR}/${m})
  endforeach()
  add_library(${target} SHARED ${srcs})
  target_include_directories(${target} PUBLIC ${incs})
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  if(A_BINDINGS)
    target_link_options(${target} INTERFACE LINKER:--no-as-needed)
    set_property(TARGET ${target} PROPERTY ZYL_BINDINGS ON)
  endif()
endfunction()

# zyl_add_tests(<target> DIR <dir> DEPS <target>...)
# One GoogleTest executable made of every .cpp of <dir>, registered with CTest.
function(zyl_add_tests target)
  if(NOT ZYL_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}/*.cpp)
  if(NOT tsrcs)
    return()
  endif()
  add_executable(${target} ${tsrcs})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}
                             ${CMAKE_SOURCE_DIR}/Platform/SysBase/testing)
  target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ZYL_TEST_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory>)
  endif()
  set_target_properties(${target} PROPERTIES BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  # One CTest test per few whole GoogleTest suites (<target>.<suite>[,<suite>...],
  # ZYL_TEST_BATCH tests at least), listed once the executable is linked
  # (cmake/ZylGTestSuites.cmake).
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${suites} -D PREFIX=${target} -D TIMEOUT=60
            -D BATCH=${ZYL_TEST_BATCH} -P ${ZYL_CMAKE_DIR}/ZylGTestSuites.cmake
    VERBATIM)
  set(env "ZYL_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR}"
          "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0" "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake
       "set(ZYL_TEST_ENV \"${env}\")\n"
       "if(EXISTS [=[${suites}]=])\n  include([=[${suites}]=])\n"
       "else()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
endfunction()

# zyl_add_fuzz_target(<target> SOURCES <file>... [DEPS <target>...] CORPUS <dir>)
# A libFuzzer target (ZYL_FUZZ=ON with clang only) linked to the instrumented
# libraries, registered with CTest to run ZYL_FUZZ_SECONDS (20) seconds from its seed corpus
# <dir> (beside the sources); new inputs go to a scratch folder of the build.
set(ZYL_FUZZ_SECONDS 20 CACHE STRING "How long CTest runs each fuzz target, in seconds")

function(zyl_add_fuzz_target target)
  if(NOT ZYL_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "ZYL_FUZZ needs clang: ${target} is left out")
    return()
  endif()
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${A_CORPUS})
  add_test(NAME ${target}
    COMMAND ${target} -max_total_time=${ZYL_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            ${CMAKE_CURRENT_BINARY_DIR}/${A_CORPUS} ${CMAKE_CURRENT_SOURCE_DIR}/${A_CORPUS})
endfunction()

# The libraries with BINDINGS that <target> loads: those it links and,
# through their own links, those they load; set in <out>.
function(zyl_binding_closure target out)
  set(found)
  set(visited)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(deps ${t} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(NOT TARGET "${dep}" OR "${dep}" IN_LIST visited)
        continue()
      endif()
      list(APPEND visited ${dep})
      get_target_property(imported ${dep} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(bindings ${dep} ZYL_BINDINGS)
      if(bindings)
        list(APPEND found ${dep})
      endif()
      list(APPEND todo ${dep})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The executables defined in <dir> and below, added to the list <out>.
function(zyl_collect_executables dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zyl_collect_executables(${sub} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# zyl_check_bindings_loaded(): called once every target is known. Writes
# <build>/bindings-loaded.txt, one line per program of the tree that links a
# library with BINDINGS: the program, then the file names of those libraries.
# A test runs tools/check-bindings-loaded.sh on it: each of them must be
# loaded with the program (NEEDED by it or by a library it loads). A second
# test feeds the script a program linked so that such a library is dropped,
# which must fail.
function(zyl_check_bindings_loaded)
  if(NOT ZYL_TESTS)
    return()
  endif()
  set(check ${CMAKE_SOURCE_DIR}/tools/check-bindings-loaded.sh)
  zyl_collect_executables(${CMAKE_SOURCE_DIR} programs)
  set(lines)
  foreach(p IN LISTS programs)
    zyl_binding_closure(${p} libs)
    if(libs)
      set(line "$<TARGET_FILE:${p}>")
      foreach(l IN LISTS libs)
        string(APPEND line " $<TARGET_FILE_NAME:${l}>")
      endforeach()
      list(APPEND lines "${line}")
    endif()
  endforeach()
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bindings-loaded.txt CONTENT "${text}\n")
  add_test(NAME BindingsLoaded COMMAND ${check} ${CMAKE_BINARY_DIR}/bindings-loaded.txt ${CMAKE_BINARY_DIR}/lib)

  # The check of the check: a program that references nothing of the object modeler,
  # linked with --as-needed right before it, loses it.
  file(WRITE ${CMAKE_BINARY_DIR}/zyl_bindings_probe.cpp "int main() { return 0; }\n")
  add_executable(ZylBindingsDropped ${CMAKE_BINARY_DIR}/zyl_bindings_probe.cpp)
  target_link_libraries(ZylBindingsDropped PRIVATE -Wl,--as-needed ObjectModeler)
  set_target_properties(ZylBindingsDropped PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                        BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/bindings-dropped.txt
       CONTENT "$<TARGET_FILE:ZylBindingsDropped> $<TARGET_FILE_NAME:ObjectModeler>\n")
  add_test(NAME BindingsLoadedCheckFailsOnDrop
    COMMAND bash -c [[out=$("$0" "$1" "$2" 2>&1); rc=$?; printf '%s\n' "$out"
                      [ "$rc" = 1 ] && grep -q "ZylBindingsDropped: libObjectModeler.so is not loaded" <<<"$out"]]
            ${check} ${CMAKE_BINARY_DIR}/bindings-dropped.txt ${CMAKE_BINARY_DIR}/lib)
endfunction()
