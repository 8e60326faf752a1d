#!/usr/bin/env python3
"""The key-table tools refuse every row that would lose keys or pages at run time, naming the file,
the line and the rule, and write nothing from a refused table."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, '..', '..', 'tools')
VOCABULARY = os.path.join(HERE, '..', '..', 'data', 'skin', 'vocabulary.csv')
TABLES = [os.path.join(HERE, '..', '..', 'data', 'keys', name) for name in ('keys_us.csv', 'keys_de.csv')]

HEADER = 'name,make,prefix,vk,default_make,default_prefix,item,x,y,w,h,legend'
# Line 2 onwards: the rows a case starts from (line 1 is a comment, line 2 the header).
ROWS = [
    'Esc,0x01,0,0x1B,0x01,0,BUTTON_KB_ESC,0,0,32,32,Esc',
    'Enter,0x1C,0,0x0D,0x1C,0,BUTTON_KB_ENTER,32,0,32,32,$KeyEnter',
    'Num Enter,0x1C,0xE0,0x0D,0x1C,0xE0,BUTTON_KB_NUMENTR,64,0,32,64,$KeyEnter',
]


def table(*changes):
    """The rows with changes applied: (row index, column, value), or (None, None, a whole new row)."""
    rows = [dict(zip(HEADER.split(','), row.split(','))) for row in ROWS]
    extra = []
    for index, column, value in changes:
        if index is None:
            extra.append(value)
        else:
            rows[index][column] = value
    lines = [','.join(row.values()) for row in rows] + extra
    return '# a key table\n' + HEADER + '\n' + '\n'.join(lines) + '\n'


def run_tool(text, tool='generate_keyboard_files.py', vocabulary=False):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'keys.csv')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        kdf, kdd = os.path.join(folder, 'k.kdf'), os.path.join(folder, 'k.kdd')
        if tool == 'generate_keyboard_files.py':
            args = [path, '--definition', kdf, '--defaults', kdd]
        else:
            args = [path] + (['--vocabulary', VOCABULARY] if vocabulary else [])
        run = subprocess.run([sys.executable, os.path.join(TOOLS, tool)] + args, capture_output=True, text=True)
        return run.returncode, run.stderr, os.path.exists(kdf) or os.path.exists(kdd), path


class KeyTableRules(unittest.TestCase):
    def test_the_shipped_tables_pass_every_rule(self):
        run = subprocess.run([sys.executable, os.path.join(TOOLS, 'key_table.py'), '--vocabulary', VOCABULARY]
                             + TABLES, capture_output=True, text=True)
        self.assertEqual(0, run.returncode, run.stderr)

    def test_a_base_table_and_a_keypad_key_sharing_a_virtual_key_are_accepted(self):
        code, error, written, _ = run_tool(table())
        self.assertEqual(0, code, error)
        self.assertTrue(written)

    def test_each_bad_row_is_refused_with_its_line_and_rule(self):
        long_name = 'K' * 256
        cases = [
            # (what, table, line, part of the message)
            ('name too long for the key file', table((0, 'name', long_name)), 3, 'longer than 255'),
            ('name holding a NUL', table((0, 'name', 'E\0sc')), 3, 'control character'),
            ('make code above a byte', table((1, 'make', '0x100')), 4, 'make 0x100 is out of range'),
            ('make code zero', table((1, 'make', '0')), 4, 'make 0 is out of range'),
            ('default make out of range', table((1, 'default_make', '0x1FF')), 4, 'default_make 0x1FF is out of range'),
            ('virtual key out of range', table((0, 'vk', '0xFF')), 3, 'vk 0xFF is out of range'),
            ('non-numeric make', table((0, 'make', 'abc')), 3, 'make is not a number'),
            ('prefix out of range', table((0, 'prefix', '0xE2')), 3, 'prefix 0xE2 is out of range'),
            ('repeated make code', table((None, None, 'Esc2,0x01,0,0x70,0x01,0,BUTTON_KB_F1,96,0,32,32,F1')), 6,
             'make code 0x01 with prefix 0 repeats (first on line 3)'),
            ('repeated virtual key', table((None, None, 'F1,0x3B,0,0x1B,0x3B,0,BUTTON_KB_F1,96,0,32,32,F1')), 6,
             'virtual key 0x1B with prefix 0 repeats (first on line 3)'),
            ('repeated skin item', table((None, None, 'F1,0x3B,0,0x70,0x3B,0,BUTTON_KB_ESC,96,0,32,32,F1')), 6,
             'item BUTTON_KB_ESC repeats (first on line 3)'),
            ('repeated name', table((None, None, 'Esc,0x3B,0,0x70,0x3B,0,BUTTON_KB_F1,96,0,32,32,F1')), 6,
             "key 'Esc' repeats"),
            ('names whose key ids collide', table((0, 'name', 'Aa'), (1, 'name', 'B@')), 4,
             "the key id of 'B@' repeats (first on line 3)"),
            ('an extra field', table((None, None, 'F1,0x3B,0,0x70,0x3B,0,BUTTON_KB_F1,96,0,32,32,F1,more')), 6,
             '13 fields where the header has 12'),
            ('a missing field', table((None, None, 'F1,0x3B,0,0x70,0x3B,0,BUTTON_KB_F1,96,0,32,32')), 6,
             '11 fields where the header has 12'),
            ('non-numeric geometry', table((0, 'x', '1e')), 3, 'x is not a decimal number'),
            ('geometry written in hex', table((0, 'y', '0x10')), 3, 'y is not a decimal number'),
            ('negative geometry', table((0, 'x', '-4')), 3, 'x -4 is out of range 0..4095'),
            ('a key without width', table((0, 'w', '0')), 3, 'w 0 is out of range 1..4096'),
            ('geometry past the picture', table((0, 'x', '4090')), 3, 'reaches past x 4096'),
            ('geometry that would break the page', table((0, 'h', '32"/>')), 3, 'h is not a decimal number'),
            ('keys that overlap', table((1, 'x', '16')), 4, 'overlaps the key on line 3'),
            ('an item that is no key item name', table((0, 'item', 'BUTTON_OK')), 3, 'is not a key item name'),
            ('a legend holding a control character', table((0, 'legend', 'E\tsc')), 3, 'control character'),
            ('a legend read as a language-key prefix', table((0, 'legend', '#')), 3, "begins with '#'"),
        ]
        for what, text, line, message in cases:
            with self.subTest(what):
                code, error, written, path = run_tool(text)
                self.assertNotEqual(0, code)
                self.assertFalse(written)
                self.assertIn(f'{path}:{line}: ', error)
                self.assertIn(message, error)

    def test_an_item_the_skin_does_not_know_is_refused_against_the_vocabulary(self):
        text = table((0, 'item', 'BUTTON_KB_NOSUCHKEY'))
        self.assertEqual(0, run_tool(text, 'key_table.py')[0])
        code, error, _, path = run_tool(text, 'key_table.py', vocabulary=True)
        self.assertNotEqual(0, code)
        self.assertIn(f'{path}:3: item BUTTON_KB_NOSUCHKEY is not a key item of the skin', error)


if __name__ == '__main__':
    unittest.main()
