#!/usr/bin/env python3
"""Writes tiny font files in every format that "글꼴파일 불러오기" reads on the TrueType route, made
from two installed TrueType fonts cut down to the glyphs of "가A":

  gothic.ttf    family "RF Gothic" (Korean name "RF 고딕"), TrueType outlines
  batang.ttf    family "RF Batang", TrueType outlines
  gothic.otf    RF Gothic with CFF outlines
  batang.otf    RF Batang with CFF outlines
  gothic.woff   RF Gothic as WOFF (zlib)
  gothic.woff2  RF Gothic as WOFF2 (brotli)
  pair.ttc      collection: RF Gothic, then RF Batang (TrueType)
  pair.otc      collection: RF Batang, then RF Gothic (CFF)

usage: make_font_fixtures.py OUTPUT_FOLDER GOTHIC.ttf BATANG.ttf
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.ttCollection import TTCollection

TEXT = "가A"
ENGLISH = 0x0409
KOREAN = 0x0412


def cut(source, family, korean_family=None):
    """The glyphs of TEXT from `source`, renamed, so that no installed font answers to the name."""
    options = subset.Options()
    options.name_IDs = []  # every name is written anew below
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=TEXT)
    subsetter.subset(font)
    name = font["name"]
    name.names = []
    postscript = family.replace(" ", "")
    for name_id, text in ((1, family), (2, "Regular"), (4, family), (6, postscript)):
        name.setName(text, name_id, 3, 1, ENGLISH)
    if korean_family:
        name.setName(korean_family, 1, 3, 1, KOREAN)
    return font


def with_cff_outlines(font):
    """The same font with its quadratic outlines drawn as CFF charstrings."""
    glyphs = font.getGlyphSet()
    metrics = font["hmtx"].metrics
    charstrings = {}
    for glyph in font.getGlyphOrder():
        pen = T2CharStringPen(metrics[glyph][0], glyphs)
        glyphs[glyph].draw(pen)
        charstrings[glyph] = pen.getCharString()
    for tag in ("glyf", "loca", "fpgm", "prep", "cvt ", "gasp", "hdmx", "LTSH", "VDMX", "kern"):
        if tag in font:
            del font[tag]
    builder = FontBuilder(font=font)
    postscript = font["name"].getName(6, 3, 1, ENGLISH).toUnicode()
    builder.setupCFF(postscript, {"FullName": postscript}, charstrings, {})
    builder.setupMaxp()
    builder.setupPost(keepGlyphNames=False)
    return font


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # not every dropped table is news
    out, gothic_source, batang_source = argv[1:]
    os.makedirs(out, exist_ok=True)

    def target(name):
        return os.path.join(out, name)

    cut(gothic_source, "RF Gothic", "RF 고딕").save(target("gothic.ttf"))
    cut(batang_source, "RF Batang").save(target("batang.ttf"))
    with_cff_outlines(TTFont(target("gothic.ttf"))).save(target("gothic.otf"))
    with_cff_outlines(TTFont(target("batang.ttf"))).save(target("batang.otf"))

    for flavor in ("woff", "woff2"):
        font = TTFont(target("gothic.ttf"))
        font.flavor = flavor
        font.save(target("gothic." + flavor))

    for name, members in (("pair.ttc", ("gothic.ttf", "batang.ttf")), ("pair.otc", ("batang.otf", "gothic.otf"))):
        collection = TTCollection()
        collection.fonts = [TTFont(target(member)) for member in members]
        collection.save(target(name))


if __name__ == "__main__":
    main(sys.argv)
