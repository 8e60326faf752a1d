"""What the generators of the tables in data/ share: the table's lines without comments and blank
lines, the end of a generator at a fault of its table, and the writing of what they generate."""
import sys


def table_lines(path):
    """The table's lines as (line number, text), leaving out blank lines and # comments; ends the
    generator when not even a header row is left."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = [(i + 1, text) for i, text in enumerate(f) if text.strip() and not text.lstrip().startswith("#")]
    if not lines:
        sys.exit(f"{path}: no header row")
    return lines


def fail(path, line, message):
    """Ends the generator with a message naming the table's line, so that a bad table fails the build."""
    sys.exit(f"{path}:{line}: {message}")


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
