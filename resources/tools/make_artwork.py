#!/usr/bin/env python3
"""Regenerates Varnel's artwork under resources/.

    python3 resources/tools/make_artwork.py                 # everything
    python3 resources/tools/make_artwork.py toolbar tree    # some groups only

Groups: toolbar, tree, icons, splash.

The small toolbar and tree images are pixel maps: one character per pixel,
looked up in PALETTE ('.' is transparent).  Edit a map, run the script, and
look at the result scaled up with nearest-neighbour filtering.

The program and document icons are built from a few filled shapes.  The same
shapes are written as SVG and rasterised here (with exact area coverage), so
no SVG renderer is needed.  At 16 px the shapes cannot be placed well enough,
so that size has its own pixel map.

Only the splash screen needs an outside tool: ImageMagick's `convert`, for
the lettering (DejaVu Sans Bold).  Everything else uses the standard library.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.dirname(HERE)

# --------------------------------------------------------------------------
# PNG output


def write_png(path, width, height, pixels):
    """Write rows of (r, g, b, a) tuples (0-255) as an 8-bit RGBA PNG."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for x in range(width):
            raw += bytes(pixels[y][x])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def out_path(*parts):
    return os.path.join(RESOURCES, *parts)


# --------------------------------------------------------------------------
# Pixel maps

PALETTE = {
    ".": None,
    "k": "#000000",  # outline
    "D": "#404040",  # dark grey
    "g": "#808080",  # grey
    "l": "#c0c0c0",  # light grey
    "L": "#e4e4e4",  # very light grey
    "w": "#ffffff",
    "b": "#000080",  # navy: letters, text lines
    "B": "#2058c8",  # blue
    "c": "#80b0f0",  # light blue
    "y": "#ffe040",  # yellow
    "Y": "#c89800",  # dark yellow
    "o": "#a86820",  # brown
    "O": "#d8a058",  # light brown
    "r": "#e01818",  # red
    "R": "#900000",  # dark red
    "G": "#28a848",  # green
    "e": "#106828",  # dark green
    "h": "#98e0a0",  # light green
}


def rgba(colour):
    if colour is None:
        return (0, 0, 0, 0)
    return (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)


def strip(maps, width, height):
    """Lay pixel maps side by side into one row of pixels."""
    rows = [[] for _ in range(height)]
    for name, pixmap in maps:
        if len(pixmap) != height or any(len(line) != width for line in pixmap):
            sys.exit(f"pixel map '{name}' is not {width}x{height}")
        for y, line in enumerate(pixmap):
            rows[y] += [rgba(PALETTE[ch]) for ch in line]
    return rows


def write_strip(path, maps, width, height):
    write_png(path, width * len(maps), height, strip(maps, width, height))


# --------------------------------------------------------------------------
# Script toolbar: tools.png, fourteen 16x15 buttons

CELL_W, CELL_H = 16, 15

ENTITY_WIZARD = [
    "................",
    ".......kk.......",
    "......kkkk......",
    "......kkkk......",
    ".......kk.......",
    "................",
    ".....kkkkkk.....",
    "....kkkkkkkk....",
    "...kk.kkkk.kk...",
    "...kk.kkkk.kk...",
    "...kk.kkkk.kk...",
    ".....kkkkkk.....",
    ".....kk..kk.....",
    ".....kk..kk.....",
    "....kkk..kkk....",
]

MODIFIER_WIZARD = [
    "................",
    "................",
    ".kk..BBBBBBBBBB.",
    ".kk..bbbbbbbbbb.",
    "................",
    ".kk..BBBBBBBB...",
    ".kk..bbbbbbbb...",
    "................",
    ".kk..BBBBBBBBB..",
    ".kk..bbbbbbbbb..",
    "................",
    ".kk..BBBBBBB....",
    ".kk..bbbbbbb....",
    "................",
    "................",
]

# Capitals for the keyword buttons: 11 rows, strokes two pixels wide.
LETTERS = {
    "E": [
        "kkkkkkk",
        "kkkkkkk",
        "kk.....",
        "kk.....",
        "kkkkkk.",
        "kkkkkk.",
        "kk.....",
        "kk.....",
        "kk.....",
        "kkkkkkk",
        "kkkkkkk",
    ],
    "C": [
        "..kkkkk.",
        ".kkkkkkk",
        "kkk...kk",
        "kk......",
        "kk......",
        "kk......",
        "kk......",
        "kk......",
        "kkk...kk",
        ".kkkkkkk",
        "..kkkkk.",
    ],
    "G": [
        "..kkkkk.",
        ".kkkkkkk",
        "kkk...kk",
        "kk......",
        "kk......",
        "kk..kkkk",
        "kk..kkkk",
        "kk....kk",
        "kkk...kk",
        ".kkkkkkk",
        "..kkkkk.",
    ],
    "N": [
        "kkk...kk",
        "kkk...kk",
        "kkkk..kk",
        "kkkk..kk",
        "kk.kk.kk",
        "kk.kk.kk",
        "kk.kk.kk",
        "kk..kkkk",
        "kk..kkkk",
        "kk...kkk",
        "kk...kkk",
    ],
    "A": [
        "...kk...",
        "..kkkk..",
        "..kkkk..",
        ".kk..kk.",
        ".kk..kk.",
        ".kk..kk.",
        "kkkkkkkk",
        "kkkkkkkk",
        "kk....kk",
        "kk....kk",
        "kk....kk",
    ],
    "K": [
        "kk....kk",
        "kk...kkk",
        "kk..kkk.",
        "kk.kkk..",
        "kkkkk...",
        "kkkk....",
        "kkkkk...",
        "kk.kkk..",
        "kk..kkk.",
        "kk...kkk",
        "kk....kk",
    ],
    "F": [
        "kkkkkkk",
        "kkkkkkk",
        "kk.....",
        "kk.....",
        "kkkkkk.",
        "kkkkkk.",
        "kk.....",
        "kk.....",
        "kk.....",
        "kk.....",
        "kk.....",
    ],
    "O": [
        "..kkkk..",
        ".kkkkkk.",
        "kkk..kkk",
        "kk....kk",
        "kk....kk",
        "kk....kk",
        "kk....kk",
        "kk....kk",
        "kkk..kkk",
        ".kkkkkk.",
        "..kkkk..",
    ],
}


def letter_button(ch):
    """A capital in navy, centred in a 16x15 cell (odd widths lean right,
    which balances letters whose weight sits on the left stem)."""
    glyph = [line.replace("k", "b") for line in LETTERS[ch]]
    width, height = len(glyph[0]), len(glyph)
    left = (CELL_W - width + 1) // 2
    top = (CELL_H - height) // 2
    cell = ["." * CELL_W for _ in range(CELL_H)]
    for y, line in enumerate(glyph):
        row = cell[top + y]
        cell[top + y] = row[:left] + line + row[left + width:]
    return cell


OPTION_FLAG = [
    "................",
    "...kk...........",
    "...kDbb.........",
    "...kDBBbb.......",
    "...kDBBBBbb.....",
    "...kDBBBBBBbb...",
    "...kDBBBBBBBBb..",
    "...kDBBBBBBbb...",
    "...kDBBBBbb.....",
    "...kDBBbb.......",
    "...kDbb.........",
    "...kD...........",
    "...kD...........",
    "..kkkk..........",
    "................",
]

GO_TO_LINE = [
    "................",
    "......kkkk......",
    "......kyYk......",
    "......kyYk......",
    "......kyYk......",
    "......kyYk......",
    "...kkkkyYkkkk...",
    "....kyyyyyYk....",
    ".....kyyyYk.....",
    "......kyYk......",
    ".......kk.......",
    "................",
    "..kkkkkkkkkkkk..",
    "..kkkkkkkkkkkk..",
    "................",
]

VERIFY = [
    "................",
    "................",
    "................",
    "............rrR.",
    "...........rrR..",
    "..........rrR...",
    ".........rrR....",
    "..rr....rrR.....",
    "..rrr..rrR......",
    "...rrrrrR.......",
    "....rrrR........",
    ".....rR.........",
    "................",
    "................",
    "................",
]

RUN_EDITOR = [
    "................",
    ".......rr.......",
    ".......rr.......",
    ".rr....rr....rr.",
    ".rrrr..rr..rrrr.",
    "...rrrrrrrrrr...",
    ".....rrrrrr.....",
    "......rrrr......",
    ".....rrrrrr.....",
    "...rrrrrrrrrr...",
    ".rrrr..rr..rrrr.",
    ".rr....rr....rr.",
    ".......rr.......",
    ".......rr.......",
    "................",
]


def make_tools_strip():
    maps = [("entity wizard", ENTITY_WIZARD), ("modifier wizard", MODIFIER_WIZARD)]
    maps += [(f"letter {ch}", letter_button(ch)) for ch in "ECGNAKFO"]
    maps += [
        ("option flag", OPTION_FLAG),
        ("go to line", GO_TO_LINE),
        ("verify", VERIFY),
        ("run level editor", RUN_EDITOR),
    ]
    write_strip(out_path("toolbar", "tools.png"), maps, CELL_W, CELL_H)


# --------------------------------------------------------------------------
# Main toolbar: main.png, nine 16x15 buttons

FILE_NEW = [
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwklk....",
    "...kwwwwwkLlk...",
    "...kwwwwwkkkkk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kwwwwwwwwLk..",
    "...kLLLLLLLLLk..",
    "...kkkkkkkkkkk..",
]

FILE_OPEN = [
    "................",
    "................",
    "................",
    "..kkkk..........",
    ".kyyyyk.........",
    ".kyYYYYkkkkkk...",
    ".kyYYYYYYYYYk...",
    ".kyYYYYYYYYYk...",
    ".kyYYkkkkkkkkkkk",
    ".kyYkyyyyyyyyyk.",
    ".kyYkyyyyyyyyk..",
    ".kykyyyyyyyyk...",
    ".kykyyyyyyyk....",
    ".kkkkkkkkkkk....",
    "................",
]

FILE_SAVE = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kBkwwwwwwwwkBk.",
    ".kBkwwwwwwwwkBk.",
    ".kBkwggggggwkBk.",
    ".kBkwwwwwwwwkBk.",
    ".kBkwggggggwkBk.",
    ".kBkkkkkkkkkkBk.",
    ".kBBBBBBBBBBBBk.",
    ".kBBkkkkkkkkBBk.",
    ".kBBklllbblkBBk.",
    ".kBBklllbblkBBk.",
    ".kBBklllbblkBBk.",
    ".kBBkllllllkBBk.",
    ".kkkkkkkkkkkkkk.",
]

EDIT_CUT = [
    "................",
    "....D......D....",
    "....D......D....",
    "....gD....Dg....",
    ".....D....D.....",
    ".....gD..Dg.....",
    "......D..D......",
    "......gDDg......",
    ".......kk.......",
    "......rkkr......",
    "..rrrrr..rrrrr..",
    ".rr...r..r...rr.",
    ".r....r..r....r.",
    ".rr..rr..rr..rr.",
    "..rrrr....rrrr..",
]

EDIT_COPY = [
    "................",
    ".kkkkkkkkk......",
    ".kwwwwwwwk......",
    ".kwbbbbbwk......",
    ".kwwwwwwwk......",
    ".kwbbbkkkkkkkkk.",
    ".kwwwwkwwwwwwwk.",
    ".kwbbbkwbbbbbwk.",
    ".kwwwwkwwwwwwwk.",
    ".kwwwwkwbbbbbwk.",
    ".kkkkkkwwwwwwwk.",
    "......kwbbbbbwk.",
    "......kwwwwwwwk.",
    "......kwbbbwwwk.",
    "......kkkkkkkkk.",
]

EDIT_PASTE = [
    "....kkkkk.......",
    ".kkkklllkkkk....",
    ".kookkkkkook....",
    ".koOOOOOOOok....",
    ".koOOOOOOOok....",
    ".koOOOOOOOok....",
    ".koOOOOkkkkkkkk.",
    ".koOOOOkwwwwwwk.",
    ".koOOOOkwbbbbwk.",
    ".koOOOOkwwwwwwk.",
    ".koOOOOkwbbbbwk.",
    ".koOOOOkwwwwwwk.",
    ".koOOOOkwbbbwwk.",
    ".koooookwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
]

FILE_PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwbbbbwk....",
    "....kwwwwwwk....",
    "...kkwbbbwwkk...",
    "..kLkkkkkkkkLk..",
    ".kLLLLLLLLLLLLk.",
    ".kwwwwwwwwwwwwk.",
    ".kllllllllllllk.",
    ".kllllllllllGlk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
]

HELP_ABOUT = [
    "................",
    ".....bbbbbb.....",
    "...bbBBBBBBbb...",
    "..bBBBBwwBBBBb..",
    "..bBBBBwwBBBBb..",
    ".bBBBBBBBBBBBBb.",
    ".bBBBBwwwBBBBBb.",
    ".bBBBBBwwBBBBBb.",
    ".bBBBBBwwBBBBBb.",
    ".bBBBBBwwBBBBBb.",
    ".bBBBBBwwBBBBBb.",
    "..bBBBwwwwBBBb..",
    "..bBBBBBBBBBBb..",
    "...bbBBBBBBbb...",
    ".....bbbbbb.....",
]

HELP_CONTEXT = [
    "................",
    ".k.........bbb..",
    ".kk.......bb.bb.",
    ".kwk.........bb.",
    ".kwwk.......bb..",
    ".kwwwk.....bb...",
    ".kwwwwk....bb...",
    ".kwwwwwk........",
    ".kwwwwwwk..bb...",
    ".kwwwwkkkk......",
    ".kwwkwwk........",
    ".kwk.kwwk.......",
    ".kk..kwwk.......",
    ".k....kwwk......",
    ".......kk.......",
]


def make_main_strip():
    maps = [
        ("new", FILE_NEW),
        ("open", FILE_OPEN),
        ("save", FILE_SAVE),
        ("cut", EDIT_CUT),
        ("copy", EDIT_COPY),
        ("paste", EDIT_PASTE),
        ("print", FILE_PRINT),
        ("about", HELP_ABOUT),
        ("context help", HELP_CONTEXT),
    ]
    write_strip(out_path("toolbar", "main.png"), maps, CELL_W, CELL_H)


# --------------------------------------------------------------------------
# Outline tree: tree_images.png, three 16x16 images

TREE_ROOT = [
    "................",
    ".....kkkkk......",
    ".....krrrk......",
    ".....krrrk......",
    ".....krrrk......",
    ".....kkkkk......",
    ".......D........",
    ".......D........",
    "..DDDDDDDDDDD...",
    "..D.........D...",
    "kkkkk.....kkkkk.",
    "kBBBk.....kGGGk.",
    "kBBBk.....kGGGk.",
    "kBBBk.....kGGGk.",
    "kkkkk.....kkkkk.",
    "................",
]

# A box in oblique projection: light top, mid front, dark side.
BOX = [
    "................",
    "................",
    ".....kkkkkkkkk..",
    "....k2222222kk..",
    "...k2222222k3k..",
    "..kkkkkkkkk33k..",
    "..k1111111k33k..",
    "..k1111111k33k..",
    "..k1111111k33k..",
    "..k1111111k33k..",
    "..k1111111k33k..",
    "..k1111111k3k...",
    "..k1111111kk....",
    "..kkkkkkkkk.....",
    "................",
    "................",
]


def box(front, top, side):
    return [line.replace("1", front).replace("2", top).replace("3", side) for line in BOX]


def make_tree_strip():
    maps = [
        ("root", TREE_ROOT),
        ("class", box("B", "c", "b")),
        ("entity", box("G", "h", "e")),
    ]
    write_strip(out_path("tree", "tree_images.png"), maps, 16, 16)


# --------------------------------------------------------------------------
# Vector drawing for the program and document icons.
#
# A Drawing collects filled shapes in pixel coordinates.  It can write them
# as SVG or rasterise them itself: each pixel row is cut into sub-rows, and
# on each sub-row a shape's spans are added with their exact horizontal
# coverage, which gives clean anti-aliased edges and sharp edges where a
# shape lies on the pixel grid.

SUBROWS = 16


def hex_colour(colour):
    return tuple(int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))


class Drawing:
    def __init__(self, size):
        self.size = size
        self.shapes = []  # (svg element, polygon, colour)

    def polygon(self, points, colour):
        text = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        self.shapes.append((f'<polygon points="{text}" fill="{colour}"/>', points, colour))

    def rect(self, x0, y0, x1, y1, colour, radius=0.0):
        radius = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
        if radius <= 0:
            points = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
            svg = (f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{fmt(x1 - x0)}" '
                   f'height="{fmt(y1 - y0)}" fill="{colour}"/>')
        else:
            points = []
            corners = [(x1 - radius, y0 + radius, -90), (x1 - radius, y1 - radius, 0),
                       (x0 + radius, y1 - radius, 90), (x0 + radius, y0 + radius, 180)]
            for cx, cy, start in corners:
                for i in range(13):
                    a = math.radians(start + 90 * i / 12)
                    points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
            svg = (f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{fmt(x1 - x0)}" '
                   f'height="{fmt(y1 - y0)}" rx="{fmt(radius)}" fill="{colour}"/>')
        self.shapes.append((svg, points, colour))

    def svg(self):
        body = "\n".join("  " + element for element, _, _ in self.shapes)
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{self.size}" '
                f'height="{self.size}" viewBox="0 0 {self.size} {self.size}">\n{body}\n</svg>\n')

    def pixels(self):
        size = self.size
        image = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
        for _, points, colour in self.shapes:
            paint(image, coverage(points, size), hex_colour(colour))
        return [[tuple(int(v * 255 + 0.5) for v in px) for px in row] for row in image]


def fmt(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def coverage(points, size):
    """Per-pixel area covered by a polygon (non-zero winding), as {(x, y): 0..1}."""
    edges = []
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if ya != yb:
            edges.append((xa, ya, xb, yb, 1 if yb > ya else -1))
    top = max(0, int(min(y for _, y in points)))
    bottom = min(size, int(math.ceil(max(y for _, y in points))))
    result = {}
    for row in range(top, bottom):
        acc = [0.0] * (size + 1)
        for sub in range(SUBROWS):
            sy = row + (sub + 0.5) / SUBROWS
            hits = []
            for xa, ya, xb, yb, winding in edges:
                if min(ya, yb) <= sy < max(ya, yb):
                    hits.append((xa + (sy - ya) * (xb - xa) / (yb - ya), winding))
            hits.sort()
            total = 0
            for i, (x, winding) in enumerate(hits[:-1]):
                total += winding
                if total:
                    add_span(acc, x, hits[i + 1][0], size)
        for x in range(size):
            if acc[x] > 0:
                result[(x, row)] = min(1.0, acc[x] / SUBROWS)
    return result


def add_span(acc, start, end, size):
    start, end = max(0.0, start), min(float(size), end)
    if end <= start:
        return
    first, last = int(start), int(end)
    if first == last:
        acc[first] += end - start
        return
    acc[first] += first + 1 - start
    for x in range(first + 1, last):
        acc[x] += 1.0
    acc[last] += end - last


def paint(image, cover, colour):
    """Composite a solid colour onto straight-alpha pixels, weighted by coverage."""
    for (x, y), a in cover.items():
        r0, g0, b0, a0 = image[y][x]
        alpha = a + a0 * (1 - a)
        mix = [(c * a + d * a0 * (1 - a)) / alpha for c, d in zip(colour, (r0, g0, b0))]
        image[y][x] = (mix[0], mix[1], mix[2], alpha)


# --------------------------------------------------------------------------
# Program icon and document icon

ICON_SIZES = (16, 32, 48, 64, 128, 256)

INK = "#353b48"  # outlines
PAPER = "#fbfaf5"
TEXT_LINE = "#8a94aa"
FOLD = "#dde2ea"
LINK = "#4b5264"
NODES = {  # fill, rim
    "red": ("#d83a30", "#8e1f18"),
    "blue": ("#2f6fd0", "#1b3e80"),
    "green": ("#2f9e4c", "#1b6430"),
}


def icon_metrics(size):
    """Unit (a sixteenth of the icon) and the stroke widths for one size."""
    unit = size / 16
    outline = max(1, int(size / 32 + 0.5))
    text = max(1, int(unit * 0.8 + 0.5))
    link = 2 * max(1, int(unit / 4 + 0.5))  # even, so links centre on whole pixels
    return unit, outline, text, link


def draw_node(d, x0, y0, n, colour, rim):
    fill, dark = NODES[colour]
    corner = n * 0.12 if n >= 16 else 0
    d.rect(x0, y0, x0 + n, y0 + n, dark, corner)
    d.rect(x0 + rim, y0 + rim, x0 + n - rim, y0 + n - rim, fill, max(0, corner - rim))


def draw_tree(d, centre_x, top, node, spread, drop, rim, link):
    """A red node above a blue and a green one, joined by square-cornered
    links.  All edges fall on whole pixels, so the tree stays sharp."""
    low = top + drop
    half, bar = link // 2, top + node + (drop - node - link) // 2
    d.rect(centre_x - half, top + node, centre_x + half, bar, LINK)
    d.rect(centre_x - spread - half, bar, centre_x + spread + half, bar + link, LINK)
    for child_x in (centre_x - spread, centre_x + spread):
        d.rect(child_x - half, bar + link, child_x + half, low, LINK)
    draw_node(d, centre_x - node // 2, top, node, "red", rim)
    draw_node(d, centre_x - spread - node // 2, low, node, "blue", rim)
    draw_node(d, centre_x + spread - node // 2, low, node, "green", rim)


def text_line(d, x0, x1, y, thickness):
    d.rect(x0, y, x1, y + thickness, TEXT_LINE, thickness / 2 if thickness >= 3 else 0)


def app_icon(size):
    """A script page with two lines of text above a small class tree."""
    unit, outline, text, link = icon_metrics(size)
    snap = lambda v: int(v * unit + 0.5)
    d = Drawing(size)
    x0, y0 = snap(1.5), snap(1)
    x1, y1 = size - x0, size - y0
    corner = unit * 0.6
    d.rect(x0, y0, x1, y1, INK, corner)
    d.rect(x0 + outline, y0 + outline, x1 - outline, y1 - outline, PAPER, max(0, corner - outline))
    text_line(d, snap(3.5), snap(12), snap(2.75), text)
    text_line(d, snap(3.5), snap(9), snap(4.75), text)
    node = 2 * int(1.4 * unit + 0.5)
    draw_tree(d, size // 2, snap(6.25), node, snap(3.75), snap(4.5), outline, link)
    return d


def folded_page(d, x0, y0, x1, y1, fold, outline):
    """A page whose top right corner is folded over."""
    root2 = math.sqrt(2)
    w = outline
    d.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], INK)
    d.polygon([(x0 + w, y0 + w), (x1 - fold - w * root2 + w, y0 + w),
               (x1 - w, y0 + fold + w * root2 - w), (x1 - w, y1 - w), (x0 + w, y1 - w)], PAPER)
    d.polygon([(x1 - fold, y0), (x1, y0 + fold), (x1 - fold, y0 + fold)], INK)
    d.polygon([(x1 - fold + w, y0 + w + w * root2), (x1 - w - w * root2, y0 + fold - w),
               (x1 - fold + w, y0 + fold - w)], FOLD)


def document_icon(size):
    """A page of script with a folded corner and the program's tree in small."""
    unit, outline, text, link = icon_metrics(size)
    snap = lambda v: int(v * unit + 0.5)
    d = Drawing(size)
    x0, y0 = snap(2.5), snap(1)
    folded_page(d, x0, y0, size - x0, size - y0, snap(3.5), outline)
    text_line(d, snap(4.5), snap(8.5), snap(3), text)
    text_line(d, snap(4.5), snap(11.5), snap(5), text)
    text_line(d, snap(6), snap(11), snap(7), text)
    node = 2 * int(0.9 * unit + 0.5)
    draw_tree(d, size // 2, snap(9), node, snap(2.75), snap(2.75), outline, link)
    return d


# At 16 px the icons are drawn pixel by pixel.
ICON_PALETTE = {
    ".": None,
    "k": INK,
    "w": PAPER,
    "t": TEXT_LINE,
    "f": FOLD,
    "l": LINK,
    "r": NODES["red"][0],
    "R": NODES["red"][1],
    "b": NODES["blue"][0],
    "B": NODES["blue"][1],
    "g": NODES["green"][0],
    "G": NODES["green"][1],
}

APP_ICON_16 = [
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwttttttttwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwwRRRRwwwwk.",
    ".kwwwwRrrRwwwwk.",
    ".kwwwwRrrRwwwwk.",
    ".kwwwwRRRRwwwwk.",
    ".kwwwwwllwwwwwk.",
    ".kwwllllllllwwk.",
    ".kwwllwwwwllwwk.",
    ".kwBBBBwwGGGGwk.",
    ".kwBbbBwwGggGwk.",
    ".kwBBBBwwGGGGwk.",
    ".kkkkkkkkkkkkkk.",
]

DOCUMENT_ICON_16 = [
    ".kkkkkkkkkk.....",
    ".kwwwwwwwwkk....",
    ".kwttttttwkfk...",
    ".kwwwwwwwwkffk..",
    ".kwttttttwkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwtttttttttwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwwwwwrrwwwwwk.",
    ".kwwwwwrrwwwwwk.",
    ".kwwwwwllwwwwwk.",
    ".kwwwllllllwwwk.",
    ".kwwwlwwwwlwwwk.",
    ".kwwbbbwwgggwwk.",
    ".kwwbbbwwgggwwk.",
    ".kkkkkkkkkkkkkk.",
]


def icon_pixels(draw, small_map, size):
    if size == 16:
        return [[rgba(ICON_PALETTE[ch]) for ch in line] for line in small_map]
    return draw(size).pixels()


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def make_icons():
    for size in ICON_SIZES:
        folder = out_path("icons", "hicolor", f"{size}x{size}")
        write_png(os.path.join(folder, "apps", "varnel.png"), size, size,
                  icon_pixels(app_icon, APP_ICON_16, size))
        write_png(os.path.join(folder, "mimetypes", "text-x-varnel.png"), size, size,
                  icon_pixels(document_icon, DOCUMENT_ICON_16, size))
    app_svg, document_svg = app_icon(256).svg(), document_icon(256).svg()
    write_text(out_path("icons", "varnel.svg"), app_svg)
    write_text(out_path("icons", "hicolor", "scalable", "apps", "varnel.svg"), app_svg)
    write_text(out_path("icons", "varnel-document.svg"), document_svg)
    write_text(out_path("icons", "hicolor", "scalable", "mimetypes", "text-x-varnel.svg"), document_svg)


# --------------------------------------------------------------------------
# Splash screen: 400x200, RGB without alpha

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
BOLD_FONT = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
PLAIN_FONT = os.path.join(FONT_DIR, "DejaVuSans.ttf")

SPLASH_W, SPLASH_H, BAND_H = 400, 200, 28
NAME, VERSION, MAKER = "Varnel", "1.1", "Kestrel Forge"
LETTERING = "#f6f4ee"


def imagemagick():
    for name in ("magick", "convert"):
        path = shutil.which(name)
        if path:
            return [path, "convert"] if name == "magick" else [path]
    sys.exit("the splash screen needs ImageMagick (convert); install the imagemagick package")


def text_width(font, points, text):
    """Width in pixels of the inked part of a line of text."""
    cmd = imagemagick() + ["-font", font, "-pointsize", str(points), f"label:{text}",
                           "-trim", "-format", "%w", "info:"]
    return int(subprocess.run(cmd, check=True, capture_output=True, text=True).stdout)


def make_splash():
    for font in (BOLD_FONT, PLAIN_FONT):
        if not os.path.exists(font):
            sys.exit(f"missing font {font}: install the fonts-dejavu-core package")
    field_h = SPLASH_H - BAND_H
    # Three colour fields with slanted edges.
    fields = [
        ("#a8352e", [(0, 0), (168, 0), (128, field_h), (0, field_h)]),
        ("#2c5896", [(168, 0), (300, 0), (260, field_h), (128, field_h)]),
        ("#2e8049", [(300, 0), (SPLASH_W, 0), (SPLASH_W, field_h), (260, field_h)]),
    ]
    name_pt, version_pt, gap = 72, 36, 14
    name_w = text_width(BOLD_FONT, name_pt, NAME)
    version_w = text_width(BOLD_FONT, version_pt, VERSION)
    left = (SPLASH_W - name_w - gap - version_w) // 2
    baseline = 110
    cmd = imagemagick() + ["-size", f"{SPLASH_W}x{SPLASH_H}", "xc:black"]
    for colour, points in fields:
        text = " ".join(f"{x},{y}" for x, y in points)
        cmd += ["-fill", colour, "-draw", f"polygon {text}"]
    # Darken the fields a little towards the bottom band.
    cmd += ["(", "-size", f"{SPLASH_W}x{field_h}", "gradient:rgba(0,0,0,0)-rgba(0,0,0,0.28)", ")",
            "-geometry", "+0+0", "-composite"]
    # A soft shadow under the lettering keeps it readable on every field.
    cmd += ["(", "-size", f"{SPLASH_W}x{SPLASH_H}", "xc:none", "-font", BOLD_FONT,
            "-fill", "rgba(0,0,0,0.5)",
            "-pointsize", str(name_pt), "-annotate", f"+{left + 2}+{baseline + 3}", NAME,
            "-pointsize", str(version_pt), "-annotate", f"+{left + name_w + gap + 2}+{baseline + 3}",
            VERSION, "-blur", "0x3", ")", "-composite"]
    cmd += ["-font", BOLD_FONT, "-fill", LETTERING,
            "-pointsize", str(name_pt), "-annotate", f"+{left}+{baseline}", NAME,
            "-pointsize", str(version_pt), "-annotate", f"+{left + name_w + gap}+{baseline}", VERSION]
    # The black band along the bottom, with the maker's name.
    cmd += ["-fill", "black", "-draw", f"rectangle 0,{field_h} {SPLASH_W - 1},{SPLASH_H - 1}",
            "-font", PLAIN_FONT, "-pointsize", "12", "-fill", "#c8c8c8",
            "-annotate", f"+12+{field_h + 18}", MAKER]
    path = out_path("splash", "splash.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cmd += ["-alpha", "off", "-type", "TrueColor", "-define", "png:color-type=2", "-strip",
            f"PNG24:{path}"]
    subprocess.run(cmd, check=True)


# --------------------------------------------------------------------------

GROUPS = {
    "toolbar": (make_tools_strip, make_main_strip),
    "tree": (make_tree_strip,),
    "icons": (make_icons,),
    "splash": (make_splash,),
}


def main(argv):
    names = argv or list(GROUPS)
    unknown = [name for name in names if name not in GROUPS]
    if unknown:
        sys.exit(f"unknown group {', '.join(unknown)}; choose from {', '.join(GROUPS)}")
    for name in names:
        for make in GROUPS[name]:
            make()
        print(f"made {name}")


if __name__ == "__main__":
    main(sys.argv[1:])
