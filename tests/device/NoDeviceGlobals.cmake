# SPDX-License-Identifier: GPL-3.0-or-later
# The device lives in the one CDeviceLink the application hands down: no
# source under src/ declares or uses the process-wide output or device byte
# that the link replaced. cmake -DSOURCE_DIR=<checkout> -P NoDeviceGlobals.cmake
if(NOT IS_DIRECTORY "${SOURCE_DIR}/src")
  message(FATAL_ERROR "no src/ under '${SOURCE_DIR}'")
endif()
set(names "g_output|TheMidiOutput|SetMidiOutput|g_deviceByte|GsDeviceByte|SetGsDeviceByte")
# Whole names only: GsDeviceByteFromText is another.
set(pattern "(^|[^A-Za-z0-9_])(${names})([^A-Za-z0-9_]|$)")
file(GLOB_RECURSE files LIST_DIRECTORIES false
  "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.in" "${SOURCE_DIR}/src/*.txt"
  "${SOURCE_DIR}/src/*.cmake")
set(found 0)
foreach(f IN LISTS files)
  file(STRINGS "${f}" lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${f}")
    message("${shown}: ${line}")
    set(found 1)
  endforeach()
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files under '${SOURCE_DIR}/src'")
endif()
if(found)
  message(FATAL_ERROR "the device is reached through CDeviceLink, not through a process-wide name")
endif()
message("no process-wide device in ${count} files")
