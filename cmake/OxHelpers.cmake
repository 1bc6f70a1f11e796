# Helpers shared by every library, test and benchmark folder.

set(OX_WARNINGS -Wall -Wextra)

# Installed files find the toolkit's libraries without LD_LIBRARY_PATH:
# libraries look beside themselves (OX_LIBRARY_INSTALL_RPATH), programs in
# the library folder seen from the program folder (CMAKE_INSTALL_RPATH, the
# default of every target).
set(OX_LIBRARY_INSTALL_RPATH "$ORIGIN")
file(RELATIVE_PATH OX_PROGRAM_TO_LIBRARIES ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/${OX_PROGRAM_TO_LIBRARIES}")

# Nobody replaces a toolkit function from outside its library, so calls
# inside a library bind to its own definitions: GCC may inline and clone
# exported functions within a source file, and the linker resolves calls
# between a library's files directly instead of through the PLT. Data
# symbols (type information, static members) stay shared between libraries.
set(OX_LIBRARY_COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
set(OX_LIBRARY_LINK_OPTIONS LINKER:-Bsymbolic-functions)

# The GCC builds (RelWithDebInfo, and Release, which the benchmarks use)
# optimise each library as a whole at link time: the code a scene read runs
# once, spread over some 150 classes in many files, comes out about 40%
# smaller and reads run 5-15% faster. The whole library is one unit then, far
# above the size where GCC caps inlining growth at 40%; without the larger cap
# the budget runs out before the XML scanner's small steps, which then stay
# calls. The sanitizer and fuzz builds (clang) keep their objects as they are.
set(OX_LIBRARY_LINK_TIME_OPTIMIZATION $<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:RelWithDebInfo,Release>>)
set(OX_LIBRARY_LTO_COMPILE_OPTIONS -flto=auto -fno-fat-lto-objects --param=inline-unit-growth=400)

# ox_add_library(<name> SOURCES <files...> [LINKS <libs...>] [PRIVATE_LINKS <libs...>]
#                [USES <libs...>])
# A shared library from the sources of the current folder, with the repository
# root on its include path, an alias Ox::<name>, and install rules for the
# library and the folder's headers. USES names the toolkit libraries above this
# one (they link it, directly or not) whose symbols it calls as well: the
# library records them all the same (see ox_use_libraries_above), so that a
# program linking any one library links and runs with the default flags.
function(ox_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS;USES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(Ox::${name} ALIAS ${name})
  target_compile_options(${name} PRIVATE ${OX_WARNINGS} ${OX_LIBRARY_COMPILE_OPTIONS})
  target_link_options(${name} PRIVATE ${OX_LIBRARY_LINK_OPTIONS})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ox>)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  if(ARG_PRIVATE_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LINKS})
  endif()
  if(ARG_USES)
    ox_use_libraries_above(${name} ${ARG_USES})
  endif()
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "${OX_LIBRARY_INSTALL_RPATH}")
  if(NOT OX_SANITIZED_BUILD)
    target_compile_options(${name} PRIVATE "$<${OX_LIBRARY_LINK_TIME_OPTIMIZATION}:${OX_LIBRARY_LTO_COMPILE_OPTIONS}>")
    target_link_options(${name} PRIVATE $<${OX_LIBRARY_LINK_TIME_OPTIMIZATION}:-flto=auto>)
  endif()
  install(TARGETS ${name} EXPORT OxTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # Headers keep their area sub-folders, so installed includes read as in the tree.
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ox/${folder}
    FILES_MATCHING PATTERN "*.h")
endfunction()

# ox_use_libraries_above(<name> <libs...>)
# Records in the shared library <name> that it needs the libraries <libs...>,
# which link <name> themselves. CMake refuses that link cycle, so the library
# links instead a stand-in for each of them: an empty shared object with the
# same file and SONAME, built in <build>/sonameStubs and passed as a raw linker
# argument (no run path of its own; kept by the linker although it defines
# nothing). The real libraries are found through the run path: their folders
# in the build tree, the library's own folder once installed. The installed
# package's link interface names them too; CMake accepts that cycle between
# imported targets.
function(ox_use_libraries_above name)
  set(stubFolder ${PROJECT_BINARY_DIR}/sonameStubs)
  set(stubSource ${stubFolder}/empty.c)
  if(NOT EXISTS ${stubSource})
    file(WRITE ${stubSource} "")
  endif()
  set(stubs "")
  foreach(used IN LISTS ARGN)
    set(stub ${used}SonameStub)
    if(NOT TARGET ${stub})
      add_library(${stub} SHARED EXCLUDE_FROM_ALL ${stubSource})
      # Never loaded, so it needs no sanitizer runtime.
      target_compile_options(${stub} PRIVATE -fno-sanitize=all)
      target_link_options(${stub} PRIVATE -fno-sanitize=all)
      set_target_properties(${stub} PROPERTIES OUTPUT_NAME ${used} LIBRARY_OUTPUT_DIRECTORY ${stubFolder}
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()
    add_dependencies(${name} ${stub})
    set_property(TARGET ${name} APPEND PROPERTY OX_USES ${used})
    list(APPEND stubs $<TARGET_FILE:${stub}>)
    set_property(TARGET ${name} APPEND PROPERTY BUILD_RPATH $<TARGET_FILE_DIR:${used}>)
    target_link_libraries(${name} INTERFACE $<INSTALL_INTERFACE:${used}>)
  endforeach()
  list(JOIN stubs "," stubs)
  target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed,${stubs},--pop-state")
endfunction()

# ox_order_programs(): after every folder is added. The linker resolves the
# symbols of a program's libraries through their needed lists, so a program
# that links a library is linked after the libraries it uses from above, even
# where the program does not name them.
function(ox_order_programs)
  set(folders ${PROJECT_SOURCE_DIR})
  while(NOT "${folders}" STREQUAL "")
    list(POP_FRONT folders folder)
    get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        ox_libraries_used_from_above(${target} uses)
        if(uses)
          add_dependencies(${target} ${uses})
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()

# ox_libraries_used_from_above(<target> <variable>): the libraries that the
# libraries <target> links, directly or not, use from above (OX_USES), and
# what those use in turn.
function(ox_libraries_used_from_above target variable)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen "")
  set(uses "")
  while(NOT "${pending}" STREQUAL "")
    list(POP_FRONT pending item)
    if(NOT TARGET "${item}")
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    # Private links too: the linker reads a shared library's whole needed list.
    get_target_property(links ${item} LINK_LIBRARIES)
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    get_target_property(used ${item} OX_USES)
    foreach(list IN ITEMS links interface used)
      if(${list})
        list(APPEND pending ${${list}})
      endif()
    endforeach()
    if(used)
      list(APPEND uses ${used})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES uses)
  set(${variable} ${uses} PARENT_SCOPE)
endfunction()

# ox_add_test(<name> SOURCES <files...> LINKS <libs...> [THREADS <regex>]
#             [GUI <regex>] [PREFIX <text>])
# A GoogleTest executable whose tests are registered with CTest (their names
# after PREFIX, for a second program built from the same tests). The tests
# whose names (Suite.Test) match THREADS run code on several threads: they
# carry the CTest label `threads`, which the ThreadSanitizer build runs. The
# tests matching GUI open windows on a private Xvfb: they carry the label
# `gui`.
function(ox_add_test name)
  cmake_parse_arguments(ARG "" "THREADS;GUI;PREFIX" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    OX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    OX_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    OX_SOURCE_DATA_DIRECTORY="${PROJECT_SOURCE_DIR}/data"
    OX_TEST_LOCALE_DIR="${OX_TEST_LOCALE_DIR}")
  add_dependencies(${name} oxTestLocale)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ARG_PREFIX}")
  if(ARG_THREADS)
    # Runs in CTest after the discovered tests are added (`<name>_TESTS`
    # lists them), so the label follows the tests as they come and go.
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_threads.cmake)
    file(WRITE ${labels}
      "foreach(test IN LISTS ${name}_TESTS)\n"
      "  if(test MATCHES [==[${ARG_THREADS}]==])\n"
      "    set_tests_properties(\"\${test}\" PROPERTIES LABELS threads)\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
    set_property(GLOBAL APPEND PROPERTY OX_THREAD_TEST_PROGRAMS ${name})
  endif()
  if(ARG_GUI)
    # A test that is both a display test and a threaded one keeps both labels.
    set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_gui.cmake)
    file(WRITE ${labels}
      "foreach(test IN LISTS ${name}_TESTS)\n"
      "  if(test MATCHES [==[${ARG_GUI}]==])\n"
      "    set(labels gui)\n"
      "    if(NOT [==[${ARG_THREADS}]==] STREQUAL \"\" AND test MATCHES [==[${ARG_THREADS}]==])\n"
      "      set(labels \"gui;threads\")\n"
      "    endif()\n"
      "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"\${labels}\")\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
  endif()
endfunction()

# ox_add_benchmark(<name> SOURCES <files...> LINKS <libs...>)
function(ox_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OX_WARNINGS} -O3)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# ox_add_fuzz_target(<name> SOURCES <files...> LINKS <libs...>
#                    [SEEDS <files...>] [DICTIONARY <file>]
#                    [FUZZER_OPTIONS <-flag=value...>])
# A libFuzzer program (only in builds with OX_BUILD_FUZZERS). SEEDS are the
# sources of a small program `<name>Seeds CORPUS_FOLDER` that writes the seed
# corpus with the toolkit's own writers; it runs at build time into
# <build>/fuzz/corpus/<name>. Seeds committed in fuzz/seeds/<name>/ and the
# DICTIONARY (relative to fuzz/) are handed to the fuzzer by scripts/fuzz.sh
# (see ox_finish_fuzz_targets), with the target's own FUZZER_OPTIONS.
function(ox_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "DICTIONARY" "SOURCES;LINKS;SEEDS;FUZZER_OPTIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OX_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${PROJECT_BINARY_DIR}/fuzz/corpus/${name})
  if(ARG_SEEDS)
    add_executable(${name}Seeds ${ARG_SEEDS})
    target_compile_options(${name}Seeds PRIVATE ${OX_WARNINGS})
    target_include_directories(${name}Seeds PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}Seeds PRIVATE ${ARG_LINKS})
    add_custom_command(OUTPUT ${corpus}.stamp
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${corpus}
      COMMAND ${name}Seeds ${corpus}
      COMMAND ${CMAKE_COMMAND} -E touch ${corpus}.stamp
      DEPENDS ${name}Seeds
      COMMENT "Seed corpus of ${name}")
    add_custom_target(${name}Corpus ALL DEPENDS ${corpus}.stamp)
    add_dependencies(${name} ${name}Corpus)
  endif()
  set(committed ${PROJECT_SOURCE_DIR}/fuzz/seeds/${name})
  if(NOT EXISTS ${committed})
    set(committed "")
  endif()
  set(dictionary "")
  if(ARG_DICTIONARY)
    set(dictionary ${PROJECT_SOURCE_DIR}/fuzz/${ARG_DICTIONARY})
  endif()
  set_property(GLOBAL APPEND PROPERTY OX_FUZZ_TARGETS ${name})
  list(JOIN ARG_FUZZER_OPTIONS " " options)
  set_property(GLOBAL APPEND PROPERTY OX_FUZZ_TARGET_LINES
    "${name}|$<TARGET_FILE:${name}>|${corpus}|${committed}|${dictionary}|${options}")
endfunction()

# ox_finish_fuzz_targets(): after fuzz/ is added. The target oxFuzzTargets
# builds every fuzz program with its corpus; <build>/fuzz/targets.txt lists
# them for scripts/fuzz.sh: name, program, generated corpus, committed seeds,
# dictionary, fuzzer options (separated by "|", one target a line). The
# solvers of OxSanitizers.cmake lose their comparison tracing here.
function(ox_finish_fuzz_targets)
  ox_untrace_solver_comparisons()
  get_property(targets GLOBAL PROPERTY OX_FUZZ_TARGETS)
  add_custom_target(oxFuzzTargets DEPENDS ${targets})
  get_property(lines GLOBAL PROPERTY OX_FUZZ_TARGET_LINES)
  list(JOIN lines "\n" lines)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz/targets.txt CONTENT "${lines}\n")
endfunction()
