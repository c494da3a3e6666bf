# vn_add_library(<target> DIR <dir> [DEPS <libs...>])
# Every .cpp/.h of the folder (not recursive) belongs to the library, so that
# adding a window needs no edit of a shared CMake file.
function(vn_add_library target)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h ${A_DIR}/*.c)
  if(_src)
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${A_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vn_add_test_dir(<target> DIR <dir> [DEPS <libs...>])
# One test executable per folder; each GoogleTest case is one CTest test.
function(vn_add_test_dir target)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_link_libraries(${target} PRIVATE vn_test_support ${A_DEPS} GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VN_RUNTIME_DIR})
  target_compile_definitions(${target} PRIVATE
    VN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
