# The browser edition (emcmake cmake): the program on the browser backend, linked into one
# JavaScript file with the wasm and the module inside, and the site around it in
# ${CMAKE_BINARY_DIR}/site. Expects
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

function(zeb_strict target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

foreach(tool psf_to_table hershey_to_fonts compose_mod)
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${ZEB_HOST_TOOLS}/${tool})
endforeach()

set(ZEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ZEB_SITE_DIR})
set(zeb_mod ${CMAKE_BINARY_DIR}/zeb1.mod)
add_custom_command(
  OUTPUT ${zeb_mod}
  COMMAND compose_mod ${zeb_mod}
  DEPENDS ${ZEB_HOST_TOOLS}/compose_mod
  COMMENT "Composing zeb1.mod")

# libxmp as its own build has it, all loaders and depackers: the objects its makefile lists.
file(READ ${ZEB_XMP_SOURCE}/Makefile.vc xmp_makefile)
string(REPLACE "\\" "/" xmp_makefile "${xmp_makefile}")
string(REGEX MATCHALL "src/[a-z0-9_/-]+\\.obj" xmp_objects "${xmp_makefile}")
list(REMOVE_DUPLICATES xmp_objects)
list(FILTER xmp_objects EXCLUDE REGEX "win32")
list(TRANSFORM xmp_objects REPLACE "\\.obj$" ".c")
list(TRANSFORM xmp_objects PREPEND ${ZEB_XMP_SOURCE}/ OUTPUT_VARIABLE xmp_sources)
add_library(zeb_xmp STATIC ${xmp_sources})
target_include_directories(zeb_xmp PUBLIC ${ZEB_XMP_SOURCE}/include PRIVATE ${ZEB_XMP_SOURCE}/src)
target_compile_definitions(zeb_xmp PUBLIC LIBXMP_STATIC PRIVATE HAVE_POWF HAVE_ROUND HAVE_MKSTEMP HAVE_UMASK
                           HAVE_FNMATCH)
target_compile_options(zeb_xmp PRIVATE -Oz -w)

add_subdirectory(platform)
add_subdirectory(graphics)
add_subdirectory(content)
add_subdirectory(articles)
add_subdirectory(menu)
add_subdirectory(app)

# The program: main loops the edition, so it starts anew after its end. The wasm and the module
# are inside zebdisk.js, since a page opened from disk may read no file beside it.
add_executable(zebdisk ${PROJECT_SOURCE_DIR}/app/browser_main.cpp ${zeb_mod})
# Code that never waits need not be able to unwind and resume: the Canvas and its fonts (a
# change only marks the picture; OutTextXY, which may wait, is outside the namespace).
# libxmp and the C library call no code of ours that could wait either.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/never_waiting.txt "graphics::*\nxmp_*\nlibxmp_*\n*printf*\nqsort*\n")
target_link_libraries(zebdisk PRIVATE zeb_app)
zeb_strict(zebdisk)
set_target_properties(zebdisk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZEB_SITE_DIR} SUFFIX .js)
set_property(TARGET zebdisk PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/never_waiting.txt)
set_property(TARGET zebdisk PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${ZEB_NODE_PATH}")
target_link_options(zebdisk PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=@${CMAKE_CURRENT_BINARY_DIR}/never_waiting.txt
  -sSINGLE_FILE -sMODULARIZE -sEXPORT_NAME=ZebDisk -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576
  --embed-file ${zeb_mod}@/zeb1.mod)

# The site: the page, its scripts, and the module again for readers who want it on its own.
foreach(file browser_index.html:index.html browser_page.js:zebdisk-page.js browser_document.js:zebdisk-document.js)
  string(REPLACE ":" ";" pair ${file})
  list(GET pair 0 from)
  list(GET pair 1 to)
  configure_file(${PROJECT_SOURCE_DIR}/platform/${from} ${ZEB_SITE_DIR}/${to} COPYONLY)
endforeach()
add_custom_command(TARGET zebdisk POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy ${zeb_mod} ${ZEB_SITE_DIR}/zeb1.mod)
