# What makes two builds of one commit, in any two folders, link the same shipped bytes: the
# source tree's and the build folder's paths out of the objects (file names in assertions and
# debug information) and the compilers' options out of the debug information, where the folders
# would stand again; a build id that is a hash of the linked bytes, and on Windows no link time
# in the programs' headers. For the normal Linux build and the Windows build, the ones shipped;
# the sanitizer and fuzz builds keep their real paths, for their reports and debuggers.
if(RUNEFACE_SANITIZE OR RUNEFACE_FUZZ)
  return()
endif()

# The build folder's map last: GCC takes the last map that matches, and a build folder inside the
# source tree matches both.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build
                    -gno-record-gcc-switches)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
else()
  add_link_options(-Wl,--build-id=sha1)
endif()
