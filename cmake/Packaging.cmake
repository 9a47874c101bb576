# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh).
set(ORVANEPROG_MAINTAINER "OrvaneProg maintainers <maintainers@orvaneprog.org>"
    CACHE STRING "Maintainer field of the package")

set(CPACK_PACKAGE_NAME orvaneprog)
set(CPACK_PACKAGE_VENDOR "The OrvaneProg developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORVANEPROG_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program a GS-compatible MIDI tone generator")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane Programmer sets up a GS-compatible MIDI tone generator from one\n"
    "fixed panel: reverb and chorus, the receive switch of each part, twenty\n"
    "drum instruments, a test note and program change. Every change is sent\n"
    "to the device at once through the ALSA sequencer or JACK. The setup is\n"
    "saved to and loaded from 600-byte .orv files.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The program is stripped as Debian strips it, in StageDebianFiles.
set(CPACK_STRIP_FILES OFF)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ORVANEPROG_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What makes it useful without a tone generator on a cable: a JACK server to
# connect programs, and a software synthesizer that understands GS.
# Qt's own translations give its dialogs the language of the program's.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-jack | jackd2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fluidsynth | timidity")

# Debian's documentation files and a compressed manual, added to the staged
# tree only: a plain `cmake --install` puts in place just the program's files.
set(ORVANEPROG_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${ORVANEPROG_PACKAGING_DIR}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
configure_file(${ORVANEPROG_PACKAGING_DIR}/StageDebianFiles.cmake.in
               ${PROJECT_BINARY_DIR}/StageDebianFiles.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/StageDebianFiles.cmake)

# The same package from the same sources: every time in it is the time of
# the changelog's last entry (SOURCE_DATE_EPOCH, which a caller may set).
find_program(ORVANEPROG_DPKG_PARSECHANGELOG dpkg-parsechangelog)
set(ORVANEPROG_SOURCE_DATE_EPOCH "")
if(ORVANEPROG_DPKG_PARSECHANGELOG)
  execute_process(COMMAND ${ORVANEPROG_DPKG_PARSECHANGELOG} -l ${PROJECT_BINARY_DIR}/changelog -STimestamp
                  OUTPUT_VARIABLE ORVANEPROG_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-parsechangelog cannot read ${PROJECT_BINARY_DIR}/changelog")
  endif()
endif()
configure_file(${ORVANEPROG_PACKAGING_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

include(CPack)
