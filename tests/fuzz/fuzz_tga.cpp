#include "FuzzSetup.h"
#include "render/TexturePixels.h"
#include "render/TgaReader.h"

#include <cstddef>
#include <cstdint>

// Any bytes go through the TGA reader and, when they decode, through the power-of-two
// scaling the texture upload uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TgaImage image;
    if (ReadTga(image, data, size) && image.size == image.pixels.size())
        FitTgaForTexture(image);
    return 0;
}
