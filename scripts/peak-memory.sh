#!/usr/bin/env bash
# Measures the peak memory and time of `zorvex render` on HUDs that once took gigabytes:
#   many    19,990 elements showing one 256 x 256 picture from a small archive
#   big     16 elements showing one 4096 x 4096 TGA (48 MiB)
#   huge    a PNG and a JPEG whose headers claim 16384 x 16384 and 26000 x 26000
#   sparse  a 3 GB sparse file on disk as a user image
#   member  200 elements showing one 60 MiB archive member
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

def jpeg_claiming(side):
    sof = b'\xff\xc0' + struct.pack('>HBHHB', 17, 8, side, side, 3) + b'\x01\x11\x00\x02\x11\x00\x03\x11\x00'
    return b'\xff\xd8' + sof + b'\xff\xd9'

with zipfile.ZipFile(work + '/game/basekelmar/pak0.pk3', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('gfx/one.tga', tga(256, 256))
    z.writestr('gfx/big.tga', tga(4096, 4096))  # 48 MiB
    z.writestr('gfx/huge.png', png_claiming(16384))
    z.writestr('gfx/huge.jpg', jpeg_claiming(26000))
    z.writestr('gfx/member.tga', tga(4096, 5120))  # 60 MiB

def hud(name, lines):
    with open(f'{work}/{name}.cfg', 'w') as f:
        f.write(''.join(lines))

icon = 'PreDecorate {{ rect {0} {1} 8 8; image {2} }}\n'
hud('many', [icon.format(i % 600, i % 400, 'gfx/one.tga') for i in range(19990)])
hud('big', [icon.format(i * 30, 10, 'gfx/big.tga') for i in range(16)])
hud('huge', [icon.format(0, 0, 'gfx/huge.png'), icon.format(10, 0, 'gfx/huge.jpg')])
hud('sparse', [icon.format(0, 0, work + '/sparse.tga')])
hud('member', [icon.format(i % 600, 10, 'gfx/member.tga') for i in range(200)])
EOF
truncate -s 3G "$work/sparse.tga"

for name in many big huge sparse member; do
    HOME=$work/home /usr/bin/time -f "$name: peak %M KiB, %e s" \
        "$build/zorvex" render --game-dir "$work/game" "$work/$name.cfg" -o "$work/$name.png" \
        2> >(grep -E "peak|too large" >&2) || true
done
