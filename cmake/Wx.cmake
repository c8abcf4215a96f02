# wxWidgets through wx-config, in two flavours: the GUI-free base libraries and the full GUI
# with OpenGL and the docking manager.
find_program(WX_CONFIG wx-config REQUIRED)

function(zorvex_wx_target name libs)
    execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs}
                    OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${WX_CONFIG} --libs ${libs}
                    OUTPUT_VARIABLE ldflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
    separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
    set(includes "")
    set(options "")
    foreach(flag IN LISTS cxxflags)
        if(flag STREQUAL "-DwxUSE_GUI=0")
            # Only the core sets this, privately (src/CMakeLists.txt): it must not reach
            # GUI code that links the core.
            continue()
        elseif(flag MATCHES "^-I(.*)")
            # System include directories keep the toolkit's own warnings out of ours.
            list(APPEND includes "${CMAKE_MATCH_1}")
        else()
            list(APPEND options "${flag}")
        endif()
    endforeach()
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${includes})
    target_compile_options(${name} INTERFACE ${options})
    target_compile_definitions(${name} INTERFACE wxNO_UNSAFE_WXSTRING_CONV)
    target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()

zorvex_wx_target(zorvex_wx_base "base")
if(ZORVEX_GUI)
    zorvex_wx_target(zorvex_wx_gui "aui,gl,core,base")
endif()
