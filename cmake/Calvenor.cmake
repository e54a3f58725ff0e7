# Helpers shared by every folder's CMakeLists.

set(CALVENOR_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# calvenor_library(<target> [SHARED|STATIC] LIBS <deps...>)
# Sources are the .cpp/.h files of the calling folder (tests/ excluded).
function(calvenor_library target)
  cmake_parse_arguments(ARG "STATIC" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_STATIC)
    add_library(${target} STATIC ${_src})
  else()
    add_library(${target} SHARED ${_src})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  target_precompile_headers(${target} PRIVATE ${CALVENOR_PCH})
endfunction()

# calvenor_tests(<target> LIBS <deps...>)
# One test program from tests/*.cpp of the calling folder, every test case its own CTest test.
function(calvenor_tests target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} calv_testsupport calv_testmain)
  target_precompile_headers(${target} PRIVATE ${CALVENOR_PCH})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
