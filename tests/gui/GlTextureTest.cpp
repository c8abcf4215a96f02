/*
 * Checks that pictures become OpenGL textures with the right orientation, alpha and size, and that
 * each texture set keeps its own accounts. Most tests build a small picture in memory, turn it
 * into a texture through GlTextures, stretch it over a 64 by 64 canvas and compare a pixel from
 * each half. Every test creates its canvas first, because uploading and drawing need a current
 * context.
 */
#include "render/GlTexture.h"

#include "GlTestCanvas.h"
#include "render/TgaReader.h"
#include "support/LogCapture.h"
#include "support/TgaBuilder.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/image.h>

namespace
{
using tgatest::Bytes;
using tgatest::MakeTga;

// A failed read is recorded as a test failure but does not stop the test; the image is returned
// either way.
TgaImage Decode(const Bytes& bytes)
{
    TgaImage image;
    EXPECT_TRUE(ReadTga(image, bytes.data(), bytes.size()));
    return image;
}

// The texture over the whole canvas, texture coordinate t = 0 at the top as the renderer
// draws it.
void DrawTexture(GLuint texture, int width, int height)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The current colour is multiplied into the texture by default, so white leaves its colours as
    // they are.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2i(0, height);
    glTexCoord2f(1, 1);
    glVertex2i(width, height);
    glTexCoord2f(1, 0);
    glVertex2i(width, 0);
    glTexCoord2f(0, 0);
    glVertex2i(0, 0);
    glEnd();
    // Switched off again so that a later FillWhite draws plain white and not the bound texture.
    glDisable(GL_TEXTURE_2D);
}

void FillWhite(int width, int height)
{
    glColor4f(1, 1, 1, 1);
    glRecti(0, 0, width, height);
}

// Near compares alpha too. It stays 255 even under a fully transparent texel, since blending gives
// 0 * 0 + 255 * (1 - 0).
const GlTestCanvas::Rgba kRed{255, 0, 0, 255};
const GlTestCanvas::Rgba kGreen{0, 255, 0, 255};
const GlTestCanvas::Rgba kBlue{0, 0, 255, 255};
const GlTestCanvas::Rgba kWhite{255, 255, 255, 255};
} // namespace

TEST(GlTexture, TgaRowOrderFollowsTheDescriptor)
{
    // Declared before the texture set, so the context is still there when the set is destroyed.
    GlTestCanvas gl(64, 64);
    ASSERT_TRUE(gl.IsReady());
    GlTextures textures;
    // First stored half red, second half green (stored as blue, green, red).
    auto halves = [](int, int row) { return row < 4 ? Bytes{0, 0, 255} : Bytes{0, 255, 0}; };
    struct Case
    {
        uint8_t descriptor;
        GlTestCanvas::Rgba top;
        GlTestCanvas::Rgba bottom;
    };
    // Bit 0x20 of the descriptor means the first stored row is the top one. Without it rows run
    // from the bottom up, so the red rows, stored first, end up at the bottom.
    for (const Case& c : {Case{0x00, kGreen, kRed}, Case{0x20, kRed, kGreen}})
    {
        SCOPED_TRACE(c.descriptor);
        TgaImage image = Decode(MakeTga(8, 8, 24, c.descriptor, halves));
        const GLuint texture = textures.FromTga(image, false);
        ASSERT_NE(texture, 0u);
        gl.Clear();
        DrawTexture(texture, 64, 64);
        // Eight rows over 64 pixels make 8 pixels each: y = 10 falls in row 1 and y = 54 in row 6,
        // both well away from the colour change at 32.
        EXPECT_TRUE(Near(gl.Pixel(32, 10), c.top));
        EXPECT_TRUE(Near(gl.Pixel(32, 54), c.bottom));
        textures.Delete(texture);
    }
}

TEST(GlTexture, ThirtyTwoBitTgaKeepsAlphaAlsoWhenScaled)
{
    GlTestCanvas gl(64, 64);
    ASSERT_TRUE(gl.IsReady());
    GlTextures textures;
    // Left half transparent red, right half opaque blue, drawn over white.
    for (const wxSize& size : {wxSize(64, 64), wxSize(100, 50)})
    {
        SCOPED_TRACE(size.x);
        const int width = size.x;
        auto pixel = [width](int x, int) {
            return x < width / 2 ? Bytes{0, 0, 255, 0} : Bytes{255, 0, 0, 255};
        };
        // The low four bits of the descriptor give the number of alpha bits, here 8.
        TgaImage image = Decode(MakeTga(size.x, size.y, 32, 0x08, pixel));
        const GLuint texture = textures.FromTga(image, false);
        ASSERT_NE(texture, 0u);
        // 64 by 64 is kept, while 100 by 50 goes down to the next lower powers of two, 64 by 32.
        EXPECT_EQ(TextureSize(texture), size.x == 64 ? wxSize(64, 64) : wxSize(64, 32));
        gl.Clear();
        FillWhite(64, 64);
        DrawTexture(texture, 64, 64);
        // Red with alpha 0 must leave the white below untouched; lost alpha would show up as red
        // here.
        EXPECT_TRUE(Near(gl.Pixel(10, 32), kWhite));
        EXPECT_TRUE(Near(gl.Pixel(54, 32), kBlue));
        textures.Delete(texture);
    }
}

TEST(GlTexture, EightBitTgaGivesNoTexture)
{
    GlTestCanvas gl(16, 16);
    ASSERT_TRUE(gl.IsReady());
    GlTextures textures;
    LogCapture log;
    // Decoding an 8-bit picture succeeds; it is the conversion to a texture that turns it down.
    TgaImage image = Decode(MakeTga(100, 50, 8, 0, [](int, int) { return Bytes{7}; }));
    wxString why;
    EXPECT_EQ(textures.FromTga(image, false, &why), 0u);
    EXPECT_EQ(why, "only TGA pictures of 24 or 32 bits per pixel can be used, this one has 8");
    // The reason goes to the caller through `why` and nothing is logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST(GlTexture, ToolkitImageIsShrunkToPowersOfTwo)
{
    GlTestCanvas gl(64, 64);
    ASSERT_TRUE(gl.IsReady());
    GlTextures textures;
    wxImage background(640, 480);
    background.SetRGB(wxRect(0, 0, 640, 240), 255, 0, 0);
    background.SetRGB(wxRect(0, 240, 640, 240), 0, 0, 255);
    const GLuint texture = textures.FromImage(background, false);
    ASSERT_NE(texture, 0u);
    // 640 goes down to 512 and 480 to 256, each side on its own, so the proportions change;
    // texture coordinates from 0 to 1 still cover the whole picture.
    EXPECT_EQ(TextureSize(texture), wxSize(512, 256));
    gl.Clear();
    DrawTexture(texture, 64, 64);
    EXPECT_TRUE(Near(gl.Pixel(32, 10), kRed));
    EXPECT_TRUE(Near(gl.Pixel(32, 54), kBlue));
    textures.Delete(texture);
}

TEST(GlTexture, ToolkitImageKeepsItsAlpha)
{
    GlTestCanvas gl(64, 64);
    ASSERT_TRUE(gl.IsReady());
    GlTextures textures;
    wxImage icon(32, 32);
    icon.SetRGB(wxRect(0, 0, 32, 32), 0, 0, 255);
    // The alpha channel has to exist before SetAlpha can write to it.
    icon.InitAlpha();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.SetAlpha(x, y, x < 16 ? 0 : 255);
    const GLuint texture = textures.FromImage(icon, false);
    ASSERT_NE(texture, 0u);
    gl.Clear();
    FillWhite(64, 64);
    DrawTexture(texture, 64, 64);
    EXPECT_TRUE(Near(gl.Pixel(10, 32), kWhite));
    EXPECT_TRUE(Near(gl.Pixel(54, 32), kBlue));
    textures.Delete(texture);
}

// Each set counts the textures it made, with their memory, until they are deleted through it:
// the texture budget of one view does not see another's.
TEST(GlTexture, EachSetCountsOnlyItsOwnLiveTextures)
{
    GlTestCanvas gl(16, 16);
    ASSERT_TRUE(gl.IsReady());
    GlTextures first;
    GlTextures second;
    // 8 by 4 pixels with 4 channels of one byte each: 128 bytes.
    const std::vector<uint8_t> pixels(8 * 4 * 4, 255);
    const GLuint plain = first.Upload(pixels.data(), 8, 4, 4, false);
    const GLuint mipmapped = second.Upload(pixels.data(), 8, 4, 4, true);
    ASSERT_NE(plain, 0u);
    ASSERT_NE(mipmapped, 0u);
    EXPECT_EQ(first.LiveCount(), 1u);
    EXPECT_EQ(first.LiveBytes(), TextureBytes(8, 4, false));
    EXPECT_EQ(second.LiveCount(), 1u);
    EXPECT_EQ(second.LiveBytes(), TextureBytes(8, 4, true));

    // Deleting 0 must not touch the counts; if it took one off, the count would not be 0 after the
    // next deletion.
    first.Delete(0);
    first.Delete(plain);
    EXPECT_EQ(first.LiveCount(), 0u);
    EXPECT_EQ(first.LiveBytes(), 0u);
    // Emptying the first set leaves the second one's texture counted.
    EXPECT_EQ(second.LiveCount(), 1u);
    second.Delete(mipmapped);
    EXPECT_EQ(second.LiveBytes(), 0u);
}
