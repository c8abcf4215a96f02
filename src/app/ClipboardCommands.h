#pragma once

#include "hud/Notifier.h"

#include <vector>

struct FrameServices;
class IHudItem;
class wxFrame;
class wxMenu;
class wxString;

// The Edit menu's Cut, Copy, Paste and Duplicate. Copy puts the selected elements on the
// system clipboard as HUD text (those that are part of the HUD, as a save writes them), each
// stating what it inherits, so that another document, another instance of the editor or a text
// editor gets them as they look here. Paste reads HUD text from the clipboard with the reader's
// rules (its messages are the reader's), puts new elements after the current element (at the end
// without one), lets single-instance elements take what their block states (asking first when they
// are part of the HUD) and selects what it changed. Cut is Copy and then taking the elements out
// (multi-instance ones leave the document, the others are switched off). Duplicate puts a copy of
// each selected multi-instance element right after it, moved by the big move step. Each is one undo
// step.
class ClipboardCommands
{
public:
    enum
    {
        ID_CUT = 7440,
        ID_COPY = 7441,
        ID_PASTE = 7442,
        ID_DUPLICATE = 7443,
    };

    // Binds the commands on `frame`; `edit` is the menu that holds their entries, enabled
    // while something is selected.
    ClipboardCommands(wxFrame& frame, FrameServices& services, wxMenu& edit);

    // The entries, with their keys.
    static void AppendEntries(wxMenu& edit);
    ~ClipboardCommands();
    ClipboardCommands(const ClipboardCommands&) = delete;
    ClipboardCommands& operator=(const ClipboardCommands&) = delete;

    // False when nothing is selected or the clipboard could not be opened.
    bool Copy();
    void Cut();
    void Paste();
    // Pastes `text` as if it came from the clipboard.
    void PasteText(const wxString& text);
    void Duplicate();

private:
    void UpdateEnabled();
    // The selected elements that are part of the HUD: what Copy writes and Cut takes out.
    std::vector<IHudItem*> InUseSelection() const;
    bool PutOnClipboard(const wxString& text);
    // Asks before the visible elements `targets` are replaced, showing them selected.
    bool ConfirmReplace(const wxString& names, const std::vector<IHudItem*>& targets);
    void SetStatus(const wxString& text);

    wxFrame& frame;
    FrameServices& services;
    wxMenu& menu;
    std::vector<Connection> connections;
};
