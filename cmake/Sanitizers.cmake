# DORVANEL_SANITIZE: every target of the project, generated code included, is compiled and linked
# with AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer. Undefined behaviour
# stops the program like a memory error does, so a finding fails its test instead of scrolling by.
# scripts/sanitize.sh builds and runs the whole test suite this way in build-asan/; the options
# the tests run with are set by dorvanel_add_test (DorvanelTesting.cmake).

if(NOT DORVANEL_SANITIZE)
  return()
endif()

set(DORVANEL_SANITIZER_FLAGS
  -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${DORVANEL_SANITIZER_FLAGS})
add_link_options(${DORVANEL_SANITIZER_FLAGS})
