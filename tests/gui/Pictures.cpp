/*
 * Supplies the demo game settings and one-colour pictures that GUI tests draw with, and counts the
 * pixels in which two pictures differ. The background is written first, then the preferences are
 * set, and only then are the archives initialised, because their settings are taken from those
 * preferences.
 */
#include "Pictures.h"

#include "gamedata/Pk3Index.h"
#include "prefs/Prefs.h"
#include "support/TempHome.h"

#include <cstdlib>

wxString WritePlainPicture(const TempDir& scratch, const wxString& name, const wxColour& colour)
{
    // A 2 x 2 TGA, read by the program's own reader: no image handler is needed for it.
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0x20};
    // The length is passed because the header holds zero bytes, and a string built from the
    // pointer alone would stop at the first one.
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    for (int pixel = 0; pixel < 4; ++pixel)
        bytes += std::string{static_cast<char>(colour.Blue()), static_cast<char>(colour.Green()),
                             static_cast<char>(colour.Red())};
    const wxString path = scratch.File(name);
    WriteTextFile(path, bytes);
    return path;
}

wxString UseDemoGame(const TempDir& scratch)
{
    return WritePlainPicture(scratch, "background.tga", wxColour(40, 44, 56));
}

wxString UseDemoGame(const TempDir& scratch, Prefs& prefs, Pk3Index& archives)
{
    const wxString background = UseDemoGame(scratch);
    prefs.kelmar_data_dir = ZORVEX_BUILD_DIR "/demo";
    prefs.background_filepath = background;
    archives.Init(prefs.ArchiveSettings());
    return background;
}

std::string DemoGameConfig(const wxString& background)
{
    return "kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nbackground_filepath=" +
           background.utf8_string() + "\n";
}

long CountDifferentPixels(const wxImage& actual, const wxImage& expected, int tolerance)
{
    // The result is -1 rather than 0, so a test that expects no differences fails when a picture
    // is missing.
    if (!actual.IsOk() || !expected.IsOk() || actual.GetSize() != expected.GetSize())
        return -1;
    const unsigned char* a = actual.GetData();
    const unsigned char* b = expected.GetData();
    const long pixels = static_cast<long>(actual.GetWidth()) * actual.GetHeight();
    long different = 0;
    // A pixel counts once however many channels differ. With a tolerance of 2, the values 40 and
    // 42 match, while 40 and 43 do not.
    for (long i = 0; i < pixels; ++i, a += 3, b += 3)
        if (std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance ||
            std::abs(a[2] - b[2]) > tolerance)
            ++different;
    return different;
}
