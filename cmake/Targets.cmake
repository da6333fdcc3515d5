# Helpers that turn a folder of sources into a library or a test program, so that adding a
# file never needs an edit of a CMakeLists.txt.

# huoguo_library(NAME DIR [DEPS...]): a static library of every .cpp under DIR but those in jni/
# folders, which need the Java VM and build on their own.
function(huoguo_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/jni/")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# huoguo_tests(NAME DIR LABEL [DEPS...]): one GoogleTest program from the *_test.cpp files of DIR;
# files ending in _slow_test.cpp go into NAME_slow, labelled "slow".
function(huoguo_tests name dir label)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  set(fast "")
  set(slow "")
  foreach(f IN LISTS all)
    if(f MATCHES "_slow_test\\.cpp$")
      list(APPEND slow ${f})
    else()
      list(APPEND fast ${f})
    endif()
  endforeach()
  foreach(kind IN ITEMS fast slow)
    if(NOT ${kind})
      continue()
    endif()
    set(target ${name})
    set(lab ${label})
    if(kind STREQUAL "slow")
      set(target ${name}_slow)
      set(lab slow)
    endif()
    add_executable(${target} ${${kind}})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}
      PROPERTIES LABELS ${lab}
                 ENVIRONMENT "HUOGUO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# huoguo_benchmarks(DIR [DEPS...]): one benchmark program per .cpp of DIR.
function(huoguo_benchmarks dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(f IN LISTS sources)
    get_filename_component(stem ${f} NAME_WE)
    add_executable(bench_${stem} ${f})
    target_link_libraries(bench_${stem} PRIVATE ${ARGN} benchmark::benchmark)
  endforeach()
endfunction()
