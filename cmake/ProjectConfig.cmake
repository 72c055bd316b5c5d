# One interface target that carries the language level, warnings and Qt defines;
# every target of the project links it.

add_library(dorvanel_config INTERFACE)
add_library(dorvanel::config ALIAS dorvanel_config)
target_compile_features(dorvanel_config INTERFACE cxx_std_17)
target_compile_options(dorvanel_config INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Wold-style-cast -Wpedantic)
target_compile_definitions(dorvanel_config INTERFACE
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060000)
target_include_directories(dorvanel_config INTERFACE "${PROJECT_SOURCE_DIR}")
# A program loads only the shared libraries it calls into, and its symbol tables are laid out
# for quicker look-ups: both shorten the dynamic loader's share of start-up.
target_link_options(dorvanel_config INTERFACE "LINKER:--as-needed" "LINKER:-O1")

set(CMAKE_AUTOMOC ON)
