#!/usr/bin/env python3
"""Generates, from one key table (CSV), the key-definition and key-defaults files the programs read
from bin\\ (the key page that places the keys on the keyboard picture is the skin generator's).

Key-definition file: int32 count, then per key: int32 byte length of the UTF-16LE name, the name,
int16 number 1 (the key's row in the table), int16 number 2 (0), four code tables of ten entries
{int16 code, uint8 flag, uint8 0}. Table 1 holds the key's code; a prefixed key holds the prefix
flagged (1 for E0, 2 for E1) followed by its code bytes. Key-defaults file: int32 count, then per
key {int32 key id, int32 code | flag << 16}."""
import argparse
import struct
from pathlib import Path

from key_table import key_id, number, prefix, read_key_table

PREFIX_FLAGS = {0: 0, 0xE0: 1, 0xE1: 2}
# Pause sends E1 1D 45: its table carries both code bytes after the prefix.
E1_LEADING_CODES = [0x1D]


def read_keys(path):
    return read_key_table(path, ("make", "prefix", "vk", "default_make", "default_prefix"))


def code_table(make, prefix_byte):
    entries = []
    if prefix_byte == 0:
        entries.append((make, 0))
    else:
        entries.append((prefix_byte, PREFIX_FLAGS[prefix_byte]))
        if prefix_byte == 0xE1:
            entries += [(code, 0) for code in E1_LEADING_CODES]
        entries.append((make, 0))
    entries += [(0, 0)] * (10 - len(entries))
    return b"".join(struct.pack("<hBB", code, flag, 0) for code, flag in entries)


def key_definition(keys):
    out = bytearray(struct.pack("<i", len(keys)))
    for row_number, row in enumerate(keys):
        name = row["name"].encode("utf-16-le")
        out += struct.pack("<i", len(name)) + name
        out += struct.pack("<hh", row_number, 0)
        out += code_table(number(row, "make"), prefix(row))
        out += bytes(40 * 3)
    return bytes(out)


def key_defaults(keys):
    out = bytearray(struct.pack("<i", len(keys)))
    for row in keys:
        value = number(row, "default_make") | PREFIX_FLAGS[prefix(row, "default_prefix")] << 16
        out += struct.pack("<iI", key_id(row["name"]), value)
    return bytes(out)


def write_if_changed(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("table", type=Path)
    parser.add_argument("--definition", type=Path, required=True)
    parser.add_argument("--defaults", type=Path, required=True)
    args = parser.parse_args()
    keys = read_keys(args.table)
    write_if_changed(args.definition, key_definition(keys))
    write_if_changed(args.defaults, key_defaults(keys))


if __name__ == "__main__":
    main()
