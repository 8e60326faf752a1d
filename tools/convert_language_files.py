#!/usr/bin/env python3
"""Converts the readable language files (UTF-8, one "key = text" a line after a name line and a
comment line) into the files the programs read: UTF-16LE, every line ended by CR, key and text on
lines of their own, closed by END OF FILE. Fails when a file is malformed or when the languages do
not all hold the same keys, so no language misses a text."""
import argparse
import sys
from pathlib import Path


def read_language(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    if len(lines) < 2:
        sys.exit(f"{path}: needs a name line and a comment line")
    name, comment = lines[0], lines[1]
    pairs = []
    seen = set()
    for number, line in enumerate(lines[2:], start=3):
        if not line.strip():
            continue
        key, sep, text = line.partition(" = ")
        # An empty key or text would vanish in the converted file and shift every pair after it.
        if not sep or not key.strip() or not text.strip():
            sys.exit(f"{path}:{number}: expected 'key = text'")
        folded = key.replace(" ", "").upper()
        if folded in seen:
            sys.exit(f"{path}:{number}: key '{key}' repeats")
        if folded == "ENDOFFILE" or text.upper() == "END OF FILE":
            sys.exit(f"{path}:{number}: END OF FILE would end the file here")
        seen.add(folded)
        pairs.append((key, text))
    return name, comment, pairs, seen


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output_dir", type=Path)
    parser.add_argument("sources", type=Path, nargs="+")
    args = parser.parse_args()

    languages = {src: read_language(src) for src in args.sources}
    key_sets = {src: keys for src, (_, _, _, keys) in languages.items()}
    first = args.sources[0]
    for src, keys in key_sets.items():
        if keys != key_sets[first]:
            missing = sorted(key_sets[first] - keys)
            extra = sorted(keys - key_sets[first])
            sys.exit(f"{src}: keys differ from {first}: missing {missing}, extra {extra}")

    args.output_dir.mkdir(parents=True, exist_ok=True)
    for src, (name, comment, pairs, _) in languages.items():
        lines = [name, comment]
        for key, text in pairs:
            lines += [key, text]
        lines.append("END OF FILE")
        data = "".join(line + "\r" for line in lines).encode("utf-16-le")
        out = args.output_dir / src.name
        if not out.exists() or out.read_bytes() != data:
            out.write_bytes(data)


if __name__ == "__main__":
    main()
