"""The page icons of the preferences dialog: 16 x 16 pictograms drawn with simple shapes.

Used by make_demo_data.py (program_images); each picture is a PNG below images/icons/.
"""

import io

from PIL import Image, ImageDraw

DARK = (40, 40, 40, 255)
WHITE = (255, 255, 255, 255)


def _canvas():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def _display():
    # A monitor on its stand.
    image, draw = _canvas()
    draw.rectangle((1, 2, 14, 11), fill=(219, 219, 112, 255), outline=DARK)
    draw.rectangle((3, 4, 12, 9), fill=(70, 110, 170, 255))
    draw.rectangle((6, 12, 9, 13), fill=DARK)
    draw.rectangle((4, 14, 11, 14), fill=DARK)
    return image


def _general():
    # A cog wheel.
    image, draw = _canvas()
    colour = (128, 126, 225, 255)
    for box in ((6, 0, 9, 15), (0, 6, 15, 9)):
        draw.rectangle(box, fill=colour, outline=DARK)
    draw.polygon([(2, 4), (4, 2), (13, 11), (11, 13)], fill=colour, outline=DARK)
    draw.polygon([(11, 2), (13, 4), (4, 13), (2, 11)], fill=colour, outline=DARK)
    draw.ellipse((3, 3, 12, 12), fill=colour, outline=DARK)
    draw.ellipse((6, 6, 9, 9), fill=WHITE, outline=DARK)
    return image


def _expert():
    # A warning triangle.
    image, draw = _canvas()
    draw.polygon([(8, 1), (15, 14), (1, 14)], fill=(204, 50, 50, 255), outline=DARK)
    draw.rectangle((7, 5, 8, 10), fill=WHITE)
    draw.rectangle((7, 12, 8, 12), fill=WHITE)
    return image


def _presets():
    # Three stacked cards: ready-made pieces.
    image, draw = _canvas()
    for offset, shade in ((4, 150), (2, 190), (0, 255)):
        colour = (219, 112, 147, 255) if offset == 0 else (shade, shade, shade, 255)
        draw.rectangle((1 + offset, 5 - offset, 10 + offset, 14 - offset), fill=colour,
                       outline=DARK)
    draw.line((3, 7, 8, 7), fill=WHITE)
    draw.line((3, 10, 7, 10), fill=WHITE)
    return image


def _network():
    # A globe.
    image, draw = _canvas()
    draw.ellipse((1, 1, 14, 14), fill=(0, 127, 255, 255), outline=DARK)
    draw.ellipse((5, 1, 10, 14), outline=WHITE)
    draw.line((1, 8, 14, 8), fill=WHITE)
    draw.line((3, 4, 12, 4), fill=WHITE)
    draw.line((3, 11, 12, 11), fill=WHITE)
    return image


def _helpers():
    # A selected element: a filled box with a red outline and a grey dashed one behind.
    image, draw = _canvas()
    for x in range(0, 12, 3):
        draw.line((x, 1, x + 1, 1), fill=(120, 120, 120, 255))
        draw.line((x, 11, x + 1, 11), fill=(120, 120, 120, 255))
    draw.rectangle((4, 4, 14, 14), fill=(192, 192, 192, 255), outline=(210, 40, 40, 255))
    return image


def preferences_icons():
    """{"icons/prefs_PAGE.png": PNG bytes} for the six pages of the preferences dialog."""
    pictures = {
        "display": _display(),
        "general": _general(),
        "expert": _expert(),
        "presets": _presets(),
        "network": _network(),
        "helpers": _helpers(),
    }
    icons = {}
    for name, image in pictures.items():
        buffer = io.BytesIO()
        image.save(buffer, "PNG", optimize=False)
        icons["icons/prefs_%s.png" % name] = buffer.getvalue()
    return icons
