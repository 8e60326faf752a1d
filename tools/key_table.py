"""Reads a key table, the CSV file that is the one source of the keyboard's keys (data/keys/).

UTF-8 with a header row; '#' lines and blank lines are comments; columns are read by name; numbers
are hex (0x1E) or decimal, geometry decimal. Every row is checked against the rules below before
any tool uses the table, and a fault ends the tool with a message naming the file, the line and the
rule, so a bad table fails the build instead of producing files that lose keys at run time."""
import csv
import re
import struct
import sys

from csv_table import fail, table_lines

PREFIXES = (0, 0xE0, 0xE1)
# The key-definition file gives a name at most 510 bytes of UTF-16.
MAX_NAME_UNITS = 255
MAX_LEGEND = 32
# The keyboard picture is at most this large; a key at least 1 pixel.
MAX_PICTURE = 4096

# Column -> (low, high, base): the accepted range of each numeric column and how it is written.
NUMBERS = {
    "make": (1, 0xFF, 0),
    "default_make": (1, 0xFF, 0),
    "vk": (1, 0xFE, 0),
    "x": (0, MAX_PICTURE - 1, 10),
    "y": (0, MAX_PICTURE - 1, 10),
    "w": (1, MAX_PICTURE, 10),
    "h": (1, MAX_PICTURE, 10),
}
PREFIX_COLUMNS = ("prefix", "default_prefix")
CONTROL = re.compile(r"[\x00-\x1f\x7f]")
ITEM = re.compile(r"^\d+,(BUTTON_KB_[A-Z0-9_]+),", re.MULTILINE)


def key_id(name):
    """The key id of a name: the hash the programs store assignments under (5381, h * 33 + each
    UTF-16 unit, 32-bit wrapping), as a signed 32-bit number."""
    h = 5381
    data = name.encode("utf-16-le")
    for unit in struct.unpack(f"<{len(data) // 2}H", data):
        h = (h * 33 + unit) & 0xFFFFFFFF
    return h - (1 << 32) if h & 0x80000000 else h


def key_item_names(vocabulary_source):
    """The key items the toolkit knows (BUTTON_KB_*), read from its vocabulary (data/skin/vocabulary.csv)."""
    with open(vocabulary_source, encoding="utf-8") as f:
        names = set(ITEM.findall(f.read()))
    if not names:
        sys.exit(f"{vocabulary_source}: no key item names found")
    return names


class TableError(Exception):
    pass


def _number(text, column):
    low, high, base = NUMBERS[column]
    try:
        value = int(text, base)
    except ValueError:
        raise TableError(f"{column} is not a {'decimal ' if base == 10 else ''}number: {text!r}")
    if not low <= value <= high:
        raise TableError(f"{column} {text} is out of range {low:#x}..{high:#x}" if base == 0
                         else f"{column} {text} is out of range {low}..{high}")
    return value


def _check_row(row, required, item_names):
    for column in ("name",) + tuple(required):
        if not row.get(column, "").strip():
            raise TableError(f"key {row.get('name')!r} lacks {column}")
    name = row["name"]
    if CONTROL.search(name):
        raise TableError(f"key name {name!r} holds a control character")
    if len(name.encode("utf-16-le")) // 2 > MAX_NAME_UNITS:
        raise TableError(f"key name is longer than {MAX_NAME_UNITS} characters")
    values = {}
    for column, text in row.items():
        text = text.strip()
        if not text:
            continue
        if column in NUMBERS:
            values[column] = _number(text, column)
        elif column in PREFIX_COLUMNS:
            try:
                values[column] = int(text, 0)
            except ValueError:
                raise TableError(f"{column} is not a number: {text!r}")
            if values[column] not in PREFIXES:
                raise TableError(f"{column} {text} is out of range: not 0, 0xE0 or 0xE1")
    if "item" in row and row["item"].strip():
        item = row["item"]
        if item_names is not None and item not in item_names:
            raise TableError(f"item {item} is not a key item of the skin")
        if item_names is None and not re.fullmatch(r"BUTTON_KB_[A-Z0-9_]+", item):
            raise TableError(f"item {item!r} is not a key item name")
    if "legend" in row:
        legend = row["legend"]
        if CONTROL.search(legend) or len(legend) > MAX_LEGEND:
            raise TableError(f"legend {legend!r} holds a control character or is longer than {MAX_LEGEND}")
        # A caption that begins with '#' is looked up as the prefix of a language key.
        if legend.startswith("#"):
            raise TableError(f"legend {legend!r} begins with '#': give it as a language key")
    if {"x", "w"} <= values.keys() and values["x"] + values["w"] > MAX_PICTURE:
        raise TableError(f"key reaches past x {MAX_PICTURE}")
    if {"y", "h"} <= values.keys() and values["y"] + values["h"] > MAX_PICTURE:
        raise TableError(f"key reaches past y {MAX_PICTURE}")
    return values


def _unique(seen, what, value, line):
    if value in seen:
        raise TableError(f"{what} repeats (first on line {seen[value]})")
    seen[value] = line


def read_key_table(path, required, item_names=None):
    """The table's rows as dicts in table order, each with its line number under '_line' and its
    numbers under '_values'. Every column in required must exist and be filled in. item_names, when
    given, are the key items a row's item must be one of."""
    lines = table_lines(path)
    records = list(csv.reader(text for _, text in lines))
    header = records[0]
    for column in ("name",) + tuple(required):
        if column not in header:
            sys.exit(f"{path}:{lines[0][0]}: no column {column!r}")
    if len(set(header)) != len(header):
        sys.exit(f"{path}:{lines[0][0]}: a column repeats")
    rows = []
    seen = {"name": {}, "id": {}, "code": {}, "vk": {}, "item": {}}
    boxes = []
    for (line, _), fields in zip(lines[1:], records[1:]):
        try:
            if len(fields) != len(header):
                raise TableError(f"{len(fields)} fields where the header has {len(header)}")
            row = dict(zip(header, fields))
            values = _check_row(row, required, item_names)
            _unique(seen["name"], f"key {row['name']!r}", row["name"], line)
            _unique(seen["id"], f"the key id of {row['name']!r}", key_id(row["name"]), line)
            if "make" in values and "prefix" in values:
                _unique(seen["code"], f"make code {row['make']} with prefix {row['prefix']}",
                        (values["prefix"], values["make"]), line)
            # A virtual key may repeat only on a key of another prefix (Enter and keypad Enter).
            if "vk" in values and "prefix" in values:
                _unique(seen["vk"], f"virtual key {row['vk']} with prefix {row['prefix']}",
                        (values["vk"], values["prefix"] != 0), line)
            if row.get("item", "").strip():
                _unique(seen["item"], f"item {row['item']}", row["item"], line)
            if {"x", "y", "w", "h"} <= values.keys():
                box = (values["x"], values["y"], values["x"] + values["w"], values["y"] + values["h"])
                for other, other_line in boxes:
                    if box[0] < other[2] and other[0] < box[2] and box[1] < other[3] and other[1] < box[3]:
                        raise TableError(f"key overlaps the key on line {other_line}")
                boxes.append((box, line))
        except TableError as fault:
            fail(path, line, fault)
        row["_line"] = line
        row["_values"] = values
        rows.append(row)
    if not rows:
        sys.exit(f"{path}: no keys")
    return rows


def number(row, column, default=None):
    """The column's number, checked when the table was read; default when it is empty."""
    if column in row["_values"]:
        return row["_values"][column]
    if default is None:
        raise KeyError(column)
    return default


def prefix(row, column="prefix"):
    return number(row, column)


def main():
    """Checks key tables: every rule above, and with --vocabulary the key items too."""
    import argparse

    parser = argparse.ArgumentParser(description=main.__doc__)
    parser.add_argument("tables", nargs="+")
    parser.add_argument("--vocabulary", help="the source of the toolkit's vocabulary table")
    args = parser.parse_args()
    names = key_item_names(args.vocabulary) if args.vocabulary else None
    for table in args.tables:
        read_key_table(table, (), names)


if __name__ == "__main__":
    main()
