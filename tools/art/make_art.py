#!/usr/bin/env python3
"""Writes every packaged picture as assets/images/<symbol>.svg, plus MANIFEST.txt.

Usage: make_art.py [output_dir]   (default: <repo>/assets/images)

The manifest lists one line per symbol: "<symbol> <width> <height> [frames]". The build does
not run this: the generated files are committed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import creatures  # noqa: E402
import enemies  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402


def all_pictures():
    """symbol -> (maker, frames); frames is 4 for enemy sheets, else 0."""
    pics = {name: (make, 0) for name, make in ui.PICTURES.items()}
    pics['bg_open'] = (scenes.make_open, 0)
    pics['bg_rest_1'] = (lambda: scenes.make_rest(1), 0)
    pics['bg_rest_2'] = (lambda: scenes.make_rest(2), 0)
    pics['bg_battle_1'] = (lambda: scenes.make_battle(1), 0)
    pics['bg_battle_2'] = (lambda: scenes.make_battle(2), 0)
    pics['bg_menu'] = (scenes.make_menu_bg, 0)
    pics['title_en'] = (scenes.make_title_en, 0)
    pics['title_zh_tw'] = (scenes.make_title_zh, 0)
    pics['unknow_glorb'] = (creatures.make_unknown, 0)
    for n in range(1, 16):
        pics['glorb_%d' % n] = ((lambda n: lambda: creatures.make_glorb(n))(n), 0)
    for k in (1, 2, 3):
        for n in (1, 2, 3):
            pics['eq_%d_%d' % (k, n)] = ((lambda k, n: lambda: creatures.make_stone(k, n))(k, n), 0)
    for m in (1, 2):
        pics['devil_girl_%d' % m] = ((lambda m: lambda: creatures.make_guide(m))(m), 0)
    for w in enemies.WORDS:
        pics[w + '_Idle'] = ((lambda w: lambda: enemies.make_sheet(w, False))(w), 4)
        pics[w + '_Attack'] = ((lambda w: lambda: enemies.make_sheet(w, True))(w), 4)
    return pics


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'assets', 'images')
    os.makedirs(out, exist_ok=True)
    lines = []
    total = 0
    for name, (make, frames) in sorted(all_pictures().items()):
        svg = make()
        text = svg.text()
        with open(os.path.join(out, name + '.svg'), 'w', encoding='utf-8') as f:
            f.write(text)
        total += len(text)
        lines.append('%s %d %d%s' % (name, svg.w, svg.h, ' %d' % frames if frames else ''))
    with open(os.path.join(out, 'MANIFEST.txt'), 'w', encoding='utf-8') as f:
        f.write('# symbol width height [frames] -- written by tools/art/make_art.py\n')
        f.write('\n'.join(lines) + '\n')
    print('%d pictures, %d bytes' % (len(lines), total))


if __name__ == '__main__':
    main()
