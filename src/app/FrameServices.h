#pragma once

#include <functional>
#include <wx/string.h>

class Hud;
class HudSpecs;
class Prefs;
class PropertiesWindow;
class RendererHolder;
class UndoHistory;

// What the main window and the commands behind its menus use. The application object builds
// and owns every part and keeps this up to date: the history, the renderers and the
// properties window exist from start-up on and are none once the close sequence ended them.
struct FrameServices
{
    Prefs& prefs;
    Hud& hud;
    HudSpecs& specs;
    // The program data folder: images, catalogs, presets, the README.
    wxString dataDir;
    UndoHistory* history = nullptr;
    RendererHolder* renderers = nullptr;
    PropertiesWindow* properties = nullptr;
    // The application's part of the close sequence, before the window goes: the renderers
    // end.
    std::function<void()> closing;
    // Runs when the window is destroyed.
    std::function<void()> destroyed;
};
