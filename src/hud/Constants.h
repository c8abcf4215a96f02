#pragma once

// Application-wide constants shared by the document, the settings and the GUI.

#include "hud/Version.h"

#include <wx/string.h>

namespace zorvex
{
inline const wxString kAppName = "zorvex";
inline const wxString kVendorName = "";
inline const wxString kVersion = ZORVEX_VERSION;
inline const wxString kConfigFileName = "zorvex.conf";
inline const wxString kTitlePrefix = "Zorvex v" + kVersion;
// Date and time of compilation, as the compiler writes them.
extern const char kBuildStamp[];
inline const wxString kWebsite = "https://zorvex.example.org/zorvex/";
inline const wxString kVersionCheckUrl = kWebsite + "versioncheck.php";
inline const wxString kBugPrefix = "Bug detected, please contact the author";
inline const wxString kDefaultPk3Patterns =
    "basekelmar/pak*.pk3;basekelmar/map_vrel*.pk3;vrel/z-vrel-pak*.pk3";
inline const wxString kDefaultTextureIgnore = "*.shader;*.md3;*.skin";

inline const wxString kBlank = " ";
inline const wxString kWhitespace = " \n\t\r";
inline const wxString kTrimSet = " \n\r\t";
inline const wxString kCommandSeparators = "\n;";
inline const wxString kDirectivePrefix = "__";
inline const wxString kDescKey = "__desc";
inline const wxString kPresetBlockPre = "pre";
inline const wxString kPresetBlockPost = "post";
inline const wxString kPreDecorateBase = "!PreDecorate";
inline const wxString kPostDecorateBase = "_PostDecorate";

} // namespace zorvex

// The views of the HUD, by the number the settings store.
enum class RendererKind
{
    Text = 0,
    Native = 1,
    OpenGL = 2,
};

namespace zorvex
{
inline constexpr int kRendererKinds = 3;
// By RendererKind.
inline const wxString kRendererNames[] = {"Text", "Native", "OpenGL"};
inline const wxString kRendererDescriptions[] = {"Hudfile text preview.", "Quite slow, flickers.",
                                                 "Fast with an approximated preview."};

inline const int kVirtualWidth = 640;
inline const int kVirtualHeight = 480;
} // namespace zorvex
