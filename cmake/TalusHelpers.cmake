# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt.
macro(talus_add_subdirectories)
  file(GLOB _talus_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _talus_children)
  foreach(_child ${_talus_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# Locales the tests that compare numbers run under a second time (the first run has none): a
# figure that is right only with the C locale's decimal point is wrong.
set(TALUS_TEST_LOCALES pt_BR.UTF-8)

# talus_locale_runs(NAME name COMMAND ... ENV k=v ...): the test again as name@pt_BR, ...
function(talus_locale_runs)
  cmake_parse_arguments(L "" "NAME;TIMEOUT" "COMMAND;ENV" ${ARGN})
  foreach(locale ${TALUS_TEST_LOCALES})
    string(REGEX REPLACE "\\..*" "" short ${locale})
    add_test(NAME ${L_NAME}@${short} COMMAND ${L_COMMAND})
    set_tests_properties(${L_NAME}@${short} PROPERTIES TIMEOUT ${L_TIMEOUT}
      ENVIRONMENT "${L_ENV};LANG=${locale};LC_ALL=${locale}")
  endforeach()
endfunction()

# talus_add_test(NAME name SOURCES ... LIBS ... [GTEST] [LOCALES] [ENV k=v ...])
# GoogleTest tests link gtest_main; QtTest tests provide their own main. LOCALES: the test
# also runs under each of TALUS_TEST_LOCALES.
function(talus_add_test)
  cmake_parse_arguments(T "GTEST;LOCALES" "NAME;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  if(T_GTEST)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    TALUS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TALUS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen;TALUS_BIN_DIR=${CMAKE_BINARY_DIR}/bin;${T_ENV}")
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${_env}")
  if(T_LOCALES)
    talus_locale_runs(NAME ${T_NAME} COMMAND ${T_NAME} TIMEOUT ${T_TIMEOUT} ENV ${_env})
  endif()
endfunction()
