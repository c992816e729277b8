# Build helpers shared by every folder.
#
#   kyklo_library(<target> SOURCES ... [DEPS ...])
#     A static library; the folder itself and the source root are on its
#     include path, so headers are included as "common/vbnum.h".
#   kyklo_test(<target> SOURCES ... [DEPS ...])
#     A GoogleTest program run by CTest with the offscreen Qt platform and a
#     temporary registry store of its own: each test on its own, and the
#     whole program in one process twice, its tests shuffled with two fixed
#     seeds (<target>.Whole.Seed1, .Seed2), so that no test depends on what
#     another left or on the order they run in.
#   kyklo_program(<target> OUTPUT_NAME <name> DESTINATION <stage folder> SOURCES ... [DEPS ...])
#     An executable staged under the suite tree.

set(KYKLO_TEST_DATA_ROOT ${CMAKE_BINARY_DIR}/testdata)


function(kyklo_library target)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${K_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${K_DEPS})
endfunction()

option(KYKLO_BUILD_TESTS "Build the test programs" ON)

function(kyklo_test target)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT KYKLO_BUILD_TESTS)
    return()
  endif()
  add_executable(${target} ${K_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${K_DEPS} kyklo_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    KYKLO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    KYKLO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}"
    KYKLO_BINARY_ROOT="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 300)
  foreach(seed 1 2)
    add_test(NAME ${target}.Whole.Seed${seed}
             COMMAND ${target} --gtest_shuffle --gtest_random_seed=${seed}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target}.Whole.Seed${seed} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 600)
  endforeach()
endfunction()

function(kyklo_program target)
  cmake_parse_arguments(K "" "OUTPUT_NAME;DESTINATION" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${K_SOURCES})
  target_link_libraries(${target} PRIVATE ${K_DEPS})
  if(K_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${K_OUTPUT_NAME}")
  endif()
  if(K_DESTINATION)
    install(TARGETS ${target} RUNTIME DESTINATION "${K_DESTINATION}")
  endif()
endfunction()

# A program that looks at windows under a real X server (built with the
# tests, not run by them): its scenes on the one screenshot driver.
function(kyklo_screenshot target)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT KYKLO_BUILD_TESTS)
    return()
  endif()
  add_executable(${target} ${K_SOURCES})
  target_link_libraries(${target} PRIVATE ${K_DEPS} kyklo_screenshot)
  target_compile_definitions(${target} PRIVATE KYKLO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endfunction()

function(kyklo_benchmark target)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${target} ${K_SOURCES})
  target_link_libraries(${target} PRIVATE ${K_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${target} PRIVATE KYKLO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
endfunction()

# Folders of the staged suite (relative to the install prefix).
set(KYKLO_DIR_SUITE ".")
set(KYKLO_DIR_TRAFFIC "KYKLO 2014")
set(KYKLO_DIR_CAD "KYKLOCAD 2014")
include(${CMAKE_CURRENT_LIST_DIR}/KykloOoxml.cmake)

# The map of every target the layering check reads: its folder, its sources
# and the libraries it links, as CMake resolves them at generation time.
function(_kyklo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _kyklo_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kyklo_write_target_map file)
  _kyklo_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(content "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE|OBJECT_LIBRARY|INTERFACE_LIBRARY)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    if(type STREQUAL "INTERFACE_LIBRARY")
      string(APPEND content "${t}\t${type}\t${dir}\t\t$<JOIN:$<TARGET_PROPERTY:${t},INTERFACE_LINK_LIBRARIES>,;>\n")
    else()
      string(APPEND content "${t}\t${type}\t${dir}\t$<JOIN:$<TARGET_PROPERTY:${t},SOURCES>,;>\t$<JOIN:$<TARGET_PROPERTY:${t},LINK_LIBRARIES>,;>\t$<JOIN:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,;>\n")
    endif()
  endforeach()
  string(APPEND content "#gui-include-dirs\t$<JOIN:$<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:Qt6::Charts,INTERFACE_INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:Qt6::Svg,INTERFACE_INCLUDE_DIRECTORIES>,;>\n")
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()
