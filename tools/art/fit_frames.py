#!/usr/bin/env python3
"""Measures every enemy pose and writes frames.py: the scale, feet position and frame size per kind.

Run after changing a creature drawing, then run make_art.py. Needs rsvg-convert (librsvg2-bin)
to rasterise the probes; the measured table is committed, so make_art.py needs nothing but Python.

Each pose is drawn alone at scale 1 without its lunge; the alpha bounds give how far it reaches
left, right and up from its feet. The feet of every frame then sit at `anchor` plus the pose's
lunge, chosen so that the whole attack, lunge included, stays inside one frame with a margin.
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import enemies  # noqa: E402

MARGIN = 5  # px kept clear on every side (rasterisers differ by a pixel or two)


def png_alpha_bounds(data):
    """(x0, y0, x1, y1) of pixels with alpha > 8 in an 8-bit RGBA PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat = 8, b''
    w = h = 0
    while pos < len(data):
        ln, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + ln]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype == 6, 'expects 8-bit RGBA'
        elif kind == b'IDAT':
            idat += body
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    i = 0
    for y in range(h):
        ft = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if ft == 1:
                line[x] = (line[x] + a) & 255
            elif ft == 2:
                line[x] = (line[x] + b) & 255
            elif ft == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        alpha = line[3::4]
        if any(v > 8 for v in alpha):
            xs = [k for k, v in enumerate(alpha) if v > 8]
            x0, x1 = min(x0, xs[0]), max(x1, xs[-1])
            y0 = min(y0, y)
            y1 = y
        prev = line
    return x0, y0, x1, y1


def measure(word, tmp):
    """Per pose (attack flag, frame): reach left, right and up from the feet."""
    out = []
    size = 900
    for attack in (False, True):
        for f in range(4):
            svg = os.path.join(tmp, 'probe.svg')
            with open(svg, 'w') as fh:
                fh.write(enemies.make_probe(word, attack, f, size).text())
            # half resolution keeps the pure-Python decoding quick; bounds are rounded outward
            png = subprocess.run(['rsvg-convert', '-z', '0.5', svg], check=True, capture_output=True).stdout
            x0, y0, x1, y1 = png_alpha_bounds(png)
            x0, y0, x1 = 2 * x0 - 1, 2 * y0 - 1, 2 * x1 + 2
            ox, ground = size / 2, size - 50
            out.append((attack, f, ox - x0, x1 - ox, ground - y0))
    return out


def fit(word, probes):
    dxs = {(a, f): enemies.poses(a)[f].get('dx', 0) * enemies.LUNGE for a, f, *_ in probes}
    anchor = max(left - dxs[(a, f)] for a, f, left, _, _ in probes) + MARGIN
    width = max(anchor + dxs[(a, f)] + right for a, f, _, right, _ in probes) + MARGIN
    # the hit flash must fit left of the body too
    r = 26
    height = max(up for *_, up in probes) + 3 + MARGIN
    scale = min(1.0, enemies.MAX_W / width, enemies.MAX_H / height)
    fw = int(math.ceil(width * scale))
    fh = int(math.ceil(height * scale))
    return round(scale, 4), round(anchor * scale, 2), fw, max(fh, r * 2)


def main():
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for word in enemies.WORDS:
            rows.append((word, fit(word, measure(word, tmp))))
            print(word, rows[-1][1])
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'frames.py'), 'w') as fh:
        fh.write('"""Written by fit_frames.py: word -> (scale, feet x in the frame, frame width, height)."""\n\n')
        fh.write('FIT = {\n')
        for word, (scale, anchor, fw, fhh) in rows:
            fh.write('    %r: (%r, %r, %d, %d),\n' % (word, scale, anchor, fw, fhh))
        fh.write('}\n')


if __name__ == '__main__':
    main()
