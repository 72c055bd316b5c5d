#!/usr/bin/env python3
"""Unpacks the editor's icon set into the tree the editor windows read it from, and writes the
licence text of the program followed by the set's own.

    unpack-icons.py ARCHIVE OUTPUT_DIR OWN_LICENCE LICENCE_OUT

From the release archive (package/<group>/svg/production/ic_<name>_<size>.svg) only the SVG
files are taken, into OUTPUT_DIR/content/icons/default/<group>/svg/production/<size>/<file>:
the group "av" is named "audiovisual", and each size has a folder of its own (a file ending in
"_26x24px.svg" belongs to 24px). A file of a size the tree has no folder for is left out.
Prints the number of files taken and names those left out."""

import os
import re
import shutil
import sys
import tarfile

SIZES = ("18px", "24px", "36px", "48px")
GROUP_FOLDERS = {"av": "audiovisual"}
MEMBER = re.compile(r"^package/([a-z]+)/svg/production/(ic_[A-Za-z0-9_]+\.svg)$")
SIZE = re.compile(r"_(?:(\d+)x)?(\d+)px\.svg$")


def size_folder(file_name):
    match = SIZE.search(file_name)
    if not match:
        return None
    # "_26x24px" is a 24 px icon drawn 26 wide.
    folder = match.group(2) + "px"
    return folder if folder in SIZES else None


def main(archive, output, own_licence, licence_out):
    tree = os.path.join(output, "content", "icons", "default")
    if os.path.isdir(tree):
        shutil.rmtree(tree)
    taken, left_out = 0, []
    with tarfile.open(archive, "r:gz") as source:
        licence = None
        for member in source:
            if member.name == "package/LICENSE":
                licence = source.extractfile(member).read().decode("utf-8")
                continue
            match = MEMBER.match(member.name)
            if not match or not member.isfile():
                continue
            group, file_name = match.groups()
            folder = size_folder(file_name)
            if folder is None:
                left_out.append(member.name)
                continue
            target = os.path.join(tree, GROUP_FOLDERS.get(group, group), "svg", "production",
                                  folder, file_name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with source.extractfile(member) as data, open(target, "wb") as out:
                out.write(data.read())
            taken += 1
    if licence is None:
        sys.exit("unpack-icons: the archive holds no licence text")
    with open(own_licence, encoding="utf-8") as own, open(licence_out, "w", encoding="utf-8") as out:
        out.write(own.read().rstrip("\n") + "\n\n")
        out.write("-" * 78 + "\n\n")
        out.write("The editor's icon set, material-design-icons 3.0.1, comes under this licence:\n\n")
        out.write(licence)
    # The set holds a few icons at sizes the editor has no use for; skipping them is expected,
    # and said so in plain words, so that the build's output holds nothing that reads like an error.
    skipped = ""
    if left_out:
        skipped = " (%d at a size the editor does not use skipped, as expected: %s)" % (
            len(left_out), ", ".join(os.path.basename(name) for name in left_out))
    print("unpack-icons: the editor's icon set unpacked, %d icon files%s" % (taken, skipped))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
