/*
 * Runs the properties dialog: it puts the pages together around one PropertyContext, follows the
 * document's signals and handles the keys for undo, redo and the pages. A newly shown element goes
 * through ShowProperties into the context, and RefreshAll then fills the pages from it, followed
 * by the property boxes, the origins and the enabled states. Smaller changes enter at
 * NotifyDialog, which refreshes only the parts concerned where it can. The refresh methods work on
 * context.Item(), so it has to be set before they are called. The pages must exist before the
 * document is observed, and their controls must be destroyed before the pages.
 */
#include "edit/HudItemDlg.h"

#include "edit/ColourPage.h"
#include "edit/FontPage.h"
#include "edit/MiscPage.h"
#include "edit/ModelPage.h"
#include "edit/PositionPage.h"
#include "edit/VisibilityGroup.h"
#include "hud/ElementOptions.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "prefs/Prefs.h"

#include <unordered_map>
#include <wx/accel.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace
{
long NotebookSide(int tabs)
{
    switch (tabs)
    {
    case 1:
        return wxNB_LEFT;
    case 2:
        return wxNB_RIGHT;
    case 3:
        return wxNB_BOTTOM;
    default:
        return wxNB_TOP;
    }
}

// The commands of Ctrl+1 to Ctrl+5, from the dialog's own range of command ids.
constexpr int kPageKeys = 7098;
} // namespace

HudItemDlg::HudItemDlg(wxWindow* parent, Hud& document, Prefs& prefs, Services services)
    : IHudItemDlg(parent, "Properties"), hud(document),
      context(*this, document, prefs, std::move(services))
{
    context.refreshAll = [this] { RefreshAll(); };
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The visibility group is a part like the pages and is refreshed with them, but it sits above
    // the notebook. Notebook page 0 is therefore pages[1].
    auto visibilityGroup = std::make_unique<VisibilityGroup>(context, this, *top);
    visibility = visibilityGroup.get();
    pages.push_back(std::move(visibilityGroup));

    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              NotebookSide(prefs.window_props_tabs), "pages");
    auto add = [this](auto page, const wxString& label)
    {
        // The plain pointer is taken before the page moves into `pages`, which owns it from then
        // on. It keeps the page's own type, which `position` and `model` need.
        auto* shown = page.get();
        notebook->AddPage(shown->Window(), label);
        pages.push_back(std::move(page));
        return shown;
    };
    // The order of these calls must stay that of the Page enum, and it also decides which page
    // each of Ctrl+1 to Ctrl+5 opens.
    position = add(std::make_unique<PositionPage>(context, notebook), "Position");
    add(std::make_unique<FontPage>(context, notebook), "Font");
    add(std::make_unique<ColourPage>(context, notebook), "Color");
    model = add(std::make_unique<ModelPage>(context, notebook), "Model/Image");
    add(std::make_unique<MiscPage>(context, notebook), "Misc");
    top->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    descText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                              wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "description");
    top->Add(descText, 0, wxEXPAND | wxALL, 5);
    // The handler does not skip the event, so the default handling, which would destroy the
    // dialog, does not run.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { HidePane(); });
    BindKeys();

    SetTitle("Properties:");
    SetSizerAndFit(top);

    ObserveDocument(document);
    RefreshAll();
}

HudItemDlg::~HudItemDlg()
{
    model->StopLookups();
    // The pages' handlers use the pages: their controls go first.
    DestroyChildren();
}

void HudItemDlg::BindKeys()
{
    // The main window's shortcuts for undo, redo and the pages work here too: the keyboard
    // focus is in the dialog while the user edits.
    std::vector<wxAcceleratorEntry> keys{{wxACCEL_CTRL, 'Z', wxID_UNDO},
                                         {wxACCEL_CTRL, 'Y', wxID_REDO}};
    // Page 0 gets the key '1' and command 7098, page 4 the key '5' and command 7102.
    for (int page = 0; page < 5; ++page)
        keys.emplace_back(wxACCEL_CTRL, '1' + page, kPageKeys + page);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { UndoOrRedo(true); }, wxID_UNDO);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { UndoOrRedo(false); }, wxID_REDO);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { SelectPage(event.GetId() - kPageKeys); },
        kPageKeys, kPageKeys + 4);
}

// Returns the page selected before the call, also when `index` is out of range and the selection
// stays as it was.
int HudItemDlg::SelectPage(int index)
{
    const int previous = notebook->GetSelection();
    if (index >= 0 && index < static_cast<int>(notebook->GetPageCount()))
        notebook->SetSelection(static_cast<size_t>(index));
    return previous;
}

ModelPage::LoadState HudItemDlg::GetLoadState(ModelPage::NameField field) const
{
    return model->GetLoadState(field);
}

void HudItemDlg::ObserveDocument(Hud& document)
{
    connections.push_back(document.selectionChanged.Connect(
        [this]
        {
            // When the current element is none or not a HudItem, the dialog keeps showing the one
            // it has.
            if (auto* current = dynamic_cast<HudItem*>(hud.Current());
                current && current != context.Item())
                ShowProperties(current);
        }));
    connections.push_back(document.itemChanged.Connect(
        [this](IHudItem& changed, uint32_t what, const HudRect&) { NotifyDialog(changed, what); }));
    connections.push_back(document.itemRemoved.Connect(
        [this](IHudItem& removed, size_t)
        {
            // Done for any removed element, shown or not, so the model page keeps nothing of it.
            model->Forget(removed);
            if (&removed == context.Item())
                ShowProperties(nullptr);
            else
                RefreshOrigins();
        }));
    // Where the shown element's values come from depends on the elements before it.
    connections.push_back(
        document.itemInserted.Connect([this](IHudItem&, size_t) { RefreshOrigins(); }));
    connections.push_back(document.itemMoved.Connect([this](IHudItem&) { RefreshOrigins(); }));
    connections.push_back(document.replaced.Connect(
        [this]
        {
            model->StopLookups();
            // The item is cleared first, so that ShowProperties does not start from an element of
            // the former content.
            context.SetItem(nullptr);
            ShowProperties(dynamic_cast<HudItem*>(hud.Current()));
        }));
}

void HudItemDlg::ShowProperties(HudItem* shown)
{
    if (shown != context.Item())
    {
        model->StopLookups();
        // Typing in the same field after coming back to an element then starts a new undo step
        // instead of extending the old one.
        if (wxCommandProcessor* history = context.History())
            ElementStateCommand::EndMerging(*history);
    }
    context.SetItem(shown);
    const wxString title = shown ? "Properties: " + shown->GetName() : wxString("Properties:");
    if (GetTitle() != title)
        SetTitle(title);
    RefreshAll();
}

void HudItemDlg::NotifyDialog(const IHudItem& changed, uint32_t what)
{
    HudItem* item = context.Item();
    if (!item)
        return;
    if (&changed != item)
    {
        // What an inheriter states decides where the shown element's values come from.
        if ((what & HC_HAS) && changed.HasOption(HIO_INHERITER))
            RefreshOrigins();
        return;
    }
    // While an edit runs through the context, its change is not written back from here, which
    // would touch the field the user is typing in.
    if (context.Editing())
        return;
    if (what & HC_PROPERTY)
        SetTitle("Properties: " + item->GetName());
    // A bit outside these four may concern any page, so everything is refreshed. HC_HAS with
    // HC_RECT, for example, passes on and updates only the flags and the position page.
    if (what & ~(HC_VISIBILITY | HC_PROPERTY | HC_HAS | HC_RECT))
    {
        RefreshAll();
        return;
    }
    if (what & (HC_VISIBILITY | HC_PROPERTY))
        visibility->ShowValues(*item);
    if (what & HC_HAS)
        RefreshFlags();
    if (what & HC_RECT)
        position->ShowValues(*item);
}

void HudItemDlg::RefreshAll()
{
    HudItem* item = context.Item();
    {
        PropertyContext::Filling filling(context);
        const wxString desc = item ? item->GetDesc() : wxString();
        if (descText->GetValue() != desc)
            descText->ChangeValue(desc);
    }
    // Without an element the pages keep their last values; their controls are only disabled.
    if (!item)
    {
        UpdateEnabledStates();
        return;
    }
    for (const auto& page : pages)
        page->ShowValues(*item);
    RefreshFlags();
}

void HudItemDlg::RefreshFlags()
{
    HudItem* item = context.Item();
    if (!item)
        return;
    // The boxes come first because the pages' enabling rules read them, as FontPage::DecideEnabled
    // does.
    for (const auto& page : pages)
        page->ShowPropertyBoxes(*item);
    RefreshOrigins();
    UpdateEnabledStates();
}

void HudItemDlg::RefreshOrigins()
{
    if (HudItem* item = context.Item())
        for (const auto& page : pages)
            page->ShowOrigins(*item);
}

void HudItemDlg::UpdateEnabledStates()
{
    // The debugging setting keeps every control enabled (2), or lets the element's type
    // disable none (1).
    const int keepEnabled = context.Settings().debug_keepwindowenabled;
    if (keepEnabled == 2)
        return;
    // The rules decide each control's state first, a later rule overriding an earlier one;
    // only the controls whose state differs change, so showing another element of the same
    // kind redraws nothing here.
    std::unordered_map<wxWindow*, bool> final;
    auto set = [&final](wxWindow* window, bool enabled) { final[window] = enabled; };
    HudItem* item = context.Item();
    for (const auto& page : pages)
    {
        // Without an element there is nothing to edit.
        for (wxWindow* window : page->Editable())
            set(window, item != nullptr);
        if (item)
            page->DecideEnabled(*item, keepEnabled != 1, set);
    }
    std::vector<wxWindow*> changed;
    // IsThisEnabled gives the window's own state; IsEnabled would also report false for a disabled
    // parent and so give a wrong comparison.
    for (const auto& [window, enabled] : final)
        if (window->IsThisEnabled() != enabled)
            changed.push_back(window);
    if (changed.empty())
        return;
    // Taken only once something is known to change, so the dialog redraws once for all the
    // controls and not at all when none differs.
    wxWindowUpdateLocker freeze(this);
    for (wxWindow* window : changed)
        window->Enable(final[window]);
}

void HudItemDlg::UndoOrRedo(bool undo)
{
    wxCommandProcessor* history = context.History();
    if (!history)
        return;
    if (undo)
        history->Undo();
    else
        history->Redo();
}
