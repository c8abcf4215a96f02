#pragma once

#include "edit/IHudItemDlg.h"
#include "edit/ModelPage.h"
#include "edit/PropertyContext.h"
#include "hud/Notifier.h"

#include <cstdint>
#include <memory>
#include <vector>

class ColourPage;
class FontPage;
class Hud;
class HudItem;
class IHudItem;
class MiscPage;
class PositionPage;
class Prefs;
class PropertyPage;
class VisibilityGroup;
class wxNotebook;
class wxTextCtrl;

// The element properties dialog: the Visibility group, the pages Position, Font, Color,
// Model/Image and Misc (each a PropertyPage of its own), and the description of the
// document's current element.
//
// It observes the document: a new current element is shown (ShowProperties), a change of
// the shown element made anywhere refreshes the controls that show it (NotifyDialog), a
// replaced document leaves it empty. Every edit made in it is a command in the history; the
// edits of one field of one element in a row are one step.
class HudItemDlg : public IHudItemDlg
{
public:
    using Services = PropertyServices;

    // The pages, in notebook order.
    enum Page
    {
        PAGE_POSITION,
        PAGE_FONT,
        PAGE_COLOR,
        PAGE_MODEL,
        PAGE_MISC,
    };

    // `prefs` decides the side of the tabs, the enabling rules and the wait before a typed
    // name is looked up, and keeps the answers of the notices the dialog shows; it must
    // outlive the dialog.
    HudItemDlg(wxWindow* parent, Hud& document, Prefs& prefs, Services services);
    ~HudItemDlg() override;

    int SelectPage(int index) override;

    // Shows `item` (none leaves the dialog empty and disabled).
    void ShowProperties(HudItem* item);
    // The shown element changed (HudChange bits): refreshes what shows it.
    void NotifyDialog(const IHudItem& item, uint32_t what);
    HudItem* GetItem() const { return context.Item(); }
    // Fills every control from the shown element and decides which can be used.
    void RefreshAll();

    ModelPage::LoadState GetLoadState(ModelPage::NameField field) const;

private:
    void BindKeys();
    void ObserveDocument(Hud& document);
    // The property boxes, where the values come from, and the enabling rules.
    void RefreshFlags();
    void RefreshOrigins();
    void UpdateEnabledStates();
    // Ctrl+Z and Ctrl+Y in the dialog.
    void UndoOrRedo(bool undo);

    Hud& hud;
    PropertyContext context;
    std::vector<Connection> connections;

    wxNotebook* notebook = nullptr;
    wxTextCtrl* descText = nullptr;
    VisibilityGroup* visibility = nullptr;
    PositionPage* position = nullptr;
    ModelPage* model = nullptr;
    // Every part, in the order the dialog shows them.
    std::vector<std::unique_ptr<PropertyPage>> pages;
};
