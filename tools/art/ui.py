"""Boards, buttons, icons and badges."""

import math

from svgkit import (Svg, el, light, dark, mix, body_fill, shape, blob, circle, path, poly, rrect,
                    line, stroke_path, shine, star_points, sparkle, glow, P, fmt, OUTLINE)
from letters import word, word_width

INDIGO, SLATE, PANEL = '#1E2150', '#2E3370', '#3B4290'
RIM, RIM_IN = '#C9A45C', '#F2D98B'
JADE, RUBY, SAPPHIRE, CHARCOAL, PARCHMENT = '#2FAE7A', '#D2455A', '#3A7BE0', '#2A2A33', '#F4E7C5'
GOLD, GEM_A, GEM_B, PEARL = '#F6C343', '#7FD4FF', '#9B6BFF', '#F5F0FF'
ATK, DEF, HP = '#E2504C', '#3F86E8', '#3DBB5C'
INK = '#241A3A'

PICTURES = {}


def picture(name):
    def reg(f):
        PICTURES[name] = f
        return f
    return reg


# ---- boards --------------------------------------------------------------------------------

def board(w, h, op=0.92, r=24, fill=PANEL):
    s = Svg(w, h)
    m = 4
    g = s.linear([(0, light(fill, 0.12)), (0.12, fill), (1, dark(fill, 0.18))])
    s.add(el('rect', x=m, y=m, width=w - 2 * m, height=h - 2 * m, rx=r, ry=r, fill=g, fill_opacity=op,
             stroke=RIM, stroke_width=6))
    # the slightly lighter top edge
    s.add(el('path', d=P('M', m + r, m + 6, 'L', w - m - r, m + 6, 'Q', w - m - 6, m + 6, w - m - 6, m + r,
                         'L', w - m - 6, m + 34, 'L', m + 6, m + 34, 'L', m + 6, m + r, 'Q', m + 6, m + 6, m + r, m + 6, 'Z'),
             fill='#FFFFFF', fill_opacity=0.07))
    s.add(el('rect', x=m + 7, y=m + 7, width=w - 2 * m - 14, height=h - 2 * m - 14, rx=r - 6, ry=r - 6,
             fill='none', stroke=RIM_IN, stroke_width=2.5, stroke_opacity=0.8))
    # small gold studs on the rim's midpoints
    for cx, cy in ((w / 2, m), (w / 2, h - m)):
        poly(s, [(cx - 14, cy), (cx, cy - 8), (cx + 14, cy), (cx, cy + 8)], RIM_IN, oc=dark(RIM, 0.3), sw=2.5)
    return s


# Every board and its size; the menu board lets a little more of the scene behind it through.
for _name, _w, _h, _op in (('board_upper', 720, 700, 0.92), ('board_menu', 720, 580, 0.8),
                           ('board_1', 640, 420, 0.92), ('board_2', 680, 560, 0.92),
                           ('board_10', 600, 520, 0.92), ('part_rename', 620, 260, 0.92)):
    picture(_name)((lambda w, h, op: lambda: board(w, h, op=op))(_w, _h, _op))


@picture('tree_use')
def _():
    s = Svg(300, 44)
    rrect(s, 2, 2, 296, 40, 14, SLATE, grad=False, oc=RIM, sw=3)
    s.add(el('rect', x=6, y=5, width=288, height=14, rx=8, ry=8, fill='#FFFFFF', fill_opacity=0.08))
    return s


@picture('battle_block')
def _():
    s = Svg(110, 64)
    rrect(s, 3, 6, 104, 55, 14, dark(SLATE, 0.35), grad=False, outline=False)
    rrect(s, 3, 3, 104, 52, 14, SLATE, oc=RIM, sw=3)
    s.add(el('rect', x=9, y=7, width=92, height=14, rx=7, ry=7, fill='#FFFFFF', fill_opacity=0.12))
    return s


@picture('shop_item_under')
def _():
    s = Svg(112, 112)
    rrect(s, 4, 8, 104, 100, 18, dark(SLATE, 0.35), grad=False, outline=False)
    rrect(s, 4, 4, 104, 100, 18, SLATE, oc=RIM, sw=3.5)
    s.add(el('rect', x=12, y=12, width=88, height=84, rx=12, ry=12, fill='none', stroke=RIM_IN,
             stroke_width=2.5, stroke_opacity=0.6))
    return s


@picture('box')
def _():
    s = Svg(144, 144)
    s.add(el('rect', x=5, y=5, width=134, height=134, rx=18, ry=18, fill='#FFF6C8', fill_opacity=0.12,
             stroke=dark(RIM, 0.3), stroke_width=8))
    s.add(el('rect', x=5, y=5, width=134, height=134, rx=18, ry=18, fill='none', stroke=GOLD, stroke_width=4.5))
    s.add(el('rect', x=11, y=11, width=122, height=122, rx=13, ry=13, fill='none', stroke='#FFF3C0',
             stroke_width=2.5, stroke_opacity=0.9))
    for cx, cy in ((14, 14), (130, 14), (14, 130), (130, 130)):
        sparkle(s, cx, cy, 9, '#FFFFFF', 0.95)
    return s


# ---- buttons -------------------------------------------------------------------------------

def pill(s, x, y, w, h, c, r=None, edge=6):
    """Button body: darker bottom edge under a lit face with a soft gloss."""
    r = h / 2 if r is None else r
    s.add(el('rect', x=x, y=y + edge, width=w, height=h - edge, rx=r, ry=r, fill=dark(c, 0.45),
             stroke=dark(c, 0.6), stroke_width=3))
    face = s.linear([(0, light(c, 0.28)), (0.55, c), (1, dark(c, 0.12))])
    s.add(el('rect', x=x, y=y, width=w, height=h - edge, rx=r, ry=r, fill=face, stroke=dark(c, 0.6),
             stroke_width=3))
    gr = min(r, (h - edge) * 0.3)
    s.add(el('rect', x=x + r * 0.5 + 4, y=y + 4, width=w - r - 8, height=(h - edge) * 0.36, rx=gr, ry=gr,
             fill='#FFFFFF', fill_opacity=0.28))


def button(w, h, c, r=None, edge=6):
    s = Svg(w, h)
    pill(s, 2, 2, w - 4, h - 4, c, r, edge)
    return s


for _name, _col in (('control_1', JADE), ('control_1_red', RUBY), ('control_1_blue', SAPPHIRE),
                    ('btn_black', CHARCOAL)):
    PICTURES[_name] = (lambda c: (lambda: button(220, 80, c)))(_col)


@picture('control_3')
def _():
    return button(88, 60, JADE, r=18, edge=5)


@picture('control_2')
def _():
    s = Svg(110, 110)
    s.add(el('rect', x=3, y=9, width=104, height=98, rx=20, ry=20, fill=dark('#C8A870', 0.35),
             stroke=dark('#C8A870', 0.6), stroke_width=3))
    face = s.linear([(0, '#FFF8E4'), (0.6, PARCHMENT), (1, '#E2CFA0')])
    s.add(el('rect', x=3, y=3, width=104, height=98, rx=20, ry=20, fill=face, stroke=dark('#C8A870', 0.6),
             stroke_width=3))
    s.add(el('rect', x=11, y=11, width=88, height=82, rx=14, ry=14, fill='#D9C08A', fill_opacity=0.35,
             stroke='#B8955A', stroke_width=2.5))
    return s


@picture('btn_start')
def _():
    s = Svg(320, 110)
    pill(s, 3, 3, 314, 104, JADE, edge=8)
    poly(s, [(140, 26), (140, 80), (188, 53)], '#FFFFFF', grad=False, oc=dark(JADE, 0.55), sw=4)
    sparkle(s, 70, 40, 10, '#FFFFFF', 0.9)
    sparkle(s, 250, 66, 8, '#FFFFFF', 0.8)
    sparkle(s, 266, 36, 5, '#FFFFFF', 0.7)
    return s


@picture('btn_set_lang')
def _():
    s = Svg(300, 84)
    pill(s, 2, 2, 296, 80, SAPPHIRE)
    globe(s, 38, 38, 22)
    return s


def globe(s, cx, cy, r, c='#FFFFFF'):
    oc = '#1B3870'
    s.add(el('circle', cx=cx, cy=cy, r=r, fill=light(SAPPHIRE, 0.5), stroke=oc, stroke_width=3))
    s.add(el('ellipse', cx=cx, cy=cy, rx=r * 0.45, ry=r, fill='none', stroke=oc, stroke_width=2.5))
    line(s, cx - r, cy, cx + r, cy, oc, 2.5)
    stroke_path(s, P('M', cx - r * 0.86, cy - r * 0.5, 'Q', cx, cy - r * 0.3, cx + r * 0.86, cy - r * 0.5), oc, 2.5)
    stroke_path(s, P('M', cx - r * 0.86, cy + r * 0.5, 'Q', cx, cy + r * 0.3, cx + r * 0.86, cy + r * 0.5), oc, 2.5)


def round_plate(s, cx, cy, r, c, edge=4):
    s.add(el('circle', cx=cx, cy=cy + edge, r=r, fill=dark(c, 0.45), stroke=dark(c, 0.6), stroke_width=3))
    s.add(el('circle', cx=cx, cy=cy, r=r, fill=body_fill(s, c), stroke=dark(c, 0.6), stroke_width=3))
    shine(s, cx - r * 0.35, cy - r * 0.45, r * 0.32, r * 0.18, 0.55, rot=-30)


def cross(s, cx, cy, k, w):
    for a, b in ((-1, -1), (1, -1)):
        line(s, cx + a * k, cy + b * k, cx - a * k, cy - b * k, dark(RUBY, 0.6), w + 5)
    for a, b in ((-1, -1), (1, -1)):
        line(s, cx + a * k, cy + b * k, cx - a * k, cy - b * k, '#FFFFFF', w)


def x_button(size):
    s = Svg(size, size)
    r = size / 2 - 4
    round_plate(s, size / 2, size / 2 - 2, r - 1, RUBY)
    cross(s, size / 2, size / 2 - 2, r * 0.38, max(5, size * 0.09))
    return s


PICTURES['btn_cancel_x_big'] = lambda: x_button(84)
PICTURES['btn_cancel_x'] = lambda: x_button(64)
PICTURES['cancel_x'] = lambda: x_button(64)


def chevron(s, cx, cy, k, dirx, c='#FFFFFF', w=7, oc=None):
    d = P('M', cx - dirx * k * 0.5, cy - k, 'L', cx + dirx * k * 0.5, cy, 'L', cx - dirx * k * 0.5, cy + k)
    stroke_path(s, d, oc or dark(SAPPHIRE, 0.6), w + 5)
    stroke_path(s, d, c, w)


def arrow_button(dirx, double):
    s = Svg(76, 76)
    round_plate(s, 38, 36, 33, SAPPHIRE)
    if double:
        chevron(s, 30, 36, 13, dirx)
        chevron(s, 46, 36, 13, dirx)
    else:
        chevron(s, 38, 36, 14, dirx)
    return s


PICTURES['arrow_l_m'] = lambda: arrow_button(-1, False)
PICTURES['arrow_r_m'] = lambda: arrow_button(1, False)
PICTURES['arrow_ll_m'] = lambda: arrow_button(-1, True)
PICTURES['arrow_rr_m'] = lambda: arrow_button(1, True)


def tri_arrow(dirx):
    s = Svg(56, 56)
    pts = [(28 + dirx * 20, 28), (28 - dirx * 14, 8), (28 - dirx * 14, 48)]
    poly(s, pts, GOLD, oc=dark(GOLD, 0.6), sw=4)
    shine(s, 28 - dirx * 6, 20, 5, 3, 0.7)
    return s


PICTURES['arrow_l'] = lambda: tri_arrow(-1)
PICTURES['arrow_r'] = lambda: tri_arrow(1)


def switch(on):
    s = Svg(130, 64)
    c = JADE if on else '#5A5E78'
    s.add(el('rect', x=3, y=8, width=124, height=50, rx=25, ry=25, fill=dark(c, 0.45), stroke=dark(c, 0.6),
             stroke_width=3))
    s.add(el('rect', x=3, y=5, width=124, height=50, rx=25, ry=25, fill=s.linear([(0, dark(c, 0.2)), (1, c)]),
             stroke=dark(c, 0.6), stroke_width=3))
    kx = 98 if on else 32
    circle(s, kx, 30, 24, '#FFFFFF', oc=dark(c, 0.6))
    shine(s, kx - 8, 22, 7, 4, 0.9)
    if on:
        stroke_path(s, P('M', 24, 31, 'L', 34, 40, 'L', 52, 20), '#FFFFFF', 6)
    else:
        s.add(el('circle', cx=96, cy=30, r=10, fill='none', stroke='#C8CAD8', stroke_width=5))
    return s


PICTURES['btn_on'] = lambda: switch(True)
PICTURES['btn_off'] = lambda: switch(False)


def tick_box(ticked):
    s = Svg(52, 52)
    s.add(el('rect', x=4, y=4, width=44, height=44, rx=10, ry=10,
             fill=s.linear([(0, '#FFFFFF'), (1, PARCHMENT)]), stroke=dark('#C8A870', 0.5), stroke_width=3.5))
    if ticked:
        d = P('M', 12, 26, 'L', 22, 37, 'L', 42, 12)
        stroke_path(s, d, dark(JADE, 0.55), 11)
        stroke_path(s, d, JADE, 6.5)
    return s


PICTURES['choice_square'] = lambda: tick_box(False)
PICTURES['choice_square_2'] = lambda: tick_box(True)


@picture('code_block')
def _():
    s = Svg(72, 72)
    s.add(el('rect', x=3, y=7, width=66, height=62, rx=14, ry=14, fill=dark(SLATE, 0.45),
             stroke=dark(SLATE, 0.6), stroke_width=3))
    s.add(el('rect', x=3, y=3, width=66, height=60, rx=14, ry=14,
             fill=s.linear([(0, light(SLATE, 0.22)), (1, SLATE)]), stroke=dark(SLATE, 0.6), stroke_width=3))
    s.add(el('rect', x=9, y=7, width=54, height=16, rx=8, ry=8, fill='#FFFFFF', fill_opacity=0.12))
    return s


# ---- icons ---------------------------------------------------------------------------------

def square_plate(s, size, c, r=22):
    e = 5
    s.add(el('rect', x=3, y=3 + e, width=size - 6, height=size - 6 - e, rx=r, ry=r, fill=dark(c, 0.45),
             stroke=dark(c, 0.6), stroke_width=3))
    s.add(el('rect', x=3, y=3, width=size - 6, height=size - 6 - e, rx=r, ry=r,
             fill=s.linear([(0, light(c, 0.25)), (1, c)]), stroke=dark(c, 0.6), stroke_width=3))
    s.add(el('rect', x=3 + r * 0.5, y=7, width=size - 6 - r, height=(size - 6) * 0.25, rx=r * 0.5, ry=r * 0.5,
             fill='#FFFFFF', fill_opacity=0.16))


def gear(s, cx, cy, r, c='#FFFFFF', oc=INK):
    pts = []
    n = 8
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) - 90)
        rr = r if (i % 4) in (0, 1) else r * 0.76
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(s, pts, c, oc=oc, sw=3.5)
    s.add(el('circle', cx=cx, cy=cy, r=r * 0.32, fill=dark(c, 0.4), stroke=oc, stroke_width=3))


@picture('btn_func_setting')
def _():
    s = Svg(96, 96)
    round_plate(s, 48, 45, 42, SLATE)
    gear(s, 48, 45, 28, '#E8EAF8', oc=dark(SLATE, 0.6))
    return s


def settings_icon(draw):
    def make():
        s = Svg(110, 110)
        square_plate(s, 110, SLATE)
        draw(s)
        return s
    return make


W_ICON, OC_ICON = '#F4F2FF', '#141634'


def _lang(s):
    globe(s, 55, 50, 30)


def _music(s):
    oc = OC_ICON
    stroke_path(s, P('M', 44, 72, 'L', 44, 30, 'L', 74, 24, 'L', 74, 64), oc, 12)
    stroke_path(s, P('M', 44, 72, 'L', 44, 30, 'L', 74, 24, 'L', 74, 64), GOLD, 6)
    blob(s, 38, 73, 11, 9, GOLD, oc=oc)
    blob(s, 68, 65, 11, 9, GOLD, oc=oc)


def _author(s):  # contact: an envelope
    rrect(s, 24, 30, 62, 44, 7, W_ICON, oc=OC_ICON)
    stroke_path(s, P('M', 27, 34, 'L', 55, 56, 'L', 83, 34), OC_ICON, 4)
    circle(s, 80, 30, 9, RUBY, oc=OC_ICON)


def _resource(s):  # credits: an open book
    path(s, P('M', 55, 36, 'Q', 40, 26, 22, 30, 'L', 22, 74, 'Q', 40, 70, 55, 80, 'Z'), W_ICON, oc=OC_ICON)
    path(s, P('M', 55, 36, 'Q', 70, 26, 88, 30, 'L', 88, 74, 'Q', 70, 70, 55, 80, 'Z'), light(GOLD, 0.6), oc=OC_ICON)
    for y in (44, 54, 64):
        line(s, 30, y - 2, 46, y + 1, '#9A96C0', 3)
        line(s, 64, y + 1, 80, y - 2, '#B89A50', 3)


def _history(s):  # update history: a clock with a turning arrow
    circle(s, 55, 52, 27, W_ICON, oc=OC_ICON)
    line(s, 55, 52, 55, 36, OC_ICON, 5)
    line(s, 55, 52, 67, 58, OC_ICON, 5)
    stroke_path(s, P('M', 24, 40, 'A', 33, 33, 0, 0, 1, 78, 24), GOLD, 5)
    poly(s, [(84, 16), (86, 32), (72, 28)], GOLD, oc=OC_ICON, sw=2.5)


def _private(s):  # privacy: shield with keyhole
    path(s, P('M', 55, 20, 'L', 82, 30, 'Q', 84, 66, 55, 86, 'Q', 26, 66, 28, 30, 'Z'), JADE, oc=OC_ICON)
    circle(s, 55, 47, 8, OC_ICON, grad=False, outline=False)
    poly(s, [(51, 50), (59, 50), (62, 66), (48, 66)], OC_ICON, grad=False, outline=False)
    shine(s, 42, 34, 6, 4, 0.6, rot=-30)


def cloud_shape(s, cx, cy, k, c, oc):
    d = P('M', cx - 30 * k, cy + 16 * k, 'Q', cx - 44 * k, cy + 16 * k, cx - 42 * k, cy + 2 * k,
          'Q', cx - 40 * k, cy - 12 * k, cx - 24 * k, cy - 10 * k, 'Q', cx - 20 * k, cy - 30 * k, cx, cy - 28 * k,
          'Q', cx + 18 * k, cy - 28 * k, cx + 22 * k, cy - 10 * k, 'Q', cx + 42 * k, cy - 12 * k, cx + 42 * k,
          cy + 4 * k, 'Q', cx + 42 * k, cy + 16 * k, cx + 30 * k, cy + 16 * k, 'Z')
    path(s, d, c, oc=oc)


def _cloud(s):
    cloud_shape(s, 55, 52, 1.0, W_ICON, OC_ICON)
    stroke_path(s, P('M', 46, 66, 'L', 46, 46, 'M', 39, 53, 'L', 46, 45, 'L', 53, 53), SAPPHIRE, 5)
    stroke_path(s, P('M', 64, 42, 'L', 64, 62, 'M', 57, 55, 'L', 64, 63, 'L', 71, 55), JADE, 5)


def question(s, cx, cy, k, c, oc):
    d = P('M', cx - 12 * k, cy - 12 * k, 'Q', cx - 12 * k, cy - 26 * k, cx, cy - 26 * k,
          'Q', cx + 13 * k, cy - 26 * k, cx + 13 * k, cy - 13 * k, 'Q', cx + 13 * k, cy - 4 * k, cx, cy,
          'L', cx, cy + 6 * k)
    stroke_path(s, d, oc, 13 * k)
    stroke_path(s, d, c, 7.5 * k)
    s.add(el('circle', cx=cx, cy=cy + 19 * k, r=6.5 * k, fill=c, stroke=oc, stroke_width=2.8 * k))


def _tutorial(s):
    circle(s, 55, 52, 30, GOLD, oc=OC_ICON)
    question(s, 55, 54, 1.0, '#FFFFFF', dark(GOLD, 0.6))


for _n, _f in (('setting_lang', _lang), ('setting_music', _music), ('setting_author', _author),
               ('setting_resource', _resource), ('setting_history', _history), ('setting_private', _private),
               ('setting_cloud', _cloud), ('setting_tutorial', _tutorial)):
    PICTURES[_n] = settings_icon(_f)


@picture('calendar')
def _():
    s = Svg(96, 96)
    rrect(s, 12, 18, 72, 68, 12, '#FFFFFF', oc=INK)
    s.add(el('path', d=P('M', 12, 40, 'L', 12, 30, 'Q', 12, 18, 24, 18, 'L', 72, 18, 'Q', 84, 18, 84, 30, 'L', 84, 40, 'Z'),
             fill=RUBY, stroke=INK, stroke_width=3.5, stroke_linejoin='round'))
    for x in (32, 64):
        line(s, x, 10, x, 26, INK, 9)
        line(s, x, 10, x, 26, '#D8DAE8', 4)
    for i in range(3):
        for j in range(4):
            s.add(el('rect', x=22 + j * 14, y=48 + i * 11, width=9, height=7, rx=2, ry=2, fill='#C7C3DD'))
    stroke_path(s, P('M', 50, 64, 'L', 60, 74, 'L', 80, 50), INK, 10)
    stroke_path(s, P('M', 50, 64, 'L', 60, 74, 'L', 80, 50), JADE, 5.5)
    return s


@picture('mark_hint')
def _():
    s = Svg(34, 34)
    circle(s, 17, 17, 14, '#FF4E5E', oc='#7A1020', sw=3)
    line(s, 17, 9, 17, 19, '#FFFFFF', 5)
    s.add(el('circle', cx=17, cy=25, r=2.8, fill='#FFFFFF'))
    return s


def evo_icon(due):
    s = Svg(96, 96)
    c = GOLD if due else '#8E90A8'
    if due:
        glow(s, 48, 46, 46, '#FFE27A', 0.7)
    d = P('M', 48, 12, 'L', 78, 44, 'L', 60, 44, 'L', 60, 80, 'L', 36, 80, 'L', 36, 44, 'L', 18, 44, 'Z')
    path(s, d, c, oc=dark(c, 0.6))
    shine(s, 44, 28, 6, 4, 0.7, rot=-40)
    poly(s, star_points(48, 60, 11, 5), '#FFFFFF' if due else '#C9CAD8', grad=False, oc=dark(c, 0.6), sw=2.5)
    if due:
        sparkle(s, 16, 20, 8)
        sparkle(s, 82, 70, 7)
    return s


PICTURES['evo'] = lambda: evo_icon(False)
PICTURES['evo_ok'] = lambda: evo_icon(True)


@picture('glorb_transform')
def _():
    import creatures
    s = Svg(96, 96)
    stroke_path(s, P('M', 14, 44, 'A', 34, 34, 0, 0, 1, 76, 24), '#7C5CFF', 6)
    poly(s, [(84, 14), (84, 34), (68, 28)], '#7C5CFF', oc=INK, sw=2.5)
    stroke_path(s, P('M', 82, 54, 'A', 34, 34, 0, 0, 1, 20, 74), '#7C5CFF', 6)
    poly(s, [(12, 84), (12, 64), (28, 70)], '#7C5CFF', oc=INK, sw=2.5)
    s.open('translate(48 74) scale(0.42)')
    creatures.glorb_body(s, '#62C6F0', look=1)
    s.close()
    return s


def slot_under(kind):
    def make():
        s = Svg(96, 96)
        c = (ATK, DEF, HP)[kind - 1]
        s.add(el('circle', cx=48, cy=48, r=36, fill=c, fill_opacity=0.16, stroke=c, stroke_opacity=0.55,
                 stroke_width=3.5, stroke_dasharray='8 6'))
        glyph_kind(s, kind, 48, 48, 0.9, c, 0.55)
        return s
    return make


def glyph_kind(s, kind, cx, cy, k, c, op=1.0):
    """Sword / shield / heart silhouettes of the three stone kinds."""
    if kind == 1:
        d = P('M', cx + 4 * k, cy - 24 * k, 'L', cx + 8 * k, cy - 20 * k, 'L', cx - 8 * k, cy + 6 * k, 'L', cx - 12 * k,
              cy + 2 * k, 'Z')
        s.add(el('path', d=d, fill=c, fill_opacity=op))
        line(s, cx - 16 * k, cy + 2 * k, cx - 4 * k, cy + 14 * k, c, 5 * k, op)
        line(s, cx - 10 * k, cy + 8 * k, cx - 18 * k, cy + 18 * k, c, 6 * k, op)
    elif kind == 2:
        d = P('M', cx, cy - 22 * k, 'L', cx + 18 * k, cy - 14 * k, 'Q', cx + 18 * k, cy + 12 * k, cx, cy + 22 * k,
              'Q', cx - 18 * k, cy + 12 * k, cx - 18 * k, cy - 14 * k, 'Z')
        s.add(el('path', d=d, fill=c, fill_opacity=op))
    else:
        d = P('M', cx, cy + 20 * k, 'Q', cx - 24 * k, cy + 2 * k, cx - 20 * k, cy - 10 * k, 'Q', cx - 16 * k, cy - 22 * k,
              cx, cy - 12 * k, 'Q', cx + 16 * k, cy - 22 * k, cx + 20 * k, cy - 10 * k, 'Q', cx + 24 * k, cy + 2 * k, cx,
              cy + 20 * k, 'Z')
        s.add(el('path', d=d, fill=c, fill_opacity=op))


for _k in (1, 2, 3):
    PICTURES['eq_%d_under' % _k] = slot_under(_k)


@picture('mark_new')
def _():
    s = Svg(72, 36)
    rrect(s, 3, 3, 66, 30, 14, '#FF5A4E', oc='#7A1A20', sw=3)
    word(s, 'NEW', 12, 11, 14, '#FFFFFF', outline='#7A1A20', weight=0.24, rim=0.1, gap=0.16, shine=False)
    return s


@picture('mark_eq')
def _():
    s = Svg(40, 40)
    circle(s, 20, 20, 16, JADE, oc=dark(JADE, 0.6), sw=3)
    word(s, 'E', 14, 12, 16, '#FFFFFF', outline=dark(JADE, 0.6), weight=0.22, rim=0.08, shine=False)
    return s


@picture('lock')
def _():
    s = Svg(64, 64)
    stroke_path(s, P('M', 20, 32, 'L', 20, 22, 'A', 12, 12, 0, 0, 1, 44, 22, 'L', 44, 32), dark('#9CA0B8', 0.6), 11)
    stroke_path(s, P('M', 20, 32, 'L', 20, 22, 'A', 12, 12, 0, 0, 1, 44, 22, 'L', 44, 32), '#C9CCE0', 6)
    rrect(s, 10, 28, 44, 32, 8, GOLD, oc=dark(GOLD, 0.6))
    circle(s, 32, 41, 5, dark(GOLD, 0.65), grad=False, outline=False)
    line(s, 32, 42, 32, 51, dark(GOLD, 0.65), 5)
    shine(s, 19, 34, 5, 3, 0.7)
    return s


@picture('isekai_pearl')
def _():
    s = Svg(64, 64)
    glow(s, 32, 32, 32, '#C9A8FF', 0.6)
    s.add(el('circle', cx=32, cy=33, r=20,
             fill=s.radial([(0, '#FFFFFF'), (0.45, PEARL), (0.85, '#D6C8F5'), (1, '#B09AE0')]),
             stroke='#6A56A8', stroke_width=3))
    s.add(el('ellipse', cx=36, cy=40, rx=10, ry=6, fill='#F2C8FF', fill_opacity=0.45))
    shine(s, 25, 25, 6, 4, 0.95, rot=-35)
    sparkle(s, 50, 14, 7)
    return s


@picture('skill_tree')
def _():
    s = Svg(90, 90)
    oc = INK
    for a, b in (((45, 74), (45, 48)), ((45, 48), (24, 26)), ((45, 48), (66, 26)), ((45, 48), (45, 18))):
        line(s, a[0], a[1], b[0], b[1], oc, 9)
        line(s, a[0], a[1], b[0], b[1], '#B07A48', 4.5)
    for (x, y), c in (((45, 76), JADE), ((45, 48), SAPPHIRE), ((22, 24), RUBY), ((68, 24), GOLD), ((45, 16), GEM_B)):
        circle(s, x, y, 9.5, c, oc=oc, sw=3)
        shine(s, x - 3, y - 3.5, 3, 2, 0.8)
    return s


@picture('star')
def _():
    s = Svg(48, 48)
    poly(s, star_points(24, 26, 21, 9.5), GOLD, oc=dark(GOLD, 0.6), sw=3.5)
    shine(s, 19, 18, 4, 2.5, 0.8, rot=-30)
    return s


@picture('hint_arrow_up')
def _():
    s = Svg(44, 34)
    d = P('M', 8, 26, 'L', 22, 10, 'L', 36, 26)
    stroke_path(s, d, INK, 13)
    stroke_path(s, d, '#FFFFFF', 7)
    return s


@picture('point_arrow')
def _():
    s = Svg(52, 56)
    d = P('M', 26, 4, 'L', 48, 28, 'L', 35, 28, 'L', 35, 52, 'L', 17, 52, 'L', 17, 28, 'L', 4, 28, 'Z')
    path(s, d, '#FFB02E', oc='#6A3A00', sw=3.5)
    shine(s, 22, 20, 4, 7, 0.7)
    return s


def coin_shape(s, cx, cy, r):
    s.add(el('circle', cx=cx, cy=cy + r * 0.1, r=r, fill=dark(GOLD, 0.45)))
    s.add(el('circle', cx=cx, cy=cy, r=r, fill=body_fill(s, GOLD), stroke=dark(GOLD, 0.6), stroke_width=max(2.5, r * 0.14)))
    s.add(el('circle', cx=cx, cy=cy, r=r * 0.64, fill='none', stroke=dark(GOLD, 0.2), stroke_width=max(1.8, r * 0.1)))
    poly(s, star_points(cx, cy, r * 0.42, r * 0.18), light(GOLD, 0.5), grad=False, outline=False)
    shine(s, cx - r * 0.4, cy - r * 0.42, r * 0.26, r * 0.15, 0.85, rot=-35)


@picture('coin')
def _():
    s = Svg(34, 34)
    coin_shape(s, 17, 16, 14)
    return s


def gem_shape(s, cx, cy, r, rot=0):
    s.open('rotate(%s %s %s)' % (fmt(float(rot)), fmt(float(cx)), fmt(float(cy))) if rot else None)
    top = cy - r * 0.62
    mid = cy - r * 0.18
    pts = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, cy + r), (cx - r, mid)]
    g = s.linear([(0, GEM_A), (1, GEM_B)], x1=0, y1=0, x2=1, y2=1)
    s.add(el('polygon', points=' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in pts), fill=g,
             stroke='#3A2380', stroke_width=max(2.0, r * 0.13), stroke_linejoin='round'))
    s.add(el('polygon', points='%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (
        cx - r * 0.55, top, cx + r * 0.55, top, cx, mid)), fill='#FFFFFF', fill_opacity=0.45))
    s.add(el('polygon', points='%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (
        cx - r, mid, cx, mid, cx, cy + r)), fill='#FFFFFF', fill_opacity=0.2))
    s.close()


@picture('gem')
def _():
    s = Svg(34, 34)
    gem_shape(s, 17, 17, 15)
    return s


@picture('gem_50')
def _():
    s = Svg(84, 84)
    glow(s, 42, 46, 40, '#B8E6FF', 0.5)
    for cx, cy, r, rot in ((26, 54, 15, -15), (58, 54, 15, 15), (42, 62, 15, 0), (34, 38, 14, -8), (52, 36, 14, 10),
                           (42, 26, 15, 0)):
        gem_shape(s, cx, cy, r, rot)
    sparkle(s, 70, 18, 8)
    sparkle(s, 14, 30, 6)
    return s


def chest(s, c, x=6, y=22, w=88, h=64):
    oc = dark(c, 0.6)
    lid_h = h * 0.42
    # body
    s.add(el('rect', x=x, y=y + lid_h - 4, width=w, height=h - lid_h + 4, rx=10, ry=10, fill=body_fill(s, c),
             stroke=oc, stroke_width=3.5))
    # lid
    d = P('M', x, y + lid_h, 'L', x, y + lid_h * 0.45, 'Q', x + w / 2, y - lid_h * 0.55, x + w, y + lid_h * 0.45,
          'L', x + w, y + lid_h, 'Z')
    s.add(el('path', d=d, fill=s.linear([(0, light(c, 0.3)), (1, c)]), stroke=oc, stroke_width=3.5,
             stroke_linejoin='round'))
    for bx in (x + w * 0.2, x + w * 0.8):
        s.add(el('rect', x=bx - 6, y=y + 2, width=12, height=h - 4, rx=3, ry=3, fill=GOLD, stroke=dark(GOLD, 0.6),
                 stroke_width=2.5))
    rrect(s, x + w / 2 - 10, y + lid_h - 12, 20, 24, 5, GOLD, oc=dark(GOLD, 0.6), sw=3)
    s.add(el('circle', cx=x + w / 2, cy=y + lid_h - 1, r=3.5, fill=dark(GOLD, 0.65)))
    shine(s, x + w * 0.34, y + lid_h * 0.25, 8, 4, 0.55, rot=-12)


@picture('ad_chest_red')
def _():
    s = Svg(100, 90)
    glow(s, 50, 48, 46, '#FFD0E0', 0.45)
    chest(s, RUBY)
    gem_shape(s, 50, 16, 11)
    return s


@picture('ad_chest_blue')
def _():
    s = Svg(100, 90)
    glow(s, 50, 48, 46, '#C8E0FF', 0.45)
    chest(s, SAPPHIRE)
    poly(s, star_points(50, 15, 11, 5), GOLD, oc=dark(GOLD, 0.6), sw=2.5)
    return s


@picture('treasure_ad')
def _():
    s = Svg(100, 90)
    rrect(s, 52, 2, 46, 28, 12, '#FF8A1F', oc='#6A2A00', sw=3)
    word(s, 'AD', 61, 9, 14, '#FFFFFF', outline='#6A2A00', weight=0.24, rim=0.1, gap=0.18, shine=False)
    poly(s, [(87, 10), (87, 22), (95, 16)], '#FFFFFF', grad=False, outline=False)
    return s


@picture('buff_ad_exp')
def _():
    s = Svg(50, 50)
    circle(s, 25, 25, 21, JADE, oc=dark(JADE, 0.6), sw=3)
    d = P('M', 25, 9, 'L', 37, 23, 'L', 30, 23, 'L', 30, 31, 'L', 20, 31, 'L', 20, 23, 'L', 13, 23, 'Z')
    path(s, d, '#FFE07A', oc=dark(JADE, 0.7), sw=2.5)
    word(s, 'EXP', 12, 33, 8, '#FFFFFF', outline=dark(JADE, 0.7), weight=0.26, rim=0.12, gap=0.14, shine=False)
    return s


@picture('battle_miss')
def _():
    s = Svg(150, 60)
    g = s.linear([(0, '#FFFFFF'), (1, '#B8C4E8')])
    word(s, 'Miss', 12, 10, 40, g, outline='#28305E', weight=0.2, rim=0.1, gap=0.1)
    return s
