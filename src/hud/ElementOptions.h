#pragma once

#include <cstdint>

// Catalog options, copied into every element created from a catalog entry.
enum ElementOption : uint32_t
{
    HIO_NOTUNIQ = 0x001,         // "notuniqa": may occur several times
    HIO_INHERITER = 0x002,       // later elements inherit from it
    HIO_NOINHERIT = 0x004,       // never inherits
    HIO_DRAWNEVER = 0x008,       // never drawn in the preview
    HIO_DRAWALWAYS = 0x010,      // drawn even when disabled
    HIO_SHORT = 0x020,           // written on one line
    HIO_ENABLEALWAYS = 0x040,    // counts as enabled whatever its flag says
    HIO_MULTHEIGHT = 0x080,      // multiplied vertically
    HIO_MULTWIDTH = 0x100,       // multiplied horizontally
    HIO_MULTDEPENDALIGN = 0x200, // multiplied along its text alignment
};

enum ElementType : int
{
    HIT_NONE = 0,
    HIT_TEXT = 1,
    HIT_ICON = 2,
    HIT_USERICON = 3,
    HIT_BAR = 4,
    HIT_WEAPONLIST = 5,
};

// Has-mask bits: which properties an element states itself (and writes).
enum HasBit : uint32_t
{
    HIH_RECT = 0x00001,
    HIH_TIME = 0x00002,
    HIH_FONT = 0x00004,
    HIH_FONTSIZE = 0x00008,
    HIH_TEXTSTYLE = 0x00010,
    HIH_TEXTALIGN = 0x00020,
    HIH_COLOR = 0x00040,
    HIH_BGCOLOR = 0x00080,
    HIH_FADE = 0x00100,
    HIH_IMAGE = 0x00200,
    HIH_MODEL = 0x00400,
    HIH_SKIN = 0x00800,
    HIH_OFFSET = 0x01000,
    HIH_ANGLES = 0x02000,
    HIH_MONOSPACE = 0x04000,
    HIH_FILL = 0x08000,
    HIH_DOUBLEBAR = 0x10000,
    HIH_DRAW3D = 0x20000,
};
