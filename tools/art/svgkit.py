"""Small SVG writer and shared drawing helpers.

Everything here emits only what the game's SVG rasteriser understands: paths, rects, circles,
ellipses, polygons, linear/radial gradients, opacity and strokes, all as inline attributes.
"""

import math

OUTLINE = 3.5  # px, the one darker outline of the look


# ---- colours -------------------------------------------------------------------------------

def rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return '#%02X%02X%02X' % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, '#FFFFFF', t)


def dark(c, t=0.4):
    # Outlines darken towards deep indigo rather than black so they stay soft.
    return mix(c, '#140F2E', t)


def fmt(v):
    if isinstance(v, float):
        s = '%.2f' % v
        s = s.rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)


# ---- the document --------------------------------------------------------------------------

class Svg:
    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.defs = []
        self.body = []
        self.ids = 0
        self.grad_cache = {}

    def add(self, text):
        self.body.append(text)

    def _gid(self):
        self.ids += 1
        return 'g%d' % self.ids

    def _gradient(self, tag, names, values, stops, units):
        key = (tag, tuple(stops), values, units)
        if key in self.grad_cache:
            return self.grad_cache[key]
        gid = self._gid()
        u = ' gradientUnits="userSpaceOnUse"' if units else ''
        c = (lambda v: fmt(v)) if units else pct
        attrs = ''.join(' %s="%s"' % (n, c(v)) for n, v in zip(names, values))
        parts = ['<%s id="%s"%s%s>' % (tag, gid, attrs, u)]
        parts += [stop(o, col) for o, col in stops]
        parts.append('</%s>' % tag)
        self.defs.append(''.join(parts))
        ref = 'url(#%s)' % gid
        self.grad_cache[key] = ref
        return ref

    def radial(self, stops, cx=0.38, cy=0.32, r=0.75, units=None):
        return self._gradient('radialGradient', ('cx', 'cy', 'r', 'fx', 'fy'), (cx, cy, r, cx, cy),
                              stops, units)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        return self._gradient('linearGradient', ('x1', 'y1', 'x2', 'y2'), (x1, y1, x2, y2), stops,
                              units)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        return head + defs + '\n'.join(self.body) + '</svg>\n'

    # group helpers
    def open(self, transform=None, opacity=None):
        a = {}
        if transform:
            a['transform'] = transform
        if opacity is not None:
            a['opacity'] = opacity
        self.add('<g%s>' % attrs(a))

    def close(self):
        self.add('</g>')


def pct(v):
    # The game's rasteriser reads bounding-box gradient coordinates only as percentages:
    # a bare 1 would mean one pixel.
    return fmt(float(v) * 100) + '%'


def stop(offset, color):
    if isinstance(color, tuple):
        color, op = color
        return '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(offset), color, fmt(op))
    return '<stop offset="%s" stop-color="%s"/>' % (fmt(offset), color)


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append(' %s="%s"' % (k, fmt(v) if isinstance(v, (int, float)) else v))
    return ''.join(out)


def el(tag, **a):
    return '<%s%s/>' % (tag, attrs(a))


# ---- paint helpers -------------------------------------------------------------------------

def body_fill(s, c, cx=0.36, cy=0.3):
    """Soft radial gradient of one base colour: light top-left, darker rim."""
    return s.radial([(0, light(c, 0.45)), (0.55, c), (1, dark(c, 0.22))], cx=cx, cy=cy, r=0.8)


def shape(s, tag, c, outline=True, grad=True, sw=OUTLINE, oc=None, **g):
    fill = body_fill(s, c) if grad else c
    if outline:
        s.add(el(tag, fill=fill, stroke=oc or dark(c), stroke_width=sw, stroke_linejoin='round', **g))
    else:
        s.add(el(tag, fill=fill, **g))


def blob(s, cx, cy, rx, ry, c, **k):
    shape(s, 'ellipse', c, cx=cx, cy=cy, rx=rx, ry=ry, **k)


def circle(s, cx, cy, r, c, **k):
    shape(s, 'circle', c, cx=cx, cy=cy, r=r, **k)


def path(s, d, c, **k):
    shape(s, 'path', c, d=d, **k)


def poly(s, pts, c, **k):
    shape(s, 'polygon', c, points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in pts), **k)


def rrect(s, x, y, w, h, r, c, **k):
    shape(s, 'rect', c, x=x, y=y, width=w, height=h, rx=r, ry=r, **k)


def line(s, x1, y1, x2, y2, c, w=OUTLINE, op=None):
    s.add(el('path', d='M%s %sL%s %s' % tuple(fmt(float(v)) for v in (x1, y1, x2, y2)), fill='none',
             stroke=c, stroke_width=w, stroke_linecap='round', stroke_opacity=op))


def stroke_path(s, d, c, w=OUTLINE, op=None, cap='round'):
    s.add(el('path', d=d, fill='none', stroke=c, stroke_width=w, stroke_linecap=cap,
             stroke_linejoin='round', stroke_opacity=op))


def shine(s, cx, cy, rx, ry=None, op=0.75, rot=None):
    """Small white highlight on round things."""
    ry = ry if ry is not None else rx * 0.65
    tr = 'rotate(%s %s %s)' % (fmt(float(rot)), fmt(float(cx)), fmt(float(cy))) if rot else None
    s.add(el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry, fill='#FFFFFF', fill_opacity=op, transform=tr))


def eye(s, x, y, r, look=-1.0, lid=None, pupil='#241A3A', iris=None):
    """Big cute eye; look < 0 looks left."""
    s.add(el('ellipse', cx=x, cy=y, rx=r * 0.82, ry=r, fill='#FFFFFF', stroke='#241A3A',
             stroke_width=max(2.0, r * 0.16)))
    px = x + look * r * 0.22
    if iris:
        s.add(el('ellipse', cx=px, cy=y + r * 0.1, rx=r * 0.58, ry=r * 0.7, fill=iris))
    s.add(el('ellipse', cx=px, cy=y + r * 0.12, rx=r * 0.44, ry=r * 0.55, fill=pupil))
    s.add(el('circle', cx=px - r * 0.18, cy=y - r * 0.2, r=r * 0.22, fill='#FFFFFF'))
    s.add(el('circle', cx=px + r * 0.2, cy=y + r * 0.35, r=r * 0.09, fill='#FFFFFF'))
    if lid:  # angry / sleepy brow drawn as a lid stroke
        stroke_path(s, lid, '#241A3A', w=max(2.5, r * 0.28))


def glow_eye(s, x, y, r, c):
    s.add(el('circle', cx=x, cy=y, r=r * 1.9, fill=s.radial([(0, (c, 0.7)), (1, (c, 0))], cx=0.5, cy=0.5, r=0.5)))
    s.add(el('ellipse', cx=x, cy=y, rx=r, ry=r * 0.8, fill=light(c, 0.5)))
    s.add(el('circle', cx=x - r * 0.3, cy=y - r * 0.25, r=r * 0.3, fill='#FFFFFF'))


def cheek(s, x, y, r, c='#FF7FA8', op=0.55):
    s.add(el('ellipse', cx=x, cy=y, rx=r, ry=r * 0.6, fill=c, fill_opacity=op))


def smile(s, x, y, w, c='#241A3A', sw=3.0, open_=False):
    if open_:
        d = 'M%s %s Q%s %s %s %s Z' % tuple(fmt(float(v)) for v in
                                             (x - w / 2, y, x, y + w * 0.9, x + w / 2, y))
        s.add(el('path', d=d, fill='#7A2240', stroke=c, stroke_width=sw, stroke_linejoin='round'))
        s.add(el('ellipse', cx=x, cy=y + w * 0.35, rx=w * 0.2, ry=w * 0.1, fill='#FF8FA8'))
    else:
        d = 'M%s %s Q%s %s %s %s' % tuple(fmt(float(v)) for v in
                                           (x - w / 2, y, x, y + w * 0.5, x + w / 2, y))
        stroke_path(s, d, c, w=sw)


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(s, cx, cy, r, c='#FFFFFF', op=1.0):
    """Four-point twinkle."""
    k = r * 0.22
    d = 'M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % tuple(fmt(float(v)) for v in (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r,
        cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))
    s.add(el('path', d=d, fill=c, fill_opacity=op))


def glow(s, cx, cy, r, c, op=0.6):
    s.add(el('circle', cx=cx, cy=cy, r=r,
             fill=s.radial([(0, (c, op)), (0.5, (c, op * 0.45)), (1, (c, 0))], cx=0.5, cy=0.5, r=0.5)))


def shadow(s, cx, cy, rx, ry=None, op=0.28):
    s.add(el('ellipse', cx=cx, cy=cy, rx=rx, ry=ry or rx * 0.18, fill='#140F2E', fill_opacity=op))


def P(*pts):
    """Path data from numbers and command letters."""
    return ' '.join(v if isinstance(v, str) else fmt(float(v)) for v in pts)
