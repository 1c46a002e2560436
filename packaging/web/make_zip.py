#!/usr/bin/env python3
"""The web download as a zip that is the same, byte for byte, wherever and
whenever it is made from the same sources:

    make_zip.py OUTPUT FOLDER SOURCE_DIR FILE...

Each FILE goes into FOLDER/ in the zip under its own name, in the order
given; every member has the same time (SOURCE_DATE_EPOCH, or else the time
of the sources' last commit), the same mode (0644) and no extra fields.
"""
import os
import subprocess
import sys
import time
import zipfile


def build_time(source_dir):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        try:
            epoch = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                                   capture_output=True, text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ""
    # A zip's times start in 1980.
    return time.gmtime(max(int(epoch or 0), 315532800))[:6]


def main():
    output, folder, source_dir, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    stamp = build_time(source_dir)
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in files:
            member = zipfile.ZipInfo(folder + "/" + os.path.basename(path), stamp)
            member.compress_type = zipfile.ZIP_DEFLATED
            member.create_system = 3  # Unix, so that the mode below is read
            member.external_attr = 0o100644 << 16
            with open(path, "rb") as data:
                archive.writestr(member, data.read(), compresslevel=9)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
