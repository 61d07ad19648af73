"""Checks the corpus builder's text steps: block nesting count and part preparation (python3 -B -m unittest bench/test_corpus.py)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import corpus  # noqa: E402


class NestingChange(unittest.TestCase):
    CASES = [
        (b'unit a; interface implementation end;', -1),
        (b'program p; begin end;', 0),
        (b'type r = record case x: integer of 1: (a: byte); end;', 0),
        (b"begin { begin } (* end *) 'end' // begin\n", 1),
        (b"s := 'it''s'; begin", 1),
        (b'x := _END; a_end := $BEE;', -1),
        (b'repeat until x; asm mov ax, 1 end;', 0),
        (b'{ an open comment\nbegin', 0),
    ]

    # Today's Pascal: (text, change read as old Pascal, change read as today's).
    MODERN_CASES = [
        (b'try x; except on E: Exception do y; end;', -1, 0),
        (b'try try x; finally y; end; except end;', -2, 0),
        (b'type TA = class(TObject) procedure P; end;', -1, 0),
        (b'type TA = class private class function F: integer; end;', -1, 0),
        (b'type TA = class; TB = class(TA); TC = class of TA;', 0, 0),
        (b'type IA = interface(IUnknown) procedure P; end;', -1, 0),
        (b'unit u; {$mode objfpc} interface type TE = procedure of object; implementation end.', 0, -1),
        (b'type TO = object x: integer; end; TR = record case b: byte of 0: (); end;', 0, 0),
        (b"s := 'class'; { try } TA = class", 0, 1),
    ]

    def test_counts_blocks_as_the_formatter_indents_them(self):
        for text, want in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(corpus.nesting_change(text), want)

    def test_counts_the_blocks_of_todays_pascal_only_when_asked_to(self):
        for text, old, modern in self.MODERN_CASES:
            with self.subTest(text=text):
                self.assertEqual(corpus.nesting_change(text), old)
                self.assertEqual(corpus.nesting_change(text, modern=True), modern)


class AsPart(unittest.TestCase):
    def part(self, text, balanced=True, modern=False):
        with tempfile.NamedTemporaryFile(suffix='.pas') as f:
            f.write(text)
            f.flush()
            return corpus.as_part(f.name, balanced, modern)

    def test_program_end_becomes_a_statement_end_and_the_part_ends_a_line(self):
        self.assertEqual(self.part(b'program p;\nbegin\nEND.'), b'program p;\nbegin\nEND;\n')

    def test_text_after_ctrl_z_is_dropped(self):
        self.assertEqual(self.part(b'begin end;\r\n\x1arubbish'), b'begin end;\r\n')

    def test_a_unit_without_initialization_is_balanced_by_a_begin_line(self):
        self.assertEqual(self.part(b'unit u;\ninterface\nimplementation\nend.\n'),
                         b'unit u;\ninterface\nimplementation\nend;\nbegin\n')

    def test_blocks_left_open_are_closed_by_an_end_line(self):
        self.assertEqual(self.part(b'begin begin\n'), b'begin begin\nend; end;\n')

    def test_a_modern_part_is_balanced_as_todays_pascal_nests(self):
        text = b'unit u;\n{$mode objfpc}\ninterface\ntype TA = class\nend;\nimplementation\nend.\n'
        self.assertEqual(self.part(text, modern=True), text.replace(b'end.', b'end;') + b'begin\n')
        self.assertEqual(self.part(b'begin try\n', modern=True), b'begin try\nend; end;\n')

    def test_the_part_as_specified_gets_no_balancing_line(self):
        self.assertEqual(self.part(b'unit u;\nimplementation\nend.\n', balanced=False),
                         b'unit u;\nimplementation\nend;\n')


if __name__ == '__main__':
    unittest.main()
