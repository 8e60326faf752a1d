"""Reads a key table, the CSV file that is the one source of the keyboard's keys (data/keys/).

UTF-8 with a header row; '#' lines and blank lines are comments; columns are read by name; numbers
are hex (0x1E) or decimal. A fault in the table ends the generator with a message naming the line,
so a bad table fails the build instead of producing bad files."""
import csv
import sys

PREFIXES = (0, 0xE0, 0xE1)


def read_key_table(path, required):
    """The table's rows as dicts in table order, each with its line number under '_line'. Every
    column in required must exist and be filled in; key names must not repeat."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = [(i + 1, text) for i, text in enumerate(f) if text.strip() and not text.lstrip().startswith("#")]
    if not lines:
        sys.exit(f"{path}: no header row")
    reader = csv.DictReader(text for _, text in lines)
    for column in ("name",) + tuple(required):
        if column not in reader.fieldnames:
            sys.exit(f"{path}: no column {column!r}")
    rows = []
    names = set()
    for (line, _), row in zip(lines[1:], reader):
        for column in ("name",) + tuple(required):
            if not (row.get(column) or "").strip():
                sys.exit(f"{path}:{line}: key {row.get('name')!r} lacks {column}")
        if row["name"] in names:
            sys.exit(f"{path}:{line}: key {row['name']!r} repeats")
        names.add(row["name"])
        row["_line"] = line
        rows.append(row)
    if not rows:
        sys.exit(f"{path}: no keys")
    return rows


def number(row, column, default=None):
    """The column's number; default when the column is absent or empty and a default is given."""
    text = (row.get(column) or "").strip()
    if not text and default is not None:
        return default
    try:
        return int(text, 0)
    except ValueError:
        sys.exit(f"line {row['_line']}: column {column} is not a number: {text!r}")


def prefix(row, column="prefix"):
    value = number(row, column)
    if value not in PREFIXES:
        sys.exit(f"line {row['_line']}: {column} {value:#x} out of range")
    return value
