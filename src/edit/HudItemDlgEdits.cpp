// The properties dialog's handlers: every edit becomes a command in the undo history.
#include "edit/CompositeCommand.h"
#include "edit/HudItemDlg.h"
#include "edit/RectCommand.h"
#include "hud/CommandValue.h"
#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/NumberScanner.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"
#include "render/IRenderer.h"

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace
{
// Edits that never merge with the next; a typed field merges by its window id.
constexpr int FIELD_NONE = 0;

// Indexed by the same `which` as GetColour and SetColour, so the order must stay 0 colour, 1
// background, 2 fade. The texts become part of undo step names.
const char* const kColourNames[] = {"colour", "background colour", "fade colour"};
// What the name fields name, by NameField.
const char* const kNameKinds[] = {"image", "model", "skin"};

// Must choose the same colour as SetColour for a given index: the colour edits read a value here,
// change some of its parts and write it back there.
ColourValue GetColour(const HudItem& element, int which)
{
    switch (which)
    {
    case 0:
        return element.GetColor();
    case 1:
        return element.GetBgcolor();
    default:
        return element.GetFade();
    }
}

void SetColour(HudItem& element, int which, const ColourValue& colour)
{
    switch (which)
    {
    case 0:
        element.SetColor(colour);
        break;
    case 1:
        element.SetBgcolor(colour);
        break;
    default:
        element.SetFade(colour);
        break;
    }
}

// Sets a flag that passes on to later elements together with its has-mask bit.
void SetFlag(HudItem& element, void (HudItem::*setter)(bool), uint32_t bit, bool value)
{
    (element.*setter)(value);
    // Clearing the flag also drops its bit, so an unticked flag is not left behind as an own value
    // of false.
    if (value)
        element.AddHas(bit);
    else
        element.RemoveHas(bit);
}

// The longest leading decimal number of the text, or 0.
float LeadingNumber(const wxString& text)
{
    NumberScanner scanner(text);
    float value = 0;
    return scanner.Float(value) ? value : 0.0f;
}
} // namespace

// Tests whether the value can be written, as a quoted or a bare word, before a caller hands it to
// Edit. A refusal marks the field and answers false, upon which the callers return and the element
// keeps its old value. An acceptable value takes the mark away again.
bool HudItemDlg::AcceptValue(wxWindow* field, const wxString& what, const wxString& value,
                             bool quoted)
{
    const wxString problem = zorvex::ValueProblem(value, quoted ? zorvex::ValueQuoting::Quoted
                                                                : zorvex::ValueQuoting::Bare);
    if (problem.empty())
    {
        ClearRefusal(field);
        return true;
    }
    // A field that is already marked stays quiet, so typing on in a bad value logs one warning and
    // not one per keystroke. The tooltip keeps describing the value that was refused first.
    if (std::find(refusedFields.begin(), refusedFields.end(), field) != refusedFields.end())
        return false;
    refusedFields.push_back(field);
    const wxString message = "The " + what + " `" + value +
                             "' cannot be written to a HUD file: " + problem +
                             ". The element keeps its " + what + ".";
    field->SetBackgroundColour(wxColour(255, 200, 200));
    field->SetToolTip(message);
    field->Refresh();
    // The message contains what the user typed, so it goes in as an argument: a percent sign in it
    // would otherwise be read as a format specifier.
    wxLogWarning("%s", message);
    return false;
}

// Does nothing for a field that is not marked, so accepting a value on every keystroke causes no
// needless repaint.
void HudItemDlg::ClearRefusal(wxWindow* field)
{
    const auto found = std::find(refusedFields.begin(), refusedFields.end(), field);
    if (found == refusedFields.end())
        return;
    refusedFields.erase(found);
    // wxNullColour hands the background back to the control's default.
    field->SetBackgroundColour(wxNullColour);
    field->UnsetToolTip();
    field->Refresh();
}

// The action and the element's name make one phrase: "move" on an element called Clock gives "move
// Clock". That is why many action texts end in "of" or "on". Needs a current element.
wxString HudItemDlg::ActionName(const wxString& action) const
{
    return action + " " + item->GetName();
}

// The common route from a handler to the history. `field` is the merge key: the window id of a
// typed field lets successive changes there share an undo step, while FIELD_NONE keeps a step
// separate. Spin and text handlers pass false for `refresh`, as their controls already show what
// was entered.
void HudItemDlg::Edit(const wxString& action, int field, ElementStateCommand::Change change,
                      bool refresh)
{
    // The history callback may be unset or may answer null; in both cases the edit is dropped
    // without a message.
    wxCommandProcessor* history = services.history ? services.history() : nullptr;
    if (!item || !history)
        return;
    // Above zero for as long as the submission runs, so code called from within it can tell that
    // the change comes from here. A count, unlike a flag, survives nested edits.
    ++editing;
    ElementStateCommand::Submit(*history, *item, ActionName(action), field, std::move(change));
    --editing;
    if (refresh)
        RefreshAll();
}

// `name` tells one notice from another, so each keyword passes its own. The call blocks until the
// user closes the dialog.
void HudItemDlg::ShowInheriterNotice(const wxString& name, const wxString& message)
{
    OptionalMessageDialog notice(name);
    notice.AddButton("Okay");
    notice.Create(GetParent(), message, wxString());
    notice.ShowModal();
}

void HudItemDlg::OnEnable(wxCommandEvent&)
{
    // While `updating` is set, a control's event is not taken as an edit; many handlers here start
    // with the same test. Without it, events from that phase would land in the undo history.
    if (updating || !item)
        return;
    const bool enabled = enableBox->GetValue();
    Edit(enabled ? "enable" : "disable", FIELD_NONE,
         [enabled](HudItem& element) { element.SetEnabled(enabled); });
}

void HudItemDlg::OnDuration(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    // 0 ms means no time at all.
    const int value = durationSpin->GetValue();
    // The element holds -1 for no time, so 0 in the field is stored as -1, while 1500 is stored as
    // 1500.
    const int time = value == 0 ? -1 : value;
    Edit(
        "change duration of", event.GetId(), [time](HudItem& element) { element.SetTime(time); },
        false);
}

void HudItemDlg::OnPropertyBox(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    // All property boxes share this handler; the object that sent the event tells which one was
    // clicked.
    const auto property =
        std::find_if(propertyBoxes.begin(), propertyBoxes.end(),
                     [&event](const PropertyBox& p) { return p.box == event.GetEventObject(); });
    if (property == propertyBoxes.end())
        return;
    const bool ticked = property->box->GetValue();
    const uint32_t bit = property->bit;
    // Only the has-mask bit changes. The value it stands for is left alone, unlike in SetFlag,
    // which sets both.
    Edit(wxString(ticked ? "tick " : "untick ") + property->keyword + " of", FIELD_NONE,
         [ticked, bit](HudItem& element)
         {
             if (ticked)
                 element.AddHas(bit);
             else
                 element.RemoveHas(bit);
         });
}

// Both coordinates are read whichever field changed, but the merge key is the id of the field that
// sent the event, so x and y edits carry different keys.
void HudItemDlg::OnPosition(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    const int x = xSpin->GetValue();
    const int y = ySpin->GetValue();
    Edit(
        "move", event.GetId(), [x, y](HudItem& element) { element.MoveTo(x, y); }, false);
}

void HudItemDlg::OnSize(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    const int width = widthSpin->GetValue();
    const int height = heightSpin->GetValue();
    Edit(
        "resize", event.GetId(),
        [width, height](HudItem& element) { element.Resize(width, height); }, false);
}

// Aligns the whole selection, or the current element when nothing is selected. Buttons 0 to 2
// change only x and 3 to 5 only y. It submits its own commands because Edit handles just the
// current element.
void HudItemDlg::OnAlign(int button)
{
    wxCommandProcessor* history = services.history ? services.history() : nullptr;
    if (!history)
        return;
    // Indexed by `button` without a range check, so callers must pass 0 to 5, and the order must
    // match the switch below.
    static const char* const names[] = {"align left", "align center", "align right",
                                        "align top",  "align middle", "align bottom"};
    std::vector<IHudItem*> targets = hud.Selection();
    if (targets.empty() && item)
        targets.push_back(item);
    // Collects the moves when there are several targets. The history takes ownership of a
    // submitted command, hence the release() calls at the end; a step that stays empty is simply
    // destroyed here.
    auto step = std::make_unique<CompositeCommand>(names[button]);
    std::unique_ptr<wxCommand> single;
    for (IHudItem* element : targets)
    {
        // The rectangle the element shows, not multiplied: an element that inherits its
        // rectangle is aligned where it is seen.
        const HudRect rect =
            (element->GetHas() & HIH_RECT) ? element->GetRawRect() : element->IHudItem::GetRect();
        int x = rect.x;
        int y = rect.y;
        switch (button)
        {
        case 0:
            x = 0;
            break;
        case 1:
            // The screen is 640 by 480 units. A width of 100 gives (640 - 100) / 2 = 270. The
            // subtraction is done in 64 bits because an extreme negative width would overflow an
            // int.
            x = ClampToInt((int64_t{640} - rect.width) / 2);
            break;
        case 2:
            // Puts the right edge at 640: a width of 100 gives 540, and a width of 700 gives -60,
            // so a wider element sticks out on the left.
            x = ClampToInt(int64_t{640} - rect.width);
            break;
        case 3:
            y = 0;
            break;
        case 4:
            // A height of 50 gives (480 - 50) / 2 = 215.
            y = ClampToInt((int64_t{480} - rect.height) / 2);
            break;
        default:
            y = ClampToInt(int64_t{480} - rect.height);
            break;
        }
        // An element already in place adds no undo step. One without its own rectangle is moved
        // even if the numbers agree, because the position it shows is not its own.
        if (x == rect.x && y == rect.y && (element->GetHas() & HIH_RECT))
            continue;
        auto move = RectCommand::MoveTo(*element, {x, y});
        // This counts the targets, not the moves: if one of three elements has to move, its
        // command still goes into the composite.
        if (targets.size() == 1)
            single = std::move(move);
        else
            step->Add(std::move(move));
    }
    // One click is one undo step, whatever the number of elements it moves.
    if (single)
        history->Submit(single.release());
    else if (!step->IsEmpty())
        history->Submit(step.release());
}

void HudItemDlg::OnFont(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    const wxString font = fontCombo->GetValue();
    // The font is checked as a bare word, whereas the image, model and skin names are checked as
    // quoted ones.
    if (!AcceptValue(fontCombo, "font", font, false))
        return;
    Edit(
        "change font of", event.GetId(), [font](HudItem& element) { element.SetFont(font); },
        false);
}

void HudItemDlg::OnFontSize(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    const int first = size1Spin->GetValue();
    const int second = size2Spin->GetValue();
    // The mode decides what the two fields mean: in mode 1 they are the x and y sizes, otherwise
    // the first is the point size and the second is ignored.
    const bool xySize = item->GetFontsizeMode() == 1;
    Edit(
        "change font size of", event.GetId(),
        [first, second, xySize](HudItem& element)
        {
            if (xySize)
            {
                element.SetFontsizeX(first);
                element.SetFontsizeY(second);
            }
            else
                element.SetPointsize(first);
        },
        false);
}

void HudItemDlg::OnFontSizeMode(wxCommandEvent&)
{
    if (!item)
        return;
    // The button toggles the mode the fields show: the element's own.
    const bool toXy = item->GetFontsizeMode() != 1;
    Edit(toXy ? "use x/y font size on" : "use point size on", FIELD_NONE,
         [toXy](HudItem& element)
         {
             element.SetFontsizeMode(toXy ? 1 : 0);
             if (toXy)
             {
                 // -1 marks a size that was never set; it becomes 12, and a size already there is
                 // kept. The sizes of the mode being left are not touched, so toggling back finds
                 // them again.
                 if (element.GetFontsizeX() == -1)
                     element.SetFontsizeX(12);
                 if (element.GetFontsizeY() == -1)
                     element.SetFontsizeY(12);
             }
             else if (element.GetPointsize() == -1)
                 element.SetPointsize(12);
         });
}

void HudItemDlg::OnShadow(wxCommandEvent&)
{
    if (updating || !item)
        return;
    const bool shadow = shadowBox->GetValue();
    // The shadow is bit 0 of the text style and the other bits are preserved: ticking turns 6 into
    // 7, unticking turns 7 back into 6.
    Edit("change text style of", FIELD_NONE,
         [shadow](HudItem& element)
         { element.SetTextstyle((element.GetTextstyle() & ~1) | (shadow ? 1 : 0)); });
}

void HudItemDlg::OnTextAlign(wxCommandEvent&)
{
    if (updating || !item)
        return;
    // Left is the fallback when neither the centre nor the right button is on.
    const wxChar align = alignRadios[1]->GetValue() ? 'C' : alignRadios[2]->GetValue() ? 'R' : 'L';
    Edit("change alignment of", FIELD_NONE,
         [align](HudItem& element) { element.SetTextalign(align); });
}

void HudItemDlg::OnChangeColour(int which)
{
    if (!item)
        return;
    wxColourData data;
    data.SetChooseFull(true);
    // Fills the sixteen custom colours with greys in steps of 16, from 0 up to 240.
    for (int i = 0; i < 16; ++i)
        data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    data.SetColour(ToColour(GetColour(*item, which)));
    wxColourDialog dialog(this, &data);
    // The modal dialog runs its own event loop, so the current element may be gone by the time it
    // returns; hence the second test of `item`.
    if (dialog.ShowModal() != wxID_OK || !item)
        return;
    const wxColour chosen = dialog.GetColourData().GetColour();
    // Choosing the same colour again adds no undo step. Both sides are compared as wxColour, so
    // float rounding does not count as a change.
    if (chosen == ToColour(GetColour(*item, which)))
        return;
    Edit(wxString("change ") + kColourNames[which] + " of", FIELD_NONE,
         [which, chosen](HudItem& element)
         {
             // Starts from the element's present colour and replaces only red, green and blue, so
             // opacity and kind survive. A channel of 255 becomes 1.0 and 51 becomes 0.2.
             ColourValue colour = GetColour(element, which);
             colour.r = chosen.Red() / 255.0f;
             colour.g = chosen.Green() / 255.0f;
             colour.b = chosen.Blue() / 255.0f;
             SetColour(element, which, colour);
         });
}

void HudItemDlg::OnOpacity(int which)
{
    if (updating || !item)
        return;
    const int percent = colours[which].opacity->GetValue();
    // 75 percent gives 0.75, and anything above 100 counts as fully opaque.
    const float alpha = percent > 100 ? 1.0f : percent / 100.0f;
    Edit(
        wxString("change opacity of the ") + kColourNames[which] + " of",
        colours[which].opacity->GetId(),
        [which, alpha](HudItem& element)
        {
            ColourValue colour = GetColour(element, which);
            colour.a = alpha;
            SetColour(element, which, colour);
        },
        false);
}

void HudItemDlg::OnSpecial(wxCommandEvent&)
{
    if (updating || !item)
        return;
    const bool special = specialBox->GetValue();
    // The enemy and team buttons matter only while the special box is ticked. Just the kind is
    // changed, so the explicit red, green and blue are still there when the box is unticked.
    const int kind = !special                 ? ColourValue::Explicit
                     : enemyRadio->GetValue() ? ColourValue::Enemy
                                              : ColourValue::Team;
    Edit("change colour of", FIELD_NONE,
         [kind](HudItem& element)
         {
             ColourValue colour = element.GetColor();
             colour.kind = kind;
             element.SetColor(colour);
         });
}

void HudItemDlg::OnMode(bool modelMode)
{
    // Picking the mode the element is already in adds no undo step.
    if (updating || !item || item->GetModelMode() == modelMode)
        return;
    Edit(modelMode ? "show a model on" : "show an image on", FIELD_NONE,
         [modelMode](HudItem& element) { element.SetModelMode(modelMode); });
}

void HudItemDlg::OnNameTyped(NameField field)
{
    if (updating || !item)
        return;
    NameFieldControls& controls = nameFields[field];
    if (!AcceptValue(controls.text, kNameKinds[field], controls.text->GetValue(), true))
    {
        // A wait started by an earlier, acceptable name must not run out now and put a lookup
        // result beside the refused text.
        controls.timer.Stop();
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    // Indexed by NameField, like kNameKinds, so both lists must follow the order of that enum.
    static const char* const actions[] = {"change image of", "change model of", "change skin of"};
    const wxString name = controls.text->GetValue();
    // The name is the element's at once, one step per field like any typed value; only the
    // status waits until the user pauses (each keystroke restarts the wait).
    Edit(
        actions[field], controls.text->GetId(),
        [field, name](HudItem& element)
        {
            if (field == NAME_IMAGE)
                element.SetImage(name);
            else if (field == NAME_MODEL)
                element.SetModel(name);
            else
                element.SetSkin(name);
        },
        false);
    // Remembers whose name the timer is waiting for, so that OnNameTimer can drop the lookup if
    // another element has become current.
    waitingItem = item;
    if (name.empty())
    {
        // An empty name has nothing to look up, but it has already been stored in the element
        // above.
        controls.timer.Stop();
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    SetNameStatus(field, LOAD_EDITING);
    // The preference is in seconds and the timer takes milliseconds: 2 waits 2000 ms. The lower
    // bound turns a delay of 0 into 1 ms.
    controls.timer.StartOnce(std::max(1, Prefs::Get().image_loading_delay * 1000));
}

void HudItemDlg::OnNameEnter(NameField field)
{
    if (updating || !item)
        return;
    // Enter looks the name up again at once: the file may have appeared.
    nameFields[field].timer.Stop();
    ShowLookup(field, true);
}

void HudItemDlg::OnNameTimer(NameField field)
{
    if (item && item == waitingItem)
        ShowLookup(field, false);
}

// Shows whether the renderer has the named file, loading it first if there is no answer yet or if
// `again` asks for a new attempt. The name comes from the element and not from the text field, so
// refused text is never looked up. Callers make sure that `item` is set.
void HudItemDlg::ShowLookup(NameField field, bool again)
{
    NameFieldControls& controls = nameFields[field];
    const wxString& name = field == NAME_IMAGE   ? item->GetImage()
                           : field == NAME_MODEL ? item->GetModel()
                                                 : item->GetSkin();
    if (name.empty())
    {
        SetNameStatus(field, LOAD_NONE);
        return;
    }
    const GameFile kind = field == NAME_IMAGE   ? GameFile::Image
                          : field == NAME_MODEL ? GameFile::Model
                                                : GameFile::Skin;
    IRenderer* renderer = services.renderer ? services.renderer() : nullptr;
    // Three outcomes: true for found, false for missing, and empty when nothing is known yet. A
    // known miss is shown without another load unless `again` is set.
    std::optional<bool> found = renderer ? renderer->Found(kind, name) : std::nullopt;
    if (renderer && (again || !found))
    {
        SetNameStatus(field, LOAD_LOADING);
        // Paints the loading status right now, since the load below keeps the event loop from
        // doing so.
        controls.status->Update();
        if (field == NAME_IMAGE)
            renderer->LoadItemImage(*item);
        else if (field == NAME_MODEL)
            renderer->LoadItemModel(*item);
        else
            renderer->LoadItemSkin(*item);
        found = renderer->Found(kind, name);
    }
    // Without a renderer, or if there is still no answer after loading, the status is not found.
    SetNameStatus(field, found.value_or(false) ? LOAD_LOADED : LOAD_NOTFOUND);
}

void HudItemDlg::OnAngles(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    // All four values are written together, whichever field changed.
    const int pitch = pitchSpin->GetValue();
    const int yaw = yawSpin->GetValue();
    const int roll = rollSpin->GetValue();
    const int pan = panSpin->GetValue();
    Edit(
        "change angles of", event.GetId(),
        [=](HudItem& element) { element.SetAngles(pitch, yaw, roll, pan); }, false);
}

void HudItemDlg::OnOffset(wxCommandEvent& event)
{
    if (updating || !item)
        return;
    // These are free text fields, so a half-typed entry has to yield something: "1.5x" gives 1.5
    // and an empty field gives 0.
    const float x = LeadingNumber(offsetTexts[0]->GetValue());
    const float y = LeadingNumber(offsetTexts[1]->GetValue());
    const float z = LeadingNumber(offsetTexts[2]->GetValue());
    Edit(
        "change offset of", event.GetId(), [=](HudItem& element) { element.SetOffset(x, y, z); },
        false);
}

void HudItemDlg::OnFlag(Flag which)
{
    struct FlagBox
    {
        wxCheckBox* box;
        const char* keyword;
        bool (HudItem::*get)() const;
        void (HudItem::*set)(bool);
        uint32_t bit;
        // How the notice for an inheriter names it.
        const char* quoted;
    };
    // Indexed by Flag, so the rows must keep the order of that enum. The member pointers let one
    // body serve all four flags.
    const FlagBox boxes[] = {
        {monospaceBox, "monospace", &HudItem::GetMonospace, &HudItem::SetMonospace, HIH_MONOSPACE,
         "`monospace`"},
        {fillBox, "fill", &HudItem::GetFill, &HudItem::SetFill, HIH_FILL, "`fill`"},
        {doublebarBox, "doublebar", &HudItem::GetDoublebar, &HudItem::SetDoublebar, HIH_DOUBLEBAR,
         "`doublebar`"},
        {draw3dBox, "draw3d", &HudItem::GetDraw3d, &HudItem::SetDraw3d, HIH_DRAW3D,
         "`draw 3d model'"},
    };
    if (updating || !item)
        return;
    const FlagBox& flag = boxes[which];
    const bool ticked = flag.box->GetValue();
    // Has to be read before the edit, because the notice below appears only when the flag goes
    // from off to on.
    const bool before = (item->*flag.get)();
    // The lambda copies the whole row, so it does not refer to the local table after this function
    // returns.
    Edit(wxString(ticked ? "tick " : "untick ") + flag.keyword + " of", FIELD_NONE,
         [flag, ticked](HudItem& element) { SetFlag(element, flag.set, flag.bit, ticked); });
    // Each flag has its own notice name, for instance "inheriter_fill_notify".
    if (ticked && !before && item->HasOption(HIO_INHERITER))
        ShowInheriterNotice(wxString("inheriter_") + flag.keyword + "_notify",
                            wxString("Be aware that the ") + flag.quoted +
                                " you just ticked cannot\nbe disabled on the following elements.");
}

// Needs no current element, as the history is not tied to the one shown here.
void HudItemDlg::UndoOrRedo(bool undo)
{
    wxCommandProcessor* history = services.history ? services.history() : nullptr;
    if (!history)
        return;
    if (undo)
        history->Undo();
    else
        history->Redo();
}

// The event is not skipped, so the default handling, which would destroy the window, does not run.
// The pane keeps its state and can be shown again; the optional callback tells the owner that it
// was hidden.
void HudItemDlg::OnClose(wxCloseEvent&)
{
    Hide();
    if (services.hidden)
        services.hidden();
}
