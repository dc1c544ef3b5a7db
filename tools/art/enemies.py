"""The 33 enemy kinds and their four-frame idle and attack sheets.

Each kind is one drawing function of a pose, drawn in creature coordinates (feet at the origin,
facing left). The sheet maker places four poses side by side in equal frames.
"""

import math

from svgkit import (Svg, el, light, dark, mix, body_fill, blob, circle, path, poly, rrect, line, stroke_path,
                    shine, eye, glow_eye, cheek, smile, star_points, sparkle, glow, shadow, P, fmt, OUTLINE)
from creatures import (limb, curve_limb, horn, face, bat_wing, feather_wing, crown, impact, weapon_blade,
                       staff, glorb_body, INK, GOLD)

WORDS = ['Bee', 'Bird', 'Boar', 'Crab', 'Dodo', 'Fish', 'Flower', 'Frog', 'FrogKing', 'Goblin', 'Golem', 'Imp',
         'Lich', 'LizardMan', 'Mandrake', 'Minotaur', 'Mushroom', 'Orc', 'Rabbit', 'Reaper', 'Skeleton',
         'SkeletonGeneral', 'Glorb', 'Snake', 'Spider', 'Stone', 'Succubus', 'Tree', 'Werewolf', 'Wisp', 'Wolf',
         'Wyvern', 'Zombie']

KINDS = {}


def kind(word, reach, height, hover=0):
    """reach: half the creature's width; height: frame height; hover: flyers float this high."""
    def reg(f):
        KINDS[word] = (reach, height, hover, f)
        return f
    return reg


IDLE = [dict(sy=1.0, bob=0, flap=0.0, arm=0.0), dict(sy=0.978, bob=-3, flap=0.5, arm=0.1),
        dict(sy=0.958, bob=-6, flap=1.0, arm=0.2), dict(sy=0.978, bob=-3, flap=0.5, arm=0.1)]
ATTACK = [dict(dx=0.45, lean=7, sy=0.95, bob=-2, arm=-1.0, flap=1.0),
          dict(dx=-0.6, lean=-9, sy=1.03, bob=-4, arm=0.4, flap=0.3, open=True),
          dict(dx=-1.0, lean=-6, sy=1.0, bob=-2, arm=1.0, flap=0.0, open=True, hit=True),
          dict(dx=-0.2, lean=2, sy=0.99, bob=0, arm=0.2, flap=0.5)]
LUNGE = 30.0  # px the body travels toward the hero on the hit frame
MAX_W, MAX_H = 360, 330

try:
    from frames import FIT  # measured by fit_frames.py: word -> (scale, anchor, width, height)
except ImportError:
    FIT = {}


def poses(attack):
    return ATTACK if attack else IDLE


def frame_size(word):
    fit = FIT.get(word)
    if fit:
        return fit[2], fit[3]
    reach, height, hover, _ = KINDS[word]
    return min(MAX_W, int(2 * reach + 64)), height


def draw_pose(s, word, p, ox, ground, scale, dx_on=True):
    """One pose with its feet at (ox, ground); returns the body's left reach for the hit flash."""
    reach, height, hover, draw = KINDS[word]
    lean = p.get('lean', 0) * min(1.0, 160.0 / height)
    sy = p['sy']
    sx = 1 + (1 - sy) * 0.7
    s.open('translate(%s %s) scale(%s)' % (fmt(float(ox)), fmt(float(ground)), fmt(float(scale))))
    shadow(s, 0, 0, reach * (0.7 if hover else 0.8), 6 if hover else 7, op=0.18 if hover else 0.28)
    if hover:
        tr = 'translate(0 %s) rotate(%s) scale(%s %s)' % (fmt(float(-hover + p['bob'] * 1.5)), fmt(float(lean)),
                                                        fmt(float(sx)), fmt(float(sy)))
    else:
        tr = 'rotate(%s) scale(%s %s)' % (fmt(float(lean)), fmt(float(sx)), fmt(float(sy)))
    s.open(tr)
    draw(s, p)
    s.close()
    s.close()


def make_sheet(word, attack):
    """Four equal frames side by side, feet on the bottom edge, facing left."""
    reach, height, hover, draw = KINDS[word]
    scale, anchor, fw, fh = FIT.get(word, (1.0, None, None, None))
    if anchor is None:
        fw, fh = frame_size(word)
        anchor = fw / 2
    s = Svg(4 * fw, fh)
    for f, pose in enumerate(poses(attack)):
        p = dict(pose, f=f, attack=attack)
        ox = f * fw + anchor + pose.get('dx', 0) * LUNGE * scale
        draw_pose(s, word, p, ox, fh - 3, scale)
        if pose.get('hit'):
            r = min(26, fh * 0.12)
            ix = max(f * fw + r + 3, ox - reach * 0.92 * scale)
            impact(s, ix, fh - 3 - (hover + (height - hover) * 0.45) * scale, r)
    return s


def make_probe(word, attack, f, size=900):
    """One pose at scale 1 with no lunge, feet at (size/2, size - 50), for measuring."""
    p = dict(poses(attack)[f], f=f, attack=attack)
    s = Svg(size, size)
    draw_pose(s, word, p, size / 2, size - 50, 1.0)
    return s


def arm_angle(p, rest=0.0, back=-50.0, fwd=60.0):
    """Weapon angle in degrees from the pose's arm value (-1 raised back, 1 struck forward)."""
    a = p['arm']
    return rest + (a * (-fwd) if a > 0 else -a * (-back))


def arm_direction(p, **angles):
    """Unit vector along the weapon arm of the pose, pointing from the hand to the weapon."""
    a = math.radians(arm_angle(p, **angles))
    return math.sin(a), -math.cos(a)


# ---- kinds ---------------------------------------------------------------------------------

@kind('Bee', 62, 170, hover=34)
def bee(s, p):
    y = -50
    flap = p['flap']
    for dxw, rot in ((12, -25), (-4, -10)):
        s.add(el('ellipse', cx=dxw, cy=y - 40, rx=20, ry=32, fill='#DFF4FF', fill_opacity=0.75, stroke='#5A86B0',
                 stroke_width=3, transform='rotate(%s %s %s)' % (fmt(float(rot + flap * 28)), dxw, y - 14)))
    poly(s, [(46, y - 2), (72, y + 6), (46, y + 14)], '#3A2A1A')
    blob(s, 0, y, 50, 40, '#FFD23F')
    for bx in (10, 30):
        ry = 40 * math.sqrt(1 - (bx / 50.0) ** 2) * 0.93
        s.add(el('ellipse', cx=bx, cy=y, rx=7, ry=ry, fill='#3A2A1A'))
    curve_limb(s, P('M', -20, y - 34, 'Q', -26, y - 56, -40, y - 60), 3, '#3A2A1A')
    circle(s, -40, y - 60, 5, '#3A2A1A')
    face(s, -20, y - 4, 10, gap=11, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False))
    for lx in (-14, 6):
        limb(s, lx, y + 36, lx - 4, y + 46, 5, '#3A2A1A')


@kind('Bird', 62, 170)
def bird(s, p):
    c = '#5AA9F0'
    poly(s, [(44, -60), (74, -78), (70, -50)], dark(c, 0.1))  # tail
    for lx in (-12, 12):
        limb(s, lx, -22, lx, -2, 5, '#F29A2E')
        limb(s, lx - 8, -2, lx + 6, -2, 4, '#F29A2E')
    blob(s, 0, -62, 52, 46, c)
    blob(s, 4, -46, 34, 26, '#E8F4FF', outline=False)
    feather_wing(s, 16, -66, 40, dark(c, 0.05), up=p['flap'] * 0.6 - 0.3, side=1)
    path(s, P('M', -6, -106, 'Q', -2, -128, 12, -122, 'Q', 2, -116, 4, -104, 'Z'), dark(c, 0.1))
    face(s, -14, -70, 11, gap=12, mouth_w=0.1, cheeks=True)
    op = 8 if p.get('open') else 0
    poly(s, [(-44, -56 - op / 2), (-70, -50), (-44, -46)], '#F7B23A', sw=3)
    if op:
        poly(s, [(-44, -44), (-64, -40), (-44, -36)], '#E08A1A', sw=3)


@kind('Boar', 108, 200)
def boar(s, p):
    c = '#A8744A'
    for lx in (-60, -30, 34, 62):
        limb(s, lx, -40, lx, -6, 16, dark(c, 0.12))
        s.add(el('rect', x=lx - 9, y=-10, width=18, height=10, rx=4, ry=4, fill='#4A3020'))
    curve_limb(s, P('M', 92, -78, 'Q', 110, -90, 104, -104), 5, c)
    blob(s, 8, -76, 92, 52, c)
    for i in range(6):
        x = -20 + i * 18
        poly(s, [(x, -120), (x + 10, -140 + (i % 2) * 6), (x + 18, -118)], dark(c, 0.3))
    blob(s, -60, -80, 44, 40, light(c, 0.05))
    path(s, P('M', -50, -118, 'L', -36, -146, 'L', -24, -112, 'Z'), dark(c, 0.1))
    blob(s, -98, -70, 17, 15, '#F0A8A0')
    for nx in (-103, -93):
        s.add(el('ellipse', cx=nx, cy=-70, rx=3, ry=4.5, fill='#5A2A2A'))
    horn(s, -86, -56, -102, -86, 9, '#FFF6E0', bend=-0.3)
    face(s, -62, -92, 10, gap=12, mood='angry', mouth_y=-56, mouth_w=10, cheeks=False)


@kind('Crab', 110, 170)
def crab(s, p):
    c = '#F2664A'
    for i, lx in enumerate((-56, -34, 34, 56)):
        sd = -1 if lx < 0 else 1
        curve_limb(s, P('M', lx, -42, 'Q', lx + sd * 20, -40, lx + sd * 28, -4), 8, dark(c, 0.05))
    a = p['arm']
    # claws: the front one rises back on wind-up and snaps forward on the hit
    for sd, k in ((-1, 1.0), (1, 0.75)):
        raise_ = -a * 30 * k if sd < 0 else 0
        cx, cy = sd * 86 - (a > 0 and sd < 0) * 14 * a, -84 + raise_
        limb(s, sd * 46, -62, cx, cy + 18, 12, c)
        open_ = 0.5 if (p.get('open') and sd < 0) else 0.25
        path(s, P('M', cx, cy + 20, 'Q', cx + sd * 34, cy + 8, cx + sd * 22, cy - 22, 'L', cx + sd * 2, cy - 4 + open_ * 20,
                  'Z'), c)
        path(s, P('M', cx, cy + 20, 'Q', cx + sd * 26, cy + 34, cx + sd * 32, cy + 8, 'L', cx + sd * 6, cy + 10,
                  'Z'), c)
    blob(s, 0, -60, 66, 40, c)
    shine(s, -22, -82, 14, 6, 0.55, rot=-12)
    for ex in (-24, 6):
        limb(s, ex, -92, ex - 4, -112, 5, dark(c, 0.1))
        eye(s, ex - 4, -120, 11, -1)
    smile(s, -14, -56, 16, open_=p.get('open', False))
    cheek(s, -40, -66, 7)
    cheek(s, 20, -66, 7)


@kind('Dodo', 84, 230)
def dodo(s, p):
    c = '#8E96B8'
    for lx in (-16, 18):
        limb(s, lx, -40, lx, -4, 7, '#F0A83A')
        limb(s, lx - 10, -3, lx + 8, -3, 5, '#F0A83A')
    path(s, P('M', 52, -110, 'Q', 86, -120, 80, -92, 'Q', 92, -84, 60, -70, 'Z'), '#F4F0E8')  # tail tuft
    blob(s, 6, -92, 62, 56, c)
    blob(s, 0, -78, 40, 32, '#D8DCEC', outline=False)
    feather_wing(s, 24, -100, 34, dark(c, 0.1), up=p['flap'] * 0.4 - 0.4, side=1)
    blob(s, -26, -164, 36, 34, c)
    # big hooked beak
    op = 6 if p.get('open') else 0
    path(s, P('M', -48, -176, 'Q', -92, -176, -86, -146, 'Q', -80, -140, -74, -148, 'Q', -70, -158, -48, -150, 'Z'),
         '#F7C244')
    if op:
        path(s, P('M', -50, -148, 'L', -74, -142, 'L', -52, -138, 'Z'), '#D89A24')
    eye(s, -30, -172, 10, -1)
    cheek(s, -34, -152, 6)
    path(s, P('M', -20, -196, 'Q', -10, -216, 4, -210, 'Q', -6, -204, -8, -194, 'Z'), dark(c, 0.15))


@kind('Fish', 88, 190, hover=40)
def fish(s, p):
    c = '#3FC2C0'
    y = -58
    wag = (p['flap'] - 0.5) * 14
    path(s, P('M', 56, y, 'L', 96, y - 30 + wag, 'Q', 86, y, 96, y + 30 + wag, 'Z'), dark(c, 0.05))
    path(s, P('M', -8, y - 40, 'Q', 14, y - 70, 40, y - 38, 'Z'), dark(c, 0.1))
    blob(s, -4, y, 66, 42, c)
    blob(s, -8, y + 14, 46, 20, '#D8FFF6', outline=False)
    for sx in (14, 32):
        stroke_path(s, P('M', sx, y - 30, 'Q', sx + 10, y, sx, y + 30), dark(c, 0.25), 3, op=0.6)
    path(s, P('M', 8, y + 16, 'Q', 26, y + 40, 40, y + 22, 'Z'), light(c, 0.2))
    eye(s, -34, y - 10, 14, -1)
    smile(s, -56, y + 14, 12, open_=p.get('open', False))
    cheek(s, -30, y + 14, 7)
    for i, (bx, by, r) in enumerate(((-80, y - 40, 6), (-70, y - 62, 4), (-86, y - 76, 3))):
        s.add(el('circle', cx=bx, cy=by - p['f'] * 3, r=r, fill='#FFFFFF', fill_opacity=0.4, stroke='#BFEFFF',
                 stroke_width=2))


@kind('Flower', 78, 240)
def flower(s, p):
    stem = '#4FB04A'
    sway = p['arm'] * -10
    curve_limb(s, P('M', 0, -6, 'Q', 10, -60, sway * 0.5, -110), 12, stem)
    for sd in (-1, 1):  # leaf arms
        k = 1 + (0.3 * p['arm'] if sd < 0 else 0)
        path(s, P('M', 0, -60, 'Q', sd * 40 * k, -96, sd * 62 * k, -70, 'Q', sd * 34 * k, -48, 0, -60, 'Z'), '#6BCB5A')
    s.add(el('ellipse', cx=0, cy=-6, rx=34, ry=8, fill='#4A8A3A'))
    cx, cy = sway, -160
    for i in range(8):
        a = math.radians(i * 45 + p['f'] * 6)
        blob(s, cx + math.cos(a) * 44, cy + math.sin(a) * 44, 26, 22, '#FF8AB8')
    blob(s, cx, cy, 40, 40, '#FFD65A')
    face(s, cx - 4, cy - 4, 10, gap=12, open_=p.get('open', False), mood='angry' if p['attack'] else 'happy')


@kind('Frog', 84, 170)
def frog(s, p):
    c = '#5CC45A'
    for sd in (-1, 1):
        blob(s, sd * 52, -18, 30, 18, dark(c, 0.08))
    blob(s, 0, -52, 76, 48, c)
    blob(s, -6, -36, 50, 26, '#E4F5B0', outline=False)
    for ex in (-40, 10):
        circle(s, ex, -96, 22, c)
        eye(s, ex - 2, -98, 14, -1)
    mo = p.get('open')
    if mo:
        path(s, P('M', -60, -62, 'Q', -16, -30, 34, -62, 'Q', -16, -48, -60, -62, 'Z'), '#B03050')
        if p.get('hit'):  # the tongue strikes
            curve_limb(s, P('M', -40, -56, 'Q', -70, -52, -92, -60), 8, '#FF6A8A')
    else:
        stroke_path(s, P('M', -60, -62, 'Q', -16, -44, 34, -62), INK, 4)
    cheek(s, -56, -72, 9)
    cheek(s, 32, -72, 9)
    for lx in (-40, 16):
        blob(s, lx, -6, 16, 7, dark(c, 0.05))


@kind('FrogKing', 112, 280)
def frog_king(s, p):
    c = '#3E9A5A'
    path(s, P('M', -40, -140, 'Q', 110, -130, 100, -6, 'L', 30, -6, 'Z'), '#C83A5A')  # cape
    for sd in (-1, 1):
        blob(s, sd * 70, -22, 40, 22, dark(c, 0.08))
    blob(s, 0, -74, 100, 66, c)
    blob(s, -8, -52, 68, 36, '#DDEFA8', outline=False)
    ang = arm_angle(p, rest=-20, back=-40, fwd=70)
    staff(s, -84, -80, ang, 130, orb='#F6C343', wood='#C9A45C')
    circle(s, -84, -80, 14, c)
    for ex in (-54, 14):
        circle(s, ex, -134, 28, c)
        eye(s, ex - 2, -136, 17, -1, lid=None)
    crown(s, -18, -156, 60)
    if p.get('open'):
        path(s, P('M', -80, -88, 'Q', -20, -44, 46, -88, 'Q', -20, -66, -80, -88, 'Z'), '#B03050')
    else:
        stroke_path(s, P('M', -80, -88, 'Q', -20, -64, 46, -88), INK, 5)
    cheek(s, -76, -104, 11)
    cheek(s, 44, -104, 11)


@kind('Goblin', 84, 230)
def goblin(s, p):
    c = '#7CC45A'
    tunic = '#8A5A3A'
    for lx in (-16, 16):
        limb(s, lx, -60, lx, -10, 14, c)
        blob(s, lx - 4, -6, 14, 7, '#5A3A22')
    path(s, P('M', -34, -110, 'L', 34, -110, 'L', 42, -50, 'L', -42, -50, 'Z'), tunic)
    line(s, -38, -62, 38, -62, '#5A3A22', 6)
    limb(s, 28, -100, 46, -66, 11, c)
    ang = arm_angle(p, rest=-30, back=-40, fwd=70)
    weapon_blade(s, -44, -84, ang, 56, w=12)
    limb(s, -26, -102, -44, -84, 11, c)
    circle(s, -44, -84, 9, c)
    for sd in (-1, 1):  # long pointy ears
        path(s, P('M', sd * 36, -168, 'L', sd * 84, -190, 'L', sd * 40, -146, 'Z'), c)
        path(s, P('M', sd * 42, -164, 'L', sd * 70, -180, 'L', sd * 44, -154, 'Z'), '#F2A8A8', outline=False)
    blob(s, 0, -160, 48, 44, c)
    face(s, -8, -164, 11, gap=15, mood='angry', open_=p.get('open', False), mouth_y=-140)
    poly(s, [(-22, -140), (-18, -132), (-14, -140)], '#FFFFFF', sw=2)


@kind('Golem', 128, 330)
def golem(s, p):
    c = '#9AA0B4'
    for lx in (-40, 40):
        rrect(s, lx - 24, -84, 48, 80, 14, dark(c, 0.08))
    rrect(s, -82, -230, 164, 156, 40, c)
    for mx, my, r in ((-50, -226, 22), (40, -226, 18), (70, -140, 14)):
        blob(s, mx, my, r, r * 0.55, '#6BBB5A', outline=False)
    # rune in the chest
    poly(s, star_points(0, -150, 22, 10, n=4), '#7FE8FF', grad=False, oc='#2A7A9A', sw=3)
    glow(s, 0, -150, 40, '#7FE8FF', 0.4)
    a = p['arm']
    # fists: the near one swings up then smashes forward
    fx, fy = -112 - max(0, a) * 12, -150 - max(0, -a) * 70 + max(0, a) * 40
    limb(s, -70, -200, fx, fy, 30, dark(c, 0.05))
    rrect(s, fx - 28, fy - 20, 52, 50, 18, c)
    limb(s, 70, -200, 100, -130, 30, dark(c, 0.1))
    rrect(s, 78, -140, 48, 46, 16, dark(c, 0.05))
    rrect(s, -52, -300, 100, 80, 28, light(c, 0.08))
    glow_eye(s, -28, -264, 9, '#7FE8FF')
    glow_eye(s, 8, -264, 9, '#7FE8FF')
    line(s, -26, -238, 2, -238, dark(c, 0.4), 5)
    for cx, cy in ((-50, -110), (40, -190), (-20, -196)):
        stroke_path(s, P('M', cx, cy, 'L', cx + 10, cy + 8, 'L', cx + 6, cy + 20), dark(c, 0.35), 3)


@kind('Imp', 76, 210, hover=30)
def imp(s, p):
    c = '#E25A5A'
    up = p['flap']
    bat_wing(s, 18, -110, 56, '#7A2A4A', up=up - 0.3, side=1)
    bat_wing(s, -10, -110, 40, '#7A2A4A', up=up - 0.3, side=-1)
    curve_limb(s, P('M', 20, -56, 'Q', 60, -40, 58, -80), 5, c)
    poly(s, [(58, -96), (68, -80), (48, -80)], c, sw=3)
    for lx in (-12, 12):
        limb(s, lx, -50, lx, -16, 10, c)
    blob(s, 0, -70, 30, 30, c)
    ang = arm_angle(p, rest=-10, back=-40, fwd=80)
    a = math.radians(ang)
    hx, hy = -34, -78
    limb(s, hx - math.sin(a) * 36, hy + math.cos(a) * 36, hx + math.sin(a) * 56, hy - math.cos(a) * 56, 5, '#4A2A5A')
    tx, ty = hx + math.sin(a) * 56, hy - math.cos(a) * 56
    for k in (-1, 0, 1):
        b = a + k * 0.35
        line(s, tx, ty, tx + math.sin(b) * 18, ty - math.cos(b) * 18, '#4A2A5A', 5)
    limb(s, -16, -84, hx, hy, 9, c)
    circle(s, hx, hy, 7, c)
    horn(s, -24, -148, -36, -172, 10, '#FFF0D8')
    horn(s, 16, -148, 26, -174, 10, '#FFF0D8')
    blob(s, -4, -128, 38, 34, c)
    face(s, -10, -130, 10, gap=13, mood='angry', open_=p.get('open', False), mouth_y=-112)


@kind('Lich', 96, 310, hover=20)
def lich(s, p):
    robe = '#5A3A9A'
    path(s, P('M', -60, -180, 'Q', -80, -60, -70, 0, 'Q', -46, -16, -30, 0, 'Q', -10, -16, 10, 0, 'Q', 30, -16, 48, 0,
              'Q', 70, -16, 74, 0, 'Q', 82, -90, 60, -180, 'Z'), robe)
    path(s, P('M', -20, -170, 'L', 20, -170, 'L', 10, -20, 'L', -10, -20, 'Z'), GOLD, sw=2.5)
    ang = arm_angle(p, rest=-8, back=-35, fwd=60)
    staff(s, -76, -150, ang, 150, orb='#7CF0C8', wood='#4A3A5A')
    blob(s, -76, -150, 14, 12, '#E8E4D8')
    path(s, P('M', -70, -260, 'Q', 0, -320, 70, -260, 'L', 70, -170, 'L', -70, -170, 'Z'), dark(robe, 0.1))
    blob(s, -6, -222, 44, 42, '#EDE8DC')
    for ex in (-28, 10):
        s.add(el('ellipse', cx=ex, cy=-226, rx=12, ry=14, fill='#2A1A3A'))
        glow_eye(s, ex, -226, 6, '#7CF0C8')
    poly(s, [(-12, -206), (-6, -198), (0, -206)], '#2A1A3A', grad=False, outline=False)
    for tx in (-22, -10, 2, 14):
        line(s, tx, -190, tx, -182, '#2A1A3A', 3)
    crown(s, -6, -262, 50, c='#9BA6C8', gems=('#7CF0C8', '#9B6BFF', '#7CF0C8'))


@kind('LizardMan', 108, 300)
def lizard_man(s, p):
    c = '#4FB89A'
    belly = '#F2E08A'
    curve_limb(s, P('M', 20, -70, 'Q', 90, -60, 104, -10), 22, c)
    for lx in (-20, 22):
        limb(s, lx, -90, lx, -14, 20, c)
        blob(s, lx - 6, -8, 18, 8, dark(c, 0.1))
    blob(s, 0, -130, 48, 64, c)
    blob(s, -10, -124, 28, 48, belly, outline=False)
    # shield on the far arm
    circle(s, 50, -130, 30, '#C9A45C')
    circle(s, 50, -130, 12, '#E2504C')
    ang = arm_angle(p, rest=-10, back=-50, fwd=70)
    a = math.radians(ang)
    hx, hy = -52, -130
    limb(s, hx - math.sin(a) * 60, hy + math.cos(a) * 60, hx + math.sin(a) * 90, hy - math.cos(a) * 90, 6, '#8A5A3A')
    tx, ty = hx + math.sin(a) * 90, hy - math.cos(a) * 90
    poly(s, [(tx + math.cos(a) * 8, ty + math.sin(a) * 8), (tx + math.sin(a) * 30, ty - math.cos(a) * 30),
             (tx - math.cos(a) * 8, ty - math.sin(a) * 8)], '#DDE3F0', oc='#3A3F5C')
    limb(s, -30, -160, hx, hy, 14, c)
    circle(s, hx, hy, 10, c)
    for i in range(4):
        poly(s, [(8 + i * 4, -250 + i * 22), (30 + i * 4, -244 + i * 22), (12 + i * 4, -232 + i * 22)], '#E2504C', sw=2.5)
    path(s, P('M', 20, -250, 'Q', 30, -200, -10, -190, 'L', -76, -198, 'Q', -86, -214, -70, -226,
              'Q', -30, -260, 20, -250, 'Z'), c)
    eye(s, -22, -230, 12, -1, iris='#F2C94A', pupil='#1A1A1A')
    stroke_path(s, P('M', -80, -204, 'Q', -50, -198, -20, -206), INK, 3.5)
    if p.get('open'):
        path(s, P('M', -78, -204, 'L', -30, -202, 'L', -70, -190, 'Z'), '#B03050', sw=2.5)
    s.add(el('circle', cx=-70, cy=-218, r=2.5, fill=INK))


@kind('Mandrake', 70, 210)
def mandrake(s, p):
    c = '#E8C89A'
    for lx, tx in ((-16, -30), (6, 4), (22, 34)):
        curve_limb(s, P('M', lx, -40, 'Q', (lx + tx) / 2, -20, tx, -2), 8, dark(c, 0.1))
    for sd in (-1, 1):
        k = 1.3 if (sd < 0 and p['attack']) else 1
        curve_limb(s, P('M', sd * 36, -84, 'Q', sd * 56 * k, -90, sd * 62 * k, -60 - p['arm'] * 20 * (sd < 0)), 7,
                   dark(c, 0.1))
    blob(s, 0, -80, 44, 52, c)
    for i, (lx, ang) in enumerate(((-20, -40), (0, -5), (20, 30))):
        a = math.radians(ang + (p['f'] % 2) * 6 - 3)
        path(s, P('M', 0, -126, 'Q', math.sin(a) * 40 - 18, -126 - math.cos(a) * 40, math.sin(a) * 70,
                  -126 - math.cos(a) * 70, 'Q', math.sin(a) * 40 + 18, -126 - math.cos(a) * 40, 0, -126, 'Z'), '#5AC05A')
    mood = 'angry' if p['attack'] else 'happy'
    face(s, -6, -92, 10, gap=13, mood=mood, open_=True if p['attack'] else False, mouth_y=-70, mouth_w=14)
    for y in (-60, -48):
        stroke_path(s, P('M', 18, y, 'Q', 28, y - 4, 34, y + 2), dark(c, 0.3), 2.5)


@kind('Minotaur', 140, 340)
def minotaur(s, p):
    c = '#9A5A3A'
    for lx in (-30, 34):
        limb(s, lx, -110, lx, -30, 30, dark(c, 0.1))
        rrect(s, lx - 20, -34, 40, 30, 10, '#3A2A2A')
    path(s, P('M', -50, -120, 'L', 54, -120, 'L', 60, -80, 'L', -56, -80, 'Z'), '#5A3A8A')  # loincloth
    blob(s, 0, -180, 78, 80, c)
    blob(s, -10, -168, 44, 50, light(c, 0.25), outline=False)
    limb(s, 60, -220, 92, -140, 26, c)
    circle(s, 94, -134, 18, c)
    ux, uy = arm_direction(p, rest=-30, back=-50, fwd=80)
    hx, hy = -90, -190
    limb(s, hx - ux * 50, hy - uy * 50, hx + ux * 80, hy + uy * 80, 9, '#7A4A2A')
    bx, by = hx + ux * 80, hy + uy * 80
    px, py = -uy, ux
    path(s, P('M', bx - ux * 10, by - uy * 10, 'Q', bx + px * 50, by + py * 50, bx - ux * 40 + px * 40,
              by - uy * 40 + py * 40, 'L', bx - ux * 40, by - uy * 40, 'Z'), '#D8DEEC', oc='#3A3F5C')
    limb(s, -56, -220, hx, hy, 24, c)
    circle(s, hx, hy, 16, c)
    horn(s, -40, -290, -120, -312, 18, '#FFF2D8', bend=-0.6)
    horn(s, 30, -290, 96, -322, 18, '#FFF2D8', bend=0.6)
    blob(s, -10, -272, 56, 50, c)
    blob(s, -44, -252, 28, 22, '#E8B8A0')
    s.add(el('circle', cx=-52, cy=-250, r=4, fill='#5A2A2A'))
    s.add(el('circle', cx=-36, cy=-250, r=4, fill='#5A2A2A'))
    s.add(el('circle', cx=-44, cy=-234, r=9, fill='none', stroke=GOLD, stroke_width=4))
    face(s, -14, -288, 10, gap=20, mood='angry', mouth_w=0.1, cheeks=False)


@kind('Mushroom', 76, 200)
def mushroom(s, p):
    for lx in (-20, 20):
        blob(s, lx, -8, 16, 9, '#8A5A3A')
    path(s, P('M', -40, -20, 'Q', -46, -100, -30, -110, 'L', 30, -110, 'Q', 46, -100, 40, -20,
              'Q', 0, -6, -40, -20, 'Z'), '#F8ECD0')
    face(s, -6, -70, 11, gap=14, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False), mouth_y=-46)
    tilt = p['arm'] * -6
    s.open('rotate(%s 0 -104)' % fmt(float(tilt)))
    path(s, P('M', -76, -100, 'Q', -84, -190, 0, -192, 'Q', 84, -190, 76, -100, 'Q', 0, -84, -76, -100, 'Z'), '#E8424A')
    for x, y, r in ((-40, -140, 14), (8, -168, 12), (44, -128, 13), (-6, -124, 8), (-58, -112, 7)):
        s.add(el('circle', cx=x, cy=y, r=r, fill='#FFF6EE'))
    shine(s, -34, -170, 14, 6, 0.5, rot=-25)
    s.close()


@kind('Orc', 128, 320)
def orc(s, p):
    c = '#7A9A4A'
    for lx in (-30, 30):
        limb(s, lx, -110, lx, -30, 28, '#6A4A32')
        rrect(s, lx - 20, -34, 40, 30, 10, '#3A2A22')
    blob(s, 0, -170, 76, 74, c)
    path(s, P('M', -62, -200, 'L', 62, -200, 'L', 70, -110, 'L', -70, -110, 'Z'), '#8A5A3A')
    line(s, -60, -150, 60, -190, '#5A3A22', 8)
    rrect(s, -70, -124, 140, 22, 8, '#5A3A22')
    circle(s, 0, -114, 10, GOLD)
    limb(s, 62, -200, 90, -130, 26, c)
    ux, uy = arm_direction(p, rest=-30, back=-50, fwd=85)
    hx, hy = -88, -176
    curve_limb(s, P('M', hx - ux * 20, hy - uy * 20, 'L', hx + ux * 70, hy + uy * 70), 14, '#9A6A42')
    blob(s, hx + ux * 84, hy + uy * 84, 24, 24, '#9A6A42')
    for k in (-1, 1):
        poly(s, [(hx + ux * 84 + k * 22, hy + uy * 84 - 6), (hx + ux * 84 + k * 34, hy + uy * 84),
                 (hx + ux * 84 + k * 22, hy + uy * 84 + 6)], '#DDE3F0', sw=2)
    limb(s, -56, -210, hx, hy, 24, c)
    circle(s, hx, hy, 16, c)
    for sd in (-1, 1):
        path(s, P('M', sd * 40, -262, 'L', sd * 74, -280, 'L', sd * 46, -242, 'Z'), c)
    blob(s, -6, -254, 54, 48, c)
    face(s, -12, -262, 11, gap=18, mood='angry', open_=p.get('open', False), mouth_y=-228, cheeks=False)
    for tx in (-34, 2):
        poly(s, [(tx - 5, -224), (tx, -240), (tx + 5, -224)], '#FFF6E0', sw=2.5)


@kind('Rabbit', 64, 220)
def rabbit(s, p):
    c = '#F6F0F4'
    for sd, ang in ((-1, -14), (1, 10)):
        a = math.radians(ang + (p['f'] % 2) * 4 * sd)
        ex, ey = -6 + sd * 14, -118
        tx, ty = ex + math.sin(a) * 86, ey - math.cos(a) * 86
        path(s, P('M', ex - 12, ey, 'Q', tx - 22, (ey + ty) / 2, tx, ty, 'Q', tx + 22, (ey + ty) / 2, ex + 12, ey, 'Z'), c)
        path(s, P('M', ex - 5, ey - 10, 'Q', tx - 10, (ey + ty) / 2, tx, ty + 14, 'Q', tx + 10, (ey + ty) / 2, ex + 5,
                  ey - 10, 'Z'), '#FFB7CC', outline=False)
    circle(s, 46, -40, 14, '#FFFFFF')
    blob(s, 0, -50, 48, 46, c)
    blob(s, -6, -108, 40, 36, c)
    for lx in (-26, 14):
        blob(s, lx, -6, 18, 8, c)
    face(s, -10, -110, 10, gap=13, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False), mouth_y=-92,
         mouth_w=8)
    poly(s, [(-22, -100), (-16, -98), (-19, -94)], '#FF8AA8', grad=False, outline=False)


@kind('Reaper', 130, 330, hover=24)
def reaper(s, p):
    robe = '#2E2A48'
    path(s, P('M', -56, -210, 'Q', -86, -80, -74, 0, 'Q', -50, -16, -30, 0, 'Q', -6, -16, 16, 0, 'Q', 40, -16, 62, 0,
              'Q', 84, -120, 56, -210, 'Z'), robe)
    ux, uy = arm_direction(p, rest=-10, back=-50, fwd=75)
    hx, hy = -70, -170
    limb(s, hx - ux * 110, hy - uy * 110, hx + ux * 110, hy + uy * 110, 8, '#6A4A3A')
    tx, ty = hx + ux * 110, hy + uy * 110
    px, py = -uy, ux
    path(s, P('M', tx, ty, 'Q', tx - px * 50 + ux * 30, ty - py * 50 + uy * 30, tx - px * 96 - ux * 10,
              ty - py * 96 - uy * 10, 'Q', tx - px * 50 + ux * 4, ty - py * 50 + uy * 4, tx - ux * 8, ty - uy * 8, 'Z'),
         '#D8DEEC', oc='#3A3F5C')
    blob(s, hx, hy, 14, 12, '#EDE8DC')
    path(s, P('M', -64, -270, 'Q', 0, -336, 64, -270, 'L', 62, -196, 'Q', 0, -176, -62, -196, 'Z'), dark(robe, 0.05))
    blob(s, -8, -238, 36, 34, '#1A1628', outline=False)
    glow_eye(s, -26, -244, 7, '#FF5A7A')
    glow_eye(s, 4, -244, 7, '#FF5A7A')


def bones(s, look=-1, helmet=None):
    bone = '#F4EEDC'
    for lx in (-16, 16):
        limb(s, lx, -100, lx, -10, 9, bone)
        blob(s, lx - 5, -8, 15, 7, bone)
    limb(s, 0, -200, 0, -100, 10, bone)
    blob(s, 0, -102, 30, 12, bone)
    for i, w in enumerate((36, 40, 36, 30)):
        curve_limb(s, P('M', -w, -180 + i * 16, 'Q', 0, -188 + i * 16, w, -180 + i * 16), 6, bone)
    limb(s, 28, -194, 40, -130, 8, bone)


@kind('Skeleton', 86, 270)
def skeleton(s, p):
    bone = '#F4EEDC'
    bones(s)
    ang = arm_angle(p, rest=-30, back=-50, fwd=80)
    weapon_blade(s, -46, -150, ang, 86, w=14)
    limb(s, -26, -194, -46, -150, 8, bone)
    circle(s, -46, -150, 8, bone)
    blob(s, -6, -232, 42, 38, bone)
    path(s, P('M', -26, -206, 'L', 14, -206, 'L', 10, -190, 'L', -22, -190, 'Z'), bone)
    for ex in (-24, 6):
        s.add(el('ellipse', cx=ex, cy=-234, rx=11, ry=12, fill='#2A1A3A'))
        s.add(el('circle', cx=ex - 3, cy=-238, r=3.5, fill='#FFFFFF'))
    poly(s, [(-12, -218), (-6, -210), (0, -218)], '#2A1A3A', grad=False, outline=False)
    for tx in (-18, -8, 2):
        line(s, tx, -204, tx, -194, '#6A6050', 2.5)


@kind('SkeletonGeneral', 114, 320)
def skeleton_general(s, p):
    bone = '#F4EEDC'
    path(s, P('M', -30, -214, 'Q', 100, -210, 96, -10, 'L', 20, -20, 'Z'), '#B02A3A')  # cape
    bones(s)
    path(s, P('M', -44, -204, 'L', 44, -204, 'L', 38, -130, 'Q', 0, -116, -38, -130, 'Z'), '#7A84A8')
    poly(s, star_points(0, -170, 14, 6), GOLD, sw=2.5)
    for sd in (-1, 1):
        blob(s, sd * 46, -200, 22, 14, '#9AA4C8')
    ang = arm_angle(p, rest=-30, back=-50, fwd=85)
    weapon_blade(s, -60, -150, ang, 120, c='#E8ECF8', w=20)
    limb(s, -36, -196, -60, -150, 8, bone)
    circle(s, -60, -150, 9, bone)
    blob(s, -6, -240, 44, 40, bone)
    path(s, P('M', -26, -212, 'L', 14, -212, 'L', 10, -196, 'L', -22, -196, 'Z'), bone)
    for ex in (-24, 6):
        s.add(el('ellipse', cx=ex, cy=-240, rx=11, ry=12, fill='#2A1A3A'))
        glow_eye(s, ex, -240, 5, '#FF7A3A')
    path(s, P('M', -54, -246, 'Q', -54, -300, -6, -302, 'Q', 44, -300, 42, -246, 'L', 32, -258, 'L', -44, -258, 'Z'),
         '#7A84A8')
    path(s, P('M', -6, -302, 'Q', 20, -330, 50, -316, 'Q', 24, -312, 10, -296, 'Z'), '#D83A4A')
    rrect(s, -52, -262, 96, 12, 5, GOLD, sw=2.5)


@kind('Glorb', 70, 180)
def glorb_enemy(s, p):
    s.open('scale(1.15)')
    glorb_body(s, '#A35AD8', look=-1, mood='angry', open_=p.get('open', False))
    for sd in (-1, 1):
        horn(s, sd * 18, -78, sd * 26, -98, 9, '#4A2A6E')
    s.close()


@kind('Snake', 96, 200)
def snake(s, p):
    c = '#7CC44A'
    belly = '#F2E08A'
    blob(s, 20, -30, 76, 28, c)
    blob(s, 40, -62, 52, 24, dark(c, 0.04))
    for x in (0, 30, 60):
        s.add(el('path', d=P('M', x, -52, 'l', 10, -10, 'l', 10, 10), fill='none', stroke=dark(c, 0.3),
                 stroke_width=3.5))
    rise = p['arm'] * 20
    curve_limb(s, P('M', 0, -60, 'Q', -20, -110, -30 - rise, -140 + abs(rise) * 0.3), 28, c)
    curve_limb(s, P('M', -4, -66, 'Q', -18, -104, -24 - rise, -130), 10, belly, oc=belly)
    hx, hy = -40 - rise * 1.4, -150 + abs(rise) * 0.4
    blob(s, hx, hy, 40, 30, c)
    eye(s, hx - 12, hy - 10, 11, -1, iris='#F2C94A', pupil='#1A1A1A')
    s.add(el('circle', cx=hx - 32, cy=hy, r=2.5, fill=INK))
    if p.get('open'):
        path(s, P('M', hx - 36, hy + 8, 'L', hx - 6, hy + 12, 'L', hx - 32, hy + 24, 'Z'), '#B03050', sw=2.5)
        poly(s, [(hx - 28, hy + 9), (hx - 25, hy + 17), (hx - 22, hy + 10)], '#FFFFFF', sw=1.5)
    curve_limb(s, P('M', hx - 36, hy + 8, 'L', hx - 52, hy + 10, 'M', hx - 52, hy + 10, 'L', hx - 58, hy + 4,
                    'M', hx - 52, hy + 10, 'L', hx - 58, hy + 16), 3, '#E2504C')
    cheek(s, hx - 6, hy + 8, 7)


@kind('Spider', 120, 200)
def spider(s, p):
    c = '#5A3A7A'
    for i in range(4):
        for sd in (-1, 1):
            kx = sd * (30 + i * 18)
            up = (p['arm'] * 16 if (sd < 0 and i == 0) else 0)
            curve_limb(s, P('M', sd * 20, -66, 'L', kx + sd * 30, -110 - i * 4 - up, 'L', kx + sd * 48, -4), 8,
                       dark(c, 0.05))
    blob(s, 36, -84, 58, 50, c)
    for x, y in ((30, -110), (50, -84), (24, -70)):
        s.add(el('circle', cx=x, cy=y, r=7, fill='#E2504C', fill_opacity=0.8))
    blob(s, -30, -70, 40, 36, light(c, 0.08))
    face(s, -38, -76, 9, gap=11, mood='angry', mouth_w=8, cheeks=True)
    for ex in (-54, -34):
        s.add(el('circle', cx=ex, cy=-96, r=4.5, fill=INK))
    for fx in (-50, -36):
        poly(s, [(fx - 4, -48), (fx, -36), (fx + 4, -48)], '#FFF6E0', sw=2)


@kind('Stone', 84, 180)
def stone(s, p):
    c = '#A8A4B0'
    path(s, P('M', -78, -10, 'Q', -90, -80, -40, -118, 'Q', 0, -142, 48, -118, 'Q', 92, -84, 80, -10,
              'Q', 0, 4, -78, -10, 'Z'), c)
    path(s, P('M', -40, -118, 'Q', 0, -142, 48, -118, 'Q', 30, -130, -4, -128, 'Q', -30, -128, -40, -118, 'Z'),
         '#6BBB5A', outline=False)
    for cx, cy in ((40, -60), (-56, -40)):
        stroke_path(s, P('M', cx, cy, 'L', cx + 10, cy + 8, 'L', cx + 6, cy + 20), dark(c, 0.35), 3)
    shine(s, -46, -92, 14, 7, 0.5, rot=-30)
    face(s, -16, -70, 12, gap=16, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False), mouth_y=-44)
    for fx in (-40, 30):
        blob(s, fx, -4, 20, 8, dark(c, 0.1))


@kind('Succubus', 104, 300)
def succubus(s, p):
    skin = '#FFD0D8'
    hair = '#C23A8A'
    up = p['flap']
    bat_wing(s, 20, -180, 84, '#6A2A6E', up=up - 0.2, side=1)
    bat_wing(s, -10, -180, 56, '#6A2A6E', up=up - 0.2, side=-1)
    curve_limb(s, P('M', 20, -110, 'Q', 80, -90, 70, -40), 5, '#6A2A6E')
    poly(s, [(70, -24), (80, -44), (60, -42)], '#6A2A6E', sw=3)
    for lx in (-14, 16):
        limb(s, lx, -100, lx - 2, -14, 14, skin)
        path(s, P('M', lx - 10, -30, 'L', lx + 8, -30, 'L', lx + 8, 0, 'L', lx - 16, 0, 'Z'), '#3A1A4A')
    path(s, P('M', -34, -180, 'Q', -40, -120, -50, -90, 'L', 50, -90, 'Q', 40, -120, 34, -180, 'Z'), '#7A2A8A')
    a = p['arm']
    hx, hy = -62 - max(0, a) * 10, -164 - max(0, -a) * 30
    limb(s, -26, -172, hx, hy, 11, skin)
    circle(s, hx, hy, 9, skin)
    if p['attack']:
        glow(s, hx - 10, hy - 4, 26, '#FF7AC8', 0.8)
        path(s, P('M', hx - 10, hy - 2, 'Q', hx - 20, hy - 14, hx - 10, hy - 12, 'Q', hx, hy - 14, hx - 10, hy - 2),
             '#FF4A8A', sw=2)
    limb(s, 26, -172, 40, -130, 11, skin)
    path(s, P('M', -56, -230, 'Q', -70, -150, -40, -150, 'L', 46, -150, 'Q', 64, -170, 50, -230, 'Z'), dark(hair, 0.1))
    blob(s, -4, -226, 44, 42, skin)
    horn(s, -30, -260, -44, -290, 11, '#4A2A5E')
    horn(s, 18, -262, 28, -292, 11, '#4A2A5E')
    path(s, P('M', -50, -222, 'Q', -56, -276, -4, -276, 'Q', 50, -276, 42, -222, 'Q', 24, -252, -6, -250,
              'Q', -30, -250, -50, -222, 'Z'), hair)
    face(s, -10, -222, 10, gap=14, mood='happy', open_=p.get('open', False), mouth_y=-200, mouth_w=9,
         iris='#E23A7A', pupil='#4A0A2A')


@kind('Tree', 136, 340)
def tree(s, p):
    bark = '#8A5A3A'
    for sd in (-1, 1):
        curve_limb(s, P('M', sd * 30, -30, 'Q', sd * 50, -10, sd * 72, -4), 14, dark(bark, 0.1))
    path(s, P('M', -50, -4, 'Q', -40, -120, -44, -200, 'L', 44, -200, 'Q', 40, -120, 50, -4, 'Z'), bark)
    for x in (-20, 16):
        stroke_path(s, P('M', x, -30, 'Q', x + 6, -90, x - 2, -150), dark(bark, 0.3), 3.5, op=0.7)
    a = p['arm']
    ex, ey = -110 - max(0, a) * 14, -150 - max(0, -a) * 50 + max(0, a) * 30
    curve_limb(s, P('M', -30, -170, 'Q', -80, -160, ex, ey), 16, bark)
    for k in (-1, 1):
        line(s, ex, ey, ex - 16, ey + k * 12, dark(bark, 0.1), 7)
    curve_limb(s, P('M', 30, -170, 'Q', 80, -180, 104, -150), 14, bark)
    for x, y, r, c in ((-60, -250, 58, '#3E9A4A'), (60, -250, 58, '#3E9A4A'), (0, -290, 66, '#4FB85A'),
                       (-34, -226, 50, '#5ACB5A'), (40, -222, 48, '#5ACB5A')):
        blob(s, x, y, r, r * 0.86, c)
    for x, y in ((-70, -270), (30, -300), (60, -230)):
        circle(s, x, y, 8, '#E2504C')
        shine(s, x - 2, y - 3, 2.5, 1.5, 0.9)
    face(s, -10, -120, 13, gap=18, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False), mouth_y=-86)


@kind('Werewolf', 124, 330)
def werewolf(s, p):
    c = '#7A7A9A'
    curve_limb(s, P('M', 40, -120, 'Q', 100, -110, 110, -60), 24, c)
    for lx in (-26, 30):
        curve_limb(s, P('M', lx, -120, 'Q', lx + 14, -70, lx - 4, -50, 'L', lx - 2, -10), 22, c)
        blob(s, lx - 10, -8, 20, 8, dark(c, 0.1))
    blob(s, 0, -170, 66, 70, c)
    blob(s, -14, -160, 38, 50, '#D8D4E4', outline=False)
    path(s, P('M', -40, -100, 'L', 40, -100, 'L', 46, -80, 'L', -46, -80, 'Z'), '#5A3A2A')
    limb(s, 56, -210, 80, -140, 22, c)
    a = p['arm']
    hx, hy = -96 - max(0, a) * 14, -170 - max(0, -a) * 60 + max(0, a) * 30
    limb(s, -50, -210, hx, hy, 22, c)
    circle(s, hx, hy, 16, c)
    for k in (-1, 0, 1):
        poly(s, [(hx - 12, hy + k * 9 - 3), (hx - 30, hy + k * 12), (hx - 12, hy + k * 9 + 3)], '#FFF6E0', sw=2)
    for sd in (-1, 1):
        path(s, P('M', -10 + sd * 30, -276, 'L', -10 + sd * 44, -322, 'L', -10 + sd * 6, -290, 'Z'), c)
    blob(s, -10, -262, 48, 44, c)
    path(s, P('M', -40, -260, 'Q', -92, -256, -90, -236, 'Q', -70, -222, -30, -232, 'Z'), light(c, 0.1))
    s.add(el('ellipse', cx=-88, cy=-252, rx=7, ry=5, fill=INK))
    eye(s, -36, -276, 10, -1, lid=P('M', -48, -292, 'L', -26, -284), iris='#F2C94A', pupil='#1A1A1A')
    eye(s, -2, -278, 10, -1, lid=P('M', -12, -286, 'L', 10, -292), iris='#F2C94A', pupil='#1A1A1A')
    if p.get('open'):
        path(s, P('M', -86, -238, 'L', -36, -234, 'L', -70, -218, 'Z'), '#B03050', sw=2.5)
    poly(s, [(-74, -238), (-70, -228), (-66, -238)], '#FFFFFF', sw=1.5)


@kind('Wisp', 60, 200, hover=48)
def wisp(s, p):
    c = '#7FD4FF'
    glow(s, 0, -60, 86, c, 0.55)
    f = p['f']
    d = P('M', -44, -40, 'Q', -50, -90, -16, -110, 'Q', -20, -130, 4, -150 + f * 4, 'Q', 10, -120, 24, -116,
          'Q', 34, -130, 30, -146 - f * 3, 'Q', 58, -100, 44, -40, 'Q', 40, -6, 0, -6, 'Q', -40, -6, -44, -40, 'Z')
    s.add(el('path', d=d, fill=s.radial([(0, '#FFFFFF'), (0.45, light(c, 0.3)), (1, '#3A8AE0')], cx=0.45, cy=0.7,
                                         r=0.75), stroke='#2A5AB0', stroke_width=OUTLINE, stroke_linejoin='round'))
    face(s, -6, -50, 9, gap=11, mood='angry' if p['attack'] else 'happy', open_=p.get('open', False), mouth_y=-32,
         mouth_w=9)
    for i, (x, y) in enumerate(((-50, -120), (46, -90), (-40, -20))):
        sparkle(s, x, y - f * 2, 6 - i, '#FFFFFF', 0.9)


@kind('Wolf', 116, 210)
def wolf(s, p):
    c = '#8A90A8'
    path(s, P('M', 74, -90, 'Q', 130, -120, 120, -60, 'Q', 110, -70, 80, -64, 'Z'), c)  # tail
    for lx in (-58, -30, 40, 66):
        limb(s, lx, -50, lx - 2, -8, 16, dark(c, 0.08))
        blob(s, lx - 6, -6, 14, 7, dark(c, 0.2))
    blob(s, 10, -78, 84, 42, c)
    blob(s, 0, -62, 60, 20, '#DADCE8', outline=False)
    for sd in (-1, 1):
        path(s, P('M', -60 + sd * 18, -140, 'L', -60 + sd * 24, -180, 'L', -60 + sd * 2, -156, 'Z'), c)
    blob(s, -64, -124, 40, 36, c)
    a = 6 if p.get('open') else 0
    path(s, P('M', -90, -124, 'Q', -128, -120, -126, -104, 'Q', -110, -94, -80, -100, 'Z'), light(c, 0.15))
    s.add(el('ellipse', cx=-124, cy=-118, rx=6, ry=5, fill=INK))
    if a:
        path(s, P('M', -122, -102, 'L', -86, -100, 'L', -110, -88, 'Z'), '#B03050', sw=2.5)
    eye(s, -82, -136, 10, -1, lid=P('M', -94, -150, 'L', -72, -144))
    eye(s, -50, -138, 9, -1, lid=P('M', -58, -146, 'L', -40, -152))
    cheek(s, -70, -112, 6)


@kind('Wyvern', 146, 310, hover=40)
def wyvern(s, p):
    c = '#4FA86A'
    up = p['flap']
    bat_wing(s, 30, -150, 118, dark(c, 0.2), up=up - 0.2, side=1)
    curve_limb(s, P('M', 40, -80, 'Q', 110, -60, 130, -120), 18, c)
    poly(s, [(122, -136), (146, -134), (132, -112)], '#F2C94A')
    for lx in (-10, 26):
        limb(s, lx, -70, lx - 4, -30, 14, dark(c, 0.1))
        for k in (-1, 0, 1):
            line(s, lx - 4, -30, lx - 10 + k * 6, -20, '#F2E6C8', 4)
    blob(s, 10, -100, 56, 44, c)
    blob(s, 0, -88, 34, 26, '#F2E08A', outline=False)
    rise = p['arm'] * 16
    curve_limb(s, P('M', -20, -120, 'Q', -40, -170, -66 - rise, -186 + abs(rise)), 26, c)
    hx, hy = -84 - rise, -196 + abs(rise)
    horn(s, hx + 12, hy - 22, hx + 40, hy - 44, 10, '#F2E6C8')
    blob(s, hx, hy, 40, 30, c)
    path(s, P('M', hx - 20, hy - 8, 'Q', hx - 60, hy - 2, hx - 58, hy + 14, 'Q', hx - 40, hy + 24, hx - 10, hy + 16, 'Z'),
         c)
    if p.get('open'):
        path(s, P('M', hx - 56, hy + 12, 'L', hx - 16, hy + 16, 'L', hx - 44, hy + 28, 'Z'), '#B03050', sw=2.5)
        glow(s, hx - 70, hy + 10, 24, '#FF9A3A', 0.8)
    s.add(el('circle', cx=hx - 50, cy=hy, r=2.5, fill=INK))
    eye(s, hx - 10, hy - 10, 11, -1, lid=P('M', hx - 24, hy - 24, 'L', hx, hy - 18), iris='#F2C94A', pupil='#1A1A1A')
    bat_wing(s, 0, -140, 70, c, up=up - 0.2, side=-1)


@kind('Zombie', 96, 290)
def zombie(s, p):
    skin = '#9AC48A'
    for lx in (-18, 20):
        limb(s, lx, -100, lx + (4 if lx > 0 else -2), -14, 18, '#4A5A8A')
        blob(s, lx - 6, -8, 18, 8, '#4A3A2A')
    path(s, P('M', -40, -190, 'L', 40, -190, 'L', 46, -96, 'L', 30, -88, 'L', 18, -100, 'L', 0, -86, 'L', -20, -98,
              'L', -46, -92, 'Z'), '#7A6A9A')
    stroke_path(s, P('M', 10, -170, 'L', 24, -150, 'M', 12, -150, 'L', 26, -166), '#5A4A7A', 3)
    a = p['arm']
    reach = 70 + max(0, a) * 16
    for sd, yy in ((0, -174), (1, -160)):
        hx, hy = -reach - sd * 8, yy - max(0, -a) * 30
        limb(s, -20 + sd * 30, yy, hx, hy, 14, skin)
        circle(s, hx, hy, 10, skin)
    blob(s, -4, -232, 46, 44, skin)
    path(s, P('M', -46, -244, 'Q', -40, -282, -4, -280, 'Q', 36, -282, 42, -240, 'L', 26, -256, 'L', 10, -246,
              'L', -8, -262, 'L', -26, -248, 'Z'), '#5A4A3A')
    eye(s, -30, -232, 11, -1, pupil='#4A2A2A')
    s.add(el('circle', cx=6, cy=-232, r=9, fill='#FFFFFF', stroke=INK, stroke_width=2.5))
    s.add(el('circle', cx=4, cy=-232, r=3, fill=INK))
    stroke_path(s, P('M', 20, -214, 'L', 34, -220, 'M', 24, -222, 'L', 26, -210, 'M', 30, -224, 'L', 32, -212), INK,
                2.5)
    smile(s, -18, -206, 14, open_=p.get('open', False))
