#!/usr/bin/env python3
"""Draws the program's desktop icon: a HUD on a screen, with one element selected for editing.

One list of shapes on a 256 x 256 canvas gives both the scalable SVG and the PNG sizes, which
are drawn four times larger and scaled down for smooth edges.

    make_app_icon.py --svg zorvex.svg --png 48:zorvex-48.png --png 256:zorvex-256.png
"""

import argparse
import io
import os

from PIL import Image, ImageDraw

CANVAS = 256
OVERSAMPLE = 4

# (kind, box or line, radius, fill, outline, width); kind is "rect" or "line".
SHAPES = [
    ("rect", (8, 8, 248, 248), 44, "#1f2c3b", None, 0),
    ("rect", (32, 48, 224, 208), 12, "#0c131b", "#5b7fa3", 6),
    # The HUD: a score box, health and ammunition bars, a crosshair.
    ("rect", (58, 76, 114, 96), 0, "#7fa6cc", None, 0),
    ("rect", (50, 176, 122, 190), 0, "#4cc35a", None, 0),
    ("rect", (146, 176, 206, 190), 0, "#f0a830", None, 0),
    ("line", (128, 108, 128, 148), 0, None, "#ffffff", 6),
    ("line", (108, 128, 148, 128), 0, None, "#ffffff", 6),
    # The selection around the score box, with its resize handles.
    ("rect", (48, 66, 124, 106), 0, None, "#ffd24a", 4),
    ("rect", (42, 60, 54, 72), 0, "#ffd24a", None, 0),
    ("rect", (118, 60, 130, 72), 0, "#ffd24a", None, 0),
    ("rect", (42, 100, 54, 112), 0, "#ffd24a", None, 0),
    ("rect", (118, 100, 130, 112), 0, "#ffd24a", None, 0),
]


def svg_text():
    lines = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (CANVAS, CANVAS, CANVAS, CANVAS)
    ]
    for kind, (x0, y0, x1, y1), radius, fill, outline, width in SHAPES:
        if kind == "line":
            lines.append(
                '  <line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="%d"/>'
                % (x0, y0, x1, y1, outline, width)
            )
            continue
        # The outline is centred on the edge in SVG; inset the box so that it lies inside, as
        # the PNGs draw it.
        inset = width / 2 if outline else 0
        attributes = 'x="%g" y="%g" width="%g" height="%g"' % (
            x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset)
        if radius:
            attributes += ' rx="%g"' % (radius - inset)
        attributes += ' fill="%s"' % (fill or "none")
        if outline:
            attributes += ' stroke="%s" stroke-width="%d"' % (outline, width)
        lines.append("  <rect %s/>" % attributes)
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode()


def png_bytes(size):
    big = CANVAS * OVERSAMPLE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for kind, box, radius, fill, outline, width in SHAPES:
        scaled = [v * OVERSAMPLE for v in box]
        if kind == "line":
            draw.line(scaled, fill=outline, width=width * OVERSAMPLE)
            continue
        # PIL's box includes its last pixel row and column.
        scaled[2] -= 1
        scaled[3] -= 1
        draw.rounded_rectangle(scaled, radius=radius * OVERSAMPLE, fill=fill, outline=outline,
                               width=width * OVERSAMPLE)
    out = io.BytesIO()
    image.resize((size, size), Image.LANCZOS).save(out, "PNG", optimize=False)
    return out.getvalue()


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg", required=True, help="where to write the scalable icon")
    parser.add_argument("--png", action="append", default=[], metavar="SIZE:FILE",
                        help="a square PNG of SIZE pixels (repeatable)")
    args = parser.parse_args()
    write_if_changed(args.svg, svg_text())
    for spec in args.png:
        size, path = spec.split(":", 1)
        write_if_changed(path, png_bytes(int(size)))


if __name__ == "__main__":
    main()
