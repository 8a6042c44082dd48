#!/usr/bin/env python3
"""The programs' icon at every size: the rendered PNG files, the .ico, and the icon that each
Windows program carries (as the system reads it from the file, through icoutils' wrestool).

usage: icon_sizes_test.py --pngs DIR SIZE... --ico FILE SIZE... [--programs EXE...]
"""
import os
import struct
import subprocess
import sys
import tempfile

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def ico_images(data):
    """(width, height, bits) of each image of an icon file, read from the images themselves."""
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    images = []
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        image = data[offset:offset + size]
        if len(image) != size:
            raise ValueError(f"image {i} runs past the end of the file")
        if image.startswith(PNG_SIGNATURE):
            actual = png_size(image)
        else:
            header, w, h = struct.unpack("<Iii", image[:12])
            if header != 40:
                raise ValueError(f"image {i} is neither PNG nor a bitmap")
            actual = (w, h // 2)  # the bitmap's height counts its mask too
        listed = (width or 256, height or 256)
        if listed != actual:
            raise ValueError(f"image {i} is listed as {listed} but is {actual}")
        images.append((actual[0], actual[1], bits))
    return images


def check_ico(data, sizes, what, failures):
    try:
        images = ico_images(data)
    except ValueError as error:
        failures.append(f"{what}: {error}")
        return
    found = sorted(w for w, h, _ in images if w == h)
    if found != sorted(sizes) or len(images) != len(sizes):
        failures.append(f"{what}: sizes {[(w, h) for w, h, _ in images]}, expected {sorted(sizes)} square")
    for w, h, bits in images:
        if bits != 32:
            failures.append(f"{what}: the {w}x{h} image has {bits} bits a pixel, not 32 (with alpha)")


def main(argv):
    args = {"--pngs": [], "--ico": [], "--programs": []}
    current = None
    for a in argv:
        if a in args:
            current = a
        elif current is None:
            sys.exit(__doc__)
        else:
            args[current].append(a)
    failures = []

    png_dir, *png_sizes = args["--pngs"]
    for size in map(int, png_sizes):
        path = os.path.join(png_dir, f"runeface-{size}.png")
        with open(path, "rb") as f:
            found = png_size(f.read())
        if found != (size, size):
            failures.append(f"{path}: {found[0]}x{found[1]}, expected {size}x{size}")

    ico, *ico_sizes = args["--ico"]
    ico_sizes = list(map(int, ico_sizes))
    with open(ico, "rb") as f:
        check_ico(f.read(), ico_sizes, ico, failures)

    # Each program's first icon, as the system takes it for the file, holds every size too; and no
    # resource of a program has a name that another of its kind has (the images of two icons
    # numbered alike would show each other's pictures).
    for program in args["--programs"]:
        listing = subprocess.run(["wrestool", "--list", program], check=True, capture_output=True, text=True).stdout
        seen = {}
        for line in listing.splitlines():
            fields = dict(f.lstrip("-").split("=", 1) for f in line.split() if f.startswith("--") and "=" in f)
            key = (fields.get("type"), fields.get("name"), fields.get("language"))
            seen[key] = seen.get(key, 0) + 1
        for (kind, name, language), times in sorted(seen.items()):
            if times > 1:
                failures.append(f"{program}: {times} resources of type {kind} are named {name} (language {language})")
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "icon.ico")
            subprocess.run(["wrestool", "--extract", "--type=group_icon", "--name=128", f"--output={out}", program],
                           check=True)
            if not os.path.exists(out):
                failures.append(f"{program}: no icon 128")
                continue
            with open(out, "rb") as f:
                check_ico(f.read(), ico_sizes, f"{program}'s icon 128", failures)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
