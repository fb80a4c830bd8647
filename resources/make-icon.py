#!/usr/bin/env python3
"""Draws the Corvane BSP Decompiler icon and writes it out.

The picture: a map brush (an orange, shaded cube) over a page of map source text
(braces in blue, keys and numbers in grey, strings in green), on a transparent
background. It is drawn below as pixel rows, one letter per pixel, in 16 colours
(a 4-bit palette whose entry 0 is the transparent background).

Writes, next to this script:
  corvane.png     32 x 32 RGBA, the program's icon (Qt resource, hicolor 32x32)
  corvane-16.png  16 x 16 RGBA, the small version (hicolor 16x16)
  corvane-64.png  64 x 64 RGBA, the 32 x 32 picture doubled (hicolor 64x64)
  corvane.ico     Windows icon: 32 x 32 and 16 x 16, 4 bits per pixel, AND-mask transparency

Only the Python standard library is used; the output is byte-for-byte reproducible.
Run it again after changing a picture and commit the written files.
"""

import os
import struct
import sys
import zlib

# Palette, in index order. Index 0 is the transparent background; it is black so
# that the icon's XOR image leaves the screen unchanged under the AND mask.
PALETTE = [
    (".", (0x00, 0x00, 0x00)),  # 0 transparent
    ("k", (0x3C, 0x40, 0x4C)),  # 1 page outline
    ("w", (0xFA, 0xFA, 0xF4)),  # 2 page
    ("p", (0xC8, 0xCC, 0xD6)),  # 3 page shade and folded corner
    ("g", (0x6C, 0x74, 0x84)),  # 4 text: keys and numbers
    ("t", (0x2E, 0x8B, 0x57)),  # 5 text: strings
    ("b", (0x2A, 0x5C, 0xD0)),  # 6 text: braces
    ("K", (0x4A, 0x22, 0x08)),  # 7 brush outline
    ("T", (0xF6, 0xC0, 0x48)),  # 8 brush top face
    ("S", (0xE0, 0x80, 0x28)),  # 9 brush left face
    ("D", (0xA8, 0x50, 0x14)),  # 10 brush right face
    ("Y", (0xFF, 0xF0, 0xB0)),  # 11 brush front edges
]
PALETTE += [("", (0, 0, 0))] * (16 - len(PALETTE))  # unused entries
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE) if letter}

ICON_32 = [
    "................................",
    "..kkkkkkkkkkkkkkkkk.............",
    "..kwwwwwwwwwwwwwwwkk............",
    "..kwwwwwwwwwwwwwwwkpk...........",
    "..kwwwwwwwwwwwwwwwkppk..........",
    "..kwwbbwwwwwwwwwwwkpppk.........",
    "..kwwwwwwwwwwwwwwwkkkkkk........",
    "..kwwwwggggggwttttttwwpk........",
    "..kwwwwwwwwwwwwwwwwwwwpk........",
    "..kwwwwbbwwwwwwwwwwwwwpk........",
    "..kwwwwwwwwwwwwwwwwwwwpk........",
    "..kwwwwwwgggwgggwgggwwpk........",
    "..kwwwwwwwwwwwwwwwwwwwpk........",
    "..kwwwwwwgggwgggwgggKKKK........",
    "..kwwwwwwwwwwwwwwwKKTTTTKK......",
    "..kwwwwwwgggwgggKKTTTTTTTTKK....",
    "..kwwwwwwwwwwwKKTTTTTTTTTTTTKK..",
    "..kwwwwwwgggKKTTTTTTTTTTTTTTTTKK",
    "..kwwwwwwwwwKYTTTTTTTTTTTTTTTTYK",
    "..kwwwwwwgggKSYYTTTTTTTTTTTTYYDK",
    "..kwwwwwwwwwKSSSYYTTTTTTTTYYDDDK",
    "..kwwwwwwtttKSSSSSYYTTTTYYDDDDDK",
    "..kwwwwwwwwwKSSSSSSSYYYYDDDDDDDK",
    "..kwwwwbbwwwKSSSSSSSSYDDDDDDDDDK",
    "..kwwwwwwwwwKSSSSSSSSYDDDDDDDDDK",
    "..kwwbbwwwwwKSSSSSSSSYDDDDDDDDDK",
    "..kwwwwwwwwwKSSSSSSSSYDDDDDDDDDK",
    "..kpppppppppKKSSSSSSSYDDDDDDDDKK",
    "..kkkkkkkkkkkkKKSSSSSYDDDDDDKK..",
    "................KKSSSYDDDDKK....",
    "..................KKSYDDKK......",
    "....................KKKK........",
]

ICON_16 = [
    ".kkkkkkkk.......",
    ".kwwwwwwkk......",
    ".kwbwwwwkpk.....",
    ".kwwwwwwkkkk....",
    ".kwwgggwttwk....",
    ".kwwwwwwwwwk....",
    ".kwwggwggwKK....",
    ".kwwwwwwKKTTKK..",
    ".kwwggKKTTTTTTKK",
    ".kwwwwKYTTTTTTYK",
    ".kwwggKSYYTTYYDK",
    ".kwwwwKSSSYYDDDK",
    ".kwbwwKSSSYDDDDK",
    ".kwwwwKKSSYDDDKK",
    ".kkkkkkkKKYDKK..",
    "..........KK....",
]


def indices(rows):
    size = len(rows)
    assert all(len(row) == size for row in rows), "the picture must be square"
    return [[INDEX[c] for c in row] for row in rows]


def doubled(pixels):
    return [[p for p in row for _ in (0, 1)] for row in pixels for _ in (0, 1)]


def png(pixels):
    """An 8-bit RGBA PNG; index 0 becomes fully transparent."""
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for i in row:
            raw += (bytes(PALETTE[i][1]) + b"\xff") if i else b"\x00\x00\x00\x00"

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def ico_image(pixels):
    """One icon image: BITMAPINFOHEADER, 16-colour palette, 4-bit XOR bitmap, 1-bit AND mask."""
    size = len(pixels)
    xor_row = (size * 4 + 31) // 32 * 4
    and_row = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray(xor_row)
        bits = bytearray(and_row)
        for x, i in enumerate(row):
            line[x // 2] |= i << (4 if x % 2 == 0 else 0)
            if i == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def ico(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for pixels in images:
        image = ico_image(pixels)
        size = len(pixels)
        directory += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset + len(data))
        data += image
    return directory + data


def main():
    out = os.path.dirname(os.path.abspath(__file__)) if len(sys.argv) < 2 else sys.argv[1]
    big, small = indices(ICON_32), indices(ICON_16)
    files = {
        "corvane.png": png(big),
        "corvane-16.png": png(small),
        "corvane-64.png": png(doubled(big)),
        "corvane.ico": ico([big, small]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
