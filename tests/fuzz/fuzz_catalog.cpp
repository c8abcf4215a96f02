// Reads arbitrary bytes as an element catalog, builds a document from it and reads a HUD
// that names every entry twice.
#include "FuzzSetup.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxString text;
    if (!InputAsText(data, size, text))
        return 0;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadText(text, "fuzz.dat");
    specs.NewDocument(false);
    wxString hudText;
    for (const ElementSpec& spec : specs.Specs())
        hudText += spec.name + " { rect 1 2 3 4 }\n" + spec.name + " { fill }\n";
    specs.ReadHudText(hudText, "fuzz.cfg");
    return 0;
}
