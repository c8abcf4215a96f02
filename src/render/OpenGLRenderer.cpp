/*
 * Manages the OpenGL view's panel, textures and fonts, turns change notifications into damage and
 * draws the single elements. A paint runs BeginDrawing, then RenderAll, which draws the scene and
 * swaps the buffers. OpenGL is set up in Init if the panel can be drawn on, otherwise at the first
 * successful BeginDrawing; glReady records that. The flag frameValid, the changed items and the
 * damage tell the next frame how much of the kept picture it may reuse. Textures are made and
 * deleted only with the panel's context current, so work that cannot have it is put off.
 */
#include "render/OpenGLRenderer.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudRect.h"
#include "prefs/Prefs.h"
#include "render/GlDrawing.h"
#include "render/GlTexture.h"
#include "render/OpenGLFont.h"
#include "render/OpenGLPanel.h"
#include "render/RendererHolder.h"
#include "render/TextureLoader.h"
#include "render/Timeline.h"
#include "render/ViewMapping.h"

#include <GL/glu.h>
#include <GL/glx.h>
#include <algorithm>
#include <optional>
#include <vector>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// SetUpGl creates one font for each name; FindFont returns null for other names.
const char* const kFontNames[] = {"vrel", "id", "threewave", "idblock"};
} // namespace

OpenGLRenderer::OpenGLRenderer() : IRenderer(RendererKind::OpenGL) {}

OpenGLRenderer::~OpenGLRenderer()
{
    Shutdown();
}

OpenGLPanel* OpenGLRenderer::ThePanel() const
{
    // Init attaches an OpenGLPanel, which is what makes the unchecked cast valid; a null panel
    // stays null.
    return static_cast<OpenGLPanel*>(panel);
}

namespace
{
// The size the window system gives the current drawable; `otherwise` where it cannot say
// (a drawable of no X window).
HudSize DrawableSize(const HudSize& otherwise)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return otherwise;
    // Zero to begin with, so that a query that writes nothing gives 0 by 0 instead of random
    // values.
    unsigned int width = 0;
    unsigned int height = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &width);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    return HudSize{static_cast<int>(width), static_cast<int>(height)};
}
} // namespace

bool OpenGLRenderer::Init(RendererHolder& rendererHolder)
{
    if (initialised)
        return true;
    holder = &rendererHolder;
    textures = std::make_unique<TextureLoader>(holder->GetPrefs(), holder->GetArchives(),
                                               holder->GetDataDir(), &holder->GetMainWindow());
    const HudSize size = holder->ConfiguredSize();
    AttachPanel(
        new OpenGLPanel(&holder->GetPreviewParent(), *this, wxSize(size.width, size.height)));
    holder->TakeInputOf(*panel);
    // Sets viewSize, which the viewport and the kept frame depend on, before anything can be
    // drawn.
    UpdateLayout();
    panel->Show();
    // A panel inside a shown main window can draw at once; otherwise the first paint sets
    // OpenGL up.
    if (ThePanel()->MakeCurrent())
        SetUpGl();
    initialised = true;
    return true;
}

void OpenGLRenderer::SetUpGl()
{
    // What is drawn later covers what was drawn before, so no depth test is wanted. Culling stays
    // off because the projection turns the y axis over, which reverses the winding of the quads.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glReady = true;
    frameValid = false;

    LoadBackground();
    defaultTexture = textures->LoadDefault();
    modelTexture = textures->LoadModel();
    for (const char* name : kFontNames)
        fonts[name] = std::make_unique<OpenGLFont>(name, *textures);
    // A font that fails stays in the map: FindFont still returns it, but without a texture it
    // draws nothing, and it is not loaded again at every paint.
    for (const auto& [name, font] : fonts)
        if (!font->Load(holder->GetArchives()))
            wxLogError("%s", "Failed loading font " + name);
}

void OpenGLRenderer::LoadBackground()
{
    // Released before the name is overwritten; afterwards nothing would refer to the old texture.
    textures->Delete(backgroundTexture);
    backgroundTexture = textures->LoadBackground();
}

const OpenGLRenderer::Picture& OpenGLRenderer::PictureFor(const wxString& path)
{
    // Failures are found here too, as entries with texture 0, so a missing file is not searched
    // for at every paint.
    const auto known = pictures.find(path);
    if (known != pictures.end())
        return known->second;
    Picture& picture = pictures[path];
    // ReleasePictures leaves failedPictures alone. A path that failed once is therefore tried
    // again after the document is replaced, but without repeating the log messages.
    const bool failedBefore = failedPictures.count(path) != 0;
    {
        // Logging is silenced only while this object lives, that is, for the one load in this
        // block.
        std::optional<wxLogNull> quiet;
        if (failedBefore)
            quiet.emplace();
        picture.texture = textures->Load(path, false, picture.found);
    }
    if (picture.texture == 0)
        failedPictures.insert(path);
    return picture;
}

const OpenGLRenderer::Picture* OpenGLRenderer::FindPicture(const wxString& path) const
{
    // Only looks up and never loads, so drawing depends on PrepareItem having run for the element.
    const auto known = pictures.find(path);
    return known == pictures.end() ? nullptr : &known->second;
}

size_t OpenGLRenderer::PictureCount() const
{
    // Failed loads are entries as well but hold no texture: three entries, one of them failed,
    // count as 2.
    return static_cast<size_t>(std::count_if(pictures.begin(), pictures.end(),
                                             [](const auto& entry)
                                             { return entry.second.texture != 0; }));
}

void OpenGLRenderer::ReleasePictures()
{
    for (const auto& entry : pictures)
        textures->Delete(entry.second.texture);
    pictures.clear();
    picturesStale = false;
}

void OpenGLRenderer::DocumentReplaced()
{
    // The kept frame's lists point to elements of the old document. An invalid frame makes the
    // next one rebuild them before they are read, and the changed items, plain pointers too, are
    // dropped here.
    frameValid = false;
    changedItems.clear();
    // Textures belong to the panel's context: it must be current while they are deleted.
    // While it cannot be (the panel is hidden), they go at the next paint.
    if (glReady && panel && ThePanel()->MakeCurrent())
        ReleasePictures();
    else
        picturesStale = !pictures.empty();
}

void OpenGLRenderer::ReleaseResources()
{
    if (!glReady)
        return;
    // Textures belong to the panel's context: it must be current while they are deleted.
    ThePanel()->MakeCurrent();
    ReleasePictures();
    frameCache.Release();
    frameValid = false;
    textures->Delete(backgroundTexture);
    textures->Delete(defaultTexture);
    textures->Delete(modelTexture);
    // LoadBackground deletes the name it finds here, so a name already deleted must not remain.
    backgroundTexture = defaultTexture = modelTexture = 0;
    // The font destructors delete their textures through the loader, so this too needs the context
    // and the loader alive.
    fonts.clear();
    // The next BeginDrawing would set everything up again.
    glReady = false;
}

void OpenGLRenderer::Shutdown()
{
    initialised = false;
    // The panel owns the context, so the textures must go before the panel does.
    if (panel)
        ReleaseResources();
    DestroyPanel();
}

IFont* OpenGLRenderer::FindFont(const wxString& name) const
{
    const auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second.get();
}

void OpenGLRenderer::RefreshRect(const HudRect& rect)
{
    if (!panel)
        return;
    // Two records of the same change: the damage tells the next frame which part of the kept
    // picture to repair, while the panel's own invalid area brings about the paint.
    damage.Add(DrawnAreaInView(rect, viewSize));
    const HudRect area = VirtualToView(rect, holder->ViewSize());
    panel->RefreshRect(wxRect(area.x, area.y, area.width, area.height));
}

void OpenGLRenderer::Refresh()
{
    // Cleared even without a panel, so that whatever is painted next is drawn whole.
    frameValid = false;
    if (panel)
        panel->Refresh();
}

void OpenGLRenderer::RefreshItem(const IHudItem& item, const HudRect* oldRect)
{
    // CollectDamage looks the element up by its address and adds both the area it covered in the
    // kept frame and the one it covers now. The set is emptied after each frame drawn that way.
    changedItems.insert(&item);
    IRenderer::RefreshItem(item, oldRect);
}

void OpenGLRenderer::SelectionChanged()
{
    // The kept frame holds unselected elements only, so a changed selection moves elements into or
    // out of it; the flag makes CollectDamage check them all.
    selectionChanged = true;
    if (panel)
        panel->Refresh();
}

void OpenGLRenderer::RefreshOverlay()
{
    // No damage is recorded: guides and selection box are drawn over the kept frame each time and
    // are never part of it.
    if (panel)
        panel->Refresh();
}

HudSize OpenGLRenderer::ChosenViewSize() const
{
    return holder->FullScreen() ? holder->FullScreenSize() : holder->ConfiguredSize();
}

void OpenGLRenderer::ViewSizeChanged()
{
    if (!panel || !ApplyWindowSize())
        return;
    // Must be renewed before the repaint, since viewport, damage and kept frame are all measured
    // by it.
    viewSize = ChosenViewSize();
    Refresh();
}

void OpenGLRenderer::BackgroundChanged()
{
    // Before OpenGL is set up there is nothing to replace: SetUpGl loads the background itself.
    if (panel && ThePanel()->MakeCurrent() && glReady)
        LoadBackground();
    Refresh();
}

void OpenGLRenderer::UpdateLayout()
{
    if (!panel)
        return;
    LayoutForScreenMode();
    viewSize = ChosenViewSize();
    Refresh();
}

void OpenGLRenderer::RefreshItemOrAll(IHudItem& item, const HudRect* oldRect)
{
    // A change to such an element may alter others as well, so the whole view is redrawn;
    // otherwise the damage is limited to the element's own areas.
    if (item.HasOption(HIO_INHERITER))
        Refresh();
    else
        RefreshItem(item, oldRect);
}

void OpenGLRenderer::ItemRectChanged(IHudItem& item, const HudRect* oldRect)
{
    RefreshItemOrAll(item, oldRect);
}

void OpenGLRenderer::ItemFontChanged(IHudItem& item)
{
    RefreshItemOrAll(item, nullptr);
}

void OpenGLRenderer::ItemColourChanged(IHudItem& item)
{
    RefreshItemOrAll(item, nullptr);
}

void OpenGLRenderer::ItemFlagsChanged(IHudItem& item, const HudRect& oldRect)
{
    RefreshItemOrAll(item, &oldRect);
}

void OpenGLRenderer::LoadItemImage(HudItem& item)
{
    {
        wxBusyCursor busy;
        // Without a current context (the panel is not on the screen yet) the next paint loads
        // the picture.
        const wxString& image = item.GetImage();
        if (panel && glReady && ThePanel()->MakeCurrent())
        {
            // Dropping the cached entry makes PictureFor read the file again, even when the path
            // is the same as before.
            const auto known = pictures.find(image);
            if (known != pictures.end())
            {
                // Other elements may show the picture too.
                textures->Delete(known->second.texture);
                pictures.erase(known);
                frameValid = false;
            }
            if (!image.empty())
                RecordFound(GameFile::Image, image, PictureFor(image).found);
        }
        else
            RecordFound(GameFile::Image, image, ImageExists(image));
    }
    RefreshItemOrAll(item, nullptr);
}

void OpenGLRenderer::PrepareItem(IHudItem& element)
{
    // Elements of other classes need no picture.
    auto* item = dynamic_cast<HudItem*>(&element);
    if (!item)
        return;
    // The render methods use FindPicture, which does not load, so this has to come before
    // RenderItem in every frame that draws the element.
    if (item->GetType() == HIT_ICON && !item->GetIcon().empty())
        PictureFor(item->GetIcon());
    else if (item->GetType() == HIT_USERICON)
    {
        const wxString image = item->EffectiveImage();
        if (!image.empty())
            RecordFound(GameFile::Image, image, PictureFor(image).found);
    }
}

bool OpenGLRenderer::BeginDrawing()
{
    // Everything below issues OpenGL calls and so needs the context; without it the caller skips
    // the frame.
    if (!panel || !ThePanel()->MakeCurrent())
        return false;
    if (!glReady)
        SetUpGl();
    // Pictures whose deletion DocumentReplaced had to put off go now, before the new document's
    // are loaded.
    if (picturesStale)
        ReleasePictures();
    // Set at every paint: when the layout changes the context may not be current-able yet.
    glViewport(0, 0, viewSize.width, viewSize.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Elements are drawn in virtual units whatever the view's size: in a view 1280 pixels wide,
    // half of kVirtualWidth falls on pixel 640. Bottom and top are exchanged so that y grows
    // downwards.
    gluOrtho2D(0, zorvex::kVirtualWidth, zorvex::kVirtualHeight, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

void OpenGLRenderer::Paint(void* context)
{
    if (!BeginDrawing())
        return;
    RenderAll(context);
}

void OpenGLRenderer::RenderAll(void* context)
{
    DrawScene(context);
    ThePanel()->SwapBuffers();
    // DrawUnselected uses the kept frame only when this equals the view size. If the window system
    // gives 1024 by 768 for a view of 1280 by 960, every frame is drawn whole.
    swappedAt = DrawableSize(viewSize);
}

wxImage OpenGLRenderer::Capture()
{
    // A window system may give the panel less than the view size (no more than the screen):
    // the pixels beyond the panel are not drawn.
    const wxSize drawable = panel ? panel->GetClientSize() : wxSize();
    if (drawable != wxSize(viewSize.width, viewSize.height) || !BeginDrawing())
        return wxImage();
    // The null context does no harm to the text, as OpenGLFont ignores it. The buffers are not
    // swapped, so the scene is read from the back buffer below.
    DrawScene(nullptr);
    glFinish();
    const int width = viewSize.width;
    const int height = viewSize.height;
    std::vector<unsigned char> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad the rows: at a width of 5 each row of 15 bytes would
    // take 16, and the read would run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL counts rows from the bottom, pictures from the top.
    wxImage picture(width, height, false);
    unsigned char* out = picture.GetData();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // With a height of 3, picture row 0 comes from OpenGL row 2, and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes,
                    out + static_cast<size_t>(y) * rowBytes);
    return picture;
}

void OpenGLRenderer::RenderItem(IHudItem& element, void* context)
{
    const auto* item = dynamic_cast<const HudItem*>(&element);
    const HudRect r = element.GetRect();
    // An element that is no HudItem counts as HIT_NONE and gets only its helper background and
    // outline.
    switch (item ? item->GetType() : HIT_NONE)
    {
    case HIT_BAR:
        RenderBar(*item, r);
        break;
    case HIT_ICON:
        RenderIcon(*item, r);
        break;
    case HIT_USERICON:
        RenderUserIcon(*item, r);
        break;
    case HIT_TEXT:
        RenderText(*item, r, context);
        break;
    default:
        gldraw::HelperBackground(holder->GetPrefs(), element, r);
        break;
    }
    // Comes last for every type, so that the outline lies over the element's content.
    gldraw::HelperOutline(holder->GetPrefs(), element, r, viewSize);
}

ColourValue OpenGLRenderer::Foreground(const HudItem& item) const
{
    // RenderAll leaves out an element that has vanished at the moment.
    return ItemColourAt(item, holder->GetMoment()).value_or(item.EffectiveColor());
}

void OpenGLRenderer::RenderBar(const HudItem& item, const HudRect& r)
{
    gldraw::SetColour(Foreground(item));
    if (!item.EffectiveDoublebar())
    {
        gldraw::Quad(r.x, r.y, gldraw::Offset(r.x, r.width), gldraw::Offset(r.y, r.height));
        return;
    }
    // Two bars, each 2 pixels short of half the height, with a 4-pixel gap between them.
    const int half = r.height / 2;
    // At a height of 32, half is 16: the bars cover rows 0 to 13 and 18 to 31. An odd height
    // leaves its last row empty, as half is rounded down.
    gldraw::Quad(r.x, r.y, gldraw::Offset(r.x, r.width), gldraw::Offset(r.y, half - 2));
    const int y2 = gldraw::Offset(r.y, half + 2);
    gldraw::Quad(r.x, y2, gldraw::Offset(r.x, r.width), gldraw::Offset(y2, half - 2));
}

void OpenGLRenderer::RenderIcon(const HudItem& item, const HudRect& r)
{
    ColourValue colour = Foreground(item);
    ColourValue background = item.EffectiveBgColor();
    // A team-coloured icon shows its picture as it is over a background in the team colour.
    if (gldraw::IsTeamOrEnemy(colour))
    {
        background.kind = colour.kind;
        colour = gldraw::kWhite;
    }
    // The picture ignores the alpha of the element's colour; only its own transparency counts.
    colour.a = 1.0f;
    if (item.EffectiveFill())
        gldraw::FilledRect(r, background);
    else
        gldraw::HelperBackground(holder->GetPrefs(), item, r);
    const Picture* picture = FindPicture(item.GetIcon());
    if (!item.GetIcon().empty() && picture && picture->texture != 0)
        gldraw::TexturedRect(r, colour, picture->texture);
}

void OpenGLRenderer::RenderUserIcon(const HudItem& item, const HudRect& r)
{
    ColourValue colour = Foreground(item);
    ColourValue background = item.EffectiveBgColor();
    // Unlike in RenderIcon, the picture keeps the team colour as its tint. It takes the
    // background's alpha, so a background alpha of 0.5 makes both half transparent.
    if (gldraw::IsTeamOrEnemy(colour))
    {
        colour.a = background.a;
        background.kind = colour.kind;
    }
    const bool drawImage = !item.EffectiveImage().empty() && !item.GetModelMode();
    // A fill with zero alpha would be invisible and counts as none, which leaves room for the
    // helper background.
    const bool filled = item.EffectiveFill() && background.a != 0.0f;
    if (filled)
        gldraw::FilledRect(r, background);
    else if (!drawImage || colour.a == 0.0f)
        gldraw::HelperBackground(holder->GetPrefs(), item, r);
    if (drawImage)
    {
        const Picture* picture = FindPicture(item.EffectiveImage());
        // A picture that is unknown or failed to load is replaced by the default texture, so the
        // element stays visible.
        const GLuint texture = picture && picture->texture ? picture->texture : defaultTexture;
        if (texture != 0)
            gldraw::TexturedRect(r, colour, texture);
    }
    else if (item.GetModelMode() && modelTexture != 0)
        gldraw::TexturedRect(r, colour, modelTexture);
}

void OpenGLRenderer::RenderText(const HudItem& item, const HudRect& r, void* context)
{
    const wxString& text = item.GetText();
    IFont* font = FindFont(item.EffectiveFont());
    const FontSize size = item.EffectiveFontSize();
    const bool xy = size.mode == 1;
    const int xsize = xy ? size.sizeX : size.pointsize;
    const bool monospace = item.EffectiveMonospace();
    const wxChar align = item.EffectiveTextAlign();
    ColourValue colour = Foreground(item);
    ColourValue background = item.EffectiveBgColor();
    // Team-coloured text is drawn in white over a background of that colour kind.
    if (gldraw::IsTeamOrEnemy(colour))
    {
        background.kind = colour.kind;
        colour = gldraw::kWhite;
    }

    // TextArea uses the same method to find the damaged area, so the two must stay in step. With
    // r.x 100, r.width 200 and a text 60 wide, 'C' starts the backdrop at 170 and 'R' at 240,
    // unless the element fills its width.
    const TextBackdrop backdrop = TextBackground(item, r, font, xsize);
    if (backdrop.width != 0 && r.height != 0 && background.a != 0.0f)
    {
        gldraw::SetColour(background);
        gldraw::Quad(backdrop.left, r.y, gldraw::Offset(backdrop.left, backdrop.width),
                     gldraw::Offset(r.y, r.height));
    }
    else
        gldraw::HelperBackground(holder->GetPrefs(), item, r);

    // Without a font or text, what was drawn so far is all there is.
    if (!font || text.empty())
        return;
    // Set only now, because drawing the backdrop has changed the current colour, which the font
    // draws with.
    gldraw::SetColour(colour);
    if (xy)
        font->DrawXY(context, r, size.sizeX, size.sizeY, text, monospace, align);
    else
        font->Draw(context, r, size.pointsize, text, monospace, align);
}
