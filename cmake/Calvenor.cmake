# Helpers shared by every folder's CMakeLists.

set(CALVENOR_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# One precompiled header for the whole build instead of one per target. GCC refuses a header
# built with other -fpic/-fpie settings or another optimisation level, so libraries (-fPIC),
# programs (-fPIE) and test programs (below) each have their own owner target; every other
# target reuses the one that matches it.
file(WRITE ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp "int main() { return 0; }\n")
add_library(calv_pch_lib OBJECT ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp)
target_link_libraries(calv_pch_lib PRIVATE Qt6::Widgets)
target_precompile_headers(calv_pch_lib PRIVATE ${CALVENOR_PCH})
add_executable(calv_pch_exe ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp)
target_link_libraries(calv_pch_exe PRIVATE Qt6::Widgets)
target_precompile_headers(calv_pch_exe PRIVATE ${CALVENOR_PCH})

# Test programs are long runs of straight-line checks that optimising buys nothing for and
# that took half the build's compile time at -O2: in the everyday build they compile
# unoptimised (-O0 compiles them in two thirds of the time of -Og), with their debug
# information whole. The code they test keeps its own level, and a Release build compiles
# the tests as it compiles the rest. Their header needs the same
# level, so they have an owner target of their own.
set(CALVENOR_NIVEL_TESTES $<$<CONFIG:RelWithDebInfo>:-O0>)
add_executable(calv_pch_testes ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp)
target_link_libraries(calv_pch_testes PRIVATE Qt6::Widgets)
target_compile_options(calv_pch_testes PRIVATE ${CALVENOR_NIVEL_TESTES})
target_precompile_headers(calv_pch_testes PRIVATE ${CALVENOR_PCH})

# The records core and the files layers build without Qt Widgets: their libraries have a
# header of their own, of Qt Core alone.
set(CALVENOR_PCH_CORE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
add_library(calv_pch_core OBJECT ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp)
target_link_libraries(calv_pch_core PRIVATE Qt6::Core)
target_precompile_headers(calv_pch_core PRIVATE ${CALVENOR_PCH_CORE})

# calvenor_pch_core(<target>): the precompiled header of a library that links no widget.
function(calvenor_pch_core target)
  target_precompile_headers(${target} REUSE_FROM calv_pch_core)
endfunction()

# calvenor_pch(<target>): the shared precompiled header that fits the target's kind.
function(calvenor_pch target)
  get_target_property(_tipo ${target} TYPE)
  if(_tipo STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM calv_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM calv_pch_lib)
  endif()
endfunction()

# calvenor_library(<target> [SHARED|STATIC] [CORE] LIBS <deps...> [EXCLUDE <files...>])
# Sources are the .cpp/.h files of the calling folder (tests/ excluded), but for the files
# named in EXCLUDE (another target of the folder builds them). CORE: a library that links no
# widget (a files layer), with the precompiled header of Qt Core alone.
function(calvenor_library target)
  cmake_parse_arguments(ARG "STATIC;CORE" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_f IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_f})
  endforeach()
  if(ARG_STATIC)
    add_library(${target} STATIC ${_src})
  else()
    add_library(${target} SHARED ${_src})
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  if(ARG_CORE)
    calvenor_pch_core(${target})
  else()
    calvenor_pch(${target})
  endif()
endfunction()

# The core's tests build without widgets too: a test header of Qt Core alone.
add_executable(calv_pch_testescore ${CMAKE_BINARY_DIR}/calvenor_pch_vazio.cpp)
target_link_libraries(calv_pch_testescore PRIVATE Qt6::Core)
target_compile_options(calv_pch_testescore PRIVATE ${CALVENOR_NIVEL_TESTES})
target_precompile_headers(calv_pch_testescore PRIVATE ${CALVENOR_PCH_CORE})

# calvenor_tests(<target> [CORE] LIBS <deps...> [ONLY <files...>] [EXCLUDE <files...>])
# One test program from tests/*.cpp of the calling folder (or the files of tests/ named in
# ONLY, but for those in EXCLUDE), every test case its own CTest test. CORE: the tests run
# under a QCoreApplication and link no widget library.
function(calvenor_tests target)
  cmake_parse_arguments(ARG "CORE" "" "LIBS;ONLY;EXCLUDE" ${ARGN})
  if(ARG_ONLY)
    list(TRANSFORM ARG_ONLY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/ OUTPUT_VARIABLE _src)
  else()
    file(GLOB _src CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  endif()
  foreach(_f IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/tests/${_f})
  endforeach()
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_compile_options(${target} PRIVATE ${CALVENOR_NIVEL_TESTES})
  if(ARG_CORE)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} calv_testsupportcore calv_testmaincore)
    target_precompile_headers(${target} REUSE_FROM calv_pch_testescore)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} calv_testsupport calv_testmain)
    target_precompile_headers(${target} REUSE_FROM calv_pch_testes)
  endif()
  # Test files share most of their headers, and parsing them was most of the tests' compile
  # time: a test program's files are compiled as one file. Each test file keeps its names in
  # a namespace named after the file, so the files do not see each other's helpers. Helper
  # sources that serve a test header are compiled alone.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  foreach(_f IN LISTS _src)
    if(_f MATCHES "\\.cpp$" AND NOT _f MATCHES "_tests?\\.cpp$")
      set_source_files_properties(${_f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
