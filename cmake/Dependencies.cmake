# Every external library the project links, found once here.

set(QT_NO_CREATE_VERSIONLESS_FUNCTIONS OFF)
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets PrintSupport Network WebEngineCore WebEngineWidgets StateMachine Test
  LinguistTools)

# Debian's protobuf 3.21 ships no CMake package; CMake's own FindProtobuf module serves.
find_package(Protobuf 3.21 REQUIRED MODULE)

find_package(OpenSSL 3 REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS date_time regex)
find_package(Threads REQUIRED)

# ACE has no CMake package. ACE_SSL.pc names an include directory that does not exist,
# so its flags are not used: the libraries are linked directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ACE REQUIRED IMPORTED_TARGET ACE)
find_library(ACE_SSL_LIBRARY NAMES ACE_SSL REQUIRED)
add_library(dorvanel_ace INTERFACE)
target_link_libraries(dorvanel_ace INTERFACE PkgConfig::ACE)
add_library(dorvanel::ace ALIAS dorvanel_ace)
add_library(dorvanel_ace_ssl INTERFACE)
target_link_libraries(dorvanel_ace_ssl INTERFACE ${ACE_SSL_LIBRARY} dorvanel::ace OpenSSL::SSL OpenSSL::Crypto)
add_library(dorvanel::ace_ssl ALIAS dorvanel_ace_ssl)

# Hunspell comes with a pkg-config file.
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)

find_program(PYTHON3_SYSTEM NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
