"""What the generators of the tables in data/ share: the table's lines without comments and blank
lines, and the writing of what they generate."""
import sys


def table_lines(path):
    """The table's lines as (line number, text), leaving out blank lines and # comments; ends the
    generator when not even a header row is left."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = [(i + 1, text) for i, text in enumerate(f) if text.strip() and not text.lstrip().startswith("#")]
    if not lines:
        sys.exit(f"{path}: no header row")
    return lines


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
