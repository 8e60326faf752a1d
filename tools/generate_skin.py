#!/usr/bin/env python3
"""Writes the configurator's skin into the program folder: the pages in xml\\ (window pages, tab
pages, popups, the key page of each keyboard layout), their pictures in skins\\ rendered from the
SVG sources of data/skin/svg with the colours of data/skin/palette.txt, and the font with its
licence in fonts\\.

Fails, naming what is wrong, when the pages differ from data/skin/lookups.csv (a page or an item
that the programs look up is missing, or a page is made that nobody loads)."""
import argparse
import csv
import sys
from pathlib import Path

from convert_language_files import read_language
from key_table import key_item_names, read_key_table
from skin_elements import FONT_FILES, Look
from skin_pages import key_page, window_pages
from skin_pictures import Palette, Pictures, default_jobs


def read_lookups(path):
    """page -> {(item, element)} from the contract file."""
    pages = {}
    with open(path, encoding="utf-8", newline="") as f:
        rows = csv.DictReader(line for line in f if line.strip() and not line.startswith("#"))
        for row in rows:
            pages.setdefault(row["page"], set()).add((row["item"], row["element"]))
    return pages


def check_against_lookups(pages, lookups, path):
    made = {page.file_name: page for page in pages}
    faults = [f"{path}: page {name} is not made" for name in sorted(set(lookups) - set(made))]
    faults += [f"{path}: page {name} is made but not listed" for name in sorted(set(made) - set(lookups))]
    for name, wanted in sorted(lookups.items()):
        page = made.get(name)
        if page is None:
            continue
        present = {(e.get("name"), e.tag) for e in page.all_elements()} | {(h.get("name"), h.tag) for h in page.headers}
        faults += [f"{name}: lacks {element} {item}" for item, element in sorted(wanted - present)]
    if faults:
        sys.exit("\n".join(faults))


def write_if_changed(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def copy_if_changed(source, target):
    write_if_changed(target, Path(source).read_bytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--data", type=Path, required=True, help="data/skin")
    parser.add_argument("--layout", action="append", default=[], metavar="NAME=TABLE",
                        help="a keyboard layout's name (US) and its key table; its key files are KeysNAME.kdf/.kdd")
    parser.add_argument("--vocabulary", type=Path, required=True,
                        help="the source of the toolkit's vocabulary, whose key item names the key tables use")
    parser.add_argument("--language", action="append", default=[], type=Path,
                        help="a language source, for the texts of the key legends that are language keys")
    parser.add_argument("--fonts", type=Path, required=True, help="the folder of the font files")
    parser.add_argument("--font-licence", type=Path, required=True)
    parser.add_argument("--dist", type=Path, required=True, help="the program folder")
    parser.add_argument("--work", type=Path, required=True, help="a folder for intermediate files")
    parser.add_argument("--icon", type=Path, help="where to write the programs' icon (.ico)")
    parser.add_argument("--stamp", type=Path)
    parser.add_argument("--jobs", type=int, default=default_jobs())
    args = parser.parse_args()

    palette = Palette(args.data / "palette.txt")
    pictures = Pictures(args.data / "svg", palette)
    look = Look(pictures, palette)
    lookups = read_lookups(args.data / "lookups.csv")
    pages = window_pages(look, lookups)
    # Language key (folded) -> its text in each language, for the key legends.
    translations = {}
    for source in args.language:
        _, _, pairs, _ = read_language(source)
        for key, text in pairs:
            translations.setdefault(key.replace(" ", "").upper(), []).append(text)
    items = key_item_names(args.vocabulary)
    for layout in args.layout:
        name, sep, table = layout.partition("=")
        if not sep:
            sys.exit(f"--layout {layout}: expected NAME=TABLE")
        keys = read_key_table(table, ("item", "x", "y", "w", "h", "legend"), items)
        pages.append(key_page(look, name, keys, f"Keys{name}.kdf", f"Keys{name}.kdd", translations))
    check_against_lookups(pages, lookups, args.data / "lookups.csv")

    for page in pages:
        write_if_changed(args.dist / "xml" / page.file_name, page.xml())
    pictures.render(args.dist / "skins", args.work, args.jobs)
    for file_name in FONT_FILES:
        copy_if_changed(args.fonts / file_name, args.dist / "fonts" / file_name)
    copy_if_changed(args.font_licence, args.dist / "fonts" / "DejaVuSans-LICENSE.txt")
    if args.icon:
        pictures.icon_file(args.icon, args.work, (16, 24, 32, 48))
    if args.stamp:
        args.stamp.touch()


if __name__ == "__main__":
    main()
