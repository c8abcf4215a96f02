#include "render/OpenGLRenderer.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudRect.h"
#include "prefs/Prefs.h"
#include "render/GlTexture.h"
#include "render/OpenGLFont.h"
#include "render/OpenGLPanel.h"
#include "render/RendererHolder.h"
#include "render/TextureLoader.h"
#include "render/ViewMapping.h"

#include <GL/glu.h>
#include <algorithm>
#include <optional>
#include <vector>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace
{
const char* const kFontNames[] = {"vrel", "id", "threewave", "idblock"};

bool IsTeamOrEnemy(const ColourValue& colour)
{
    return colour.kind == ColourValue::Team || colour.kind == ColourValue::Enemy;
}

// Team and enemy colours stand for the player's team: a red and a blue, with the colour's
// own alpha.
void SetColour(const ColourValue& colour)
{
    switch (colour.kind)
    {
    case ColourValue::Team:
        glColor4f(1.0f, 0.2f, 0.2f, colour.a);
        break;
    case ColourValue::Enemy:
        glColor4f(0.2f, 0.2f, 1.0f, colour.a);
        break;
    default:
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        break;
    }
}

const ColourValue kWhite(1, 1, 1, 1);

// A quad from (left, top) to (right, bottom) on the virtual screen in the current colour,
// wound from the bottom-left corner.
void Quad(int left, int top, int right, int bottom)
{
    glBegin(GL_QUADS);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glVertex2i(left, top);
    glEnd();
}

// `from` + `distance` within the int range: a rectangle near INT_MAX must not wrap around.
int Offset(int from, int64_t distance)
{
    return ClampToInt(int64_t{from} + distance);
}

void FilledRect(const HudRect& r, const ColourValue& colour)
{
    SetColour(colour);
    Quad(r.x, r.y, Offset(r.x, r.width), Offset(r.y, r.height));
}

// The whole texture over `r`, its first row at the top, tinted by `colour`.
void TexturedRect(const HudRect& r, const ColourValue& colour, GLuint texture)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetColour(colour);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2i(r.x, Offset(r.y, r.height));
    glTexCoord2f(1, 1);
    glVertex2i(Offset(r.x, r.width), Offset(r.y, r.height));
    glTexCoord2f(1, 0);
    glVertex2i(Offset(r.x, r.width), r.y);
    glTexCoord2f(0, 0);
    glVertex2i(r.x, r.y);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The helper background marks an element that shows nothing of its own over its area.
void HelperBackground(const Prefs& prefs, const IHudItem& item, const HudRect& r)
{
    if (!prefs.helper_enable)
        return;
    if (item.IsSelected() ? prefs.helper_selbg_enable : prefs.helper_bg_enable)
        FilledRect(r, item.IsSelected() ? prefs.helper_selbg_color : prefs.helper_bg_color);
}

// The helper outline, drawn over everything else of the element, along the outermost pixels
// of the element's area in the view. The corners lie on pixel centres, where every OpenGL
// implementation puts a line on the same pixels; an element without area still shows as a
// line or a dot.
void HelperOutline(const Prefs& prefs, const IHudItem& item, const HudRect& r, const HudSize& view)
{
    if (!prefs.helper_enable || view.width <= 0 || view.height <= 0)
        return;
    if (!(item.IsSelected() ? prefs.helper_selol_enable : prefs.helper_ol_enable))
        return;
    const HudRect pixels = VirtualToView(r, view);
    const double unitsX = zorvex::kVirtualWidth / static_cast<double>(view.width);
    const double unitsY = zorvex::kVirtualHeight / static_cast<double>(view.height);
    const auto x = [&](double column) { return static_cast<GLfloat>((column + 0.5) * unitsX); };
    const auto y = [&](double row) { return static_cast<GLfloat>((row + 0.5) * unitsY); };
    const GLfloat left = x(pixels.x);
    const GLfloat right = x(pixels.x + (std::max(pixels.width, 1) - 1.0));
    const GLfloat top = y(pixels.y);
    const GLfloat bottom = y(pixels.y + (std::max(pixels.height, 1) - 1.0));
    SetColour(item.IsSelected() ? prefs.helper_selol_color : prefs.helper_ol_color);
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// The snap guides of a drag: thin lines across the whole view along the edges the dragged
// element was put against, in a colour of their own (helpers are white and red by default).
// A line between two virtual pixels is drawn on the view pixels just after it, and on the last
// ones at the screen's right or bottom edge.
void SnapGuides(const DragState& drag, const HudSize& view)
{
    if (drag.phase != DragState::Dragging || view.width <= 0 || view.height <= 0)
        return;
    const double unitsX = zorvex::kVirtualWidth / static_cast<double>(view.width);
    const double unitsY = zorvex::kVirtualHeight / static_cast<double>(view.height);
    glColor4f(0.0f, 0.9f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    if (drag.guideX)
    {
        const int column =
            std::clamp(VirtualToView(HudRect{*drag.guideX, 0, 0, 0}, view).x, 0, view.width - 1);
        const auto x = static_cast<GLfloat>((column + 0.5) * unitsX);
        glVertex2f(x, 0);
        glVertex2f(x, static_cast<GLfloat>(zorvex::kVirtualHeight));
    }
    if (drag.guideY)
    {
        const int row =
            std::clamp(VirtualToView(HudRect{0, *drag.guideY, 0, 0}, view).y, 0, view.height - 1);
        const auto y = static_cast<GLfloat>((row + 0.5) * unitsY);
        glVertex2f(0, y);
        glVertex2f(static_cast<GLfloat>(zorvex::kVirtualWidth), y);
    }
    glEnd();
}

} // namespace

OpenGLRenderer::OpenGLRenderer() : IRenderer(RendererKind::OpenGL) {}

OpenGLRenderer::~OpenGLRenderer()
{
    Shutdown();
}

OpenGLPanel* OpenGLRenderer::ThePanel() const
{
    return static_cast<OpenGLPanel*>(panel);
}

bool OpenGLRenderer::Init(RendererHolder& rendererHolder)
{
    if (initialised)
        return true;
    holder = &rendererHolder;
    textures = std::make_unique<TextureLoader>(holder->GetPrefs(), &holder->GetMainWindow());
    const HudSize size = holder->ConfiguredSize();
    AttachPanel(new OpenGLPanel(&holder->GetMainWindow(), *this, wxSize(size.width, size.height)));
    holder->TakeInputOf(*panel);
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
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.1f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glReady = true;

    LoadBackground();
    defaultTexture = textures->LoadDefault();
    modelTexture = textures->LoadModel();
    for (const char* name : kFontNames)
        fonts[name] = std::make_unique<OpenGLFont>(name, *textures);
    for (const auto& [name, font] : fonts)
        if (!font->Load())
            wxLogError("%s", "Failed loading font " + name);
}

void OpenGLRenderer::LoadBackground()
{
    DeleteTexture(backgroundTexture);
    backgroundTexture = textures->LoadBackground();
}

const OpenGLRenderer::Picture& OpenGLRenderer::PictureFor(const wxString& path)
{
    const auto known = pictures.find(path);
    if (known != pictures.end())
        return known->second;
    Picture& picture = pictures[path];
    const bool failedBefore = failedPictures.count(path) != 0;
    {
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
    const auto known = pictures.find(path);
    return known == pictures.end() ? nullptr : &known->second;
}

size_t OpenGLRenderer::PictureCount() const
{
    return static_cast<size_t>(std::count_if(pictures.begin(), pictures.end(),
                                             [](const auto& entry)
                                             { return entry.second.texture != 0; }));
}

void OpenGLRenderer::ReleasePictures()
{
    for (const auto& entry : pictures)
        DeleteTexture(entry.second.texture);
    pictures.clear();
    picturesStale = false;
}

void OpenGLRenderer::DocumentReplaced()
{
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
    DeleteTexture(backgroundTexture);
    DeleteTexture(defaultTexture);
    DeleteTexture(modelTexture);
    backgroundTexture = defaultTexture = modelTexture = 0;
    fonts.clear();
    glReady = false;
}

void OpenGLRenderer::Shutdown()
{
    initialised = false;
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
    const HudRect area = VirtualToView(rect, holder->ViewSize());
    panel->RefreshRect(wxRect(area.x, area.y, area.width, area.height));
}

void OpenGLRenderer::Refresh()
{
    if (panel)
        panel->Refresh();
}

HudSize OpenGLRenderer::ChosenViewSize() const
{
    if (holder->FullScreen())
        return HudSize{wxSystemSettings::GetMetric(wxSYS_SCREEN_X),
                       wxSystemSettings::GetMetric(wxSYS_SCREEN_Y)};
    return holder->ConfiguredSize();
}

void OpenGLRenderer::ViewSizeChanged()
{
    if (!panel || !ApplyWindowSize())
        return;
    viewSize = ChosenViewSize();
    Refresh();
}

void OpenGLRenderer::BackgroundChanged()
{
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
            const auto known = pictures.find(image);
            if (known != pictures.end())
            {
                DeleteTexture(known->second.texture);
                pictures.erase(known);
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
    auto* item = dynamic_cast<HudItem*>(&element);
    if (!item)
        return;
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
    if (!panel || !ThePanel()->MakeCurrent())
        return false;
    if (!glReady)
        SetUpGl();
    if (picturesStale)
        ReleasePictures();
    // Set at every paint: when the layout changes the context may not be current-able yet.
    glViewport(0, 0, viewSize.width, viewSize.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, zorvex::kVirtualWidth, zorvex::kVirtualHeight, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

void OpenGLRenderer::Paint(void* context)
{
    if (!BeginDrawing())
        return;
    PrepareAll();
    RenderAll(context);
}

void OpenGLRenderer::DrawScene(void* context)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, backgroundTexture);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glTexCoord2f(1, 0);
    glVertex2i(zorvex::kVirtualWidth, 0);
    glTexCoord2f(1, 1);
    glVertex2i(zorvex::kVirtualWidth, zorvex::kVirtualHeight);
    glTexCoord2f(0, 1);
    glVertex2i(0, zorvex::kVirtualHeight);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    IRenderer::RenderAll(context);
    if (holder)
        SnapGuides(holder->GetDragState(), viewSize);
    glFlush();
}

void OpenGLRenderer::RenderAll(void* context)
{
    DrawScene(context);
    ThePanel()->SwapBuffers();
}

wxImage OpenGLRenderer::Capture()
{
    // A window system may give the panel less than the view size (no more than the screen):
    // the pixels beyond the panel are not drawn.
    const wxSize drawable = panel ? panel->GetClientSize() : wxSize();
    if (drawable != wxSize(viewSize.width, viewSize.height) || !BeginDrawing())
        return wxImage();
    PrepareAll();
    DrawScene(nullptr);
    glFinish();
    const int width = viewSize.width;
    const int height = viewSize.height;
    std::vector<unsigned char> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL counts rows from the bottom, pictures from the top.
    wxImage picture(width, height, false);
    unsigned char* out = picture.GetData();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes,
                    out + static_cast<size_t>(y) * rowBytes);
    return picture;
}

void OpenGLRenderer::RenderItem(IHudItem& element, void* context)
{
    const auto* item = dynamic_cast<const HudItem*>(&element);
    const HudRect r = element.GetRect();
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
        HelperBackground(holder->GetPrefs(), element, r);
        break;
    }
    HelperOutline(holder->GetPrefs(), element, r, viewSize);
}

void OpenGLRenderer::RenderBar(const HudItem& item, const HudRect& r)
{
    SetColour(item.EffectiveColor());
    if (!item.EffectiveDoublebar())
    {
        Quad(r.x, r.y, Offset(r.x, r.width), Offset(r.y, r.height));
        return;
    }
    // Two bars, each 2 pixels short of half the height, with a 4-pixel gap between them.
    const int half = r.height / 2;
    Quad(r.x, r.y, Offset(r.x, r.width), Offset(r.y, half - 2));
    const int y2 = Offset(r.y, half + 2);
    Quad(r.x, y2, Offset(r.x, r.width), Offset(y2, half - 2));
}

void OpenGLRenderer::RenderIcon(const HudItem& item, const HudRect& r)
{
    ColourValue colour = item.EffectiveColor();
    ColourValue background = item.EffectiveBgColor();
    // A team-coloured icon shows its picture as it is over a background in the team colour.
    if (IsTeamOrEnemy(colour))
    {
        background.kind = colour.kind;
        colour = kWhite;
    }
    colour.a = 1.0f;
    if (item.EffectiveFill())
        FilledRect(r, background);
    else
        HelperBackground(holder->GetPrefs(), item, r);
    const Picture* picture = FindPicture(item.GetIcon());
    if (!item.GetIcon().empty() && picture && picture->texture != 0)
        TexturedRect(r, colour, picture->texture);
}

void OpenGLRenderer::RenderUserIcon(const HudItem& item, const HudRect& r)
{
    ColourValue colour = item.EffectiveColor();
    ColourValue background = item.EffectiveBgColor();
    if (IsTeamOrEnemy(colour))
    {
        colour.a = background.a;
        background.kind = colour.kind;
    }
    const bool drawImage = !item.EffectiveImage().empty() && !item.GetModelMode();
    const bool filled = item.EffectiveFill() && background.a != 0.0f;
    if (filled)
        FilledRect(r, background);
    else if (!drawImage || colour.a == 0.0f)
        HelperBackground(holder->GetPrefs(), item, r);
    if (drawImage)
    {
        const Picture* picture = FindPicture(item.EffectiveImage());
        const GLuint texture = picture && picture->texture ? picture->texture : defaultTexture;
        if (texture != 0)
            TexturedRect(r, colour, texture);
    }
    else if (item.GetModelMode() && modelTexture != 0)
        TexturedRect(r, colour, modelTexture);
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
    ColourValue colour = item.EffectiveColor();
    ColourValue background = item.EffectiveBgColor();
    if (IsTeamOrEnemy(colour))
    {
        background.kind = colour.kind;
        colour = kWhite;
    }

    // The background covers the text only, unless the element fills its whole width.
    const bool fill = item.EffectiveFill();
    int width = 0;
    if (fill)
        width = r.width;
    else if (font)
        width = font->Measure(text, xsize, monospace);
    int left = r.x;
    if (!fill && align == 'C')
        left = Offset(left, (int64_t{r.width} - width) / 2);
    else if (!fill && align == 'R')
        left = Offset(left, int64_t{r.width} - width);
    if (width != 0 && r.height != 0 && background.a != 0.0f)
    {
        SetColour(background);
        Quad(left, r.y, Offset(left, width), Offset(r.y, r.height));
    }
    else
        HelperBackground(holder->GetPrefs(), item, r);

    if (!font || text.empty())
        return;
    SetColour(colour);
    if (xy)
        font->DrawXY(context, r, size.sizeX, size.sizeY, text, monospace, align);
    else
        font->Draw(context, r, size.pointsize, text, monospace, align);
}
