# Sanitizer and fuzzing builds of the whole tree, each in its own build folder
# (see .ci/run and scripts/fuzz.sh).
#
#   -DOX_SANITIZE=address,undefined  AddressSanitizer (leaks included) and
#                                    UndefinedBehaviorSanitizer, any error fatal
#   -DOX_SANITIZE=thread             ThreadSanitizer
#   -DOX_BUILD_FUZZERS=ON            clang only: libraries instrumented for
#                                    libFuzzer under ASan and UBSan (the
#                                    solvers and XML sources below without
#                                    comparison tracing), and fuzz/
#
# The flags go on every target, libraries included, so that a fault inside the
# toolkit is caught where it happens rather than where a test notices it.

set(OX_SANITIZE "" CACHE STRING "Sanitizers for every target: address,undefined or thread (empty: none)")
option(OX_BUILD_FUZZERS "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

set(_ox_sanitize "${OX_SANITIZE}")
if(OX_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OX_BUILD_FUZZERS needs clang (configure with CC=clang CXX=clang++)")
  endif()
  if(_ox_sanitize STREQUAL "")
    set(_ox_sanitize "address,undefined")
  endif()
  # Coverage feedback for libFuzzer in every library; only the fuzz targets
  # link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Solvers that only compute on models already read, and the XML writer,
# which only writes them. Their comparisons are between sizes and indices the
# input's text never holds in binary (the writer's few on characters are the
# markup the reader compares with too), so tracing them (a call on every
# integer comparison) cannot steer a mutation; they keep edge coverage and
# both sanitizers. The XML tokenizer (the file reader, and the reader that
# takes its steps in line) compares the input's bytes only with the markup
# characters and entity names, all in the XML dictionary, and otherwise
# positions and lengths in its buffer: a fifth of a reading's time went to
# tracing what cannot steer. Names are matched where the types look their
# members up, and the include's name and attributes through OxToken and
# std::string compares, which stay traced or reach the fuzzer's memcmp hook.
# Other readers, and anything that walks the input's own indices, stay fully
# traced.
set(OX_FUZZ_UNTRACED_COMPARISON_SOURCES
  control/velocity/oxCoreVelocityControlTool.cpp
  control/velocity/oxJacobianTool.cpp
  geometry/convex/oxGjk.cpp
  manipulator/dynamics/oxMassMatrixTool.cpp
  matrixUtilities/oxEigTool.cpp
  matrixUtilities/oxReArrayCholesky.cpp
  matrixUtilities/oxReArrayLu.cpp
  matrixUtilities/oxSvdTool.cpp
  measure/oxCollisionProximityFunction.cpp
  measure/oxErrorReductionFunction.cpp
  measure/oxErrorSensitivityFunction.cpp
  measure/oxMeasureJacobian.cpp
  measure/oxObstacleProximityFunction.cpp
  measure/oxScalarManipulatorFunction.cpp
  measure/oxSingularityProximityFunction.cpp
  measure/oxStrengthOptimizationFunction.cpp
  xml/oxXmlFileReader.cpp
  xml/oxXmlReader.cpp
  xml/oxXmlWriter.cpp)

# ox_untrace_solver_comparisons(): after every library folder is added (a
# source's options live in the folder that adds its library, the first
# component of its path). A listed file that no longer exists stops the
# configuration, so a renamed solver cannot quietly go back to tracing.
function(ox_untrace_solver_comparisons)
  foreach(source IN LISTS OX_FUZZ_UNTRACED_COMPARISON_SOURCES)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${source})
      message(FATAL_ERROR "${source}, listed in OX_FUZZ_UNTRACED_COMPARISON_SOURCES, does not exist")
    endif()
    string(REGEX REPLACE "/.*" "" folder ${source})
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/${source} DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}
      APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
  endforeach()
endfunction()

if(NOT _ox_sanitize STREQUAL "")
  if(_ox_sanitize MATCHES "thread" AND _ox_sanitize MATCHES "address")
    message(FATAL_ERROR "ThreadSanitizer and AddressSanitizer cannot share a build")
  endif()
  set(_ox_sanitize_flags -fsanitize=${_ox_sanitize} -fno-omit-frame-pointer)
  if(_ox_sanitize MATCHES "undefined")
    # Every undefined-behaviour report stops the program, so a test or a fuzz
    # run cannot pass over it.
    list(APPEND _ox_sanitize_flags -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${_ox_sanitize_flags})
  add_link_options(${_ox_sanitize_flags})
  set(OX_SANITIZED_BUILD ON)
else()
  set(OX_SANITIZED_BUILD OFF)
endif()
