/*
 * Opens a real window with an OpenGL canvas for tests and reads back what they draw. The
 * constructor shows the frame, waits until the canvas is on screen, then creates the context and
 * makes it current. Drawing and reading back both depend on that context, so a test has to check
 * IsReady() first. Near then compares colours with some slack for rounding.
 */
#include "GlTestCanvas.h"

#include "RealDialog.h"

#include <GL/glu.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/frame.h>

GlTestCanvas::GlTestCanvas(int w, int h) : width(w), height(h)
{
    frame = new wxFrame(nullptr, wxID_ANY, "GL test", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_FRAME_STYLE, "frame");
    canvas = new wxGLCanvas(frame, wxID_ANY, nullptr, wxDefaultPosition, wxSize(w, h));
    frame->SetClientSize(w, h);
    frame->Show();
    // The canvas gets its native window only once the frame is mapped.
    WaitUntil([this] { return canvas->IsShownOnScreen(); }, "the GL canvas to show");
    WaitUntil(InputHandled(), "the GL canvas's first events to be handled");
    context = new wxGLContext(canvas);
    ready = context->IsOK() && context->SetCurrent(*canvas);
    // Without a current context the OpenGL calls below have nothing to act on, so the setup stops
    // here and `ready` stays false.
    if (!ready)
        return;
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, w, h, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
}

GlTestCanvas::~GlTestCanvas()
{
    delete context;
    frame->Destroy();
    // Destroy() only schedules a top-level window for deletion; waiting keeps it from lingering
    // into the next test.
    WaitUntil([this] { return !wxTheApp->IsScheduledForDestruction(frame); },
              "the GL test frame to be deleted");
}

void GlTestCanvas::Clear()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

GlTestCanvas::Rgba GlTestCanvas::Pixel(int x, int y)
{
    glFinish();
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: with a height of 64, y = 10 reads row 53.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Rgba{rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool Near(const GlTestCanvas::Rgba& actual, const GlTestCanvas::Rgba& expected, int tolerance)
{
    for (size_t i = 0; i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return false;
    return true;
}

wxSize TextureSize(GLuint texture)
{
    GLint width = 0;
    GLint height = 0;
    // The texture stays bound after the call.
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return wxSize(width, height);
}
