"""Runs a table generator of tools/ on a table in a folder of its own, as the tests of the
generators do, and reads back what it wrote."""
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools')


def generate(generator, table_name, table, output_names):
    """Exit code, {output: text} of the files written, and the error text. Each output is passed
    to the generator as --output and a path in the folder."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, table_name)
        with open(source, 'w', encoding='utf-8') as f:
            f.write(table)
        outputs = {name: os.path.join(folder, name) for name in output_names}
        run = subprocess.run([sys.executable, os.path.join(TOOLS, generator), source]
                             + [a for n, p in outputs.items() for a in ('--' + n, p)], capture_output=True, text=True)
        written = {}
        for name, path in outputs.items():
            if os.path.exists(path):
                with open(path, encoding='utf-8') as f:
                    written[name] = f.read()
        return run.returncode, written, run.stderr


def entries(text, table):
    """The rows of one array of a generated source, named by the text before its '[] = {'."""
    block = text.split(f'{table}[] = {{\n', 1)[1].split('};', 1)[0]
    return [line.strip().rstrip(',') for line in block.splitlines()]


def assert_refused(test, generate, cases):
    """Each case (what, table, message): the generator refuses the table, naming the fault with
    message, and writes nothing."""
    for what, table, message in cases:
        code, written, error = generate(table)
        test.assertNotEqual(0, code, what)
        test.assertEqual({}, written, what)
        test.assertIn(message, error, what)
