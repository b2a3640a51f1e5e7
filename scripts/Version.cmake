# Writes OUT, the header of the build's version: VERSION (the project's) and the commit of the
# checkout at SOURCE_DIR, none outside a checkout (a source package). Run at every build; the
# file is rewritten only when its text changes, so a build at the same commit compiles nothing.
find_package(Git QUIET)
set(commit "")
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT "#pragma once
// Written by scripts/Version.cmake at every build.
#define DUNMERE_VERSION \"${VERSION}\"
#define DUNMERE_COMMIT \"${commit}\"
" @ONLY)
