#!/usr/bin/env python3
"""The skin vocabulary's generator numbers the tray's items anew, derives the language and layout
tables and ranges from the one table, and refuses a bad table without writing anything."""
import unittest

import generator_run

HEADER = 'id,name,program,language,layouts\n'
GOOD = (HEADER + '0,BACKGROUND,,,\n1,,,,\n2,BITMAP_WIDE,configurator,,\n3,LANGUAGE_DEFAULT,,English,\n'
        '4,LANGUAGE_BRAZIL,configurator,PortugueseBrazil,\n5,LANGUAGE_UK,,English,\n'
        '6,KBLAYOUT_ENGLISH,,,1 0\n7,KBLAYOUT_BRAZIL,configurator,,13\n')


def generate(table):
    return generator_run.generate('gen_vocabulary.py', 'vocabulary.csv', table,
                                  ('ids', 'configurator', 'tray', 'item-ids'))


def entries(text, table):
    return generator_run.entries(text, f'const {table}')


class GenVocabularyTest(unittest.TestCase):
    def test_tray_numbers_anew_and_derives_languages_layouts_and_ranges(self):
        code, written, error = generate(GOOD)
        self.assertEqual(0, code, error)
        configurator, tray = written['configurator'], written['tray']
        self.assertEqual(['{0, L"BACKGROUND"}', '{2, L"BITMAP_WIDE"}', '{3, L"LANGUAGE_DEFAULT"}',
                          '{4, L"LANGUAGE_BRAZIL"}', '{5, L"LANGUAGE_UK"}', '{6, L"KBLAYOUT_ENGLISH"}',
                          '{7, L"KBLAYOUT_BRAZIL"}'], entries(configurator, 'SkinItemName kNames'))
        self.assertEqual(['{0, L"BACKGROUND"}', '{2, L"LANGUAGE_DEFAULT"}', '{3, L"LANGUAGE_UK"}',
                          '{4, L"KBLAYOUT_ENGLISH"}'], entries(tray, 'SkinItemName kNames'))
        self.assertEqual(['{2, L"English"}', '{3, L"English"}'], entries(tray, 'SkinItemName kLanguages'))
        self.assertEqual(['{0, 6}', '{1, 6}', '{13, 7}'], entries(configurator, 'SkinLayoutItem kLayouts'))
        self.assertEqual(['{0, 4}', '{1, 4}'], entries(tray, 'SkinLayoutItem kLayouts'))
        self.assertIn('3, 5, 6, 7,', configurator)
        self.assertIn('2, 3, 4, 4,', tray)
        tray_ids, configurator_ids = written['ids'].split('#else')
        self.assertIn('kFirstLanguageId = 2;', tray_ids)
        self.assertIn('kLastLayoutId = 7;', configurator_ids)
        # The item ids by name are the configurator's numbers, the tray's own left out.
        self.assertIn('    ID_BITMAP_WIDE = 2,\n    ID_LANGUAGE_DEFAULT = 3,', written['item-ids'])
        self.assertNotIn('ID_ =', written['item-ids'])

    def test_bad_tables_are_refused_without_output(self):
        cases = (
            ('an id left out', GOOD.replace('1,,,,\n', ''), 'where 1 comes next'),
            ('a name twice', GOOD.replace('BITMAP_WIDE', 'BACKGROUND'), 'BACKGROUND repeats'),
            ('an unknown program', GOOD.replace('configurator,,\n', 'tray,,\n', 1), "'tray'"),
            ('a language on another item', GOOD.replace('0,BACKGROUND,,,', '0,BACKGROUND,,English,'),
             'no LANGUAGE_* item'),
            ('a language item without its language', GOOD.replace('PortugueseBrazil', ''), 'lacks its language'),
            ('a layout code twice', GOOD.replace(',,13', ',,1'), "'1' is not a new number"),
            ('languages apart', GOOD.replace('4,LANGUAGE_BRAZIL,configurator,PortugueseBrazil,', '4,TEXT_BETWEEN,,,'),
             'not one run'),
            ('no header', '0,BACKGROUND,,,\n', 'no column'),
            ('a name no identifier', GOOD.replace('BITMAP_WIDE', 'BITMAP-WIDE'), "'BITMAP-WIDE' is not"),
        )
        generator_run.assert_refused(self, generate, cases)


if __name__ == '__main__':
    unittest.main()
