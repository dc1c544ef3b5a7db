"""The hero's forms, the guide, the stones and the shared creature parts.

Creature coordinates: origin at the feet (centre of the ground contact), y grows downward, so
the body lies at negative y. Enemies face left (look -1); the hero faces right (look +1).
"""

import math

from svgkit import (Svg, el, light, dark, mix, body_fill, shape, blob, circle, path, poly, rrect, line,
                    stroke_path, shine, eye, glow_eye, cheek, smile, star_points, sparkle, glow, shadow, P, fmt,
                    OUTLINE)

INK = '#241A3A'
GOLD = '#F6C343'


# ---- shared parts --------------------------------------------------------------------------

def limb(s, x1, y1, x2, y2, w, c, oc=None):
    """A thick rounded limb: outline stroke under a colour stroke."""
    oc = oc or dark(c)
    d = P('M', x1, y1, 'L', x2, y2)
    s.add(el('path', d=d, fill='none', stroke=oc, stroke_width=w + 2 * OUTLINE, stroke_linecap='round'))
    s.add(el('path', d=d, fill='none', stroke=c, stroke_width=w, stroke_linecap='round'))


def curve_limb(s, d, w, c, oc=None):
    oc = oc or dark(c)
    s.add(el('path', d=d, fill='none', stroke=oc, stroke_width=w + 2 * OUTLINE, stroke_linecap='round',
             stroke_linejoin='round'))
    s.add(el('path', d=d, fill='none', stroke=c, stroke_width=w, stroke_linecap='round', stroke_linejoin='round'))


def horn(s, bx, by, tx, ty, w, c='#F2E6C8', bend=0.3):
    """Curved horn from a base centre to a tip."""
    nx, ny = -(ty - by), (tx - bx)
    ln = math.hypot(nx, ny) or 1
    nx, ny = nx / ln * w / 2, ny / ln * w / 2
    mx, my = (bx + tx) / 2 + nx * bend * 4, (by + ty) / 2 + ny * bend * 4
    d = P('M', bx - nx, by - ny, 'Q', mx - nx * 0.3, my - ny * 0.3, tx, ty, 'Q', mx + nx * 1.2, my + ny * 1.2, bx + nx,
          by + ny, 'Z')
    path(s, d, c)


def face(s, x, y, r, look=-1, gap=None, mood='happy', mouth_y=None, mouth_w=None, open_=False, cheeks=True,
         pupil='#241A3A', iris=None):
    """Two big eyes, a mouth and blushes, turned toward `look`."""
    gap = gap if gap is not None else r * 1.15
    ex = x + look * r * 0.35
    lid_l = lid_r = None
    if mood == 'angry':
        lid_l = P('M', ex - gap - r * 0.7, y - r * 1.2, 'L', ex - gap + r * 0.7, y - r * 0.75)
        lid_r = P('M', ex + gap + r * 0.7, y - r * 1.2, 'L', ex + gap - r * 0.7, y - r * 0.75)
    eye(s, ex - gap, y, r, look, lid_l, pupil=pupil, iris=iris)
    eye(s, ex + gap, y, r, look, lid_r, pupil=pupil, iris=iris)
    my = mouth_y if mouth_y is not None else y + r * 1.45
    mw = mouth_w if mouth_w is not None else r * 0.9
    smile(s, ex + look * r * 0.1, my, mw, open_=open_, sw=max(2.5, r * 0.22))
    if cheeks:
        cheek(s, ex - gap - r * 0.55, y + r * 1.1, r * 0.45)
        cheek(s, ex + gap + r * 0.55, y + r * 1.1, r * 0.45)


def bat_wing(s, x, y, span, c, up=0.0, side=1):
    """Bat wing from a shoulder; side +1 spreads right. `up` raises the tip (flap)."""
    k = side
    tipx, tipy = x + k * span, y - span * (0.55 + up * 0.5)
    d = P('M', x, y, 'Q', x + k * span * 0.4, tipy - span * 0.1, tipx, tipy,
          'Q', x + k * span * 0.85, y - span * 0.1, x + k * span * 0.7, y + span * 0.12,
          'Q', x + k * span * 0.55, y - span * 0.05, x + k * span * 0.4, y + span * 0.18,
          'Q', x + k * span * 0.25, y + span * 0.0, x, y + span * 0.2, 'Z')
    path(s, d, c)


def feather_wing(s, x, y, span, c, up=0.0, side=1):
    k = side
    tipx, tipy = x + k * span, y - span * (0.45 + up * 0.6)
    d = P('M', x, y, 'Q', x + k * span * 0.3, tipy, tipx, tipy,
          'Q', x + k * span * 0.95, y - span * 0.05, x + k * span * 0.7, y + span * 0.05,
          'Q', x + k * span * 0.75, y + span * 0.2, x + k * span * 0.45, y + span * 0.2,
          'Q', x + k * span * 0.45, y + span * 0.32, x, y + span * 0.22, 'Z')
    path(s, d, c)
    stroke_path(s, P('M', x + k * span * 0.2, y, 'Q', x + k * span * 0.5, y - span * 0.1, x + k * span * 0.8,
                     tipy + span * 0.25), dark(c, 0.2), 2.5, op=0.6)


def crown(s, cx, by, w, c=GOLD, gems=('#E2504C', '#3F86E8', '#3DBB5C')):
    h = w * 0.62
    pts = [(cx - w / 2, by), (cx - w / 2, by - h * 0.6), (cx - w / 4, by - h * 0.2), (cx, by - h),
           (cx + w / 4, by - h * 0.2), (cx + w / 2, by - h * 0.6), (cx + w / 2, by)]
    poly(s, pts, c, oc=dark(c, 0.6))
    for i, g in enumerate(gems):
        s.add(el('circle', cx=cx - w * 0.28 + i * w * 0.28, cy=by - h * 0.18, r=w * 0.07, fill=g,
                 stroke=dark(c, 0.6), stroke_width=1.5))
    for x, y in ((cx - w / 2, by - h * 0.6), (cx, by - h), (cx + w / 2, by - h * 0.6)):
        s.add(el('circle', cx=x, cy=y, r=w * 0.07, fill=light(c, 0.5), stroke=dark(c, 0.6), stroke_width=1.5))


def impact(s, x, y, r):
    """Hit flash drawn in front of an attacker."""
    poly(s, star_points(x, y, r, r * 0.45, n=8, rot=-90), '#FFE680', grad=False, oc='#E0702A', sw=3)
    poly(s, star_points(x, y, r * 0.55, r * 0.25, n=8, rot=-67), '#FFFFFF', grad=False, outline=False)


def weapon_blade(s, hx, hy, ang, ln, c='#DDE3F0', w=14):
    """A sword held at (hx, hy) pointing at `ang` degrees (0 = up)."""
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    px, py = -uy, ux
    tx, ty = hx + ux * ln, hy + uy * ln
    bx, by = hx + ux * 12, hy + uy * 12
    pts = [(bx + px * w / 2, by + py * w / 2), (tx - ux * w + px * w / 2, ty - uy * w + py * w / 2), (tx, ty),
           (tx - ux * w - px * w / 2, ty - uy * w - py * w / 2), (bx - px * w / 2, by - py * w / 2)]
    poly(s, pts, c, oc='#3A3F5C')
    limb(s, bx + px * w, by + py * w, bx - px * w, by - py * w, 6, '#C9A45C', oc='#5A4420')
    limb(s, hx - ux * 8, hy - uy * 8, bx, by, 6, '#7A4A2A')


def staff(s, hx, hy, ang, ln, orb='#9B6BFF', wood='#7A4A2A'):
    a = math.radians(ang)
    ux, uy = math.sin(a), -math.cos(a)
    limb(s, hx - ux * ln * 0.35, hy - uy * ln * 0.35, hx + ux * ln * 0.65, hy + uy * ln * 0.65, 7, wood)
    ox, oy = hx + ux * (ln * 0.65 + 10), hy + uy * (ln * 0.65 + 10)
    glow(s, ox, oy, 28, orb, 0.7)
    circle(s, ox, oy, 12, orb)
    shine(s, ox - 4, oy - 4, 3.5, 2.5, 0.9)


def hand(s, x, y, r, c):
    circle(s, x, y, r, c)


# ---- the hero --------------------------------------------------------------------------------

def glorb_body(s, c, look=1, mood='happy', squash=1.0, open_=False, plain=False):
    """The round jelly creature, 112 wide and 84 tall at scale 1, feet at the origin."""
    h = 84 * squash
    w = 56 / math.sqrt(squash)
    d = P('M', -w * 0.9, 0, 'Q', -w * 1.04, -h * 0.02, -w, -h * 0.24, 'Q', -w * 0.92, -h, 0, -h, 'Q', w * 0.92, -h,
          w, -h * 0.24, 'Q', w * 1.04, -h * 0.02, w * 0.9, 0, 'Z')
    if plain:
        s.add(el('path', d=d, fill=c[0], stroke=c[1], stroke_width=OUTLINE + 0.5, stroke_linejoin='round'))
        return
    s.add(el('path', d=d, fill=s.radial([(0, light(c, 0.55)), (0.5, c), (1, dark(c, 0.2))], cx=0.4, cy=0.3, r=0.78),
             stroke=dark(c, 0.45), stroke_width=OUTLINE + 0.5, stroke_linejoin='round'))
    # jelly shine: a soft band and two dots
    shine(s, -w * 0.45, -h * 0.74, w * 0.26, h * 0.1, 0.6, rot=-28)
    s.add(el('circle', cx=-w * 0.16, cy=-h * 0.86, r=3.2, fill='#FFFFFF', fill_opacity=0.85))
    s.add(el('circle', cx=w * 0.55, cy=-h * 0.25, r=4, fill='#FFFFFF', fill_opacity=0.25))
    s.add(el('circle', cx=-w * 0.6, cy=-h * 0.2, r=3, fill='#FFFFFF', fill_opacity=0.25))
    face(s, look * w * 0.1, -h * 0.5, 11.5, look=look, gap=14, mood=mood, mouth_y=-h * 0.27, mouth_w=12,
         open_=open_)


FORM_COLOURS = ['#7CCBF0', '#62D6C8', '#6BD67A', '#A8D85A', '#F2D65A', '#F7B24E', '#F58A6A', '#F27BA8',
                '#D77BE0', '#A98BF2', '#7F8CF5', '#5A9CF0', '#4FC4E8', '#B9A6FF', '#FFD36E']


def glorb_form(s, n, look=1):
    """Form n (1-15): each form keeps what the last had and adds one thing."""
    c = FORM_COLOURS[n - 1]
    k = 0.8 + 0.028 * (n - 1)
    s.open('scale(%s)' % fmt(k))
    w = 56
    if n >= 12:  # aura
        ac = '#FFF2A0' if n == 15 else light(c, 0.5)
        glow(s, 0, -48, 86 if n < 15 else 92, ac, 0.55 if n < 15 else 0.8)
        if n >= 14:
            for i in range(8):
                a = math.radians(i * 45 + 22)
                sparkle(s, math.cos(a) * 78, -48 + math.sin(a) * 62, 6, '#FFFFFF', 0.85)
    if n >= 6:  # wings, growing; gold at the last forms
        wc = '#FFFFFF' if n < 13 else '#FFE9A8'
        span = 38 + (n - 6) * 2.6
        feather_wing(s, -w * 0.6, -56, span, wc, up=0.2, side=-1)
        feather_wing(s, w * 0.6, -56, span, wc, up=0.2, side=1)
    if n >= 9:  # cape
        cc = '#C83A5A' if n < 13 else '#7A3AD0'
        path(s, P('M', -40, -44, 'Q', -70, -10, -58, 0, 'L', 58, 0, 'Q', 70, -10, 40, -44, 'Z'), cc)
    if n >= 2:  # ears
        ec = dark(c, 0.05)
        for sd in (-1, 1):
            path(s, P('M', sd * 20, -78, 'Q', sd * 30, -112, sd * 46, -100, 'Q', sd * 50, -82, sd * 40, -66, 'Z'), ec)
            path(s, P('M', sd * 26, -80, 'Q', sd * 32, -100, sd * 41, -94, 'Q', sd * 43, -82, sd * 38, -74, 'Z'),
                 '#FFB7CC', outline=False)
    if n >= 4:  # horns
        hl = 16 + (n - 4) * 1.5
        horn(s, -12, -80, -18 - hl * 0.3, -80 - hl, 9, '#FFF2D0')
        horn(s, 12, -80, 18 + hl * 0.3, -80 - hl, 9, '#FFF2D0')
    glorb_body(s, c, look=look)
    if n >= 3:  # forehead gem
        gc = ['#E2504C', '#3F86E8', '#3DBB5C', '#9B6BFF', '#F6C343'][(n - 3) % 5]
        poly(s, [(look * 5, -76), (look * 5 + 6, -70), (look * 5, -64), (look * 5 - 6, -70)], gc, sw=2.5)
    if n >= 8:  # armour: a chest plate with a rim
        ac = '#C9CCE0' if n < 13 else GOLD
        path(s, P('M', -38, -16, 'Q', 0, -30, 38, -16, 'L', 42, -4, 'Q', 0, -14, -42, -4, 'Z'), ac)
        s.add(el('circle', cx=look * 4, cy=-18, r=5, fill='#E2504C', stroke=dark(ac), stroke_width=2))
        if n >= 11:
            for sd in (-1, 1):
                blob(s, sd * 50, -34, 13, 10, ac)
    if n >= 10:  # crown, bigger later
        crown(s, look * 4, -86, 30 + (n - 10) * 3)
    if n >= 5 and n < 10:  # a little star clip before the crown
        poly(s, star_points(-look * 30, -82, 9, 4), GOLD, sw=2.5)
    if n == 1:
        sparkle(s, 44, -70, 6, '#FFFFFF', 0.8)
    s.close()


def make_glorb(n):
    # Wide enough for the last forms' wings; the aura fades out inside the box.
    s = Svg(240, 175)
    s.open('translate(120 172)')
    shadow(s, 0, 0, 60, 7)
    glorb_form(s, n)
    s.close()
    return s


def make_unknown():
    s = Svg(240, 175)
    s.open('translate(120 172) scale(1.0)')
    shadow(s, 0, 0, 58, 7)
    glorb_body(s, ('#2A2D5C', '#6A70B8'), plain=True)
    s.close()
    from ui import question
    question(s, 120, 118, 1.4, '#B8BCF0', '#2A2D5C')
    return s


# ---- the stones ----------------------------------------------------------------------------

STONE = {1: '#E2504C', 2: '#3F86E8', 3: '#3DBB5C'}


def make_stone(kind, n):
    s = Svg(90, 90)
    c = STONE[kind]
    cx, cy = 45, 46
    if n == 3:
        glow(s, cx, cy, 44, light(c, 0.4), 0.55)
    if kind == 1:  # pointed crystal
        pts = [(cx, 8), (cx + 26, 30), (cx + 18, 78), (cx - 18, 78), (cx - 26, 30)]
    elif kind == 2:  # hexagon
        pts = [(cx + 32 * math.cos(math.radians(a)), cy + 32 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    else:  # rounded octagon
        pts = [(cx + 32 * math.cos(math.radians(a)), cy + 32 * math.sin(math.radians(a))) for a in range(-90, 270, 45)]
    g = s.linear([(0, light(c, 0.45)), (0.5, c), (1, dark(c, 0.3))], x1=0, y1=0, x2=0.6, y2=1)
    s.add(el('polygon', points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in pts), fill=g,
             stroke=dark(c, 0.55), stroke_width=3.5, stroke_linejoin='round'))
    # inner table, then one facet per effect
    inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55) for x, y in pts]
    s.add(el('polygon', points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in inner),
             fill=light(c, 0.25), fill_opacity=0.7, stroke=light(c, 0.55), stroke_width=2, stroke_linejoin='round'))
    for i in range(n):
        a, b = pts[i], pts[i + 1]
        ia, ib = inner[i], inner[i + 1]
        s.add(el('polygon', points='%s,%s %s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (
            a[0], a[1], b[0], b[1], ib[0], ib[1], ia[0], ia[1])), fill='#FFFFFF', fill_opacity=0.4))
    shine(s, cx - 10, cy - 12, 6, 3.5, 0.85, rot=-35)
    for x, y, r in ((72, 16, 8), (16, 70, 6.5), (74, 70, 5.5))[:n]:
        sparkle(s, x, y, r)
    if kind == 1:
        s.add(el('path', d=P('M', cx, 30, 'L', cx + 4, 44, 'L', cx, 60, 'L', cx - 4, 44, 'Z'), fill='#FFFFFF',
                 fill_opacity=0.5))
    return s


# ---- the guide -----------------------------------------------------------------------------

def make_guide(mood):
    """A friendly little demon girl from the waist up, facing left."""
    s = Svg(300, 380)
    skin = '#FFE1D2'
    hair = '#8A4FD8' if mood == 1 else '#E0508E'
    dress = '#5B3FB0' if mood == 1 else '#2FAE7A'
    trim = GOLD
    hx, hy = 150, 150  # head centre
    # wings and tail behind
    bat_wing(s, 190, 250, 100, '#5A2A6E', up=0.3, side=1)
    bat_wing(s, 110, 250, 70, '#5A2A6E', up=0.3, side=-1)
    # back hair
    path(s, P('M', hx - 96, hy, 'Q', hx - 110, hy + 150, hx - 60, hy + 190, 'L', hx + 80, hy + 190,
              'Q', hx + 118, hy + 120, hx + 100, hy, 'Z'), dark(hair, 0.15))
    # body down to the bottom edge
    path(s, P('M', 74, 380, 'Q', 70, 290, 110, 262, 'L', 190, 262, 'Q', 230, 290, 226, 380, 'Z'), dress)
    path(s, P('M', 118, 262, 'L', 150, 300, 'L', 182, 262, 'Z'), skin, sw=3)
    if mood == 1:  # gold-trimmed collar and a bow
        stroke_path(s, P('M', 112, 264, 'L', 150, 304, 'L', 188, 264), trim, 5)
        blob(s, 138, 306, 12, 8, '#E2504C')
        blob(s, 162, 306, 12, 8, '#E2504C')
        circle(s, 150, 306, 6, '#E2504C')
    else:  # hoodie strings and a star badge
        line(s, 138, 300, 136, 332, '#FFFFFF', 4)
        line(s, 162, 300, 164, 332, '#FFFFFF', 4)
        poly(s, star_points(184, 330, 14, 6), GOLD, sw=2.5)
    # arms: one waving toward the text on the left
    limb(s, 96, 292, 62, 236 if mood == 1 else 250, 22, dress)
    circle(s, 60, 228 if mood == 1 else 244, 14, skin)
    limb(s, 206, 292, 212, 350, 22, dress)
    # neck and head
    rrect(s, 138, 230, 24, 36, 8, skin, sw=3)
    horn(s, hx - 46, hy - 70, hx - 70, hy - 118, 18, '#4A2A5E')
    horn(s, hx + 40, hy - 74, hx + 62, hy - 120, 18, '#4A2A5E')
    # pointed ears
    path(s, P('M', hx - 80, hy + 4, 'L', hx - 122, hy - 20, 'L', hx - 82, hy + 30, 'Z'), skin)
    path(s, P('M', hx + 80, hy + 4, 'L', hx + 118, hy - 14, 'L', hx + 82, hy + 30, 'Z'), skin)
    blob(s, hx, hy + 8, 84, 80, skin)
    # fringe
    path(s, P('M', hx - 88, hy + 10, 'Q', hx - 96, hy - 92, hx, hy - 92, 'Q', hx + 96, hy - 92, hx + 88, hy + 10,
              'Q', hx + 70, hy - 30, hx + 34, hy - 34, 'Q', hx + 22, hy - 8, hx + 6, hy - 38, 'Q', hx - 18, hy - 6,
              hx - 34, hy - 38, 'Q', hx - 62, hy - 24, hx - 88, hy + 10, 'Z'), hair)
    shine(s, hx - 40, hy - 66, 22, 8, 0.4, rot=-20)
    # face, looking left
    if mood == 1:
        face(s, hx - 10, hy + 16, 17, look=-1, gap=32, mouth_y=hy + 52, mouth_w=20, iris='#C23A7A',
             pupil='#5A1040')
    else:
        # winking: one eye closed in an arc
        eye(s, hx - 52, hy + 16, 17, -1, iris='#1F8A5A', pupil='#0E4A30')
        stroke_path(s, P('M', hx + 2, hy + 16, 'Q', hx + 16, hy + 4, hx + 30, hy + 16), INK, 5)
        smile(s, hx - 22, hy + 48, 24, open_=True, sw=3.5)
        cheek(s, hx - 74, hy + 40, 10)
        cheek(s, hx + 28, hy + 40, 10)
    # hair clip
    poly(s, star_points(hx + 56, hy - 54, 14, 6), GOLD if mood == 1 else '#7FD4FF', sw=2.5)
    return s
