# The tests' temporary folder (CMakeLists.txt): with -DMAKE=ON made empty before the first test,
# without it removed after the last, naming what a test left behind.
if(MAKE)
  file(REMOVE_RECURSE ${FOLDER})
  file(MAKE_DIRECTORY ${FOLDER})
  return()
endif()
file(GLOB left RELATIVE ${FOLDER} ${FOLDER}/*)
if(left)
  message(STATUS "what the tests left in their temporary folder, now removed: ${left}")
endif()
file(REMOVE_RECURSE ${FOLDER})
