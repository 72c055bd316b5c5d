# One way to register a test: an executable per unit, run by ctest with an offscreen Qt
# platform, a private settings directory and a fixed locale.
#
#   dorvanel_add_test(<name> SOURCES <files...> [LIBS <targets...>] [QTEST] [QT_MAIN]
#                     [WEB_ENGINE] [ENV <VAR=value...>] [TIMEOUT <seconds>] [LABELS <labels...>])
#
# A test may take TIMEOUT seconds (300 unless given; six times as long in a sanitizer build).
# GoogleTest is the default framework; QT_MAIN runs the GoogleTest suite inside a
# QApplication (for widgets), QTEST builds a Qt Test program instead. WEB_ENGINE marks a test
# that creates a web page: the engine runs without its sandbox (tests run as root, where the
# sandbox cannot start), and a sanitizer build leaves out one check (below).
#
# In a sanitizer build (DORVANEL_SANITIZE) every test runs with the sanitizers' options set here,
# followed by DORVANEL_ASAN_EXTRA_OPTIONS (scripts/sanitize.sh fills freed memory through it); leaks
# of the system's own libraries that the program cannot free are listed, each with its reason, in
# tests/support/leaks.supp.

find_package(GTest REQUIRED)

set(DORVANEL_ASAN_EXTRA_OPTIONS "" CACHE STRING
  "AddressSanitizer options added to those every test of a sanitizer build runs with")

# The environment of a test that destroys a window inside one of the window's own loops: glibc
# fills freed memory with a pattern and keeps no per-thread cache of freed blocks, so code that
# goes on in a window that is gone reads garbage pointers and crashes, instead of passing on
# memory that only looks whole.
set(DORVANEL_FREED_MEMORY_POISONED "MALLOC_PERTURB_=165" "GLIBC_TUNABLES=glibc.malloc.tcache_count=0")

function(dorvanel_add_test name)
  cmake_parse_arguments(ARG "QTEST;QT_MAIN;WEB_ENGINE" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dorvanel::config ${ARG_LIBS})
  # The layout trial helper lies beside every test, as beside the program.
  dorvanel_layout_trial_beside()
  add_dependencies(${name} DorvanelLayoutTrial)
  if(ARG_QTEST)
    target_link_libraries(${name} PRIVATE Qt6::Test)
  elseif(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE dorvanel::test_qt_main GTest::gtest GTest::gmock Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  endif()

  set(home "${CMAKE_BINARY_DIR}/tests/home/${name}")
  add_test(NAME ${name}
    COMMAND /bin/sh "${PROJECT_SOURCE_DIR}/tests/support/run-test.sh" "${home}" $<TARGET_FILE:${name}>)
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "XDG_CONFIG_HOME=${home}/config"
    "XDG_DATA_HOME=${home}/data"
    "XDG_CACHE_HOME=${home}/cache"
    "XDG_RUNTIME_DIR=${home}/runtime"
    "HOME=${home}"
    "LANG=C.UTF-8"
    "LC_ALL=C.UTF-8"
    "DORVANEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "DORVANEL_BINARY_DIR=${CMAKE_BINARY_DIR}"
    "DORVANEL_PYTHON=${PYTHON3_SYSTEM}"
    "DORVANEL_SCHEMA_PY_DIR=${DORVANEL_SCHEMA_PY_DIR}"
    ${ARG_ENV})
  if(ARG_WEB_ENGINE)
    list(APPEND env "QTWEBENGINE_DISABLE_SANDBOX=1")
  endif()
  if(DORVANEL_SANITIZE)
    set(asan_options "check_initialization_order=1:detect_leaks=1")
    if(ARG_WEB_ENGINE)
      # Debian's Qt WebEngine 6.4 frees an object of its own with a size other than the one it
      # was allocated with, in QWebEnginePage's destructor, with no code of this program
      # involved; this one check is off for the tests that create a web page.
      string(APPEND asan_options ":new_delete_type_mismatch=0")
    endif()
    if(DORVANEL_ASAN_EXTRA_OPTIONS)
      string(APPEND asan_options ":${DORVANEL_ASAN_EXTRA_OPTIONS}")
    endif()
    list(APPEND env
      "ASAN_OPTIONS=${asan_options}"
      "UBSAN_OPTIONS=print_stacktrace=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/leaks.supp:print_suppressions=0")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  set(timeout 300)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  if(DORVANEL_SANITIZE)
    # The sanitizers make the code several times slower, most of all the layouts of the widget
    # tests and the layout helper they start, while every test of the build runs at once: as
    # many times as the tests wait for a helper's trial there (tests/support/trials.h).
    math(EXPR timeout "${timeout} * 6")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
