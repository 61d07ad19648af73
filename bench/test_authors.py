"""Checks the agreement benchmark's text steps: indentation, pairing and kinds of line (python3 -B -m unittest
bench/test_authors.py)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import authors  # noqa: E402


class Indentation(unittest.TestCase):
    def test_a_tab_goes_to_the_next_multiple_of_eight(self):
        for line, want in [('x', 0), ('   x', 3), ('\tx', 8), ('  \tx', 8), ('\t \tx', 16), ('        \tx', 16)]:
            with self.subTest(line=line):
                self.assertEqual(authors.indent_of(line), want)


class Pairing(unittest.TestCase):
    def test_pairs_equal_items_in_order_around_what_one_side_lacks(self):
        cases = [
            ('abcxdc', 'abxdc', [(0, 0), (1, 1), (3, 2), (4, 3), (5, 4)]),
            ('aaa', 'aa', [(0, 0), (1, 1)]),
            ('axbxc', 'xabc', [(0, 1), (2, 2), (4, 3)]),
            ('', 'x', []),
        ]
        for a, b, want in cases:
            with self.subTest(a=a, b=b):
                self.assertEqual(authors.pairs(list(a), list(b)), want)

    def test_lines_pair_by_their_text_without_blanks_and_a_dropped_line_stays_unpaired(self):
        source = ['begin', '', '  x:=1;', '{-----}', '   End;']
        written = ['begin', '    x := 1;', 'end;']
        self.assertEqual(authors.paired_indents(source, written),
                         [(0, 'begin', 'begin'), (2, '  x:=1;', '    x := 1;'), (3, '{-----}', None),
                          (4, '   End;', 'end;')])
        self.assertEqual(authors.tally(authors.paired_indents(source, written)), (4, 1, 3))


class Kinds(unittest.TestCase):
    def test_a_line_is_told_by_its_first_token_or_where_it_starts(self):
        source = ['  If x then', 'f(a,', "  ')', b);", '{ one', 'two }', '(* three', '*) y := 1;', '{$ifdef z}',
                  "s := '{'; // (", ':= 3', '12,', 'g(x) (* ( *)', 'end']
        want = ['if', 'f', 'in-parens', 'comment', 'comment', 'comment', 'comment', 'directive', 's', ':=', 'number',
                'g', 'end']
        starts = authors.line_starts(source)
        self.assertEqual([authors.kind_of(line, *start) for line, start in zip(source, starts)], want)


if __name__ == '__main__':
    unittest.main()
