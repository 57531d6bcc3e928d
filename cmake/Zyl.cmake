# Shared build conventions of the tree.
include_guard(GLOBAL)

find_program(ZYL_CCACHE ccache)
if(ZYL_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZYL_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZYL_CCACHE})
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra)
if(ZYL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz build instruments every library once for coverage and the
# sanitizers; each fuzz target then only links its driver to them.
if(ZYL_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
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

# zyl_add_library(<target> MODULES <dir>... [DEPS <target>...] [PRIVATE_DEPS <target>...])
# One shared library made of every .cpp of the listed module folders; the
# module folders are its public include directories.
function(zyl_add_library target)
  cmake_parse_arguments(A "" "" "MODULES;DEPS;PRIVATE_DEPS" ${ARGN})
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
  set_target_properties(${target} PROPERTIES BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZYL_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/${A_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# zyl_add_fuzz_target(<target> SOURCES <file>... [DEPS <target>...] CORPUS <dir>)
# A libFuzzer target (ZYL_FUZZ=ON with clang only) linked to the instrumented
# libraries, registered with CTest to run 30 seconds from its seed corpus
# <dir> (beside the sources); new inputs go to a scratch folder of the build.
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
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${A_CORPUS})
  add_test(NAME ${target}
    COMMAND ${target} -max_total_time=30 -timeout=10 -rss_limit_mb=2048
            ${CMAKE_CURRENT_BINARY_DIR}/${A_CORPUS} ${CMAKE_CURRENT_SOURCE_DIR}/${A_CORPUS})
endfunction()
