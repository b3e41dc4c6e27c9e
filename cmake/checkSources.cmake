# Fails when a source file in the repository is in none of the lists of
# cmake/sources.cmake, which would leave it out of every build without a word.
# Run as: cmake -P cmake/checkSources.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)
set(listed)
foreach(group ${NOCTA_SOURCE_GROUPS})
  list(APPEND listed ${NOCTA_${group}_SOURCES})
endforeach()
# Every C++ file of the repository, in whatever folder, but the build trees and
# the tools' npm packages.
file(GLOB_RECURSE present RELATIVE "${NOCTA_ROOT}" "${NOCTA_ROOT}/*.cpp")
list(FILTER present EXCLUDE REGEX "^build[^/]*/|(^|/)node_modules/|^\\.")
set(missing)
foreach(file ${present})
  if(NOT "${NOCTA_ROOT}/${file}" IN_LIST listed)
    list(APPEND missing ${file})
  endif()
endforeach()
foreach(file ${listed})
  if(NOT EXISTS "${file}")
    list(APPEND missing "${file} (listed, but not in the repository)")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Not in cmake/sources.cmake:\n  ${text}")
endif()
