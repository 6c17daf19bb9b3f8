#!/usr/bin/python3
"""Cuts the page's two fonts from the desktop's (Debian's fonts-dejavu-core and
fonts-wqy-microhei) to the characters a text of the game can use:

  sans.ttf  DejaVu Sans: Latin (ASCII, Latin-1, Latin Extended-A), general punctuation
  cjk.ttf   WenQuanYi Micro Hei: every character of GB 2312 (the 6763 hanzi in common use,
            its symbols and full-width forms), CJK punctuation, and every character of the
            game's own texts (whatever their script)

So a content update with new texts still draws them, as long as they stay within those
sets: a new Chinese text in GB 2312's characters needs no new font.

  web/fonts.py CONTENT_DIR OUT_DIR
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def texts_of(node, out):
    if isinstance(node, str):
        out.update(node)
    elif isinstance(node, dict):
        for k, v in node.items():
            texts_of(k, out)
            texts_of(v, out)
    elif isinstance(node, list):
        for v in node:
            texts_of(v, out)


def content_chars(content_dir):
    chars = set()
    for root, _, files in os.walk(content_dir):
        for name in files:
            if not name.endswith((".json", ".prefab", ".txt")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            try:
                texts_of(json.loads(text), chars)
            except ValueError:
                chars.update(text)
    return {ord(c) for c in chars if ord(c) >= 0x20}


def gb2312():
    out = set()
    for hi in range(0xA1, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                out.add(ord(bytes([hi, lo]).decode("gb2312")))
            except UnicodeDecodeError:
                pass
    return out


def ranges(*spans):
    return {c for a, b in spans for c in range(a, b + 1)}


def cut(font, codepoints, out_path):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.drop_tables += ["DSIG"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    tmp = out_path + ".tmp"
    font.save(tmp)
    os.replace(tmp, out_path)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web/fonts.py CONTENT_DIR OUT_DIR")
    content_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    latin = ranges((0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC), (0xFFFD, 0xFFFD))
    cut(TTFont(SANS), latin, os.path.join(out_dir, "sans.ttf"))
    cjk = gb2312() | content_chars(content_dir) | latin | ranges((0x3000, 0x303F), (0xFF00, 0xFFEF))
    cut(TTCollection(CJK).fonts[0], cjk, os.path.join(out_dir, "cjk.ttf"))


if __name__ == "__main__":
    main()
