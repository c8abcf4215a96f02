# Headers precompiled for each library of the program: the standard library's and the
# toolkit's that most of its files include. The GUI-free libraries get only the toolkit's
# GUI-free part, as they are compiled without its GUI.
set(ZORVEX_PRECOMPILED_CORE <algorithm> <cstdint> <functional> <map> <memory> <optional>
                            <string> <vector> <wx/filefn.h> <wx/filename.h> <wx/log.h>
                            <wx/string.h>)
set(ZORVEX_PRECOMPILED_GUI ${ZORVEX_PRECOMPILED_CORE} <wx/wx.h> <wx/cmdproc.h>)

# zorvex_precompile(TARGET GUI|CORE): TARGET's files start from the precompiled headers, when
# it has enough of them to repay building those.
function(zorvex_precompile target kind)
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(count GREATER_EQUAL 4)
        target_precompile_headers(${target} PRIVATE ${ZORVEX_PRECOMPILED_${kind}})
    endif()
endfunction()
