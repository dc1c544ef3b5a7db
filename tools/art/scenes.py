"""Backgrounds and the two title logos."""

import math
import random

from svgkit import (Svg, el, light, dark, mix, body_fill, blob, circle, path, poly, rrect, line, stroke_path,
                    shine, star_points, sparkle, glow, shadow, P, fmt)
from letters import word, word_width
import creatures

INDIGO, SLATE, PANEL = '#1E2150', '#2E3370', '#3B4290'
RIM, RIM_IN = '#C9A45C', '#F2D98B'


def hills(s, base, amp, n, c, w=720, h=None, seed=1, top_light=True):
    """A rolling hill band from y `base` down to the bottom edge."""
    rnd = random.Random(seed)
    h = h or s.h
    pts = ['M', 0, h, 'L', 0, base]
    step = w / n
    for i in range(n):
        x0 = i * step
        peak = base - amp * (0.5 + rnd.random() * 0.6)
        pts += ['Q', x0 + step / 2, peak, x0 + step, base - amp * 0.2 * rnd.random()]
    pts += ['L', w, h, 'Z']
    g = s.linear([(0, light(c, 0.12) if top_light else c), (1, dark(c, 0.25))])
    s.add(el('path', d=P(*pts), fill=g))


def stars(s, n, y0, y1, seed=3, w=720):
    rnd = random.Random(seed)
    for i in range(n):
        x, y = rnd.uniform(6, w - 6), rnd.uniform(y0, y1)
        r = rnd.choice((1.4, 1.8, 2.2, 2.6))
        s.add(el('circle', cx=round(x, 1), cy=round(y, 1), r=r, fill='#FFFFFF', fill_opacity=round(rnd.uniform(0.45, 0.95), 2)))
    for i in range(n // 8):
        sparkle(s, rnd.uniform(20, w - 20), rnd.uniform(y0, y1), rnd.uniform(6, 11), '#FFF6D0', 0.9)


def tree_round(s, x, y, k, c='#2E7A5A'):
    line(s, x, y, x, y - 30 * k, '#4A3A3A', 8 * k)
    blob(s, x, y - 50 * k, 28 * k, 32 * k, c, oc=dark(c, 0.5))
    shine(s, x - 10 * k, y - 62 * k, 7 * k, 4 * k, 0.25, rot=-30)


def pine(s, x, y, k, c='#245A50'):
    for i in range(3):
        w = (34 - i * 8) * k
        yy = y - (16 + i * 22) * k
        poly(s, [(x - w, yy), (x, yy - 34 * k), (x + w, yy)], c, oc=dark(c, 0.5), sw=3)
    line(s, x, y, x, y - 16 * k, '#3A2A2A', 7 * k)


def make_open():
    s = Svg(720, 1280)
    s.add(el('rect', x=0, y=0, width=720, height=1280,
             fill=s.linear([(0, '#12143A'), (0.35, INDIGO), (0.62, '#3A3A86'), (0.78, '#7A5AA8'), (1, '#E89AA8')])))
    stars(s, 120, 20, 820)
    # moon
    glow(s, 560, 200, 150, '#FFF2C0', 0.35)
    circle(s, 560, 200, 54, '#FFF4D0', oc='#E0C890')
    circle(s, 578, 188, 10, '#F0E0B0', outline=False, grad=False)
    circle(s, 546, 222, 7, '#F0E0B0', outline=False, grad=False)
    # distant castle silhouette on the far hill
    hills(s, 900, 80, 3, '#4A3A86', h=1280, seed=5)
    for x, hh in ((470, 90), (500, 130), (530, 90)):
        s.add(el('rect', x=x, y=860 - hh, width=26, height=hh + 40, fill='#3A2E70'))
        poly(s, [(x - 4, 860 - hh), (x + 13, 830 - hh), (x + 30, 860 - hh)], '#3A2E70', grad=False, outline=False)
        s.add(el('rect', x=x + 9, y=880 - hh, width=8, height=12, rx=3, ry=3, fill='#FFD27A'))
    hills(s, 980, 90, 4, '#34406E', h=1280, seed=7)
    for x in (60, 120, 640):
        pine(s, x, 1000, 1.1, '#22345A')
    hills(s, 1080, 80, 3, '#2B5A5A', h=1280, seed=11)
    for x, k in ((90, 1.3), (610, 1.5), (680, 1.1)):
        tree_round(s, x, 1120, k, '#2E6A5A')
    hills(s, 1170, 50, 4, '#275048', h=1280, seed=13)
    rnd = random.Random(17)
    for i in range(18):  # fireflies
        x, y = rnd.uniform(20, 700), rnd.uniform(900, 1240)
        glow(s, x, y, 14, '#FFE27A', 0.6)
        s.add(el('circle', cx=round(x, 1), cy=round(y, 1), r=2.2, fill='#FFF6C0'))
    return s


def tent(s, x, y, k):
    """Camp tent with its opening glowing; (x, y) is the middle of its base."""
    c = '#D86A4A'
    poly(s, [(x - 110 * k, y), (x, y - 130 * k), (x + 110 * k, y)], c, oc=dark(c, 0.55), sw=4)
    poly(s, [(x - 34 * k, y), (x, y - 96 * k), (x + 34 * k, y)], '#5A2A3A', grad=False, outline=False)
    poly(s, [(x - 22 * k, y), (x, y - 70 * k), (x + 22 * k, y)], '#FFB25A', grad=False, outline=False)
    line(s, x, y - 130 * k, x, y - 150 * k, '#5A3A2A', 5)
    poly(s, [(x, y - 150 * k), (x + 30 * k, y - 142 * k), (x, y - 134 * k)], '#F6C343', grad=False, outline=False)
    for sd in (-1, 1):
        line(s, x + sd * 110 * k, y, x + sd * 130 * k, y + 4, '#5A3A2A', 3)


def campfire(s, x, y, k=1.0, t=0):
    glow(s, x, y - 20 * k, 150 * k, '#FFA040', 0.5)
    for a in (-25, 25):
        s.add(el('rect', x=x - 40 * k, y=y - 10 * k, width=80 * k, height=16 * k, rx=8 * k, ry=8 * k, fill='#7A4A2A',
                 stroke='#3A2018', stroke_width=3, transform='rotate(%d %s %s)' % (a, fmt(float(x)), fmt(float(y)))))
    d = P('M', x - 26 * k, y - 4 * k, 'Q', x - 34 * k, y - 40 * k, x - 8 * k, y - 70 * k, 'Q', x - 6 * k, y - 44 * k,
          x + 6 * k, y - 40 * k, 'Q', x + 6 * k, y - 64 * k, x + 16 * k, y - 80 * k, 'Q', x + 40 * k, y - 40 * k,
          x + 26 * k, y - 4 * k, 'Z')
    s.add(el('path', d=d, fill=s.radial([(0, '#FFF6B0'), (0.5, '#FFB030'), (1, '#E8502A')], cx=0.5, cy=0.8, r=0.8),
             stroke='#B8381A', stroke_width=3, stroke_linejoin='round'))
    for i, (sx, sy) in enumerate(((x - 20, y - 110), (x + 24, y - 130), (x + 4, y - 160))):
        s.add(el('circle', cx=sx, cy=sy, r=3 - i * 0.5, fill='#FFD27A', fill_opacity=0.85))
    for sx in (-60, 60):  # stones ring
        blob(s, x + sx * k, y + 4 * k, 14 * k, 9 * k, '#8A8AA0')


def make_rest(variant):
    s = Svg(720, 700)
    if variant == 1:  # early evening
        sky = [(0, '#3A3A8A'), (0.45, '#9A6AB0'), (0.75, '#F2A07A'), (1, '#FFD08A')]
    else:  # dusk
        sky = [(0, '#161A48'), (0.4, '#2E3370'), (0.7, '#7A5AA0'), (1, '#E88A8A')]
    s.add(el('rect', x=0, y=0, width=720, height=700, fill=s.linear(sky)))
    if variant == 2:
        stars(s, 50, 10, 300, seed=21)
        circle(s, 120, 110, 34, '#FFF4D0', oc='#E0C890')
    else:
        glow(s, 520, 470, 200, '#FFE0A0', 0.6)
        circle(s, 520, 470, 50, '#FFE8B0', outline=False)
    hills(s, 430, 60, 3, '#6A5A9A' if variant == 2 else '#9A7AA0', h=700, seed=23)
    hills(s, 500, 50, 4, '#3E6A6A' if variant == 2 else '#5A8A6A', h=700, seed=29)
    for x, k in ((40, 1.0), (690, 1.2), (610, 0.8)):
        pine(s, x, 540, k, '#2A4A4A' if variant == 2 else '#3A6A4A')
    # meadow
    ground = '#3E7A4A' if variant == 2 else '#5AA05A'
    s.add(el('path', d=P('M', 0, 700, 'L', 0, 560, 'Q', 360, 540, 720, 560, 'L', 720, 700, 'Z'),
             fill=s.linear([(0, light(ground, 0.1)), (1, dark(ground, 0.3))])))
    # path where the hero stands
    s.add(el('ellipse', cx=180, cy=640, rx=170, ry=26, fill='#8A7A5A', fill_opacity=0.45))
    tent(s, 560, 600, 1.1)
    campfire(s, 390, 640, 0.9)
    rnd = random.Random(31 + variant)
    for i in range(40):  # grass tufts and flowers
        x, y = rnd.uniform(0, 720), rnd.uniform(580, 695)
        if 250 < x < 520 and 600 < y < 670:
            continue
        for dxg in (-4, 0, 4):
            line(s, x, y, x + dxg * 1.5, y - 12, light(ground, 0.25), 3)
        if i % 4 == 0:
            s.add(el('circle', cx=round(x, 1), cy=round(y - 14, 1), r=4,
                     fill=('#FFD65A', '#FF8AB8', '#FFFFFF')[i % 3]))
    for i in range(10):
        x, y = rnd.uniform(20, 700), rnd.uniform(320, 560)
        glow(s, x, y, 12, '#FFE27A', 0.6)
    return s


def make_battle(variant):
    s = Svg(720, 700)
    if variant == 1:  # open field by day
        s.add(el('rect', x=0, y=0, width=720, height=700,
                 fill=s.linear([(0, '#4A8AE0'), (0.6, '#9AD0F5'), (1, '#DFF4FF')])))
        for cx, cy, k in ((140, 120, 1.0), (520, 80, 1.3), (620, 220, 0.8)):
            for dxc, dyc, r in ((-40, 10, 30), (0, 0, 42), (44, 8, 32), (10, 18, 34)):
                s.add(el('circle', cx=cx + dxc * k, cy=cy + dyc * k, r=r * k, fill='#FFFFFF', fill_opacity=0.9))
        hills(s, 420, 70, 3, '#7AAA8A', h=700, seed=41)
        hills(s, 480, 50, 4, '#5A9A5A', h=700, seed=43)
        for x, k in ((60, 1.1), (650, 1.3), (560, 0.9)):
            tree_round(s, x, 520, k, '#3A8A4A')
        field = '#6ABF5A'
        ground_c = '#B08A5A'
    else:  # cave mouth
        s.add(el('rect', x=0, y=0, width=720, height=700,
                 fill=s.linear([(0, '#1A1430'), (0.7, '#2E2850'), (1, '#3A3058')])))
        s.add(el('path', d=P('M', 0, 0, 'L', 720, 0, 'L', 720, 700, 'L', 660, 700, 'Q', 680, 260, 360, 200,
                             'Q', 40, 260, 60, 700, 'L', 0, 700, 'Z'), fill=s.linear([(0, '#4A4066'), (1, '#2A2444')])))
        glow(s, 360, 420, 260, '#7A6AC0', 0.35)
        for x, ln in ((150, 60), (240, 40), (420, 70), (540, 50)):
            poly(s, [(x - 14, 210 + (x % 3) * 6), (x, 210 + ln), (x + 14, 210 + (x % 3) * 6)], '#3A3458', oc='#221C38', sw=3)
        for x, y, c in ((120, 520, '#7FD4FF'), (600, 540, '#9B6BFF'), (560, 380, '#7FD4FF')):
            glow(s, x, y, 40, c, 0.6)
            poly(s, [(x, y - 26), (x + 10, y), (x, y + 8), (x - 10, y)], c, sw=2.5)
        field = '#4A4070'
        ground_c = '#6A5A7A'
    s.add(el('rect', x=0, y=500, width=720, height=130,
             fill=s.linear([(0, light(field, 0.05)), (1, dark(field, 0.1))])))
    # the ground band the fighters stand on, its top edge at y 630
    s.add(el('rect', x=0, y=630, width=720, height=70, fill=s.linear([(0, ground_c), (1, dark(ground_c, 0.35))])))
    s.add(el('rect', x=0, y=626, width=720, height=8, fill=light(ground_c, 0.3)))
    rnd = random.Random(47 + variant)
    for i in range(30):
        x, y = rnd.uniform(0, 720), rnd.uniform(520, 620)
        for dxg in (-4, 0, 4):
            line(s, x, y, x + dxg * 1.5, y - 10, light(field, 0.2), 3)
    for i in range(14):
        x, y = rnd.uniform(10, 710), rnd.uniform(648, 690)
        blob(s, x, y, rnd.uniform(6, 12), 5, dark(ground_c, 0.15), outline=False, grad=False)
    return s


def make_menu_bg():
    s = Svg(720, 580)
    s.add(el('rect', x=0, y=0, width=720, height=580, fill=s.linear([(0, SLATE), (1, INDIGO)])))
    for row in range(8):
        for col in range(10):
            x = col * 80 + (40 if row % 2 else 0)
            y = row * 80 + 20
            s.add(el('path', d=P('M', x, y - 14, 'L', x + 14, y, 'L', x, y + 14, 'L', x - 14, y, 'Z'),
                     fill='#FFFFFF', fill_opacity=0.04))
    return s


# ---- logos ---------------------------------------------------------------------------------

def ribbon(s, cx, y, w, h, c):
    """A banner ribbon with folded tails."""
    tail = h * 0.9
    for sd in (-1, 1):
        x0 = cx + sd * (w / 2 - 10)
        pts = [(x0, y + h * 0.25), (x0 + sd * tail, y + h * 0.25), (x0 + sd * (tail - h * 0.35), y + h * 0.75),
               (x0 + sd * tail, y + h * 1.25), (x0, y + h * 1.25)]
        poly(s, pts, dark(c, 0.2), oc=dark(c, 0.6), sw=3.5)
    d = P('M', cx - w / 2, y, 'Q', cx, y - h * 0.35, cx + w / 2, y, 'L', cx + w / 2, y + h, 'Q', cx, y + h * 0.65,
          cx - w / 2, y + h, 'Z')
    s.add(el('path', d=d, fill=s.linear([(0, light(c, 0.25)), (1, c)]), stroke=dark(c, 0.6), stroke_width=3.5,
             stroke_linejoin='round'))
    stroke_path(s, P('M', cx - w / 2 + 12, y + 8, 'Q', cx, y - h * 0.35 + 8, cx + w / 2 - 12, y + 8), RIM_IN, 2.5,
                op=0.8)


def title_logo(text, size, cx, top, weight, rim, gap, peek, sparkles):
    """The logo: the name in gold lettering over a ribbon, with a glorb peeking at `peek`."""
    s = Svg(600, 300)
    # An oval glow that fades out inside the picture: a round one is cut off at the top and
    # bottom edges and shows as a box over the sky.
    s.add(el('ellipse', cx=300, cy=150, rx=298, ry=148,
             fill=s.radial([(0, ('#9B6BFF', 0.35)), (0.5, ('#9B6BFF', 0.16)), (1, ('#9B6BFF', 0))],
                           cx=0.5, cy=0.5, r=0.5)))
    ribbon(s, 300, 214, 380, 54, '#D2455A')
    for x in (200, 300, 400):
        poly(s, star_points(x, 240, 12, 5), '#F6C343', sw=2.5)
    g = s.linear([(0, '#FFF3B0'), (0.5, '#F6C343'), (1, '#E0862A')])
    tw = word_width(text, size, gap=gap)
    word(s, text, cx - tw / 2, top, size, g, outline='#3A1E5A', weight=weight, rim=rim, gap=gap)
    s.open('translate(%d %d) scale(0.5)' % peek)
    creatures.glorb_body(s, '#7CCBF0', look=-1)
    s.close()
    for x, y, r, op in sparkles:
        sparkle(s, x, y, r, '#FFFFFF', op)
    return s


def make_title_en():
    return title_logo('Glorb', 130, 300, 52, 0.24, 0.07, 0.08, (498, 64),
                      ((70, 60, 14, 0.95), (560, 190, 10, 0.9)))


def make_title_zh():
    # The Chinese strokes are denser, so thinner.
    return title_logo('咕嚕', 150, 290, 36, 0.095, 0.04, 0.1, (512, 84),
                      ((90, 60, 14, 0.95), (540, 190, 10, 0.9)))
