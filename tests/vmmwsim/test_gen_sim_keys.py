#!/usr/bin/env python3
"""The simulated keyboard's key-list generator reads columns by name and refuses bad tables."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, '..', '..', 'tools', 'gen_sim_keys.py')


def generate(table):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, 'keys.inc')
        run = subprocess.run([sys.executable, GENERATOR, os.path.join(HERE, 'keys', table), out],
                             capture_output=True, text=True)
        text = open(out, encoding='utf-8').read() if os.path.exists(out) else None
        return run.returncode, text, run.stderr


class GenSimKeysTest(unittest.TestCase):
    def test_columns_are_read_by_name(self):
        code, text, _ = generate('reordered.csv')
        self.assertEqual(0, code)
        rows = [line for line in text.splitlines() if line.startswith('{')]
        self.assertEqual(['{L"Esc", 0x01, 0x00, 0x1B, 0x01, 0x00},',
                          '{L"Right Ctrl, long name", 0x1D, 0xE0, 0xA3, 0x1D, 0xE0},',
                          '{L"Pause", 0x45, 0xE1, 0x13, 0x45, 0xE1},'], rows)

    def test_bad_tables_are_refused_without_output(self):
        for table, message in (('no_make.csv', "no column 'make'"), ('bad_prefix.csv', 'out of range')):
            code, text, error = generate(table)
            self.assertNotEqual(0, code, table)
            self.assertIsNone(text, table)
            self.assertIn(message, error, table)


if __name__ == '__main__':
    unittest.main()
