#!/usr/bin/env python3
"""Rules of the country-name generator that the locale data does not exercise
every time: shared names, repeated alternative names, folding, escaping."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_country_names as gen  # noqa: E402


class FakeChain:
    def __init__(self, forms):
        self.forms = forms

    def get(self, code, alt="default"):
        return self.forms.get((code, alt))

    def describe(self):
        return "fake"


CODES = ["AA", "BB", "CC"]


class SharedNames(unittest.TestCase):
    def test_both_countries_take_their_variant(self):
        main = {(0, 8): "Kongo", (1, 10): "Kongo", (2, 8): "Other"}
        chains = {8: FakeChain({("AA", "variant"): "Long A"}),
                  10: FakeChain({("BB", "variant"): "Long B"})}
        gen.use_variants_for_shared_names(main, [], chains, CODES)
        self.assertEqual(main, {(0, 8): "Long A", (1, 10): "Long B", (2, 8): "Other"})

    def test_names_equal_under_folding_are_shared(self):
        main = {(0, 8): "KONGO", (1, 10): "kongo"}
        chains = {8: FakeChain({("AA", "variant"): "Long A"}),
                  10: FakeChain({("BB", "variant"): "Long B"})}
        gen.use_variants_for_shared_names(main, [], chains, CODES)
        self.assertEqual(main[(0, 8)], "Long A")

    def test_fails_without_a_variant(self):
        main = {(0, 8): "Kongo", (1, 10): "Kongo"}
        chains = {8: FakeChain({("AA", "variant"): "Long A"}), 10: FakeChain({})}
        with self.assertRaises(gen.GenError):
            gen.use_variants_for_shared_names(main, [], chains, CODES)

    def test_same_name_of_one_country_in_several_languages_is_kept(self):
        main = {(0, 3): "Japan", (0, 4): "Japan"}
        gen.use_variants_for_shared_names(main, [], {}, CODES)
        self.assertEqual(main, {(0, 3): "Japan", (0, 4): "Japan"})

    def test_check_rejects_a_name_of_two_countries(self):
        with self.assertRaises(gen.GenError):
            gen.check_entries([("Same", 0, 3), ("same", 1, 4)], CODES)


class OfficialLongForms(unittest.TestCase):
    def test_main_name_repeating_an_alternative_takes_the_long_form(self):
        codes = list(gen.read_codes(os.path.join(
            os.path.dirname(__file__), "..", "..", "address", "include", "address",
            "country_codes.h")))
        cn, cz, kr, bt = (codes.index(c) for c in ("CN", "CZ", "KR", "BT"))
        main = {(cn, 0): "中國", (cz, 0): "捷克", (kr, 12): "Zuid-Korea", (bt, 33): "Bhutan"}
        alternatives = [(cn, 0, "中國"), (cz, 0, "捷克"), (kr, 12, "Zuid-Korea"),
                        (bt, 33, "Bhutan")]
        gen.use_official_long_forms(main, alternatives, codes)
        self.assertEqual(main[(cn, 0)], "中華人民共和國")
        self.assertEqual(main[(kr, 12)], "Republiek Korea")

    def test_fails_for_an_unknown_repetition(self):
        main = {(0, 5): "Alt"}
        with self.assertRaises(gen.GenError):
            gen.use_official_long_forms(main, [(0, 5, "Alt")], CODES)


class Helpers(unittest.TestCase):
    def test_trailing_group_is_dropped(self):
        cases = {"Myanmar (Burma)": "Myanmar", "ミャンマー (ビルマ)": "ミャンマー",
                 "缅甸（缅甸）": "缅甸", "Myanmar": "Myanmar", "(x) y": "(x) y"}
        for name, expected in cases.items():
            self.assertEqual(gen.strip_trailing_group(name), expected)

    def test_fold_matches_the_engine(self):
        self.assertEqual(gen.fold("AÀĀĹŊŹΑЀАРЯ"),
                         tuple(map(ord, "aàāĺŋźαѐаРЯ")))

    def test_invisible_characters_are_escaped(self):
        self.assertEqual(gen.c_literal_pieces('a"\u200fb'), 'u"a\\"" u"\\x200F" u"b\\0"')
        self.assertEqual(gen.c_literal_pieces("Ý"), 'u"Ý\\0"')

    def test_layout_indexes_the_length_groups(self):
        entries, positions, len_pos, total = gen.layout(
            [("bb", 1, 3), ("a", 0, 3), ("cc", 2, 3), ("dddd", 0, 4)])
        self.assertEqual([e[0] for e in entries], ["a", "bb", "cc", "dddd"])
        self.assertEqual(positions, [0, 4, 9, 14])
        self.assertEqual(total, 21)
        self.assertEqual(len_pos[:6], [0, 0, 4, 14, 14, 21])
        self.assertEqual(len_pos[-1], 21)


if __name__ == "__main__":
    unittest.main()
