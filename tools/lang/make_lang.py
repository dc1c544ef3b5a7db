#!/usr/bin/env python3
"""Writes lang/glorb_en.xml and lang/glorb_zh_tw.xml from texts.tsv, after checking the table.

texts.tsv: one text per line, "id<TAB>English<TAB>Traditional Chinese"; lines starting with "#"
and blank lines are ignored. The single ids are the text_ statics declared in core/lang.h; the
arrays and the tutorial scenes have the sizes below.

  make_lang.py          check the table and write both files
  make_lang.py --check  check the table and that both files on disk are up to date
"""
import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(HERE, "texts.tsv")
HEADER = os.path.join(ROOT, "core", "lang.h")
OUTPUTS = {1: os.path.join(ROOT, "lang", "glorb_en.xml"),
           2: os.path.join(ROOT, "lang", "glorb_zh_tw.xml")}  # column -> file

ARRAYS = {"GLORB_NAME": 15, "GLORB_SKILL_DSC": 15, "ENEMY_NAME": 33, "SKILL_NAME": 82,
          "SKILL_DSC": 82, "EQ_EFFECT_NAME": 16, "EQ_EFFECT_DSC": 16, "SHOP_ITEM_NAME": 16,
          "SHOP_ITEM_DSC": 16, "REBORN_DSC": 8, "RESHOW": 9}
SCENES = {1: 7, 2: 22, 3: 1, 4: 8, 5: 5, 6: 14, 7: 5, 8: 6, 9: 6, 10: 11, 11: 4, 12: 7, 13: 4,
          14: 3, 17: 5}
TOTAL = 539

# Texts that stand exactly so in both files: id -> (English, Traditional Chinese).
FIXED = {
    "IDS_TEXT_CHOOSE_LANG": ("Choose a language", "選擇語言"),
    "IDS_TEXT_RESHOW_NEWBIE": ("Choose a tutorial you want to view again", "選擇要再看一次的新手說明"),
    "IDS_TEXT_EXIT_YN": ("Are you sure you want to exit?", "確定要離開嗎?"),
    "IDS_TEXT_YES": ("Yes", "是"),
    "IDS_TEXT_RE_TRY": ("RETRY", "再試一次"),
    "IDS_TEXT_GO_TO_GOOGLE": ("Connect to Google play", "前往 Google Play"),
    "IDS_TEXT_GO_TO_APPLE": ("Connect to App Store", "前往 App Store"),
    "IDS_TEXT_UPDATE": ("Update", "更新"),
    "IDS_TEXT_TEST_NET_WORKING": ("Connecting internet...", "網路連線中"),
    "IDS_TEXT_TELE_FAIL": ("Processing error, please try again", "傳輸失敗，請再試一次"),
    "IDS_TEXT_DATA_RE_BACK": (
        "Older save data detected, it causes time errors and unable to log in, please use the "
        "latest save date. If you have registered a email in game, deleting game then re-install "
        "it or clear game's data. Last, download your save from to solve it",
        "偵測到較舊的存檔，無法登入，請使用最新存檔。若有使用遊戲內建雲端存檔，請刪除遊戲後重新安裝或清空資料，"
        "接著再下載雲端存檔"),
    "IDS_TEXT_DATA_NEWER": (
        "The version of save data is newer, this data can not be used in this client now. "
        "Please waiting for update",
        "雲端存檔版本較新，無法用於此平台，請等待此平台更新"),
    "IDS_TEXT_DATABASE_M": ("Please wait patiently during maintenance", "資料庫維修中，請耐心等候"),
    "IDS_TEXT_UPDATE_VERSION": (
        "Please update to the latest version and restart game. If the updated version is not "
        "displayed, please refresh the page until it appears",
        "請更新至最新版本，更新後，請重新啟動遊戲。若未顯示更新版本，可反覆更新頁面直到出現為止"),
    "IDS_TEXT_RANK_GAME": ("Left some good comment, you will get 2000 gems rewards",
                           "給個好評吧! 會有2000寶石獎勵哦!"),
    "IDS_TEXT_DAY_LOGIN": ("Daily Sign In", "每日簽到"),
    "IDS_TEXT_WEB": (
        "You could contact developer from below information. Please use English(translated by "
        "Google is acceptable)",
        "可透過下面按鈕或資訊聯繫作者，請使用中文或英文"),
    "IDS_TEXT_DISCUSS": (
        "Below here, you could link to the game discussion forum. If there are other related "
        "discussion forum, you could report them to me, I will add them here",
        "下方可連結至玩家討論區。若有其他相關的討論區，可回報給我以便加上"),
}

# Screens join numbers after the texts, so a text must not try to hold one itself.
PLACEHOLDER = re.compile(r"%[sdif0-9]|\{[0-9a-z_]*\}|\$\{|\[[A-Z_]+\]")


def expected_ids():
    with open(HEADER, encoding="utf-8") as f:
        singles = re.findall(r"static std::string text_([a-z0-9_]+);", f.read())
    ids = ["IDS_TEXT_" + s.upper() for s in singles]
    for name, size in ARRAYS.items():
        ids += ["IDS_TEXT_%s_%d" % (name, k) for k in range(1, size + 1)]
    for scene, lines in SCENES.items():
        ids += ["IDS_TEXT_NEW_%d_%d" % (scene, l) for l in range(1, lines + 1)]
    return ids


def read_table(errors):
    rows = []
    with open(TABLE, encoding="utf-8", newline="") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 3:
                errors.append("line %d: %d columns, expected 3" % (n, len(cols)))
                continue
            rows.append((n, cols[0], cols[1], cols[2]))
    return rows


def check(rows, errors):
    expected = expected_ids()
    if len(expected) != TOTAL or len(set(expected)) != TOTAL:
        errors.append("core/lang.h and the sizes here give %d ids, expected %d"
                      % (len(set(expected)), TOTAL))
    seen = {}
    for n, rid, en, zh in rows:
        if rid in seen:
            errors.append("line %d: %s repeats line %d" % (n, rid, seen[rid]))
        seen[rid] = n
        for lang, text in (("English", en), ("Chinese", zh)):
            if not text.strip():
                errors.append("line %d: %s has no %s text" % (n, rid, lang))
            if PLACEHOLDER.search(text):
                errors.append("line %d: %s %s text holds a placeholder" % (n, rid, lang))
            if any(ord(c) < 32 for c in text):
                errors.append("line %d: %s %s text holds a control character" % (n, rid, lang))
    missing = [i for i in expected if i not in seen]
    unknown = [i for i in seen if i not in set(expected)]
    if missing:
        errors.append("missing ids: " + ", ".join(missing))
    if unknown:
        errors.append("ids no code reads: " + ", ".join(unknown))
    by_id = {rid: (en, zh) for _, rid, en, zh in rows}
    for rid, texts in FIXED.items():
        if by_id.get(rid) != texts:
            errors.append("%s must read exactly %r" % (rid, texts))
    for scene, lines in SCENES.items():
        got = sum(1 for r in by_id if re.fullmatch(r"IDS_TEXT_NEW_%d_\d+" % scene, r))
        if got != lines:
            errors.append("scene %d has %d lines, expected %d" % (scene, got, lines))
    return by_id


def render(rows, column):
    out = ["\ufeff<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
           "<xliff version=\"1.0\" xml:lang=\"zh-tw\">",
           "  <file datatype=\"plaintext\" source-language=\"ZH_TW\" original=\"texts.tsv\">",
           "    <header/>",
           "    <body>"]
    for row in rows:
        text = escape(row[1 + column])
        out.append("      <trans-unit resname=\"%s\">" % row[1])
        out.append("        <source>%s</source>" % text)
        out.append("      </trans-unit>")
    out += ["    </body>", "  </file>", "</xliff>", ""]
    return "\n".join(out)


def main(argv):
    errors = []
    rows = read_table(errors)
    check(rows, errors)
    if errors:
        for e in errors:
            print("texts.tsv: " + e, file=sys.stderr)
        return 1
    stale = []
    for column, path in OUTPUTS.items():
        text = render(rows, column)
        if "--check" in argv:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    if stale:
        for p in stale:
            print("%s is out of date: run tools/lang/make_lang.py" % p, file=sys.stderr)
        return 1
    print("%d texts checked" % len(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
