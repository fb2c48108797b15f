# The browser edition (emcmake cmake): what it needs before the folders come in (the host's
# generators and libxmp from its source). The program and its site: CMakeLists.txt here.
# Expects
#   ZEB_HOST_TOOLS  a native build's tools/ directory (psf_to_table, hershey_to_fonts, compose_mod)
#   ZEB_XMP_SOURCE  an unpacked libxmp source tree, the version the window links
# No SDL, no tests, no emscripten ports.
set(ZEB_HOST_TOOLS "" CACHE PATH "tools/ of a native build of this tree")
set(ZEB_XMP_SOURCE "" CACHE PATH "libxmp's source tree")
set(ZEB_HERSHEY_FONTS /usr/share/hershey-fonts CACHE PATH "Where hershey-fonts-data keeps its .jhf sets")
set(ZEB_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Where console-data keeps its fonts")
# emcc's JavaScript tools need Debian's node modules (acorn), which a node of another build
# does not look for.
set(ZEB_NODE_PATH /usr/share/nodejs CACHE PATH "Where node-acorn's modules lie")
foreach(setting ZEB_HOST_TOOLS ZEB_XMP_SOURCE)
  if(NOT IS_DIRECTORY "${${setting}}")
    message(FATAL_ERROR "the browser edition needs ${setting} (now \"${${setting}}\")")
  endif()
endforeach()

# On a phone's line every kilobyte delays the first picture: the edition is optimised for size,
# across its files (link-time optimisation). The WebAssembly comes out 8 % smaller on the wire
# than with -O3 (15 KB, a third of a second on a slow line); drawing takes about twice as long,
# which over all 84 screens of the tour is some 15 ms more.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
# Tables the program reads only after the welcome screen go to a section of their own, which
# the build moves into the second module (see CMakeLists.txt here).
add_compile_definitions([=[ZEB_LATER_SECTION="zeb_later"]=])

foreach(tool psf_to_table hershey_to_fonts compose_mod)
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${ZEB_HOST_TOOLS}/${tool})
endforeach()

# libxmp as its own build has it (the objects its makefile lists), but with a table of loaders of
# our own that names only the MOD family's: the linker leaves the other loaders out, and
# libxmp's switches leave out ProWizard and the depackers.
file(READ ${ZEB_XMP_SOURCE}/Makefile.vc xmp_makefile)
string(REPLACE "\\" "/" xmp_makefile "${xmp_makefile}")
string(REGEX MATCHALL "src/[a-z0-9_/-]+\\.obj" xmp_objects "${xmp_makefile}")
list(REMOVE_DUPLICATES xmp_objects)
list(FILTER xmp_objects EXCLUDE REGEX "win32|src/format\\.obj")
list(TRANSFORM xmp_objects REPLACE "\\.obj$" ".c")
list(TRANSFORM xmp_objects PREPEND ${ZEB_XMP_SOURCE}/ OUTPUT_VARIABLE xmp_sources)
add_library(zeb_xmp STATIC ${xmp_sources} ${CMAKE_CURRENT_LIST_DIR}/browser_xmp_formats.c)
target_include_directories(zeb_xmp PUBLIC ${ZEB_XMP_SOURCE}/include PRIVATE ${ZEB_XMP_SOURCE}/src)
target_compile_definitions(zeb_xmp PUBLIC LIBXMP_STATIC PRIVATE LIBXMP_NO_PROWIZARD LIBXMP_NO_DEPACKERS HAVE_POWF
                           HAVE_ROUND HAVE_MKSTEMP HAVE_UMASK HAVE_FNMATCH)
target_compile_options(zeb_xmp PRIVATE -Oz -w)
# xmp.h includes emscripten.h inside its extern "C", where the latter's C++ templates cannot
# be; included first, its guard keeps it out of there.
target_compile_options(zeb_xmp INTERFACE "SHELL:-include emscripten.h")
