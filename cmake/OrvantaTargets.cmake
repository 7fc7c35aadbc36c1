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

# One GoogleTest binary per tests/<folder>, linked to the given libraries.
# Folders that need a QApplication use orv_gui_test_folder, whose main creates one.
# With ORV_SANITIZE_TESTS set by the caller, the test's own sources are instrumented too.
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
  if(ORVANTA_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
    target_compile_definitions(${target} PRIVATE
      ORVANTA_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
  # The sample-gallery window tests open dozens of documents each; on a busy two-core machine one
  # of them takes several minutes.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()

function(orv_gui_test_folder folder)
  set(ORV_GUI_MAIN ON)
  orv_test_folder(${folder} ${ARGN})
endfunction()
