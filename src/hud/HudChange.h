#pragma once

#include <cstdint>

// What of an element changed, as a set of bits: observers repaint, refresh controls or reload
// pictures by what they show.
enum HudChange : uint32_t
{
    HC_RECT = 0x001,       // position or size
    HC_VISIBILITY = 0x002, // enabled
    HC_FONT = 0x004,       // font, size, alignment, style, monospace, text
    HC_COLOUR = 0x008,     // colour, background, fade, fill
    HC_FLAGS = 0x010,      // double bar and other switches that change the drawing
    HC_IMAGE = 0x020,      // image name
    HC_MODEL = 0x040,      // model, skin, model mode, offset, angles, draw3d
    HC_HAS = 0x080,        // the has mask: what the element states itself
    HC_PROPERTY = 0x100,   // anything else written to the file (time, unknown commands, name)
    HC_ALL = 0x1ff,
};
