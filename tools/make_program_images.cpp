// Draws the program's own images into a directory: "default.tga" (drawn for user icons whose
// image gave no texture), "model.tga" (the marker of elements that show a model) and
// "background.jpg" (the default preview background).
//
// usage: make_program_images OUTPUT_DIR

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

namespace
{
struct Rgba
{
    uint8_t r, g, b, a;
};

// A picture drawn pixel by pixel, rows from the top.
struct Canvas
{
    int width;
    int height;
    std::vector<Rgba> pixels;

    Canvas(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill)
    {
    }
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    void Plot(int x, int y, Rgba colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            At(x, y) = colour;
    }
    // A line two pixels thick.
    void Line(int x0, int y0, int x1, int y1, Rgba colour)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i)
        {
            const int x = x0 + (x1 - x0) * i / std::max(steps, 1);
            const int y = y0 + (y1 - y0) * i / std::max(steps, 1);
            Plot(x, y, colour);
            Plot(x + 1, y, colour);
            Plot(x, y + 1, colour);
        }
    }
};

// An uncompressed 32-bit TGA file with its first row at the top.
bool WriteTga(const wxString& path, Canvas& canvas)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<uint8_t>(canvas.width & 0xFF);
    bytes[13] = static_cast<uint8_t>(canvas.width >> 8);
    bytes[14] = static_cast<uint8_t>(canvas.height & 0xFF);
    bytes[15] = static_cast<uint8_t>(canvas.height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (const Rgba& p : canvas.pixels)
        bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a});
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() &&
           file.Close();
}

// A magenta and grey checkerboard: plainly a stand-in.
Canvas DefaultImage()
{
    Canvas canvas(64, 64, Rgba{0, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            canvas.At(x, y) =
                ((x / 8 + y / 8) % 2 == 0) ? Rgba{255, 0, 255, 255} : Rgba{48, 48, 48, 255};
    return canvas;
}

// A wire-frame cube on a faint transparent backdrop.
Canvas ModelImage()
{
    Canvas canvas(64, 64, Rgba{255, 255, 255, 40});
    const Rgba edge{255, 255, 255, 230};
    const int front[4][2] = {{10, 22}, {42, 22}, {42, 54}, {10, 54}};
    const int back[4][2] = {{22, 10}, {54, 10}, {54, 42}, {22, 42}};
    for (int i = 0; i < 4; ++i)
    {
        const int j = (i + 1) % 4;
        canvas.Line(front[i][0], front[i][1], front[j][0], front[j][1], edge);
        canvas.Line(back[i][0], back[i][1], back[j][0], back[j][1], edge);
        canvas.Line(front[i][0], front[i][1], back[i][0], back[i][1], edge);
    }
    return canvas;
}

uint8_t Mix(int from, int to, double f)
{
    return static_cast<uint8_t>(std::lround(from + (to - from) * f));
}

// A dusky sky over a floor with a receding grid, so that element colours stand out.
wxImage BackgroundImage()
{
    const int width = 640;
    const int height = 480;
    const int horizon = 260;
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (y < horizon)
            {
                const double f = static_cast<double>(y) / horizon;
                image.SetRGB(x, y, Mix(28, 92, f), Mix(34, 98, f), Mix(52, 116, f));
                continue;
            }
            const double depth = static_cast<double>(y - horizon) / (height - horizon);
            // Floor lines converge on the middle of the horizon.
            const double spread = (x - width / 2.0) / std::max(depth, 0.02);
            const bool gridX = std::fmod(std::fabs(spread) + 4.0, 160.0) < 8.0;
            const bool gridY = std::fmod(std::log(depth + 0.05) * 12.0 + 100.0, 3.0) < 0.25;
            const uint8_t shade = Mix(70, 34, depth);
            if (gridX || gridY)
                image.SetRGB(x, y, Mix(shade, 120, 0.4), Mix(shade, 110, 0.4), Mix(shade, 90, 0.4));
            else
                image.SetRGB(x, y, shade, Mix(shade, 0, 0.12), Mix(shade, 0, 0.25));
        }
    return image;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_program_images OUTPUT_DIR\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxInitAllImageHandlers();
    const wxString dir = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return 1;
    Canvas fallback = DefaultImage();
    Canvas model = ModelImage();
    const bool ok = WriteTga(dir + "/default.tga", fallback) &&
                    WriteTga(dir + "/model.tga", model) &&
                    BackgroundImage().SaveFile(dir + "/background.jpg", wxBITMAP_TYPE_JPEG);
    return ok ? 0 : 1;
}
