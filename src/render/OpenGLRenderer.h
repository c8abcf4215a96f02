#pragma once

#include "hud/ColourValue.h"
#include "hud/HudRect.h"
#include "render/FrameRegion.h"
#include "render/GlFrameCache.h"
#include "render/IRenderer.h"
#include "render/TextureLoader.h"
#include "render/Timeline.h"

#include <GL/gl.h>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

class HudItem;
class IFont;
class OpenGLPanel;

// The preview as the game would draw it (renderer 2, the default): the background picture,
// every drawable element with its colours, fill, text in the game's bitmap fonts, icons,
// user images and bars, and the helper outlines and backgrounds that mark elements for
// editing. Draws in immediate-mode OpenGL on the virtual 640 x 480 screen, which the
// projection stretches over the view.
//
// The background and the unselected elements are kept as a frame between paints: a paint
// starts from it and draws again only the parts of the view that the notifications since the
// last one touched (the areas an element covered before and covers now), then the selected
// elements and the snap guides over it. Anything else that changes what the elements look
// like must call Refresh, which draws everything at the next paint.
class OpenGLRenderer : public IRenderer
{
public:
    OpenGLRenderer();
    ~OpenGLRenderer() override;

    bool Init(RendererHolder& holder) override;
    void Shutdown() override;
    void RefreshRect(const HudRect& rect) override;
    // Draws everything again at the next paint.
    void Refresh() override;
    void RefreshItem(const IHudItem& item, const HudRect* oldRect = nullptr) override;
    void SelectionChanged() override;
    void RefreshOverlay() override;
    void ViewSizeChanged() override;
    void BackgroundChanged() override;
    void UpdateLayout() override;
    // Frees the pictures of the old elements.
    void DocumentReplaced() override;
    void ItemRectChanged(IHudItem& item, const HudRect* oldRect) override;
    void ItemFontChanged(IHudItem& item) override;
    void ItemColourChanged(IHudItem& item) override;
    void ItemFlagsChanged(IHudItem& item, const HudRect& oldRect) override;
    // Loads the element's own image again as a texture, dropping the one it had.
    void LoadItemImage(HudItem& item) override;
    void PrepareItem(IHudItem& item) override;
    // Draws the background, the elements (selected ones last) and the snap guides, and swaps
    // buffers.
    void RenderAll(void* context) override;
    void RenderItem(IHudItem& item, void* context) override;

    // The panel's paint: prepares and draws the whole scene.
    void Paint(void* context);
    // Draws the scene once more and returns it as a picture of the view's size, read from the
    // back buffer before any swap. An invalid image when there is nothing to draw on yet or
    // the panel did not get the whole view size.
    wxImage Capture();

    // The texture of the preview background, 0 when it has none (then the screen is white).
    GLuint GetBackgroundTexture() const { return backgroundTexture; }
    // The textures the view made and holds; only once it is initialised.
    const GlTextures& Textures() const { return textures->Made(); }
    // The font of that name, or none.
    IFont* FindFont(const wxString& name) const;

    // How many pictures of elements are held as textures.
    size_t PictureCount() const;

private:
    // A picture of the game's files as a texture, shared by every element that shows it.
    struct Picture
    {
        GLuint texture = 0; // 0 when it could not be loaded
        bool found = false; // the file exists
    };

    // What the kept frame shows of an element: the frame holds it when it was drawable and
    // not selected, over `drawn` (view pixels).
    struct FrameElement
    {
        IHudItem* item = nullptr;
        HudRect drawn;
        bool inFrame = false;
    };

    OpenGLPanel* ThePanel() const;
    // The picture of that path, loaded the first time it is asked for; needs the context.
    const Picture& PictureFor(const wxString& path);
    // The picture of that path when it was loaded before, or none.
    const Picture* FindPicture(const wxString& path) const;
    void ReleasePictures();
    // Makes the context current, sets up OpenGL and its resources the first time, and sets
    // the viewport and projection. False while the panel is not on the screen yet.
    bool BeginDrawing();
    void SetUpGl();
    void LoadBackground();
    void ReleaseResources();
    // The size the view shows: the screen in full screen, else the configured window size.
    HudSize ChosenViewSize() const;
    // Repaints the element's area, or everything when later elements inherit from it.
    void RefreshItemOrAll(IHudItem& item, const HudRect* oldRect);
    // Everything of RenderAll except the buffer swap; prepares what it draws.
    void DrawScene(void* context);
    void DrawBackground();
    // Leaves the background and the unselected elements in the back buffer and the kept
    // frame: from the kept frame where it is up to date. False when no frame can be kept.
    bool DrawUnselected(void* context);
    void DrawWholeFrame(void* context);
    // Turns what changed since the kept frame into damage; false when the kept frame does not
    // fit the document any more or so much changed that drawing everything is cheaper.
    bool CollectDamage();
    // Damages what the element covered in the kept frame and what it covers now.
    void Redamage(FrameElement& element);
    // Widens the damage over the whole area of every kept element reaching it.
    void GrowOverReachedElements();
    bool ReachesDamage(const HudRect& drawn) const;
    // Draws the damage over the kept frame; copies it into the kept frame when `keep`.
    void RepairDamage(void* context, bool keep);
    // Drawn at the moment shown; part of the kept frame when also unselected.
    bool ShownNow(const IHudItem& item) const;
    bool InFrame(const IHudItem& item) const;
    // The view pixels the element may touch when it is drawn.
    HudRect DrawnArea(const IHudItem& item) const;
    // What a text element draws beyond its rectangle: the text and its background, in
    // virtual pixels; empty without a font.
    HudRect TextArea(const HudItem& item, const HudRect& r) const;
    // Where a text element's background starts and how wide it is, in virtual pixels: under
    // the text only, unless the element fills its whole width. `xsize` is the glyph width.
    struct TextBackdrop
    {
        int left = 0;
        int width = 0;
    };
    TextBackdrop TextBackground(const HudItem& item, const HudRect& r, const IFont* font,
                                int xsize) const;

    // The element's foreground colour at the holder's moment of the messages timeline.
    ColourValue Foreground(const HudItem& item) const;
    void RenderBar(const HudItem& item, const HudRect& r);
    void RenderIcon(const HudItem& item, const HudRect& r);
    void RenderUserIcon(const HudItem& item, const HudRect& r);
    void RenderText(const HudItem& item, const HudRect& r, void* context);

    // Made by Init, with the holder's settings and main window.
    std::unique_ptr<TextureLoader> textures;
    std::map<wxString, Picture> pictures;
    // Pictures that failed to load: when they are loaded again (another document, the view
    // shown again), their warnings are not repeated.
    std::set<wxString> failedPictures;
    // The document was replaced while the context could not be made current.
    bool picturesStale = false;
    GLuint backgroundTexture = 0;
    std::map<wxString, std::unique_ptr<IFont>> fonts;
    GLuint defaultTexture = 0;
    GLuint modelTexture = 0;
    // OpenGL state and resources exist only once the context could be made current.
    bool glReady = false;
    HudSize viewSize{640, 480};

    GlFrameCache frameCache;
    // The kept frame matches the document but for `changedItems`, `damage` and `unkept`.
    bool frameValid = false;
    // The drawable's size at the last buffer swap. The driver gives the drawable's buffers a
    // new size only at a swap after the window system resized the window: until a swap at
    // the view's size, a frame drawn is not kept.
    HudSize swappedAt{0, 0};
    HudSize frameSize{0, 0};
    // The document's elements, in its order, as the kept frame shows them.
    std::vector<FrameElement> frameElements;
    // Elements notified as changed since the kept frame; they may be gone (then the document
    // changed its list, which draws everything).
    std::unordered_set<const IHudItem*> changedItems;
    // The selection changed since the kept frame: every element is compared with it.
    bool selectionChanged = false;
    // The elements selected at the last comparison, in document order: drawn over the frame.
    std::vector<IHudItem*> selectedElements;
    DamageRegion damage;
    // Parts of the last frame not copied into the kept frame, which is older there: while
    // the timeline plays, every frame draws its elements again anyway.
    DamageRegion unkept;
    // The moment of the last frame.
    Moment frameMoment;
};
