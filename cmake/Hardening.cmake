# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening for release builds on Linux: the flags dpkg-buildflags
# gives with hardening=+all, so that a build by CMake alone is hardened too.
# Debug builds (the sanitizer build among them) are left as they are.
option(ORVANEPROG_HARDENING "Harden release builds on Linux" ON)
if(NOT ORVANEPROG_HARDENING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(CheckCXXCompilerFlag)
set(release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(flags -fstack-protector-strong -Wformat -Werror=format-security)
# Newer than the list above, and not on every architecture.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ORVANEPROG_HAVE${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    list(APPEND flags ${flag})
  endif()
endforeach()
# Paths of this machine stay out of the objects, so that builds in other
# folders give the same bytes.
check_cxx_compiler_flag(-ffile-prefix-map=a=b ORVANEPROG_HAVE_FILE_PREFIX_MAP)
if(ORVANEPROG_HAVE_FILE_PREFIX_MAP)
  list(APPEND flags -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
add_compile_options("$<${release}:${flags}>")
add_compile_definitions("$<${release}:_FORTIFY_SOURCE=2>")
add_link_options("$<${release}:LINKER:-z,relro;LINKER:-z,now>")
