# One place for the warning flags every target of the project builds with.
add_library(zorvex_warnings INTERFACE)
target_compile_options(zorvex_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wpedantic -Wnull-dereference -Wformat=2)
if(ZORVEX_WERROR)
    target_compile_options(zorvex_warnings INTERFACE -Werror)
endif()
