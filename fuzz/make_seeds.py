#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets, one folder per target, from small texts written
here, the test font files (cut from the Debian fonts) and the demo messenger prefix.

usage: make_seeds.py OUTPUT_FOLDER TEST_FONT_FOLDER DEMO_PREFIX
"""
import os
import shutil
import sys

HEADER = '<images>\r\n\t<version>0000021</version>\r\n\t<tab name="my emoticon">\r\n'
FOOTER = '\t</tab>\r\n</images>\r\n'


def item(name, file, reference="false"):
    return f'\t\t<item name="{name}" reference="{reference}">{file}</item>\r\n'


def utf16(text):
    return b"\xff\xfe" + text.encode("utf-16-le")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def catalogues(folder, prefix):
    items = (item("hi", "abc") + item("a", "f1") + item("/yo", "def") + item("가", "_QV!0376E6E7")
             + item("&amp;", "amp") + item("abcdefghijkl", "twelve") + item("/abcdefghijkl", "thirteen")
             + item("b", "sub\\x") + item("", "empty") + item("c", "Shared", "true"))
    write(folder, "unicode.sm", utf16(HEADER + items + FOOTER))
    write(folder, "one-character.sm", utf16(HEADER + item("a", "f1") + item("bb", "f2") + FOOTER))
    write(folder, "code-page.sm", (HEADER + item("hi", "abc") + item("가", "f1") + FOOTER).encode("cp949"))
    write(folder, "utf-8.sm", b"\xef\xbb\xbf" + (HEADER + item("가", "f1") + FOOTER).encode("utf-8"))
    write(folder, "line-feeds.sm", utf16((HEADER + item("x", "y") + FOOTER).replace("\r\n", "\n")))
    # As other programs and editors write them: line ends, encodings, forms, fields past the limits.
    forms = (HEADER + item("hi", "abc") + item("가", "_QV!0376E6E7") + "<item name='a' reference='b'>f</item>"
             + '<item  reference = "r"  name="n" >f</item >\r\n' + item("abcdefghijklm", "x" * 26, "falsees")
             + '<item name="n">no reference</item><item name="open reference="false">x</item>'
             + '<item name="a" reference="b"/>\r\n<item name="cut" reference="false">short\r\n' + FOOTER)
    write(folder, "carriage-returns.sm", utf16(forms.replace("\r\n", "\r")))
    write(folder, "one-line.sm", utf16(forms.replace("\r\n", "")))
    write(folder, "big-endian.sm", b"\xfe\xff" + forms.encode("utf-16-be"))
    write(folder, "unmarked-utf-16.sm", forms.encode("utf-16-le"))
    write(folder, "unmarked-utf-8.sm", forms.encode("utf-8"))
    demo = os.path.join(prefix, "drive_c")
    for root, _, files in os.walk(demo):
        for name in files:
            if name == "emoticons_u.sm":
                shutil.copy(os.path.join(root, name), os.path.join(folder, "demo.sm"))


def subsets(folder):
    write(folder, "unicode.txt", utf16("가나다라마바사 ABC abc 0123 &<>\"' ≡〓￣\r\n"))
    write(folder, "code-page.txt", "가각간 ABC\r\n\t ".encode("cp949"))
    write(folder, "surrogates.txt", utf16("A\U0001F600B") + b"\x00\xd8")
    write(folder, "utf-8.txt", b"\xef\xbb\xbfabc")
    write(folder, "unmarked-utf-8.txt", "가나다ABC\n".encode("utf-8"))
    write(folder, "big-endian.txt", b"\xfe\xff" + "가나 abc\r\n".encode("utf-16-be"))
    write(folder, "unmarked-utf-16.txt", "abc def\r\n".encode("utf-16-le"))
    write(folder, "zero-first.txt", b"\xff\xfe\x00\x00" + "가".encode("utf-16-le"))


def palettes(folder):
    write(folder, "hex.qvp", "Pastel\r\nFF8080\r\n80FF80\r\n8080ff\r\n000000\r\n")
    write(folder, "decimal.qvp", "Decimal\n255 0 0\n0 255 0\n-1 300 2\n 12 34 56 \n")
    write(folder, "unicode.qvp", utf16("색상\r\nABCDEF\r\n1 2 3\r\n"))
    write(folder, "mixed.qvp", "x\r\nGGGGGG\r\n12345\r\n2147483648 0 0\r\n4 5 6 7\r\n")
    write(folder, "utf-8.qvp", "\ufeff파스텔\nFF8080\n".encode("utf-8"))
    write(folder, "carriage-returns.qvp", "Pastel\rFF8080\r80FF80\r")
    write(folder, "big-endian.qvp", b"\xfe\xff" + "색상\r\nABCDEF\r\n".encode("utf-16-be"))


def styles(folder):
    write(folder, "start.rfstyle", "# Runeface style\nruneface_style = 1\nface = 굴림\nsize = 12\nsubset = default\n")
    write(folder, "full.rfstyle",
          "runeface_style = 1\nface = RF Batang\nfont_file = C:\\Fonts\\batang.ttf\n"
          "font_sha256 = " + "ab" * 32 + "\nsize = 27\nbold = true\nweight = 300\nitalic = true\n"
          "smoothing = cleartype\nspacing = -2\nwidth = 9\npalette_name = \" pastel \"\n"
          "palette = FF8080 #80ff80 8080FF\nseed = 4294967295\noutline = 3\nshadow_colour = 101010\n"
          "fallback_face = 바탕\nexclude_slash = false\nsubset = \"가나\\r\\n\\\"\\\\\\uD800\\t\"\n")
    write(folder, "hand-written.rfstyle",
          b"\xef\xbb\xbf# mine\r\n\r\n  runeface_style=1\r\nbold = false\r\nweight=700\r\nglow = 3\r\n"
          b"smoothing = 5\r\nsubset = \"default\"\r\n")
    write(folder, "later.rfstyle", "size = 99\nruneface_style = 2\n")
    write(folder, "broken.rfstyle", "runeface_style = 1\nsize = 12\nsize = 13\nsubset = \"open\n")


def hives(folder, prefix):
    os.makedirs(folder, exist_ok=True)
    for name in ("user.reg", "system.reg"):
        shutil.copy(os.path.join(prefix, name), os.path.join(folder, name))
    write(folder, "forms.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
          "[Software\\\\SK Communications\\\\Messenger\\\\Configuration] 1765800000\n#time=1dc6c0a00000000\n"
          '"Nateon Path"="C:\\\\Program Files\\\\NATEON"\n'
          '"Quoted"="say \\"hi\\"\\ttab\\xd55c\\101\\0b"\n'
          '"Expand"=str(2):"%ProgramFiles%\\\\NATEON"\n"Number"=dword:0000002a\n'
          '"Binary"=hex:01,02,03,\\\n  04,05\n"Typed"=hex(2):41,00,00,00\n\n'
          "[Software\\\\Wine] 1765800000\n\"Version\"=\"winxp\"\n\n"
          "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1765800000\n"
          '"Local AppData"="C:\\\\users\\\\fuzz\\\\..\\\\..\\\\..\\\\AppData"\n')


def fonts(folder, test_fonts):
    os.makedirs(folder, exist_ok=True)
    for name in sorted(os.listdir(test_fonts)):
        shutil.copy(os.path.join(test_fonts, name), os.path.join(folder, name))


def main(out, test_fonts, prefix):
    catalogues(os.path.join(out, "catalogue"), prefix)
    subsets(os.path.join(out, "subset_file"))
    palettes(os.path.join(out, "palette_file"))
    styles(os.path.join(out, "style_file"))
    hives(os.path.join(out, "user_reg"), prefix)
    fonts(os.path.join(out, "font_file"), test_fonts)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
