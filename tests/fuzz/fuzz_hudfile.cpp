// Reads arbitrary bytes as a HUD file with a small catalog, then checks that saving is
// stable: what was written reads back into exactly the same text. Every element a file names
// is written, so every comment of the file must be in what was written.
#include "FuzzSetup.h"
#include "hud/Hud.h"
#include "hud/HudFileReader.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// One entry of each kind the reader treats differently.
const char kCatalog[] = "!DEFAULT=inheriter:notuniqa:drawnever:short\n"
                        "A=type=text:overwrites=1:text=Sample\n"
                        "Bar=type=bar:overwrites=1\n"
                        "Deco=type=usericon:notuniqa:short:overwrites=0x81\n"
                        "Deco\n"
                        "Always=type=text:enablealways\n"
                        "Model=type=usericon\n"
                        "Icon=type=icon:icon=icons/x.tga:enable\n"
                        "List=type=weaponlist:multdependalign:multwidth=3:multheight=3\n"
                        "Pinned=type=text:notuniqa:enablealways\n";

wxString Written(const Hud& hud)
{
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    WriteHud(hud, stream);
    return text;
}

// Written text without its first line, which holds the date and time.
wxString WithoutDate(const wxString& written)
{
    return written.AfterFirst('\n');
}

// The comments of HUD text: on each line, from the first "#" to the end, without the blanks
// at the end; not the header lines saving puts at the top.
std::vector<wxString> Comments(const wxString& text)
{
    const std::vector<wxString> lines = zorvex::SplitLines(text);
    std::vector<wxString> comments;
    for (size_t i = zorvex::WrittenHeaderLines(lines); i < lines.size(); ++i)
    {
        const size_t hash = lines[i].find('#');
        if (hash != wxString::npos)
            comments.push_back(zorvex::Trim(lines[i].substr(hash), " \t\r\n"));
    }
    return comments;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Hud hud;
    static HudSpecs specs(hud);
    if (specs.Specs().empty())
        specs.LoadText(kCatalog, "fuzz.dat");

    wxString text;
    if (!InputAsText(data, size, text))
        return 0;
    if (!specs.ReadHudText(text, "fuzz.cfg"))
        return 0;
    const wxString first = Written(hud);
    for (const wxString& comment : Comments(text))
        if (!first.Contains(comment))
            std::abort();
    if (!specs.ReadHudText(first, "written.cfg") || WithoutDate(Written(hud)) != WithoutDate(first))
        std::abort();
    return 0;
}
