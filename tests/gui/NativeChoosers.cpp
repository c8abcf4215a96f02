#include "NativeChoosers.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/colour.h>

namespace
{
// The native colour selection's interface, as the toolkit's library (loaded with the program)
// provides it: the test needs no development headers of its own for two calls.
struct NativeRgba
{
    double red;
    double green;
    double blue;
    double alpha;
};
using GetSelection = void* (*)(void* dialog);
using SetRgba = void (*)(void* selection, const NativeRgba* colour);

template <typename Function> Function Native(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}
} // namespace

void PickInNativeChooser(wxColourDialog& dialog, const wxColour& colour)
{
    const auto selectionOf = Native<GetSelection>("gtk_color_selection_dialog_get_color_selection");
    const auto set = Native<SetRgba>("gtk_color_selection_set_current_rgba");
    ASSERT_TRUE(selectionOf && set) << "the native colour selection is not loaded";
    const NativeRgba rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    set(selectionOf(dialog.GetHandle()), &rgba);
}
