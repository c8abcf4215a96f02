#!/usr/bin/env bash
# Measures the peak memory and time of `zorvex render` on HUDs that once took gigabytes:
#   many    19,990 elements showing one 256 x 256 picture from a small archive
#   big     16 elements showing one 4096 x 4096 TGA (48 MiB)
#   huge    a PNG and a JPEG whose headers claim 16384 x 16384 and 26000 x 26000
#   claims  a run-length BMP, a GIF, a PPM, a TIFF and an upper-case .TGA, each a few bytes
#           that claim 16384 x 16384
#   sparse  a 3 GB sparse file on disk as a user image
#   member  200 elements showing one 60 MiB archive member
#   native  the native renderer with a background PPM that claims 16384 x 16384
#   distinct 300 different 1024 x 1024 TGA pictures (1.2 GB of textures without the budget)
# Usage: scripts/peak-memory.sh [BUILD_DIR]   (needs a display, e.g. under xvfb-run)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/basekelmar" "$work/game/vrel" "$work/home"

python3 - "$work" <<'EOF'
import struct, sys, zipfile, zlib
work = sys.argv[1]

def tga(width, height):
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, width, height, 24, 0x20)
    return header + bytes([0, 0, 255]) * (width * height)

def png_claiming(side):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    ihdr = struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(b'\0' * 64)) + chunk(b'IEND', b'')

def le16(v): return struct.pack('<H', v)
def le32(v): return struct.pack('<I', v)

def claims(side):
    bmp = b'BM' + le32(70) + le32(0) + le32(54) + le32(40) + le32(side) + le32(side) + le16(1) + le16(8) + le32(1) + bytes(20) + b'\0\1\0\0'
    gif = b'GIF89a' + le16(1) + le16(1) + b'\0\0\0' + b'\x2c' + le16(0) + le16(0) + le16(side) + le16(side) + b'\0\x02\x02\x44\x01\0;'
    ppm = b'P6\n%d %d\n255\n' % (side, side) + b'x' * 12
    tiff = b'II*\0' + le32(8) + le16(2) + le16(256) + le16(4) + le32(1) + le32(side) + le16(257) + le16(4) + le32(1) + le32(side) + le32(0)
    tga = b'\0\0\x02' + bytes(9) + le16(side) + le16(side) + b'\x18\x20' + b'x' * 30
    return {'gfx/rle.bmp': bmp, 'gfx/tiny.gif': gif, 'gfx/huge.ppm': ppm, 'gfx/huge.tif': tiff, 'gfx/HUGE.TGA': tga}

def jpeg_claiming(side):
    sof = b'\xff\xc0' + struct.pack('>HBHHB', 17, 8, side, side, 3) + b'\x01\x11\x00\x02\x11\x00\x03\x11\x00'
    return b'\xff\xd8' + sof + b'\xff\xd9'

with zipfile.ZipFile(work + '/game/basekelmar/pak0.pk3', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('gfx/one.tga', tga(256, 256))
    z.writestr('gfx/big.tga', tga(4096, 4096))  # 48 MiB
    z.writestr('gfx/huge.png', png_claiming(16384))
    z.writestr('gfx/huge.jpg', jpeg_claiming(26000))
    z.writestr('gfx/member.tga', tga(4096, 5120))  # 60 MiB
    for name, data in claims(16384).items():
        z.writestr(name, data)
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, 1024, 1024, 24, 0x20)
    for i in range(300):
        z.writestr('gfx/distinct%d.tga' % i, header + bytes([i % 256, i // 256, 7]) * (1024 * 1024))

def hud(name, lines):
    with open(f'{work}/{name}.cfg', 'w') as f:
        f.write(''.join(lines))

icon = 'PreDecorate {{ rect {0} {1} 8 8; image {2} }}\n'
hud('many', [icon.format(i % 600, i % 400, 'gfx/one.tga') for i in range(19990)])
hud('big', [icon.format(i * 30, 10, 'gfx/big.tga') for i in range(16)])
hud('huge', [icon.format(0, 0, 'gfx/huge.png'), icon.format(10, 0, 'gfx/huge.jpg')])
hud('sparse', [icon.format(0, 0, work + '/sparse.tga')])
hud('member', [icon.format(i % 600, 10, 'gfx/member.tga') for i in range(200)])
hud('claims', [icon.format(i * 20, 0, name) for i, name in enumerate(claims(16384))])
open(work + '/huge.ppm', 'wb').write(claims(16384)['gfx/huge.ppm'])
hud('native', [icon.format(0, 0, 'gfx/one.tga')])
hud('distinct', [icon.format(i % 600, i % 400, 'gfx/distinct%d.tga' % i) for i in range(300)])
EOF
truncate -s 3G "$work/sparse.tga"

mkdir -p "$work/home/.zorvex"
for name in many big huge claims sparse member native distinct; do
    options=()
    rm -f "$work/home/.zorvex/zorvex.conf"
    if [ "$name" = native ]; then
        options=(--renderer native)
        echo "background_filepath=$work/huge.ppm" > "$work/home/.zorvex/zorvex.conf"
    fi
    HOME=$work/home /usr/bin/time -f "$name: peak %M KiB, %e s" \
        "$build/zorvex" render "${options[@]}" --game-dir "$work/game" "$work/$name.cfg" \
        -o "$work/$name.png" \
        2> >(grep -E "peak|too large|memory:|background" >&2) || true
done
