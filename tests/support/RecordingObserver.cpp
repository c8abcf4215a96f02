/*
 * Connects lambdas to a document's notifications, and they write into one shared list, so the
 * order between different kinds is kept. The connections live in a member vector, and clearing it
 * ends the recording. The lambdas capture `this`, so an observer must stay at its address while
 * connected.
 */
#include "support/RecordingObserver.h"

#include "hud/Hud.h"

namespace
{
wxString ChangeNames(uint32_t what)
{
    static const struct
    {
        uint32_t bit;
        const char* name;
    } kNames[] = {{HC_RECT, "rect"},        {HC_VISIBILITY, "visibility"},
                  {HC_FONT, "font"},        {HC_COLOUR, "colour"},
                  {HC_FLAGS, "flags"},      {HC_IMAGE, "image"},
                  {HC_MODEL, "model"},      {HC_HAS, "has"},
                  {HC_PROPERTY, "property"}};
    // Tested first, so a full mask reads "all" and not a list of names.
    if (what == HC_ALL)
        return "all";
    wxString names;
    // Names come out in table order, whatever the order of the bits: HC_FONT | HC_RECT gives
    // "rect,font". A bit missing from the table adds nothing, and a mask of 0 gives an empty text.
    for (const auto& known : kNames)
        if (what & known.bit)
            names += (names.empty() ? "" : ",") + wxString(known.name);
    return names;
}
} // namespace

RecordingObserver::RecordingObserver(Hud& hud)
{
    connections.push_back(hud.itemInserted.Connect(
        [this](IHudItem& item, size_t index)
        { calls.push_back(wxString::Format("inserted %s %zu", item.GetName(), index)); }));
    connections.push_back(hud.itemRemoved.Connect(
        [this](IHudItem& item, size_t index)
        { calls.push_back(wxString::Format("removed %s %zu", item.GetName(), index)); }));
    connections.push_back(hud.itemMoved.Connect([this](IHudItem& item)
                                                { calls.push_back("moved " + item.GetName()); }));
    connections.push_back(hud.itemChanged.Connect(
        [this](IHudItem& item, uint32_t what, const HudRect& old)
        {
            // `old` is the rectangle passed with the notification; the element's present one is
            // not recorded.
            calls.push_back(wxString::Format("changed %s %s %d %d %d %d", item.GetName(),
                                             ChangeNames(what), old.x, old.y, old.width,
                                             old.height));
        }));
    connections.push_back(hud.selectionChanged.Connect([this] { calls.push_back("selection"); }));
    connections.push_back(hud.modifiedChanged.Connect(
        [this](bool modified) { calls.push_back(modified ? "modified 1" : "modified 0"); }));
    connections.push_back(hud.replaced.Connect([this] { calls.push_back("replaced"); }));
}
