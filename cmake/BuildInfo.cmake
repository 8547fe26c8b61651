# The "BuildInfo" text resource: lines of KEY=value that the app reads at run time
# (app/TarrowBuildInfo). It is written at configure time from facts of this build:
#   APP_NAME, PROJECT, PROJECT_CODE  the project's name in capitals
#   VERSION, BUNDLE_VERSION          the project version (left out while project() sets none)
#   BUILD_ID                         the git commit of the source tree, "Internal" outside a checkout
#   BUILD_DATE                       the configure time, UTC ("YYYY-MM-DD hh:mm:ss"); it follows
#                                    SOURCE_DATE_EPOCH for reproducible builds
#   PLATFORM, OS_VERSION             the target system's name and version
#   DEFINES                          the preprocessor symbols every source gets, blank-separated
#   TITLE                            the project description, when there is one
# Keys without a fact here (BUNDLE_ID, BAMBOO_VERSION, CERTIFICATE, DEVICE_CAPS, EXPORT_FORMAT,
# SPLIT_APK, COLOR, WIDTH, HEIGHT, LANGS) are left out, so the app uses its defaults. Any key
# can be set or replaced with -DVEMLAK_BUILDINFO_<KEY>=value, and symbols added to DEFINES
# with -DVEMLAK_BUILD_DEFINES="A;B".
#
# Readers cut each line at every "=" and keep only the first two pieces, and they keep blanks,
# so values here carry no "=" and no line break.

include_guard(GLOBAL)

set(VEMLAK_BUILD_INFO_KEYS
    APP_NAME BAMBOO_VERSION BUILD_DATE BUILD_ID BUNDLE_ID BUNDLE_VERSION CERTIFICATE DEFINES
    DEVICE_CAPS OS_VERSION PLATFORM PROJECT_CODE PROJECT TITLE VERSION COLOR EXPORT_FORMAT
    SPLIT_APK WIDTH HEIGHT LANGS)

# Sets out_var to the commit of the source tree, or to "" when the tree is not a git checkout of
# its own (an unpacked archive inside some other repository counts as outside). A moved HEAD
# makes the next build configure again.
function(_vemlak_build_info_commit out_var)
    set(${out_var} "" PARENT_SCOPE)
    find_package(Git QUIET)
    if(NOT GIT_FOUND)
        return()
    endif()
    set(src "${PROJECT_SOURCE_DIR}")
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
        WORKING_DIRECTORY "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE top ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
        return()
    endif()
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${src}" real_src)
    if(NOT top STREQUAL real_src)
        return()
    endif()
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --verify -q HEAD
        WORKING_DIRECTORY "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE commit ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0 OR commit STREQUAL "")
        return()  # a repository without commits yet
    endif()
    set(${out_var} "${commit}" PARENT_SCOPE)

    # HEAD, the branch it names and the packed refs: a commit or a checkout changes one of them.
    set(paths HEAD packed-refs)
    execute_process(COMMAND "${GIT_EXECUTABLE}" symbolic-ref -q HEAD
        WORKING_DIRECTORY "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE ref ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND NOT ref STREQUAL "")
        list(APPEND paths "${ref}")
    endif()
    foreach(path IN LISTS paths)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --git-path "${path}"
            WORKING_DIRECTORY "${src}" RESULT_VARIABLE rc OUTPUT_VARIABLE file ERROR_QUIET
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(rc EQUAL 0)
            get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${src}")
            if(EXISTS "${file}")
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
            endif()
        endif()
    endforeach()
endfunction()

# Sets out_var to the blank-separated names of the symbols that every source is compiled with:
# -D flags of the compile flags (those of CMAKE_BUILD_TYPE included), the calling directory's
# compile definitions and VEMLAK_BUILD_DEFINES. Values are left out: readers would cut them at "=".
function(_vemlak_build_info_defines out_var)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    set(flags "${CMAKE_CXX_FLAGS}")
    if(config)
        string(APPEND flags " ${CMAKE_CXX_FLAGS_${config}}")
    endif()
    string(REGEX MATCHALL "(^| )-D *[A-Za-z_][A-Za-z0-9_]*" flag_defines "${flags}")
    get_directory_property(dir_defines COMPILE_DEFINITIONS)
    set(names)
    foreach(define IN LISTS flag_defines dir_defines VEMLAK_BUILD_DEFINES)
        string(REGEX REPLACE "^ ?-D *" "" define "${define}")
        string(REGEX REPLACE "=.*$" "" define "${define}")
        if(define MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
            list(APPEND names "${define}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(JOIN names " " text)
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Writes the resource to output (a path ending in BuildInfo.txt under a resources folder). The
# file is rewritten only when its text changes.
function(vemlak_write_build_info output)
    string(TOUPPER "${PROJECT_NAME}" name)
    set(info_APP_NAME "${name}")
    set(info_PROJECT "${name}")
    set(info_PROJECT_CODE "${name}")
    set(info_VERSION "${PROJECT_VERSION}")
    set(info_BUNDLE_VERSION "${PROJECT_VERSION}")
    set(info_TITLE "${PROJECT_DESCRIPTION}")
    string(TIMESTAMP info_BUILD_DATE "%Y-%m-%d %H:%M:%S" UTC)
    _vemlak_build_info_commit(info_BUILD_ID)
    if(info_BUILD_ID STREQUAL "")
        set(info_BUILD_ID "Internal")
    endif()
    set(info_PLATFORM "${CMAKE_SYSTEM_NAME}")
    set(info_OS_VERSION "${CMAKE_SYSTEM_VERSION}")
    _vemlak_build_info_defines(info_DEFINES)

    set(text "")
    foreach(key IN LISTS VEMLAK_BUILD_INFO_KEYS)
        if(DEFINED VEMLAK_BUILDINFO_${key})
            set(info_${key} "${VEMLAK_BUILDINFO_${key}}")
        endif()
        set(value "${info_${key}}")
        string(REGEX REPLACE "[\r\n]+" " " value "${value}")
        if(value MATCHES "=")
            message(WARNING "BuildInfo: ${key} holds '=', and readers drop the text after it")
        endif()
        if(NOT value STREQUAL "")
            string(APPEND text "${key}=${value}\n")
        endif()
    endforeach()

    get_filename_component(dir "${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(WRITE "${output}.tmp" "${text}")
    file(COPY_FILE "${output}.tmp" "${output}" ONLY_IF_DIFFERENT)
    file(REMOVE "${output}.tmp")
    message(STATUS "BuildInfo: ${info_BUILD_ID} (${info_PLATFORM}) -> ${output}")
endfunction()
