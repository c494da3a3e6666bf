# Precompiled headers: the Qt and standard headers nearly every file of a
# target includes. Levels follow what a target may see: Qt Core only, with
# Qt Sql, with Qt Widgets, and tests with GoogleTest.
set(VN_PCH_BASE <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QObject> <QFile>
  <QDir> <QFileInfo> <functional> <memory> <vector> <algorithm>)
set(VN_PCH_SQL ${VN_PCH_BASE} <QSqlDatabase> <QSqlQuery> <QSqlError>)
set(VN_PCH_UI ${VN_PCH_SQL} <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox>
  <QVBoxLayout> <QHBoxLayout> <QTimer>)
set(VN_PCH_TEST ${VN_PCH_UI} <gtest/gtest.h>)

function(vn_pch target level)
  if(VN_PCH)
    target_precompile_headers(${target} PRIVATE ${VN_PCH_${level}})
  endif()
endfunction()

# vn_add_library(<target> DIR <dir> [DEPS <libs...>] [PCH BASE|SQL|UI])
# Every .cpp/.h of the folder (not recursive) belongs to the library, so that
# adding a window needs no edit of a shared CMake file.
function(vn_add_library target)
  cmake_parse_arguments(A "" "DIR;PCH" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h ${A_DIR}/*.c)
  if(_src)
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${A_DEPS})
    if(NOT A_PCH)
      set(A_PCH UI)
    endif()
    vn_pch(${target} ${A_PCH})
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
  vn_pch(${target} TEST)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
