#include "render/RendererHolder.h"

#include "hud/Constants.h"
#include "prefs/OptionalMessageDialog.h"
#include "prefs/Prefs.h"
#include "render/OpenGLRenderer.h"
#include "render/TextRenderer.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
enum
{
    kText = 0,
    kNative = 1,
    kOpenGL = 2,
};

const char* const kNativeNotice =
    "Bear in mind that the Native renderer does not have any image or font rendering\n"
    "(except a background image which cannot be a tga or from inside a pk3 file).\n"
    "The drawing is probably slow so if you don't need to (i.e. can use OpenGL)\n"
    "I suggest you to change to OpenGL.";

void ShowNativeNotice(wxWindow* parent)
{
    OptionalMessageDialog notice("nativerenderer_sucks");
    notice.AddButton("Okay");
    notice.Create(parent, kNativeNotice, wxString());
    notice.ShowModal();
}
} // namespace

RendererHolder::RendererHolder(wxFrame& frame, Hud& document, std::optional<HudSize> fixed)
    : mainWindow(frame), hud(document), fixedSize(fixed)
{
    renderers[kText] = std::make_unique<TextRenderer>();
    renderers[kOpenGL] = std::make_unique<OpenGLRenderer>();
}

RendererHolder::~RendererHolder() = default;

IRenderer* RendererHolder::GetRenderer(int type) const
{
    if (type < 0 || type >= static_cast<int>(renderers.size()))
        return nullptr;
    return renderers[static_cast<size_t>(type)].get();
}

void RendererHolder::SetRenderer(int type)
{
    {
        wxBusyCursor busy;
        if (type < 0 || type >= static_cast<int>(renderers.size()))
        {
            wxLogError("Unknown renderer, loading text renderer.");
            type = kText;
        }
        else if (!GetRenderer(type))
            type = kText;

        for (const auto& renderer : renderers)
            if (renderer && renderer->GetType() != type)
                renderer->Deactivate();
        active = GetRenderer(type);
        active->Activate();
        mainWindow.SetStatusText(zorvex::kRendererNames[type], 2);
        active->Init(*this);
    }
    if (type == kNative)
        ShowNativeNotice(&mainWindow);
}

HudSize RendererHolder::ViewSize() const
{
    if (FullScreen())
    {
        const wxSize client = mainWindow.GetClientSize();
        return HudSize{client.GetWidth(), client.GetHeight()};
    }
    return ConfiguredSize();
}

HudSize RendererHolder::ConfiguredSize() const
{
    if (fixedSize)
        return *fixedSize;
    const Prefs& prefs = Prefs::Get();
    return HudSize{prefs.window_width, prefs.window_height};
}

bool RendererHolder::FullScreen() const
{
    return !fixedSize && Prefs::Get().fullscreen;
}
