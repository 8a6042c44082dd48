#!/usr/bin/env python3
"""pack_zip.py ZIP FOLDER EPOCH FILE...: the zip of FOLDER/FILE, ..., in that order, each folder
before what it holds, run in the folder that holds FOLDER.

The same files give the same bytes on any machine, by any user: every entry has the time EPOCH
(seconds since 1970, as UTC; empty for the files' own times), the permissions of a checkout
(programs 755, the rest 644) and owner, group and other times not at all, where zip tools
otherwise write those of the files as they happen to be.
"""
import os
import sys
import time
import zipfile


def entry(name, when, mode):
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = 3  # Unix, so that the permissions below are read as such
    info.external_attr = mode << 16
    return info


def main():
    zip_path, folder, epoch, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    written = set()
    with zipfile.ZipFile(zip_path + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in files:
            path = f"{folder}/{name}"
            seconds = int(epoch) if epoch else int(os.stat(path).st_mtime)
            # The zip format's times start in 1980.
            when = max(time.gmtime(seconds)[:6], (1980, 1, 1, 0, 0, 0))
            parts = path.split("/")[:-1]
            for depth in range(1, len(parts) + 1):
                directory = "/".join(parts[:depth]) + "/"
                if directory not in written:
                    written.add(directory)
                    archive.writestr(entry(directory, when, 0o40755), b"")
            info = entry(path, when, 0o100755 if name.endswith(".exe") else 0o100644)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
    os.replace(zip_path + ".part", zip_path)


if __name__ == "__main__":
    main()
