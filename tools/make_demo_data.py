#!/usr/bin/python3
"""Generates the demo game directory and the program's own images.

The demo game directory lets the editor run without the game: basekelmar/pak0.pk3 and
pak1.pk3 (pak1 overrides members of pak0), vrel/z-vrel-pak0.pk3 and vrel/hud/ with sample
HUD files. The archives hold the four bitmap fonts (a 16 x 16 grid of glyph cells plus a
table of 256 advance widths), a picture for every preview icon the element catalog names,
and a few user images. Everything is drawn here from a DejaVu font and simple shapes; the
output is byte-for-byte the same at every run, so rebuilds leave it alone.

Usage: make_demo_data.py --game-dir DIR --images-dir DIR --font-dir DIR
                         --hud-dir DIR [--catalog FILE ...]
"""

import argparse
import colorsys
import io
import os
import struct
import sys
import zipfile
import zlib

from PIL import Image, ImageDraw, ImageFont

import icons_preferences

# Fixed member dates keep the archives identical from build to build.
ZIP_DATE = (2007, 1, 4, 20, 48, 12)


# ---------------------------------------------------------------------------------------
# Files


def write_if_changed(path, data):
    """Writes `data` unless the file already holds exactly it (keeps timestamps stable)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def tga_bytes(image):
    """An uncompressed TGA: 24 bits for RGB, 32 bits with alpha for RGBA, rows stored
    bottom-up (descriptor 0x00 or 0x08), which is what the editor's TGA reader accepts."""
    if image.mode not in ("RGB", "RGBA"):
        image = image.convert("RGBA")
    alpha = image.mode == "RGBA"
    header = struct.pack(
        "<BBBHHBhhhhBB",
        0,  # no image ID
        0,  # no colour map
        2,  # uncompressed true colour
        0, 0, 0,  # colour map spec
        0, 0,  # origin
        image.width, image.height,
        32 if alpha else 24,
        0x08 if alpha else 0x00,
    )
    flipped = image.transpose(Image.Transpose.FLIP_TOP_BOTTOM)
    return header + flipped.tobytes("raw", "BGRA" if alpha else "BGR")


def encoded(image, fmt, **options):
    buffer = io.BytesIO()
    image.save(buffer, fmt, **options)
    return buffer.getvalue()


def image_file_bytes(image, name):
    """The picture in the format its file name asks for."""
    extension = os.path.splitext(name)[1].lower()
    if extension == ".tga" or extension == "":
        return tga_bytes(image)
    if extension in (".jpg", ".jpeg"):
        return encoded(image.convert("RGB"), "JPEG", quality=90)
    if extension == ".png":
        return encoded(image, "PNG", optimize=False)
    raise ValueError("no picture format for " + name)


def zip_bytes(members):
    """A .pk3 (ZIP) holding `members` (name -> bytes) in the given order, deflated, with fixed
    dates and permissions."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in members.items():
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3
            archive.writestr(info, data, compresslevel=9)
    return buffer.getvalue()


# ---------------------------------------------------------------------------------------
# Fonts


def font_path(font_dir, name):
    path = os.path.join(font_dir, name)
    if not os.path.exists(path):
        sys.exit("make_demo_data: missing font " + path + " (Debian package fonts-dejavu-core)")
    return path


def fitting_font(path, cell):
    """The largest size of the font whose ascent plus descent fits into a cell."""
    size = cell
    while size > 4:
        font = ImageFont.truetype(path, size)
        ascent, descent = font.getmetrics()
        if ascent + descent <= cell:
            return font
        size -= 1
    return ImageFont.truetype(path, size)


def printable(code):
    return 32 <= code < 127 or code >= 160


def bitmap_font(path, cell, codes, outline=False):
    """Renders a 16 x 16 grid of white glyphs with alpha: character code c in column c % 16 and
    row c // 16, drawn from the left edge of its cell. Returns the atlas and the 256 advance
    widths in 1/32 of the cell."""
    font = fitting_font(path, cell)
    atlas = Image.new("RGBA", (16 * cell, 16 * cell), (0, 0, 0, 0))
    widths = bytearray(256)
    stroke = max(1, cell // 16) if outline else 0
    for code in range(256):
        if code not in codes:
            continue
        char = bytes([code]).decode("latin-1")
        glyph = Image.new("RGBA", (cell, cell), (0, 0, 0, 0))
        draw = ImageDraw.Draw(glyph)
        if outline:
            draw.text((stroke, 0), char, font=font, fill=(255, 255, 255, 255),
                      stroke_width=stroke, stroke_fill=(0, 0, 0, 255))
        else:
            draw.text((0, 0), char, font=font, fill=(255, 255, 255, 255))
        atlas.paste(glyph, ((code % 16) * cell, (code // 16) * cell))
        advance = font.getlength(char) + 2 * stroke
        widths[code] = max(1, min(255, round(advance * 32 / cell)))
    return atlas, bytes(widths)


def make_fonts(font_dir):
    """The four fonts as archive members: vrel (proportional, high resolution), id (the
    standard, monospaced), threewave (an outlined copy of id) and idblock (digits only)."""
    sans = font_path(font_dir, "DejaVuSans.ttf")
    mono = font_path(font_dir, "DejaVuSansMono-Bold.ttf")
    text_codes = {code for code in range(256) if printable(code)}
    digit_codes = {ord(c) for c in "0123456789-%:/"}
    fonts = {
        "vrel": bitmap_font(sans, 64, text_codes),
        "id": bitmap_font(mono, 32, text_codes),
        "threewave": bitmap_font(mono, 32, text_codes, outline=True),
        "idblock": bitmap_font(mono, 32, digit_codes),
    }
    return {name: {"fonts/%s.tga" % name: tga_bytes(atlas), "fonts/%s.cw" % name: widths}
            for name, (atlas, widths) in fonts.items()}


# ---------------------------------------------------------------------------------------
# Pictures


def colour_of(name):
    """A stable, saturated colour for a name."""
    value = zlib.crc32(name.encode("utf-8"))
    hue = value % 360
    r, g, b = colorsys.hsv_to_rgb(hue / 360.0, 0.65, 0.95)
    return int(r * 255), int(g * 255), int(b * 255)


def label_picture(size, colour, text, font_file, alpha=True):
    """A rounded tile in `colour` with `text` centred on it."""
    image = Image.new("RGBA" if alpha else "RGB", (size, size),
                      (0, 0, 0, 0) if alpha else (32, 32, 32))
    draw = ImageDraw.Draw(image)
    margin = max(1, size // 16)
    draw.rounded_rectangle((margin, margin, size - 1 - margin, size - 1 - margin),
                           radius=size // 6, fill=colour + ((255,) if alpha else ()),
                           outline=(255, 255, 255) + ((255,) if alpha else ()),
                           width=max(1, size // 32))
    if text:
        font = ImageFont.truetype(font_file, max(6, int(size * 0.42 / max(1, len(text) / 2))))
        draw.text((size / 2, size / 2), text, font=font, anchor="mm",
                  fill=(255, 255, 255) + ((255,) if alpha else ()),
                  stroke_width=max(1, size // 48), stroke_fill=(0, 0, 0) + ((255,) if alpha else ()))
    return image


def icon_label(member):
    """Up to three letters from an icon's file name: "icons/iconw_rocket.tga" -> "ROC"."""
    stem = os.path.splitext(os.path.basename(member))[0]
    words = [w for w in stem.replace("-", "_").split("_") if w]
    return (words[-1] if words else stem)[:3].upper()


def catalog_icons(catalog_files):
    """Every "icon=" option of the element catalogs, read as the editor reads the catalog:
    lines "Name=opt:opt=arg:...", "#" comments, "__" directives."""
    icons = []
    for path in catalog_files:
        with open(path, "rb") as handle:
            text = handle.read().decode("utf-8-sig", errors="replace")
        for line in text.splitlines():
            line = line.strip(" \n\r\t")
            if not line or line.startswith("#") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            if key.strip(" \n\r\t").startswith("__"):
                continue
            for option in value.strip(" \"'").split(":"):
                keyword, _, argument = option.partition("=")
                argument = argument.strip(" \n\r\t")
                if keyword.strip(" \n\r\t").lower() == "icon" and argument:
                    if argument not in icons:
                        icons.append(argument)
    return icons


def icon_member(icon):
    """The archive member that serves a preview icon: the name itself, or the name with ".tga"
    when it has no extension (the editor tries that second)."""
    return icon if os.path.splitext(icon)[1] else icon + ".tga"


def user_images(bold):
    """A few pictures that the sample HUD files and users can put into decorations."""
    frame = Image.new("RGBA", (128, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(frame)
    draw.rounded_rectangle((1, 1, 126, 62), radius=10, outline=(255, 190, 60, 255), width=3)
    draw.rounded_rectangle((6, 6, 121, 57), radius=7, fill=(0, 0, 0, 110))

    logo = label_picture(64, (40, 120, 220), "VR", bold)

    stripes = Image.new("RGB", (64, 64))
    draw = ImageDraw.Draw(stripes)
    for i in range(0, 128, 16):
        draw.polygon([(i, 0), (i + 8, 0), (i - 56, 64), (i - 64, 64)], fill=(230, 200, 40))
    crosshair = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(crosshair)
    draw.ellipse((8, 8, 23, 23), outline=(0, 255, 0, 255), width=2)
    draw.line((16, 0, 16, 31), fill=(0, 255, 0, 255))
    draw.line((0, 16, 31, 16), fill=(0, 255, 0, 255))
    return {
        "gfx/demo/frame.tga": tga_bytes(frame),
        "gfx/demo/logo.png": image_file_bytes(logo, "logo.png"),
        "gfx/demo/stripes.jpg": image_file_bytes(stripes, "stripes.jpg"),
        "gfx/demo/crosshair.tga": tga_bytes(crosshair),
    }


def precedence_picture(bold, text, colour):
    """The picture that pak1 replaces: it shows which archive won."""
    image = Image.new("RGBA", (64, 32), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 63, 31), fill=colour + (200,), outline=(255, 255, 255, 255))
    font = ImageFont.truetype(bold, 16)
    draw.text((32, 16), text, font=font, anchor="mm", fill=(255, 255, 255, 255))
    return tga_bytes(image)


# ---------------------------------------------------------------------------------------
# The program's own images


def program_images(bold):
    images = {}
    # Texture of user icons whose image gave none: a grey checkerboard with a question mark.
    default = Image.new("RGB", (64, 64), (90, 90, 90))
    draw = ImageDraw.Draw(default)
    for y in range(0, 64, 16):
        for x in range(0, 64, 16):
            if (x + y) // 16 % 2 == 0:
                draw.rectangle((x, y, x + 15, y + 15), fill=(140, 140, 140))
    draw.text((32, 32), "?", font=ImageFont.truetype(bold, 40), anchor="mm", fill=(255, 255, 255))
    images["default.tga"] = tga_bytes(default)

    # Marker of elements that show a 3D model: a wire cube on transparent ground.
    model = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(model)
    front = [(12, 24), (40, 24), (40, 52), (12, 52)]
    back = [(24, 12), (52, 12), (52, 40), (24, 40)]
    line = (120, 220, 255, 255)
    draw.polygon(back, outline=line, width=2)
    draw.polygon(front, fill=(120, 220, 255, 70), outline=line, width=2)
    for a, b in zip(front, back):
        draw.line(a + b, fill=line, width=2)
    images["model.tga"] = tga_bytes(model)

    # Default preview background: an evening sky over a tiled floor.
    background = Image.new("RGB", (640, 480))
    draw = ImageDraw.Draw(background)
    for y in range(300):
        t = y / 300.0
        draw.line((0, y, 639, y), fill=(int(20 + 60 * t), int(30 + 50 * t), int(70 + 60 * t)))
    for y in range(300, 480):
        t = (y - 300) / 180.0
        draw.line((0, y, 639, y), fill=(int(50 + 30 * t), int(45 + 25 * t), int(40 + 20 * t)))
    for x in range(-640, 1280, 64):
        draw.line((320 + (x - 320) * 0.25, 300, x, 480), fill=(90, 80, 70))
    for y in (310, 325, 345, 372, 410, 460):
        draw.line((0, y, 639, y), fill=(90, 80, 70))
    images["background.jpg"] = encoded(background, "JPEG", quality=85)

    # Window icon with transparency.
    icon = label_picture(48, (200, 60, 40), "V", bold)
    images["vrel-trans.ico"] = encoded(icon, "ICO", sizes=[(16, 16), (32, 32), (48, 48)])

    images.update({"icons/" + name: data for name, data in dialog_icons(bold).items()})
    images.update(icons_preferences.preferences_icons())
    return images


def dialog_icons(bold):
    """The small pictures of the dialogs' trees, buttons and pages."""
    white = (255, 255, 255, 255)
    dark = (40, 40, 40, 255)
    icons = {}

    def canvas(size=16):
        image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        return image, ImageDraw.Draw(image)

    image, draw = canvas()
    draw.ellipse((2, 2, 13, 13), fill=(40, 180, 60, 255), outline=dark)
    draw.line((5, 8, 7, 11, 11, 4), fill=white, width=2)
    icons["item_enabled.png"] = image
    image, draw = canvas()
    draw.ellipse((2, 2, 13, 13), fill=(170, 170, 170, 255), outline=dark)
    draw.line((5, 5, 10, 10), fill=white, width=2)
    draw.line((10, 5, 5, 10), fill=white, width=2)
    icons["item_disabled.png"] = image

    image, draw = canvas()
    draw.polygon([(8, 2), (14, 12), (2, 12)], fill=dark)
    icons["button_up.png"] = image
    image, draw = canvas()
    draw.polygon([(2, 4), (14, 4), (8, 14)], fill=dark)
    icons["button_down.png"] = image
    image, draw = canvas()
    draw.polygon([(8, 1), (10, 6), (15, 6), (11, 9), (13, 15), (8, 11), (3, 15), (5, 9),
                  (1, 6), (6, 6)], fill=(230, 170, 20, 255), outline=dark)
    icons["button_special.png"] = image

    states = {
        "image_none": (150, 150, 150),
        "image_editing": (230, 180, 30),
        "image_loading": (60, 130, 230),
        "image_loaded": (40, 180, 60),
        "image_notfound": (210, 40, 40),
    }
    for name, colour in states.items():
        image, draw = canvas()
        draw.rectangle((1, 3, 14, 12), fill=colour + (255,), outline=dark)
        draw.polygon([(3, 11), (7, 6), (10, 9), (12, 7), (13, 11)], fill=white)
        icons[name + ".png"] = image

    def bars(name, boxes, guide):
        image, draw = canvas()
        draw.line(guide, fill=(210, 40, 40, 255))
        for box in boxes:
            draw.rectangle(box, fill=(60, 110, 200, 255), outline=dark)
        icons[name + ".png"] = image

    bars("shape_align_left", [(2, 3, 10, 6), (2, 9, 13, 12)], (1, 0, 1, 15))
    bars("shape_align_center", [(4, 3, 11, 6), (2, 9, 13, 12)], (7, 0, 7, 15))
    bars("shape_align_right", [(5, 3, 13, 6), (2, 9, 13, 12)], (14, 0, 14, 15))
    bars("shape_align_top", [(3, 2, 6, 10), (9, 2, 12, 13)], (0, 1, 15, 1))
    bars("shape_align_middle", [(3, 4, 6, 11), (9, 2, 12, 13)], (0, 7, 15, 7))
    bars("shape_align_bottom", [(3, 5, 6, 13), (9, 2, 12, 13)], (0, 14, 15, 14))

    for name, anchor in (("left", 1), ("center", None), ("right", 14)):
        image, draw = canvas()
        for row, length in enumerate((12, 8, 12, 6)):
            y = 2 + row * 4
            if anchor == 1:
                x0 = 1
            elif anchor == 14:
                x0 = 14 - length
            else:
                x0 = 8 - length // 2
            draw.line((x0, y, x0 + length, y), fill=dark, width=2)
        icons["text_align_%s.png" % name] = image

    pages = {
        "display": ((219, 219, 112), "D"),
        "general": ((128, 126, 225), "G"),
        "expert": ((204, 50, 50), "E"),
        "presets": ((219, 112, 147), "P"),
        "network": ((0, 127, 255), "N"),
        "helpers": ((192, 192, 192), "H"),
    }
    for name, (colour, letter) in pages.items():
        icons["prefs_%s.png" % name] = label_picture(32, colour, letter, bold)

    return {name: encoded(image, "PNG", optimize=False) for name, image in icons.items()}


# ---------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game-dir", required=True)
    parser.add_argument("--images-dir", required=True)
    parser.add_argument("--font-dir", required=True)
    parser.add_argument("--hud-dir", required=True)
    parser.add_argument("--catalog", action="append", default=[])
    parser.add_argument("--stamp")
    args = parser.parse_args()

    bold = font_path(args.font_dir, "DejaVuSans-Bold.ttf")
    fonts = make_fonts(args.font_dir)

    icons = catalog_icons(sorted(args.catalog))
    icon_members = {}
    for icon in icons:
        member = icon_member(icon)
        picture = label_picture(64, colour_of(member), icon_label(member), bold)
        icon_members[member] = image_file_bytes(picture, member)

    pak0 = {}
    for name in ("id", "idblock", "threewave"):
        pak0.update(fonts[name])
    pak0.update(icon_members)
    pak0.update(user_images(bold))
    pak0["gfx/demo/precedence.tga"] = precedence_picture(bold, "pak0", (120, 40, 40))

    # pak1 sorts after pak0 and wins: it replaces the precedence picture and the first icon.
    pak1 = {"gfx/demo/precedence.tga": precedence_picture(bold, "pak1", (40, 140, 60))}
    if icon_members:
        first = next(iter(icon_members))
        replaced = label_picture(64, (250, 250, 250), icon_label(first), bold)
        pak1[first] = image_file_bytes(replaced, first)

    mod = dict(fonts["vrel"])
    mod["gfx/vrel/logo.tga"] = tga_bytes(label_picture(64, (200, 60, 40), "VR", bold))

    write_if_changed(os.path.join(args.game_dir, "basekelmar", "pak0.pk3"), zip_bytes(pak0))
    write_if_changed(os.path.join(args.game_dir, "basekelmar", "pak1.pk3"), zip_bytes(pak1))
    write_if_changed(os.path.join(args.game_dir, "vrel", "z-vrel-pak0.pk3"), zip_bytes(mod))
    for name in sorted(os.listdir(args.hud_dir)):
        if name.endswith(".cfg"):
            with open(os.path.join(args.hud_dir, name), "rb") as source:
                write_if_changed(os.path.join(args.game_dir, "vrel", "hud", name), source.read())

    for name, data in program_images(bold).items():
        write_if_changed(os.path.join(args.images_dir, name), data)

    if args.stamp:
        with open(args.stamp, "w") as stamp:
            stamp.write("%d icons\n" % len(icon_members))


if __name__ == "__main__":
    main()
