# Each source folder contributes every .cpp it holds, so adding a file needs no edit here.
# orv_collect(VAR folder...) gathers the sources of the named folders (relative to src/).
function(orv_collect out)
  set(all "")
  foreach(folder IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# orv_sanitize(target) instruments a target's own sources in the sanitizer build (ORVANTA_SANITIZE).
function(orv_sanitize target)
  if(ORVANTA_SANITIZE)
    target_compile_options(${target} PRIVATE ${ORV_SANITIZE_OPTIONS})
  endif()
endfunction()

# A library that may still be empty while its folders are being filled: an INTERFACE target then.
function(orv_library name)
  cmake_parse_arguments(ARG "SANITIZE" "" "SOURCES;LINK" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    if(ARG_SANITIZE)
      orv_sanitize(${name})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# The test programs compile their files in batches of eight, each batch as one source: the headers,
# GoogleTest's templates and the inline code the files share are compiled once per batch instead of
# once per file, which halves the test programs' compile time (most of the test build). Names at
# file scope in a test file must therefore differ from those of the other files of its folder.
option(ORVANTA_UNITY_TESTS "Compile the test programs' files in batches" ON)

# One GoogleTest binary per tests/<folder>, linked to the given libraries.
# Folders that need a QApplication use orv_gui_test_folder, whose main creates one.
# With ORV_SANITIZE_TESTS set by the caller, the test's own sources are instrumented too;
# ORV_TEST_PCH names headers to precompile besides the standard ones and GoogleTest's.
function(orv_test_folder folder)
  file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT found)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${found})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  if(ORV_GUI_MAIN)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/gui_main.cpp)
    target_link_libraries(${target} PRIVATE ${ARGN} Qt6::Widgets GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE
    ORVANTA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ORVANTA_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
  if(ORV_SANITIZE_TESTS)
    orv_sanitize(${target})
  endif()
  orv_precompile(${target} ${ORV_PCH_STD} <gtest/gtest.h> ${ORV_TEST_PCH})
  if(ORVANTA_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
    target_compile_definitions(${target} PRIVATE
      ORVANTA_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
  if(ORVANTA_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes a batch's files for headers and warns of every test fixture in an anonymous
    # namespace, which is where each file keeps its own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  orv_register_suites(${target} ${folder})
endfunction()

# ctest runs each GoogleTest suite of a test program as one entry, named folder/Suite ("ctest -R
# GraphListWindowTest"); one case alone: tests/test_app --gtest_filter=Suite.Case. A sanitized Qt
# test program takes about half a second to start, which with one entry per case was most of the
# test run. The suites are listed each time the program is linked, where no display may exist.
function(orv_register_suites target folder)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_FOLDER=${folder}"
      -D "CTEST_FILE=${ctest_file}"
      -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      # The sample-gallery suite opens every sample; on a busy two-core machine it takes minutes.
      -D "TEST_TIMEOUT=900"
      -D "LIST_TIMEOUT=60"
      -D "SCREEN_SUITES=${ORV_SCREEN_SUITES}"
      -P "${PROJECT_SOURCE_DIR}/cmake/OrvantaListSuites.cmake"
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

function(orv_gui_test_folder folder)
  set(ORV_GUI_MAIN ON)
  orv_test_folder(${folder} ${ARGN})
endfunction()

# Precompiled headers: the Qt and standard headers that most files of a target include are parsed
# once per target instead of once per file (a window or dialog file spent about half of its compile
# time in them). ccache caches no file compiled against a precompiled header unless its sloppiness
# settings allow it, so a build through ccache leaves them off unless asked.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(orv_pch_default OFF)
else()
  set(orv_pch_default ON)
endif()
option(ORVANTA_PCH "Precompile the common Qt, GoogleTest and standard headers" ${orv_pch_default})

set(ORV_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string>
                <vector>)
set(ORV_PCH_WIDGETS <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDir> <QFile>
                    <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget>
                    <QPushButton> <QRadioButton> <QString> <QTabWidget> <QTimer> <QVBoxLayout>)

# orv_precompile(target headers...) gives a target one precompiled header of the headers named.
function(orv_precompile target)
  if(ORVANTA_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
