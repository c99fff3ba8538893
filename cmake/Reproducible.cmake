# The same sources give the same program whatever folder they are built in:
# paths in the debug information and in __FILE__ are written relative to the
# source root (a debugger started there finds the sources), and so the build
# ID, a hash of the whole program, does not change with the folder either.
# The link-time optimiser writes debug information of its own at the link,
# in the build folder, so the link gets the same maps.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_link_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_inside_source)
if(NOT binary_inside_source)
  add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  add_link_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
