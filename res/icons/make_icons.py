#!/usr/bin/env python3
"""Draws the program's two icon groups from one vector description each.

IDI_APP (141), the window and desktop icon: a loudspeaker sending out three waves that fade.
IDI_SMALL (128), shown in the about box: an ear with two waves arriving.

Writes, next to this script:
  app.svg, small.svg                  the vector pictures (the app one is the scalable theme icon)
  app-16.png, app-32.png, small-16.png, small-32.png
                                      pixel art in at most 16 colours, the same pixels as the XPMs
  app-48.png ... app-128.png          smooth renderings for the larger theme sizes
  app_16.xpm, app_32.xpm, small_16.xpm, small_32.xpm
                                      the images compiled into the program (ui/Icons.cpp)
Needs nothing beyond the Python standard library. Run it after changing a picture and commit the
results: the build does not run it.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
UNITS = 32.0  # every picture is drawn on a 32 x 32 grid


# ---------------------------------------------------------------- geometry
class Path:
    """Move, line, cubic and circular-arc commands; kept for the SVG and flattened for drawing."""

    def __init__(self):
        self.svg = []
        self.subpaths = []
        self.pos = (0.0, 0.0)

    def move(self, x, y):
        self.svg.append(f"M{x:g} {y:g}")
        self.subpaths.append([(x, y)])
        self.pos = (x, y)
        return self

    def line(self, x, y):
        self.svg.append(f"L{x:g} {y:g}")
        self.subpaths[-1].append((x, y))
        self.pos = (x, y)
        return self

    def curve(self, x1, y1, x2, y2, x, y):
        self.svg.append(f"C{x1:g} {y1:g} {x2:g} {y2:g} {x:g} {y:g}")
        x0, y0 = self.pos
        for i in range(1, 25):
            t = i / 24
            u = 1 - t
            self.subpaths[-1].append((
                u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x,
                u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y))
        self.pos = (x, y)
        return self

    def arc(self, cx, cy, r, degrees0, degrees1):
        """Arc of the circle (cx, cy, r) from angle degrees0 to degrees1 (y down, clockwise)."""
        a0, a1 = math.radians(degrees0), math.radians(degrees1)
        start = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        end = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        if not self.subpaths:
            self.move(*start)
        large = 1 if abs(degrees1 - degrees0) > 180 else 0
        sweep = 1 if degrees1 > degrees0 else 0
        self.svg.append(f"A{r:g} {r:g} 0 {large} {sweep} {end[0]:.3f} {end[1]:.3f}")
        steps = max(8, int(abs(degrees1 - degrees0) / 4))
        for i in range(1, steps + 1):
            a = a0 + (a1 - a0) * i / steps
            self.subpaths[-1].append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.pos = end
        return self

    def close(self):
        self.svg.append("Z")
        self.subpaths[-1].append(self.subpaths[-1][0])
        return self


def rect(x0, y0, x1, y1):
    return Path().move(x0, y0).line(x1, y0).line(x1, y1).line(x0, y1).close()


def ellipse(cx, cy, rx, ry):
    p = Path().move(cx + rx, cy)
    k = 0.5523 # cubic approximation of a quarter ellipse
    p.curve(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry)
    p.curve(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy)
    p.curve(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry)
    p.curve(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy)
    return p.close()


class Shape:
    """A path painted with a fill and/or a round-capped stroke; `sizes` limits it to some images."""

    def __init__(self, path, fill=None, stroke=None, width=1.0, sizes=None, width16=None):
        self.path, self.fill, self.stroke, self.width = path, fill, stroke, width
        self.sizes, self.width16 = sizes, width16
        self.edges = [(a, b) for sub in path.subpaths for a, b in zip(sub, sub[1:])]
        xs = [x for sub in path.subpaths for x, _ in sub]
        ys = [y for sub in path.subpaths for _, y in sub]
        pad = max(width, width16 or 0) / 2 + 0.5
        self.box = (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)

    def used_at(self, size):
        return self.sizes is None or size in self.sizes

    def stroke_width(self, size):
        return self.width16 if (size == 16 and self.width16) else self.width

    def inside(self, x, y):
        winding = 0
        for (x0, y0), (x1, y1) in self.edges:
            if y0 <= y < y1 or y1 <= y < y0:
                if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    winding += 1 if y1 > y0 else -1
        return winding != 0

    def near(self, x, y, half):
        h2 = half * half
        for (x0, y0), (x1, y1) in self.edges:
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            ex, ey = x0 + t * dx - x, y0 + t * dy - y
            if ex * ex + ey * ey <= h2:
                return True
        return False

    def layers(self, size):
        """(colour, test) pairs in painting order: the fill, then the stroke."""
        out = []
        if self.fill:
            out.append((self.fill, self.inside))
        if self.stroke:
            half = self.stroke_width(size) / 2
            out.append((self.stroke, lambda x, y, h=half: self.near(x, y, h)))
        return out


# ---------------------------------------------------------------- pictures
def speaker():
    blue, sky, pale = "#1f6fd6", "#4aa3ec", "#9fd0f5"
    black, dark, grey, silver, light = "#1a1a1a", "#4d5560", "#8a939e", "#c4cad1", "#eef1f4"
    cx, cy = 17.0, 16.0
    shapes = [
        # magnet housing, with a lit upper edge
        Shape(rect(3, 11, 10.5, 21), fill=grey, stroke=black, width=1.2),
        Shape(Path().move(4.2, 12.4).line(9.4, 12.4), stroke=light, width=1.0, sizes=(32, 48, 64, 128)),
        # cone, a lighter upper half suggesting light from above
        Shape(Path().move(10.5, 11).line(17, 4).line(17, 28).line(10.5, 21).close(), fill=silver, stroke=black,
              width=1.2),
        Shape(Path().move(11.5, 12).line(16, 7.2).line(16, 16).line(11.5, 16).close(), fill=light,
              sizes=(32, 48, 64, 128)),
        # rim of the cone
        Shape(ellipse(17, 16, 1.6, 12), fill=dark, stroke=black, width=1.0, width16=1.2),
    ]
    # Three waves that fade with distance, as a tone fades towards the edge of hearing. The small
    # image keeps two, which is what 16 pixels can show cleanly.
    large = (32, 48, 64, 128)
    for r, colour in ((5.5, blue), (9.5, sky), (13.5, pale)):
        shapes.append(Shape(Path().arc(cx, cy, r, -48, 48), stroke=colour, width=2.2, sizes=large))
    for r, colour in ((7.5, blue), (12.5, sky)):
        shapes.append(Shape(Path().arc(cx, cy, r, -45, 45), stroke=colour, width=2.4, sizes=(16,)))
    return shapes


def ear():
    skin, shade, fold, outline = "#f6cfae", "#e3a982", "#b9714a", "#6b3519"
    blue, sky = "#1f6fd6", "#4aa3ec"
    outer = (Path().move(12, 11)
             .curve(12, 5.5, 16, 2.5, 20, 2.5)
             .curve(25, 2.5, 28.5, 6.5, 28.5, 11.5)
             .curve(28.5, 16, 26, 18.5, 24.5, 21)
             .curve(23, 23.5, 23, 26.5, 20.5, 28.5)
             .curve(18.5, 30.2, 15, 30, 14, 27.5)
             .curve(13.4, 26, 14.5, 24.5, 15, 22.5)
             .curve(13, 19.5, 12, 15.5, 12, 11)
             .close())
    # the inner bowl of the ear, a shade darker
    bowl = (Path().move(15.5, 12)
            .curve(15.5, 8.5, 18, 6.5, 20.5, 6.5)
            .curve(23.5, 6.5, 25, 9, 25, 11.5)
            .curve(25, 14.5, 22.5, 16, 21, 18)
            .curve(19.5, 20, 19, 22, 18, 23.5)
            .curve(17, 21, 15.5, 17, 15.5, 12)
            .close())
    helix = (Path().move(15.5, 12)
             .curve(15.5, 8.5, 18, 6.5, 20.5, 6.5)
             .curve(23.5, 6.5, 25, 9, 25, 11.5)
             .curve(25, 14.5, 22.5, 16, 21, 18))
    antihelix = Path().move(18.3, 10.5).curve(20.5, 9.8, 22, 11.5, 21, 13.5)
    shapes = [
        Shape(outer, fill=skin, stroke=outline, width=1.3, width16=1.4),
        Shape(bowl, fill=shade, sizes=(32, 48, 64, 128)),
        Shape(helix, stroke=fold, width=1.5, width16=1.4),
        Shape(antihelix, stroke=fold, width=1.3, sizes=(32, 48, 64, 128)),
        Shape(ellipse(17.6, 16.8, 1.5, 1.7), fill=outline, sizes=(32, 48, 64, 128)),
        Shape(ellipse(18, 16, 1.2, 1.2), fill=outline, sizes=(16,)),
    ]
    # waves arriving from the left, centred on the ear opening
    for r, colour in ((9.8, blue), (13.8, sky)):
        shapes.append(Shape(Path().arc(17.5, 16.5, r, 150, 210), stroke=colour, width=2.2, sizes=(32, 48, 64, 128)))
    shapes.append(Shape(Path().arc(17.5, 16.5, 12.5, 148, 212), stroke=blue, width=2.4, sizes=(16,)))
    return shapes


# ---------------------------------------------------------------- rendering
def parse(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def coverage_grid(shapes, size, samples):
    """For every pixel, the list of (colour, share of the pixel) for each painted layer, bottom up."""
    scale = size / UNITS
    step = 1.0 / samples
    offsets = [(i + 0.5) * step for i in range(samples)]
    grid = [[[] for _ in range(size)] for _ in range(size)]
    for shape in shapes:
        if not shape.used_at(size):
            continue
        for colour, test in shape.layers(size):
            x0, y0, x1, y1 = shape.box
            for py in range(max(0, int(y0 * scale)), min(size, int(y1 * scale) + 1)):
                for px in range(max(0, int(x0 * scale)), min(size, int(x1 * scale) + 1)):
                    hits = []
                    for oy in offsets:
                        for ox in offsets:
                            hits.append(test((px + ox) / scale, (py + oy) / scale))
                    if any(hits):
                        grid[py][px].append((colour, hits))
    return grid


def render_smooth(shapes, size, samples=4):
    """RGBA rows, each sub-sample taking the colour of the topmost layer over it."""
    grid = coverage_grid(shapes, size, samples)
    n = samples * samples
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            top = [None] * n
            for colour, hits in grid[y][x]:
                for i, hit in enumerate(hits):
                    if hit:
                        top[i] = colour
            painted = [parse(c) for c in top if c]
            if not painted:
                row.append((0, 0, 0, 0))
                continue
            alpha = len(painted) / n
            rgb = tuple(round(sum(p[k] for p in painted) / len(painted)) for k in range(3))
            row.append(rgb + (round(alpha * 255),))
        rows.append(row)
    return rows


def render_pixels(shapes, size, threshold=0.42):
    """Pixel art: each pixel takes the topmost layer that covers enough of it; hard edges only."""
    grid = coverage_grid(shapes, size, 8)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            chosen = None
            for colour, hits in reversed(grid[y][x]):
                if sum(hits) / len(hits) >= threshold:
                    chosen = colour
                    break
            row.append(chosen)
        rows.append(row)
    return rows


def write_png(path, rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_xpm(path, name, rows):
    colours = sorted({c for row in rows for c in row if c})
    assert len(colours) <= 16, f"{name}: {len(colours)} colours"
    keys = "abcdefghijklmnop"
    key = {c: keys[i] for i, c in enumerate(colours)}
    size = len(rows)
    lines = [f"\"{size} {size} {len(colours) + 1} 1\",", "\"  c None\","]
    lines += [f"\"{key[c]} c {c}\"," for c in colours]
    lines += ["\"" + "".join(key[c] if c else " " for c in row) + "\"," for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write(f"// Generated by make_icons.py from the same drawing as the PNG and SVG files.\n")
        f.write(f"static const char* const {name}[] = {{\n")
        f.write("\n".join(lines) + "\n};\n")


def write_svg(path, shapes, title):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">',
             f"  <title>{title}</title>"]
    for s in shapes:
        if s.sizes is not None and 128 not in s.sizes:
            continue
        attrs = [f'd="{" ".join(s.path.svg)}"', f'fill="{s.fill or "none"}"']
        if s.stroke:
            attrs += [f'stroke="{s.stroke}"', f'stroke-width="{s.width:g}"',
                      'stroke-linecap="round"', 'stroke-linejoin="round"']
        parts.append("  <path " + " ".join(attrs) + "/>")
    parts.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    for name, shapes, title in (("app", speaker(), "Tavolen"), ("small", ear(), "Tavolen (ear)")):
        write_svg(os.path.join(HERE, f"{name}.svg"), shapes, title)
        for size in (16, 32):
            pixels = render_pixels(shapes, size)
            write_xpm(os.path.join(HERE, f"{name}_{size}.xpm"), f"{name}_{size}_xpm", pixels)
            write_png(os.path.join(HERE, f"{name}-{size}.png"),
                      [[parse(c) + (255,) if c else (0, 0, 0, 0) for c in row] for row in pixels])
        if name == "app":
            for size in (48, 64, 128):
                write_png(os.path.join(HERE, f"{name}-{size}.png"), render_smooth(shapes, size))


if __name__ == "__main__":
    main()
