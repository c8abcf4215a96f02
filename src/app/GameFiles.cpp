/*
 * Turns an element's file name into candidate paths for its kind and looks them up until one is
 * found.
 */
#include "app/GameFiles.h"

#include "gamedata/Pk3Index.h"

#include <wx/filefn.h>

namespace zorvex
{
bool GameFileFound(Pk3Index& archives, const wxString& gameDir, GameFileKind kind,
                   const wxString& name)
{
    // The path as given comes first, then the one below `gameDir`, the archives last.
    const auto exists = [&](const wxString& path)
    { return wxFileExists(path) || wxFileExists(gameDir + "/" + path) || archives.Exists(path); };
    switch (kind)
    {
    case GameFileKind::Image:
        return exists(name) || exists(name + ".tga");
    case GameFileKind::Font:
        return exists("fonts/" + name + ".tga");
    case GameFileKind::Model:
    case GameFileKind::Skin:
        break;
    }
    return exists(name);
}
} // namespace zorvex
