// Applies arbitrary bytes as a preset to a new document with a small catalog, first with the
// dry run (an error must leave the document untouched) and then without it.
#include "FuzzSetup.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudSpecs.h"
#include "hud/PresetApplier.h"

#include <cstdint>
#include <cstdlib>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace
{
// Plain, enabled, multi-instance and always-enabled elements and two slots of each decoration.
const char kCatalog[] = "!DEFAULT=inheriter:notuniqa:drawnever:short\n"
                        "A=type=text:overwrites=1:text=Sample\n"
                        "Bar=type=bar:overwrites=1:enable\n"
                        "Deco=type=usericon:notuniqa:short:overwrites=0x81\n"
                        "Always=type=text:enablealways\n"
                        "List=type=weaponlist:multdependalign:multwidth=3:multheight=3\n"
                        "!PreDecorate1=type=usericon:short\n"
                        "!PreDecorate2=type=usericon:short\n"
                        "_PostDecorate1=type=usericon:short\n"
                        "_PostDecorate2=type=usericon:short\n";

wxString Written(const Hud& hud)
{
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    WriteHud(hud, stream);
    return text.AfterFirst('\n');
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
    specs.NewDocument(false);
    hud.SetModified(false);
    const wxString before = Written(hud);
    PresetApplier::Options options;
    options.dryRun = true;
    DirectPresetEditor editor(hud, true);
    if (!PresetApplier(hud, specs).ApplyText(text, "fuzz.preset", options, editor) &&
        (hud.IsModified() || Written(hud) != before))
        std::abort();
    options.dryRun = false;
    PresetApplier(hud, specs).ApplyText(text, "fuzz.preset", options, editor);
    return 0;
}
