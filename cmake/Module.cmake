# Shared build flags and a helper that turns a source folder into a library.

add_library(hb_flags INTERFACE)
target_compile_options(hb_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(HB_WERROR)
  target_compile_options(hb_flags INTERFACE -Werror)
endif()
if(HB_SANITIZE)
  target_compile_options(hb_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(hb_flags INTERFACE -fsanitize=address,undefined)
endif()

# hb_module(<target> <folder> [DEPS ...] [PRIVATE_DEPS ...]): every .cpp under <folder>
# (recursively) becomes a static library; headers are included as "engine/World.h" and the like,
# from src/. PRIVATE_DEPS are the libraries the module wraps: they are linked, but their include
# paths and definitions do not reach the modules above.
function(hb_module target folder)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC hb_flags ${M_DEPS})
    target_link_libraries(${target} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE hb_flags ${M_DEPS})
  endif()
endfunction()

# hb_test_folder(<name> <folder> [DEPS ...] [ENV ...]): every *_test.cpp under <folder> is one
# gtest binary; ENV entries (NAME=value) are set for each of its tests.
function(hb_test_folder name folder)
  cmake_parse_arguments(T "" "" "DEPS;ENV" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE hb_flags ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # Suites named *Soak run for a minute or more: labelled `slow`, so that `make check` leaves them
  # out while `make test` runs them with the rest.
  gtest_discover_tests(${name} TEST_FILTER "-*Soak.*" TEST_LIST ${name}_quick
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ENVIRONMENT "${T_ENV}")
  gtest_discover_tests(${name} TEST_FILTER "*Soak.*" TEST_LIST ${name}_slow
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS slow ENVIRONMENT "${T_ENV}")
endfunction()
