#pragma once

#include "hud/HudRect.h"

#include <GL/gl.h>

// A copy of the back buffer's pixels kept in a texture of the current OpenGL context, so the
// next frame can start from it instead of drawing everything again. Rectangles are in view
// pixels, top-left origin. The context that was current at Allocate must be current for every
// other call.
class GlFrameCache
{
public:
    GlFrameCache() = default;
    ~GlFrameCache() = default;
    GlFrameCache(const GlFrameCache&) = delete;
    GlFrameCache& operator=(const GlFrameCache&) = delete;

    // Makes room for a view of that size, keeping the texture when it is large enough; false
    // when the implementation cannot hold one (then the view is drawn whole every frame).
    bool Allocate(const HudSize& view);
    // Copies that part of the back buffer into the texture.
    void Store(const HudRect& area, const HudSize& view);
    // Draws the kept pixels over the whole back buffer, exactly as they were stored.
    void Restore(const HudSize& view);
    // Deletes the texture.
    void Release();

private:
    GLuint texture = 0;
    HudSize textureSize{0, 0};
};
