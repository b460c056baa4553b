#!/usr/bin/env python3
"""Rules of gen_h2h.py on small hand-made data (no installed package needed)."""
import bz2
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_h2h  # noqa: E402


def data(hangul=None, compat_of=None, ks_source=None, hanja_list=None):
    return gen_h2h.ReadingData(
        hangul={cp: gen_h2h.parse_hangul(v) for cp, v in (hangul or {}).items()},
        compat_of=compat_of or {}, ks_source=ks_source or {}, hanja_list=hanja_list or {})


class ChooseReading(unittest.TestCase):
    def test_rules_in_order(self):
        d = data(
            hangul={0x91D1: "금:0E 김:0N", 0xF90A: "금:0", 0x6A02: "낙:0 락:0E 악:0N 요:0N",
                    0xF914: "낙:0", 0xF95C: "락:0", 0xF9BF: "요:0", 0x4E00: "일:0E",
                    0x5000: "가:1 나:N", 0x5001: "다:N", 0xFA2F: "예:0"},
            compat_of={0xF90A: 0x91D1, 0xF914: 0x6A02, 0xF95C: 0x6A02, 0xF9BF: 0x6A02,
                       0xFA2F: 0x96B8},
            ks_source={0x91D1: "K0-5151", 0x6A02: "K0-6445", 0x4E00: "K0-6C69",
                       0x5000: "K1-1234", 0xF90A: "K0-505D"},
            hanja_list={0x5000: ["다", "나", "가"], 0x5001: ["라", "마"], 0x5002: ["바"],
                        0x4E00: ["한"], 0x4DC0: ["건"]})
        cases = [
            (0x4DC0, 0),       # rule 1 wins over a listed reading
            (0xFA2F, 0),       # rule 1 wins over a compatibility reading
            (0xF90A, "금"),    # rule 2
            (0x91D1, "김"),    # rule 3: 금 belongs to U+F90A
            (0x6A02, "악"),    # rule 3: three compatibility forms take the rest
            (0x4E00, "일"),    # rule 3 before the hanja list
            (0x5000, "나"),    # rule 4: first listed reading that Unihan confirms
            (0x5001, "라"),    # rule 4: none confirmed, first in file order
            (0x5002, "바"),    # rule 4: the only reading
        ]
        for cp, want in cases:
            with self.subTest(cp=hex(cp)):
                got = gen_h2h.choose_reading(cp, d)
                self.assertEqual(got, 0 if want == 0 else ord(want))

    def test_fails_loudly(self):
        cases = [
            ("compatibility ideograph with two readings",
             data(hangul={0xF900: "개:0 갱:0"}, compat_of={0xF900: 0x8C48}), 0xF900),
            ("KS X 1001 ideograph with two readings left",
             data(hangul={0x91D1: "금:0E 김:0N"}, ks_source={0x91D1: "K0-5151"}), 0x91D1),
            ("KS X 1001 ideograph with only a KS X 1002 reading",
             data(hangul={0x91D1: "금:1"}, ks_source={0x91D1: "K0-5151"}), 0x91D1),
            ("no reading anywhere", data(), 0x3400),
            ("listed reading that is no syllable", data(hanja_list={0x3400: ["ㄱ"]}), 0x3400),
        ]
        for name, d, cp in cases:
            with self.subTest(name):
                with self.assertRaises(gen_h2h.DataError):
                    gen_h2h.choose_reading(cp, d)


class Readers(unittest.TestCase):
    def test_hanja_list_keeps_single_characters_in_file_order(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "hanja.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# comment\n\n기:豈:어찌 기\n개:豈:승전악 개\n기:豈:again\n"
                        "가나:家內:two characters\nㄱ:丁:not a syllable\n구:㐀:\n")
            self.assertEqual(gen_h2h.read_hanja_list(path),
                             {ord("豈"): ["기", "개"], 0x3400: ["구"]})

    def test_unihan_fields(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "Unihan_Readings.txt.bz2")
            with bz2.open(path, "wt", encoding="utf-8") as f:
                f.write("# header\nU+91D1\tkHangul\t금:0E 김:0N\nU+91D1\tkKorean\tKIM KUM\n")
            got = gen_h2h.read_unihan(path, ["kHangul"])
            self.assertEqual(got, {"kHangul": {0x91D1: "금:0E 김:0N"}})
            self.assertEqual(gen_h2h.parse_hangul(got["kHangul"][0x91D1]),
                             [("금", "0E"), ("김", "0N")])

    def test_index_rule(self):
        self.assertEqual(gen_h2h.TABLE_SIZE, 27862)
        for cp, index in [(0x3400, 0), (0x9FA5, 27557), (0xF900, 27558), (0xFA2F, 27861)]:
            self.assertEqual(gen_h2h.table_index(cp), index)
        self.assertEqual(len(gen_h2h.NO_READING), 98)


if __name__ == "__main__":
    unittest.main()
