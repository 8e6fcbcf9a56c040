#!/usr/bin/env python3
"""The catalogues: bad catalogues fail the generator with their file and line;
the real ones pass msgfmt's checks, English is wholly translated, and the
template holds exactly the sources' texts."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "tools", "catalogues.py")
PO = os.path.join(ROOT, "po")

HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'

# A small template: two texts on the screen and one with a printf figure.
TEMPLATE = HEADER + """
#. max 10 columns
msgid "Objet réel"
msgstr ""

#. max 14 columns
msgid "Image nette"
msgstr ""

#, c-format
#. max 30 columns
msgid "à %d distances focales de %s"
msgstr ""
"""


def run_generator(catalogue_text, template_text=TEMPLATE):
    with tempfile.TemporaryDirectory() as tmp:
        pot, po, out = (os.path.join(tmp, n) for n in ("t.pot", "xx.po", "out.cpp"))
        with open(pot, "w", encoding="utf-8") as f:
            f.write(template_text)
        with open(po, "w", encoding="utf-8", newline="") as f:
            f.write(catalogue_text)
        run = subprocess.run([sys.executable, TOOL, "compile", pot, out, po], capture_output=True, text=True)
        table = ""
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                table = f.read()
        return run.returncode, run.stderr.replace(po, "xx.po"), table


class BadCatalogues(unittest.TestCase):
    # (what is wrong, catalogue after the header, line the error names, words of the message)
    CASES = [
        ("unclosed string", '\nmsgid "Objet réel"\nmsgstr "Real object\n', 6, ["syntax error"]),
        ("msgstr missing", '\nmsgid "Objet réel"\n\nmsgid "Image nette"\nmsgstr "Sharp image"\n', 5,
         ["syntax error", "msgid"]),
        ("unknown keyword", '\nmsgid "Objet réel"\nmsgstring "Real object"\n', 6, ["syntax error"]),
        ("bad escape", '\nmsgid "Objet réel"\nmsgstr "Real \\q"\n', 6, ["escape"]),
        ("stray string", '\n"Real object"\n', 5, ["syntax error"]),
        ("too long", '\nmsgid "Objet réel"\nmsgstr "A real object"\n', 6,
         ['"Objet réel"', "10 columns", "13 columns", "room of 10"]),
        ("too long, wider room", '\nmsgid "Image nette"\nmsgstr "The image is sharp"\n', 6,
         ['"Image nette"', "11 columns", "18 columns", "room of 14"]),
        ("figure missing", '\nmsgid "à %d distances focales de %s"\nmsgstr "%d focal lengths away"\n', 6,
         ["missing %s"]),
        ("figure added", '\nmsgid "à %d distances focales de %s"\nmsgstr "%d focal lengths from %s, %d"\n', 6,
         ["extra"]),
        ("figure of another kind", '\nmsgid "à %d distances focales de %s"\nmsgstr "%s focal lengths from %s"\n', 6,
         ["missing %d"]),
        ("figures swapped", '\nmsgid "à %d distances focales de %s"\nmsgstr "from %s, %d focal lengths"\n', 6,
         ["order"]),
        ("outside code page 437", '\nmsgid "Objet réel"\nmsgstr "Œil réel"\n', 6, ["U+0152", "code page 437"]),
        ("not a text of the sources", '\nmsgid "Objet virtuel"\nmsgstr "Virtual object"\n', 5,
         ['"Objet virtuel"', "not a text of the sources"]),
        ("translated twice", '\nmsgid "Objet réel"\nmsgstr "Real obj."\n\nmsgid "Objet réel"\nmsgstr "Object"\n', 8,
         ["already translated at line 5"]),
        ("no header", 'msgid "Objet réel"\nmsgstr "Real obj."\n', 1, ["header"]),
    ]

    def test_each_bad_catalogue_fails_with_its_file_and_line(self):
        for name, body, line, words in self.CASES:
            with self.subTest(name):
                text = body if name == "no header" else HEADER + body
                status, error, _ = run_generator(text)
                self.assertEqual(status, 1, error)
                self.assertTrue(error.startswith(f"xx.po:{line}: "), error)
                for word in words:
                    self.assertIn(word, error)

    def test_figures_in_another_order_with_positions_pass(self):
        status, error, table = run_generator(
            HEADER + '\nmsgid "à %d distances focales de %s"\nmsgstr "from %2$s, %1$d focal lengths"\n')
        self.assertEqual(status, 0, error)
        self.assertIn('"from %2$s, %1$d focal lengths"', table)

    def test_a_good_catalogue_gives_padded_code_page_437_rows(self):
        status, error, table = run_generator(HEADER + """
# the learner's word
msgid "Objet réel"
msgstr "Real obj."

#, fuzzy
msgid "Image nette"
msgstr "Sharp"
""")
        self.assertEqual(status, 0, error)
        # é is 0x82 in code page 437; "Real obj." padded to the original's 10 cells.
        self.assertIn('{"Objet r\\202el", "Real obj. ",', table)
        self.assertIn('"the learner\'s word"', table)
        self.assertNotIn("Sharp", table)  # a fuzzy translation is not used
        self.assertIn('if (name == "xx") return std::span<const CatalogueRow>(kXx, size_t{1});', table)


class TheCatalogues(unittest.TestCase):
    def catalogues(self):
        return sorted(os.path.join(PO, f) for f in os.listdir(PO) if f.endswith(".po"))

    def test_msgfmt_checks_every_catalogue(self):
        self.assertGreaterEqual(len(self.catalogues()), 2)
        for path in self.catalogues() + [os.path.join(PO, "lumiere.pot")]:
            with self.subTest(os.path.basename(path)):
                run = subprocess.run(["msgfmt", "--check", "--output-file=/dev/null", path],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, "")

    def test_english_is_wholly_translated(self):
        run = subprocess.run(["msgfmt", "--check", "--statistics", "--output-file=/dev/null",
                              os.path.join(PO, "en.po")], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertRegex(run.stderr, r"^\d+ translated messages\.\n$")

    def test_the_template_holds_the_sources_texts(self):
        with tempfile.TemporaryDirectory() as tmp:
            fresh = os.path.join(tmp, "lumiere.pot")
            subprocess.run([sys.executable, TOOL, "extract", fresh], check=True)
            with open(fresh, encoding="utf-8") as a, open(os.path.join(PO, "lumiere.pot"), encoding="utf-8") as b:
                self.assertEqual(a.read(), b.read(), "po/lumiere.pot is stale: run tools/update_catalogues.sh")

    def test_every_catalogue_follows_the_template(self):
        def read(path):
            with open(path, encoding="utf-8") as f:
                return f.read()
        template = set(re.findall(r'^msgid (".*")$', read(os.path.join(PO, "lumiere.pot")), re.M))
        for path in self.catalogues():
            with self.subTest(os.path.basename(path)):
                text = read(path)
                ids = set(re.findall(r'^msgid (".*")$', text, re.M))
                self.assertEqual(ids, template)


if __name__ == "__main__":
    unittest.main()
