# lumo_library(NAME folder [DEPS ...] [EXCLUDE subfolder ...])
# A static library made of every .cpp and .h below one folder. Each folder
# of the tree is one library, so the tests link exactly what the programs link.
# EXCLUDE leaves out subfolders that are libraries of their own.
function(lumo_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  get_filename_component(root "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp ${root}/*.h)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${root}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  # Option records are filled with designated initialisers that name only
  # what a call supplies; the rest keep their defaults on purpose.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# lumo_test(NAME folder [DEPS ...])
# One test program per test folder; each GoogleTest case is a ctest test.
# LOCK: a resource the folder's tests hold one at a time.
# OWN_MAIN: the folder brings its own main() (the browser tests must set up
# the engine before the application object exists).
function(lumo_test name folder)
  cmake_parse_arguments(ARG "OWN_MAIN" "LOCK" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  add_executable(${name} ${sources})
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE lumo_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lumo_test_support GTest::gtest GTest::gmock)
  # Option records are filled with designated initialisers that name only
  # what a call supplies; the rest keep their defaults on purpose.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  set(lock "")
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen\\;QTWEBENGINE_DISABLE_SANDBOX=1\\;LUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      ${lock})
endfunction()
