"""Rounded display lettering as stroked vector paths (the rasteriser draws no text).

Glyphs live in a box where the cap top is y 0 and the baseline y 1; each has an advance.
"""

from svgkit import el, fmt

GLYPHS = {
    'G': (0.98, 'M0.8 0.2 A0.42 0.5 0 1 0 0.88 0.6 L0.52 0.6'),
    'l': (0.46, 'M0.16 -0.06 L0.16 0.84 Q0.16 1 0.32 1'),
    'o': (0.74, 'M0.06 0.7 A0.3 0.3 0 1 1 0.66 0.7 A0.3 0.3 0 1 1 0.06 0.7 Z'),
    'r': (0.6, 'M0.12 0.42 L0.12 1 M0.12 0.7 Q0.14 0.42 0.52 0.42'),
    'b': (0.82, 'M0.12 -0.06 L0.12 1 M0.12 0.7 A0.3 0.3 0 1 1 0.72 0.7 A0.3 0.3 0 1 1 0.12 0.7'),
    'N': (0.9, 'M0.1 1 L0.1 0 L0.76 1 L0.76 0'),
    'E': (0.8, 'M0.68 0 L0.1 0 L0.1 1 L0.68 1 M0.1 0.5 L0.56 0.5'),
    'W': (1.12, 'M0.02 0 L0.26 1 L0.52 0.36 L0.78 1 L1.02 0'),
    'M': (1.04, 'M0.1 1 L0.1 0 L0.5 0.6 L0.9 0 L0.9 1'),
    'i': (0.36, 'M0.12 0.44 L0.12 1 M0.12 0.14 L0.12 0.15'),
    's': (0.62, 'M0.5 0.5 Q0.32 0.38 0.14 0.5 Q0.02 0.66 0.3 0.71 Q0.58 0.76 0.5 0.92 Q0.34 1.06 0.06 0.92'),
    'A': (0.92, 'M0.05 1 L0.45 0 L0.85 1 M0.2 0.66 L0.7 0.66'),
    'D': (0.92, 'M0.1 0 L0.1 1 L0.38 1 Q0.84 1 0.84 0.5 Q0.84 0 0.38 0 Z'),
    'X': (0.86, 'M0.06 0 L0.78 1 M0.78 0 L0.06 1'),
    'P': (0.84, 'M0.1 1 L0.1 0 L0.44 0 Q0.78 0 0.78 0.27 Q0.78 0.54 0.44 0.54 L0.1 0.54'),
    # The hero's Chinese name, drawn with thinner strokes (weight about 0.09).
    '咕': (1.0, 'M0.05 0.34 L0.05 0.74 M0.05 0.34 L0.3 0.34 L0.3 0.7 M0.05 0.68 L0.3 0.68 '
                'M0.4 0.3 L0.97 0.3 M0.685 0.02 L0.685 0.52 '
                'M0.45 0.54 L0.45 1 M0.45 0.54 L0.92 0.54 L0.92 1 M0.45 0.95 L0.92 0.95'),
    '嚕': (1.0, 'M0.05 0.34 L0.05 0.74 M0.05 0.34 L0.3 0.34 L0.3 0.7 M0.05 0.68 L0.3 0.68 '
                'M0.6 0.0 L0.5 0.1 M0.56 0.05 L0.8 0.05 L0.72 0.13 '
                'M0.46 0.17 L0.46 0.43 M0.46 0.17 L0.9 0.17 L0.9 0.43 M0.46 0.3 L0.9 0.3 '
                'M0.68 0.17 L0.68 0.43 M0.46 0.43 L0.9 0.43 '
                'M0.39 0.53 L0.97 0.53 '
                'M0.5 0.63 L0.5 1 M0.5 0.63 L0.86 0.63 L0.86 1 M0.5 0.815 L0.86 0.815 M0.5 0.98 L0.86 0.98'),
}


def word_width(text, size, gap=0.12):
    return sum((GLYPHS[ch][0] + gap) * size for ch in text) - gap * size


def word(s, text, x, y, size, fill, outline='#241A3A', weight=0.2, rim=None, gap=0.12, shine=True):
    """Draw text with its cap top at (x, y) and cap height `size`.

    Three layers: a dark outline stroke, the letter stroke in `fill` (colour or gradient),
    and a thin white shine along the upper strokes.
    """
    rim = rim if rim is not None else 0.13
    pen = x
    for ch in text:
        adv, d = GLYPHS[ch]
        tr = 'translate(%s %s) scale(%s)' % (fmt(float(pen)), fmt(float(y)), fmt(float(size)))
        s.add(el('path', d=d, fill='none', stroke=outline, stroke_width=weight + 2 * rim,
                 stroke_linecap='round', stroke_linejoin='round', transform=tr))
        s.add(el('path', d=d, fill='none', stroke=fill, stroke_width=weight,
                 stroke_linecap='round', stroke_linejoin='round', transform=tr))
        if shine:
            tr2 = 'translate(%s %s) scale(%s)' % (fmt(float(pen - size * 0.02)), fmt(float(y - size * weight * 0.22)),
                                                  fmt(float(size)))
            s.add(el('path', d=d, fill='none', stroke='#FFFFFF', stroke_opacity=0.35,
                     stroke_width=weight * 0.22, stroke_linecap='round', stroke_linejoin='round', transform=tr2))
        pen += (adv + gap) * size
    return pen
