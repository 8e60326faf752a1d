#!/usr/bin/env python3
"""The section table's generator writes the loader's sections in the table's order with their
element readers, the lint's section of every element, and refuses a bad table without writing
anything."""
import unittest

from generator_run import assert_refused, entries, generate as run_generator

HEADER = 'section,element,reader,read\n'
GOOD = (HEADER + 'LANGLIST,LANG,ReadLanguageSection,section\n'
        'BUTTONLIST,BUTTON,ReadButtonItem,each\nBUTTONLIST,PROFBUTTON,ReadProfileButtonItem,first\n'
        'TEXTLIST,TEXTITEM,ReadTextItem,each\n')


def generate(table):
    return run_generator('skin_sections.py', 'sections.csv', table, ('loader', 'lint'))


class GenSkinSectionsTest(unittest.TestCase):
    def test_sections_in_table_order_with_their_readers(self):
        code, written, error = generate(GOOD)
        self.assertEqual(0, code, error)
        loader = written['loader']
        self.assertEqual(['{"LANGLIST", ReadLanguageSection, nullptr, 0}',
                          '{"BUTTONLIST", nullptr, kBUTTONLISTElements, std::size(kBUTTONLISTElements)}',
                          '{"TEXTLIST", nullptr, kTEXTLISTElements, std::size(kTEXTLISTElements)}'],
                         entries(loader, 'const Section kSections'))
        self.assertEqual(['{"BUTTON", ReadButtonItem, false}', '{"PROFBUTTON", ReadProfileButtonItem, true}'],
                         entries(loader, 'const ElementKind kBUTTONLISTElements'))
        self.assertNotIn('kLANGLISTElements', loader)
        self.assertEqual(['{"LANG", "LANGLIST"}', '{"BUTTON", "BUTTONLIST"}', '{"PROFBUTTON", "BUTTONLIST"}',
                          '{"TEXTITEM", "TEXTLIST"}'], entries(written['lint'], 'kSkinElementSections'))

    def test_bad_tables_are_refused_without_output(self):
        cases = (
            ('an element twice', GOOD.replace('TEXTITEM', 'BUTTON'), 'element BUTTON repeats'),
            ('a section apart', GOOD + 'BUTTONLIST,AVIBUTTON,ReadAviButtonItem,first\n', 'stands apart'),
            ('a whole-section reader beside another row',
             GOOD.replace('section\n', 'section\nLANGLIST,LANGFONT,ReadFontItem,each\n', 1), 'read whole by one reader'),
            ('an unknown way to read', GOOD.replace(',first', ',all'), "read 'all'"),
            ('a reader no function name', GOOD.replace('ReadTextItem', 'Read Text'), "'Read Text'"),
            ('a section not a list', GOOD.replace('TEXTLIST', 'TEXTS'), 'does not end in LIST'),
            ('an element no name', GOOD.replace('TEXTITEM', 'text-item'), "'text-item' is not"),
            ('a column missing', GOOD.replace('TEXTITEM,ReadTextItem,each', 'TEXTITEM,ReadTextItem'), 'not four columns'),
            ('no header', GOOD.replace(HEADER, ''), 'no column'),
        )
        assert_refused(self, generate, cases)


if __name__ == '__main__':
    unittest.main()
