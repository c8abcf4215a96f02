# Runs the executable once and checks what a user of the command line sees. Variables:
#   EXE, ARGS                     what to run; ARGS separated by "|"
#   HOME_DIR                      a fresh, empty HOME for the run; it must stay empty
#   CONFIG_TEXT                   optional: written to HOME_DIR/.zorvex/zorvex.conf first,
#                                 which must be unchanged afterwards
#   EXPECT_EXIT                   the exit code
#   EXPECT_STDERR_FILE            optional: standard error must equal this file
#   EXPECT_STDERR_REGEX           optional: a pattern standard error must match
#   EXPECT_STDOUT_FILE            optional: standard output must equal this file after the
#                                 first line (which holds the date and time)
#   OUTPUT_FILE                   optional: a file the run may write, removed before it
#   EXPECT_OUTPUT_FILE            optional: OUTPUT_FILE must equal this file after the first line
#   EXPECT_NO_OUTPUT              optional: OUTPUT_FILE must not exist afterwards
#   STRIP_PREFIX                  optional: removed wherever it stands in standard output and
#                                 error before they are compared (a fixture's folder)
#   EXPECT_JSON_FILE              optional: standard output is a JSON array of messages; one
#                                 line per message, "file|line|column|level|code|element",
#                                 must equal this file
cmake_policy(SET CMP0007 NEW)

file(REMOVE_RECURSE "${HOME_DIR}")
file(MAKE_DIRECTORY "${HOME_DIR}")
if(DEFINED CONFIG_TEXT)
    file(WRITE "${HOME_DIR}/.zorvex/zorvex.conf" "${CONFIG_TEXT}")
endif()
if(DEFINED OUTPUT_FILE)
    file(REMOVE "${OUTPUT_FILE}")
endif()
file(GLOB_RECURSE home_before LIST_DIRECTORIES true "${HOME_DIR}/*")

string(REPLACE "|" ";" ARGS "${ARGS}")
set(ENV{HOME} "${HOME_DIR}")
set(ENV{XDG_CONFIG_HOME} "${HOME_DIR}/.config")
execute_process(COMMAND "${EXE}" ${ARGS}
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)

if(DEFINED STRIP_PREFIX)
    string(REPLACE "${STRIP_PREFIX}" "" out "${out}")
    string(REPLACE "${STRIP_PREFIX}" "" err "${err}")
endif()

set(failures "")
if(NOT exit_code STREQUAL EXPECT_EXIT)
    string(APPEND failures "exit code ${exit_code}, expected ${EXPECT_EXIT}\n")
endif()
if(DEFINED EXPECT_STDERR_FILE)
    file(READ "${EXPECT_STDERR_FILE}" expected_err)
    if(NOT err STREQUAL expected_err)
        string(APPEND failures "standard error:\n${err}\nexpected:\n${expected_err}\n")
    endif()
endif()
if(DEFINED EXPECT_STDERR_REGEX AND NOT err MATCHES "${EXPECT_STDERR_REGEX}")
    string(APPEND failures "standard error:\n${err}\ndoes not match:\n${EXPECT_STDERR_REGEX}\n")
endif()

function(check_after_first_line label actual expected_file)
    file(READ "${expected_file}" expected)
    string(FIND "${actual}" "\n" end)
    if(end EQUAL -1)
        set(rest "")
    else()
        math(EXPR start "${end} + 1")
        string(SUBSTRING "${actual}" ${start} -1 rest)
    endif()
    if(NOT rest STREQUAL expected)
        set(failures "${failures}${label}:\n${actual}\nexpected after the first line:\n${expected}\n"
            PARENT_SCOPE)
    endif()
endfunction()

if(DEFINED EXPECT_JSON_FILE)
    set(rows "")
    string(JSON count ERROR_VARIABLE json_error LENGTH "${out}")
    if(json_error)
        string(APPEND failures "standard output is no JSON array (${json_error}):\n${out}\n")
        set(count 0)
    endif()
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            set(row "")
            foreach(key file line column level code element)
                string(JSON value GET "${out}" ${i} ${key})
                string(APPEND row "${value}|")
            endforeach()
            string(JSON message GET "${out}" ${i} message)
            if(message STREQUAL "")
                string(APPEND failures "message ${i} has no text\n")
            endif()
            string(REGEX REPLACE "\\|$" "\n" row "${row}")
            string(APPEND rows "${row}")
        endforeach()
    endif()
    file(READ "${EXPECT_JSON_FILE}" expected_rows)
    if(NOT rows STREQUAL expected_rows)
        string(APPEND failures "JSON messages:\n${rows}\nexpected:\n${expected_rows}\n")
    endif()
endif()
if(DEFINED EXPECT_STDOUT_FILE)
    check_after_first_line("standard output" "${out}" "${EXPECT_STDOUT_FILE}")
endif()
if(DEFINED EXPECT_OUTPUT_FILE)
    if(EXISTS "${OUTPUT_FILE}")
        file(READ "${OUTPUT_FILE}" written)
        check_after_first_line("${OUTPUT_FILE}" "${written}" "${EXPECT_OUTPUT_FILE}")
    else()
        string(APPEND failures "${OUTPUT_FILE} was not written\n")
    endif()
endif()
if(EXPECT_NO_OUTPUT AND EXISTS "${OUTPUT_FILE}")
    string(APPEND failures "${OUTPUT_FILE} was written\n")
endif()

file(GLOB_RECURSE home_after LIST_DIRECTORIES true "${HOME_DIR}/*")
if(NOT home_after STREQUAL home_before)
    string(APPEND failures "HOME changed: ${home_after}\n")
endif()
if(DEFINED CONFIG_TEXT)
    file(READ "${HOME_DIR}/.zorvex/zorvex.conf" config_after)
    if(NOT config_after STREQUAL CONFIG_TEXT)
        string(APPEND failures "the configuration file changed:\n${config_after}\n")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "${EXE} ${ARGS}\n${failures}")
endif()
