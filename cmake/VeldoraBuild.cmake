# Compiler settings shared by every target: warnings, sanitizers, fuzzing,
# and the helpers that declare libraries, programs, tests and fuzz targets.

set(VELDORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wformat=2
    -Wcast-qual -Wnon-virtual-dtor -Wold-style-cast -Wundef)
set(VELDORA_C_WARNINGS -Wall -Wextra -Wformat=2 -Wshadow)

if(VELDORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VELDORA_TSAN)
  if(VELDORA_SANITIZE OR VELDORA_FUZZ)
    message(FATAL_ERROR "VELDORA_TSAN goes alone: ThreadSanitizer cannot share a build with ASan")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(VELDORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELDORA_FUZZ needs clang (CXX=clang++ CC=clang)")
  endif()
  # Everything is built with coverage for the fuzzer; only the fuzz targets
  # link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(veldora_target_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:${VELDORA_WARNINGS}>
    $<$<COMPILE_LANGUAGE:C>:${VELDORA_C_WARNINGS}>)
  if(VELDORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# veldora_add_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library; its folder's parent is on the include path, so users
# include "frame/Logger.h" style paths relative to the library's family.
function(veldora_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${A_INCLUDES})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  veldora_target_warnings(${name})
endfunction()

# veldora_add_program(name SOURCES ... [LIBS ...])
function(veldora_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  veldora_target_warnings(${name})
endfunction()

# veldora_add_gtest(name SOURCES ... [LIBS ...] [LABELS ...] [PROPERTIES ...])
# One GoogleTest program; each test case becomes a ctest test.
function(veldora_add_gtest name)
  if(NOT VELDORA_TESTS OR VELDORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS;PROPERTIES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  veldora_target_warnings(${name})
  set(props LABELS "${A_LABELS}")
  if(A_PROPERTIES)
    list(APPEND props ${A_PROPERTIES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# veldora_add_fuzzer(name SOURCES ... [LIBS ...])
# A libFuzzer target; its seed corpus is the folder "corpus" beside it.
function(veldora_add_fuzzer name)
  if(NOT VELDORA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # fuzz/support: what several targets share.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  veldora_target_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VELDORA_FUZZERS
               "${name}|$<TARGET_FILE:${name}>|${CMAKE_CURRENT_SOURCE_DIR}/corpus")
endfunction()
