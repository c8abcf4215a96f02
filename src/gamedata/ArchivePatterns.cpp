/*
 * Turns a list of file patterns into the sorted paths of the archives it matches, and shortens
 * such paths to their part below the game directory. ExpandArchivePatterns gets its pieces from
 * SplitPatterns, collects the hits of each piece in one vector and orders them together, so the
 * order of the pieces does not decide precedence. StripGameDir works on the path text alone and
 * never looks at the disk.
 */
#include "gamedata/ArchivePatterns.h"

#include "hud/Constants.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace
{
// Appends every file (hidden ones too, no directories) of `dir` matching `pattern`.
void ListMatchingFiles(const wxString& dir, const wxString& pattern, std::vector<wxString>& hits)
{
    // A piece whose directory is missing adds no hits and does not stop the other pieces.
    if (!wxDirExists(dir))
        return;
    wxDir listing(dir);
    if (!listing.IsOpened())
        return;
    wxString name;
    for (bool more = listing.GetFirst(&name, pattern, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = listing.GetNext(&name))
    {
        // A pipe or a device named like an archive would block the reading.
        const wxString path = dir + wxFILE_SEP_PATH + name;
        if (zorvex::CheckRegularFile(path))
            hits.push_back(path);
    }
}
} // namespace

std::vector<wxString> SplitPatterns(const wxString& patterns)
{
    std::vector<wxString> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t end = patterns.find(';', start);
        if (end == wxString::npos)
        {
            // After "a;b;" start equals the length, so nothing is added, while "a;;b" gives "a",
            // "" and "b". An empty list gives no pieces at all.
            if (start < patterns.length())
                pieces.push_back(zorvex::Trim(patterns.substr(start), zorvex::kTrimSet));
            return pieces;
        }
        pieces.push_back(zorvex::Trim(patterns.substr(start, end - start), zorvex::kTrimSet));
        start = end + 1;
    }
}

std::vector<wxString> ExpandArchivePatterns(const wxString& gameDir, const wxString& patterns)
{
    std::vector<wxString> archives;
    if (gameDir.empty())
        return archives;
    for (const wxString& piece : SplitPatterns(patterns))
    {
        const size_t separator = piece.find_last_of("/\\");
        if (separator == wxString::npos)
            ListMatchingFiles(gameDir, piece, archives);
        else
            ListMatchingFiles(gameDir + "/" + piece.substr(0, separator),
                              piece.substr(separator + 1), archives);
    }
    // Sorting comes before the slashes are unified, so a back-slash still counts with its own
    // character code here.
    std::sort(archives.begin(), archives.end());
    for (wxString& archive : archives)
        archive.Replace("\\", "/");
    return archives;
}

wxString StripGameDir(const wxString& gameDir, const wxString& path)
{
    wxString dir = gameDir;
    dir.Replace("\\", "/");
    wxString normalised = path;
    normalised.Replace("\\", "/");
    // StartsWith fills this only when the prefix matches: "/games/kel" leaves "/base/a.pk3" of
    // "/games/kel/base/a.pk3".
    wxString rest;
    // Only whole path components match: "/games/kel" is not the directory of
    // "/games/kelmar/x".
    if (!dir.empty() && normalised.StartsWith(dir, &rest) &&
        (rest.empty() || rest.StartsWith("/") || dir.EndsWith("/")))
        return rest;
    return normalised;
}
