/*
 * Puts one of several interchangeable views in charge of the preview and translates document
 * notifications into calls on it. The constructor makes the views and subscribes to the document;
 * nothing is drawn through them until SetRenderer picks one, activates it and initialises it with
 * this holder, from which it can then read size, moment, settings and parent window. Element
 * changes arrive as bit masks and are split into separate calls on the active view. In the other
 * direction, panels hand their mouse and key events back here, and they go on to the input object
 * if one is set.
 */
#include "render/RendererHolder.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"
#include "render/IViewInput.h"
#include "render/NativeRenderer.h"
#include "render/OpenGLRenderer.h"
#include "render/TextRenderer.h"
#include "render/Timeline.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace
{
// A negative kind wraps to a huge index, so the single upper-bound check in GetRenderer rejects it
// too. Code that indexes directly must already hold a valid kind.
size_t Index(RendererKind kind)
{
    return static_cast<size_t>(kind);
}

const char* const kNativeNotice =
    "Bear in mind that the Native renderer does not have any image or font rendering\n"
    "(except a background image which cannot be a tga or from inside a pk3 file).\n"
    "The drawing is probably slow so if you don't need to (i.e. can use OpenGL)\n"
    "I suggest you to change to OpenGL.";

void ShowNativeNotice(wxWindow* parent, Prefs& prefs)
{
    OptionalMessageDialog notice(prefs, "nativerenderer_sucks");
    notice.AddButton("Okay");
    notice.Create(parent, kNativeNotice, wxString());
    notice.ShowModal();
}
} // namespace

RendererHolder::RendererHolder(wxFrame& frame, Hud& document, Prefs& settings, Pk3Index& index,
                               const wxString& programDataDir, std::optional<HudSize> fixed)
    : mainWindow(frame), hud(document), prefs(settings), archives(index), dataDir(programDataDir),
      fixedSize(fixed)
{
    renderers[Index(RendererKind::Text)] = std::make_unique<TextRenderer>();
    renderers[Index(RendererKind::Native)] = std::make_unique<NativeRenderer>();
    renderers[Index(RendererKind::OpenGL)] = std::make_unique<OpenGLRenderer>();
    // Comes last because the handlers reach into the members filled above.
    Observe();
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the complete types.
RendererHolder::~RendererHolder() = default;

void RendererHolder::Observe()
{
    // Insertions, removals and reordering change what later elements inherit and what is
    // drawn on top: the whole view is repainted.
    const auto refreshAll = [this]
    {
        if (active)
            active->Refresh();
    };
    connections.push_back(hud.itemInserted.Connect(
        [this, refreshAll](IHudItem& item, size_t)
        {
            LookUpModel(item);
            refreshAll();
        }));
    connections.push_back(hud.itemRemoved.Connect(
        [this, refreshAll](IHudItem& item, size_t)
        {
            // The drag state refers to its element by address, so it must let go before the
            // element disappears. Removing another element leaves the drag running.
            if (dragState.element == &item)
                dragState.Reset();
            refreshAll();
        }));
    connections.push_back(hud.itemMoved.Connect([refreshAll](IHudItem&) { refreshAll(); }));
    connections.push_back(hud.selectionChanged.Connect(
        [this]
        {
            if (active)
                active->SelectionChanged();
        }));
    connections.push_back(
        hud.itemChanged.Connect([this](IHudItem& item, uint32_t what, const HudRect& oldRect)
                                { ItemChanged(item, what, oldRect); }));
    connections.push_back(hud.replaced.Connect([this] { DocumentReplaced(); }));
}

// The bits are tested independently, so one notification can cause several calls: HC_RECT |
// HC_COLOUR gives ItemRectChanged, then ItemColourChanged. `oldRect` is the area before the
// change, which the view needs to repaint what the element no longer covers.
void RendererHolder::ItemChanged(IHudItem& item, uint32_t what, const HudRect& oldRect)
{
    if (!active)
        return;
    if (what & HC_RECT)
        active->ItemRectChanged(item, &oldRect);
    if (what & HC_VISIBILITY)
        active->ItemVisibilityChanged(item);
    if (what & HC_FONT)
        active->ItemFontChanged(item);
    if (what & HC_COLOUR)
        active->ItemColourChanged(item);
    if (what & (HC_FLAGS | HC_HAS | HC_PROPERTY))
        active->ItemFlagsChanged(item, oldRect);
    // At a moment of the messages timeline, a time an inheriter passes on decides which of
    // the elements after it show.
    if (moment && (what & (HC_HAS | HC_PROPERTY)) && item.HasOption(HIO_INHERITER))
        active->Refresh();
    auto* hudItem = dynamic_cast<HudItem*>(&item);
    if ((what & HC_IMAGE) && hudItem)
        active->LoadItemImage(*hudItem);
    if (what & HC_MODEL)
    {
        active->ItemModelViewChanged(item);
        LookUpModel(item);
    }
}

void RendererHolder::DocumentReplaced()
{
    dragState.Reset();
    // Inactive views are told as well, since they may still hold pictures of the old elements from
    // when they were shown.
    for (const auto& renderer : renderers)
        renderer->DocumentReplaced();
    if (!active)
        return;
    for (const Hud::ItemPtr& item : hud.Items())
        LookUpModel(*item);
    active->Refresh();
}

void RendererHolder::LookUpModel(IHudItem& item)
{
    auto* hudItem = dynamic_cast<HudItem*>(&item);
    if (!active || !hudItem)
        return;
    if (!hudItem->GetModel().empty())
        active->LoadItemModel(*hudItem);
    if (!hudItem->GetSkin().empty())
        active->LoadItemSkin(*hudItem);
}

IRenderer* RendererHolder::GetRenderer(RendererKind type) const
{
    // Null for a number beyond the array as well as for an empty slot, so callers need one test
    // for both.
    return Index(type) < renderers.size() ? renderers[Index(type)].get() : nullptr;
}

void RendererHolder::SetRenderer(RendererKind type)
{
    {
        wxBusyCursor busy;
        if (!GetRenderer(type))
        {
            wxLogError("Unknown renderer, loading text renderer.");
            // Replacing `type` itself keeps the later lookups, including the name for the status
            // line, within range.
            type = RendererKind::Text;
        }

        // Runs on views that were never shown too, so Deactivate must cope with that. Choosing the
        // current kind again skips its Deactivate but repeats Activate and Init.
        for (const auto& renderer : renderers)
            if (renderer->GetType() != type)
                renderer->Deactivate();
        active = GetRenderer(type);
        active->Activate();
        mainWindow.SetStatusText(zorvex::kRendererNames[Index(type)], 2);
        active->Init(*this);
        // The view shown takes the keys: the main window gives them back to it whenever it
        // becomes the active window again.
        if (wxWindow* panel = active->GetPanel())
            panel->SetFocus();
    }
    // Outside the block above, so the busy cursor is gone before the modal notice waits for an
    // answer.
    if (type == RendererKind::Native)
        ShowNativeNotice(&mainWindow, prefs);
}

HudSize RendererHolder::ViewSize() const
{
    if (FullScreen())
    {
        const wxSize client = mainWindow.GetClientSize();
        // With a 4:3 shape, a client area of 1920 x 1080 gives 1440 x 1080.
        return FitShape(HudSize{client.GetWidth(), client.GetHeight()}, prefs.Shape());
    }
    return ConfiguredSize();
}

HudSize RendererHolder::ConfiguredSize() const
{
    if (fixedSize)
        return *fixedSize;
    // The height stays and the width grows: 640 x 480 with a 16:10 shape becomes 768 x 480.
    return WidenToShape(HudSize{prefs.window_width, prefs.window_height}, prefs.Shape());
}

HudSize RendererHolder::FullScreenSize() const
{
    // Measures the screen, not the window, so the result does not depend on the main window having
    // reached its full-screen size.
    return FitShape(HudSize{wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                            wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)},
                    prefs.Shape());
}

bool RendererHolder::FullScreen() const
{
    return !fixedSize && prefs.fullscreen;
}

void RendererHolder::SetMoment(Moment at)
{
    if (at == moment)
        return;
    // Stored even without an active view, so one chosen later starts at this moment.
    moment = at;
    if (!active)
        return;
    // Only elements with a time look different now: the rest of the view stays as it is.
    for (const Hud::ItemPtr& item : hud.Items())
        if (item->IsDrawable() && ChangesOverTime(*item))
            active->RefreshItem(*item);
}

void RendererHolder::SetPreviewHost(wxWindow& parent, std::function<void()> layOut)
{
    // Only the address is kept: the host window must outlive its use here.
    previewParent = &parent;
    previewLayout = std::move(layOut);
}

wxWindow& RendererHolder::GetPreviewParent() const
{
    return previewParent ? *previewParent : mainWindow;
}

void RendererHolder::LayOutPreview()
{
    // A host's callback replaces the fitting below entirely, including the delayed second pass.
    if (previewLayout)
    {
        previewLayout();
        return;
    }
    wxFrame& frame = mainWindow;
    // Captures the frame and not the holder, because the queued call runs later from the event
    // loop. The frame must have a sizer here.
    const auto fit = [&frame]
    {
        frame.GetSizer()->SetSizeHints(&frame);
        frame.Layout();
    };
    // The menu bar and the status line come back after full screen only once the window
    // system has shown them; sizes taken before that leave them no room.
    if (!frame.IsFullScreen())
        frame.CallAfter(fit);
    // Runs before the queued call, which only gets its turn once control is back in the event
    // loop.
    fit();
}

void RendererHolder::SetViewInput(std::unique_ptr<IViewInput> input)
{
    viewInput = std::move(input);
}

// The bindings point at this holder and are not undone here, so a panel must not deliver events
// after the holder is gone.
void RendererHolder::TakeInputOf(wxWindow& panel)
{
    for (const auto type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        panel.Bind(type, &RendererHolder::HandleMouse, this);
    panel.Bind(wxEVT_KEY_DOWN, &RendererHolder::KeyDown, this);
}

void RendererHolder::HandleMouse(wxMouseEvent& event)
{
    if (viewInput)
        viewInput->HandleMouse(event);
    else
        event.Skip();
}

void RendererHolder::KeyDown(wxKeyEvent& event)
{
    if (viewInput)
        viewInput->KeyDown(event);
    else
        event.Skip();
}

void RendererHolder::CancelDrag()
{
    // Goes through the input object, unlike a removed element or replaced document, which reset
    // the drag state directly.
    if (viewInput)
        viewInput->CancelDrag();
}
