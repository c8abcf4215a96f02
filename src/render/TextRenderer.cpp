/*
 * Keeps a text box filled with the document's serialised form. Init builds the panel in the
 * holder's preview parent, and Shutdown and the destructor both take it down through DestroyPanel.
 * Between those, layout changes and item notifications end in Refresh, which runs Compose over the
 * current document and replaces the box's contents.
 */
#include "render/TextRenderer.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "render/RendererHolder.h"
#include "render/TextPanel.h"

#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

namespace
{
const char* const kHeader =
    "This is the text view. If you want something graphical go to 'Tools->Renderer'\n"
    "and select OpenGL.\n"
    "Below is the preview of the hudfile if you save it.\n"
    "-----------\n";
} // namespace

TextRenderer::~TextRenderer()
{
    DestroyPanel();
}

bool TextRenderer::Init(RendererHolder& rendererHolder)
{
    // A repeated call keeps the first holder and panel. Shutdown clears the flag, so a later Init
    // builds a new panel.
    if (initialised)
        return true;
    holder = &rendererHolder;
    const HudSize size = holder->ConfiguredSize();
    AttachPanel(new TextPanel(&holder->GetPreviewParent(), wxSize(size.width, size.height)));
    // This already fills in the text through Refresh, so the holder and the panel have to be set
    // before it.
    UpdateLayout();
    panel->Show();
    initialised = true;
    return true;
}

void TextRenderer::Shutdown()
{
    initialised = false;
    DestroyPanel();
}

void TextRenderer::RefreshRect(const HudRect&)
{
    Refresh();
}

void TextRenderer::Refresh()
{
    // Without a panel the holder is not touched, so a refresh before Init or after Shutdown does
    // nothing.
    if (TextPanel* textPanel = TheTextPanel())
        textPanel->SetText(Compose(holder->GetHud()));
}

wxString TextRenderer::Compose(const Hud& hud)
{
    // The same encoding path as a saved file: UTF-8 with native line ends, read back.
    wxMemoryOutputStream bytes;
    wxString text = kHeader;
    {
        // The block ends the text stream before the bytes are counted below.
        wxTextOutputStream stream(bytes, wxEOL_NATIVE, wxConvUTF8);
        if (!WriteHud(hud, stream))
            return text +
                   "It failed, so saving will probably fail, too. You might send this "
                   "hudfile with the info what version (" +
                   zorvex::kVersion + ") you are using to the author.";
    }
    const size_t size = bytes.GetSize();
    std::string written(size, '\0');
    bytes.CopyTo(written.data(), size);
    return text + wxString::FromUTF8(written.data(), written.size());
}

void TextRenderer::ViewSizeChanged()
{
    if (panel && ApplyWindowSize())
        Refresh();
}

void TextRenderer::UpdateLayout()
{
    if (!panel)
        return;
    LayoutForScreenMode();
    Refresh();
}

void TextRenderer::ItemFontChanged(IHudItem&)
{
    Refresh();
}

void TextRenderer::ItemModelViewChanged(IHudItem&)
{
    Refresh();
}

TextPanel* TextRenderer::TheTextPanel() const
{
    // The unchecked cast relies on Init attaching a TextPanel and nothing else; null stays null.
    return static_cast<TextPanel*>(panel);
}
