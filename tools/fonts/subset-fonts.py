#!/usr/bin/python3
"""Writes subsets of the game's Noto fonts that hold only the characters the string tables,
the digits and plain ASCII need, for builds that ship their fonts (the web page).

usage: subset-fonts.py LOCALIZATION_DIR FONT_DIR... --out OUT_DIR

Each font is looked up in the FONT_DIRs; the CJK collections keep all four of their faces, so
the game picks the face by language as it does with the system's files."""

import argparse
import glob
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

FONTS = [
    "NotoSans-Regular.ttf",
    "NotoSans-Bold.ttf",
    "NotoSansThai-Regular.ttf",
    "NotoSansThai-Bold.ttf",
    "NotoSansSymbols2-Regular.ttf",
    "NotoSansCJK-Regular.ttc",
    "NotoSansCJK-Bold.ttc",
]


def table_characters(localization_dir):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    def walk(value):
        if isinstance(value, str):
            chars.update(value)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)
    tables = sorted(glob.glob(os.path.join(localization_dir, "text_*.json")))
    if not tables:
        sys.exit(f"subset-fonts: no string tables in {localization_dir}")
    for path in tables:
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    # Shaping may need the joiners and the dotted circle around marks.
    chars.update("\u200c\u200d\u25cc")
    return {ord(c) for c in chars if c not in "\n\r\t"}


def subset_face(font, codepoints):
    wanted = codepoints & set(font.getBestCmap())
    if not wanted:
        return False
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("localization")
    parser.add_argument("font_dirs", nargs="+")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    codepoints = table_characters(args.localization)
    os.makedirs(args.out, exist_ok=True)
    for name in FONTS:
        source = next((os.path.join(d, name) for d in args.font_dirs
                       if os.path.isfile(os.path.join(d, name))), None)
        if source is None:
            sys.exit(f"subset-fonts: {name} is in none of {', '.join(args.font_dirs)}")
        target = os.path.join(args.out, name)
        if name.endswith(".ttc"):
            collection = TTCollection(source)
            kept = [face for face in collection.fonts if subset_face(face, codepoints)]
            collection.fonts = kept
            collection.save(target, shareTables=True)
        else:
            font = TTFont(source)
            if not subset_face(font, codepoints):
                continue
            font.save(target)
        print(f"{name}: {os.path.getsize(source) // 1024} KB -> {os.path.getsize(target) // 1024} KB")


if __name__ == "__main__":
    main()
