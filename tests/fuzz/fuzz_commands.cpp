// Feeds arbitrary command lines ("keyword arguments", one per line) to a plain and a
// multiplied element, finishes them and writes them back, the way reading and saving do.
#include "FuzzSetup.h"
#include "hud/ElementSpec.h"
#include "hud/Hud.h"
#include "hud/HudItemMult.h"
#include "hud/StringUtil.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <wx/sstream.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>

namespace
{
ElementSpec Spec(ElementType type, uint32_t options)
{
    ElementSpec spec;
    spec.name = "Fuzz";
    spec.type = type;
    spec.options = options;
    spec.multwidth = 3;
    spec.multheight = 2;
    return spec;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Latin-1 turns every byte into a character, so no input is lost to decoding.
    const wxString text(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    const uint32_t options = size > 0 ? data[0] : 0;

    Hud hud;
    auto* inheriter =
        static_cast<HudItem*>(&hud.Append(std::make_unique<HudItem>(Spec(HIT_BAR, HIO_INHERITER))));
    auto* item = static_cast<HudItemMult*>(&hud.Append(
        std::make_unique<HudItemMult>(Spec(HIT_USERICON, options | HIO_MULTDEPENDALIGN))));
    wxStringTokenizer lines(text, "\n");
    while (lines.HasMoreTokens())
    {
        const wxString line = zorvex::Trim(lines.GetNextToken(), " \n\r\t");
        const wxString keyword = line.BeforeFirst(' ');
        const wxString args = zorvex::Trim(line.AfterFirst(' '), " \n\r\t");
        inheriter->ParseCommand(keyword, args);
        if (!item->ParseCommand(keyword, args))
            item->AddUnknownCommand(line);
    }
    inheriter->PostLoad();
    item->PostLoad();
    item->MoveBy(1, -1);
    item->ResizeBy(-1, 1);

    wxString written;
    wxStringOutputStream out(&written);
    wxTextOutputStream stream(out);
    inheriter->Write(stream);
    item->Write(stream);
    item->GetRect();
    item->EffectiveFontSize();
    item->EffectiveColor();
    item->EffectiveFill();
    return 0;
}
