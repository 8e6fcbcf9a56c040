#!/usr/bin/env python3
"""The course's message catalogues: extraction and compilation.

  tools/catalogues.py extract [POT]
      Runs GNU xgettext on the sources (keyword TR), and writes the template
      (default po/lumiere.pot). Each message gets the comment "max N
      columns": the cells it may take on the screen, the original's length
      in code page 437 unless a "TRANSLATORS: max N columns" comment in the
      source gives more.

  tools/catalogues.py compile POT OUTPUT.cpp CATALOGUE.po...
      Checks every catalogue against the template and writes the C++ table
      the program is built with (one array per catalogue, named after the
      file: fr_corrige.po gives the corrected French edition). A catalogue
      fails the build, with its file and line, on a syntax error, a message
      the template lacks, a translation longer than its room, a printf-style
      figure missing or added, or a character outside code page 437.
      A translation shorter than its original is padded with blanks to the
      original's length, so it covers the cells the original covers.

  tools/catalogues.py words POT OUTPUT.cpp CATALOGUE.po...
      The same for the pictures' words (the messages found only in
      tools/picture_maker): a UTF-8 table for the picture maker, which draws
      each picture once per language.

Fuzzy and empty translations are left out: the original is shown.
Translator comments ("# ...") are kept as each row's note.
"""

import os
import re
import subprocess
import sys
from collections import Counter

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAP_HEADER = os.path.join(ROOT, "src", "text", "cp437_map.h")
SOURCE_DIRS = ("src", "tools/picture_maker")
PICTURE_SOURCES = "tools/picture_maker/"
PICTURE_COMMENT = "words of a picture (UTF-8, no room in columns: the picture's layout decides)"
# The describers' phrases and the screens' labels, both said to screen readers.
DESCRIBE_SOURCES = ("src/describe/", "src/session/describe_screen.cpp", "src/session/describing_backend.h",
                    "src/services/screen_id.h")
DESCRIBE_COMMENT = "a phrase of a spoken description (UTF-8, no room in columns)"
ROOM_COMMENT = re.compile(r"^(?:TRANSLATORS:\s*)?max (\d+) columns?\b")
# printf conversions as msgfmt's c-format check sees them: %%, or flags,
# width, precision, length and a conversion letter, with an optional n$.
PRINTF = re.compile(r"%(?:%|(\d+\$)?[-+ #0']*(\*|\d+)?(\.(\*|\d+))?(hh|h|ll|l|L|q|j|z|t)?([diouxXeEfFgGaAcspn]))")


class CatalogueError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")


def cp437_table():
    """Unicode code point -> code page 437 byte, from the program's own map."""
    text = open(MAP_HEADER, encoding="utf-8").read()
    body = text[text.index("kCp437ToUnicode[256]"):]
    body = body[body.index("{") + 1:body.index("};")]
    points = [int(h, 16) for h in re.findall(r"0x([0-9A-Fa-f]{4})", re.sub(r"//[^\n]*", "", body))]
    assert len(points) == 256, "the code page 437 map has 256 entries"
    table = {}
    for code, point in enumerate(points):
        table.setdefault(point, code)
    for code in range(0x20, 0x7F):
        table[code] = code
    return table


CP437 = cp437_table()


def to_cp437(text, path, line):
    out = bytearray()
    for ch in text:
        code = CP437.get(ord(ch))
        if code is None or (ord(ch) < 0x20 and ch != "\0"):
            raise CatalogueError(path, line, f"the character {ch!r} (U+{ord(ch):04X}) is not in code page 437")
        out.append(code)
    return bytes(out)


# ---------------------------------------------------------------- reading

class Entry:
    def __init__(self, line):
        self.line = line            # where the entry starts
        self.msgid_line = line
        self.msgstr_line = line
        self.extracted = []         # "#." comments
        self.translator = []        # "# " comments
        self.references = []        # "#:" lines
        self.flags = set()          # "#," flags
        self.msgctxt = None
        self.msgid = None
        self.msgid_plural = None
        self.msgstr = None


ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(text, path, line):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise CatalogueError(path, line, "syntax error: a string in double quotes is expected")
    body, out, i = text[1:-1], [], 0
    while i < len(body):
        ch = body[i]
        if ch == '"':
            raise CatalogueError(path, line, "syntax error: a double quote inside a string must be written \\\"")
        if ch == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                raise CatalogueError(path, line, "syntax error: unknown escape sequence in a string")
            out.append(ESCAPES[body[i + 1]])
            i += 2
            continue
        out.append(ch)
        i += 1
    return "".join(out)


def read_catalogue(path):
    """The entries of a .po or .pot file; obsolete ("#~") entries are skipped."""
    try:
        lines = open(path, encoding="utf-8").read().split("\n")
    except UnicodeDecodeError as error:
        raise CatalogueError(path, 1, f"the file is not UTF-8 ({error.reason})")
    entries, entry, field = [], None, None

    obsolete = False  # the block is an obsolete entry ("#~"), its comments included

    def finish():
        nonlocal entry, field, obsolete
        if entry is not None and obsolete and entry.msgid is None:
            entry = None
        obsolete = False
        if entry is not None:
            if entry.msgid is None:
                raise CatalogueError(path, entry.line, "syntax error: an entry without msgid")
            if entry.msgstr is None:
                raise CatalogueError(path, entry.line, "syntax error: msgid without msgstr")
            entries.append(entry)
        entry, field = None, None

    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\r")
        stripped = line.strip()
        if not stripped:
            finish()
            continue
        if stripped.startswith("#~"):
            obsolete = True
            continue
        if stripped.startswith("#"):
            if entry is not None and entry.msgstr is not None:
                finish()
            elif entry is not None and entry.msgid is not None:
                raise CatalogueError(path, number, "syntax error: a comment between msgid and msgstr")
            if entry is None:
                entry = Entry(number)
            if stripped.startswith("#."):
                entry.extracted.append(stripped[2:].strip())
            elif stripped.startswith("#:"):
                entry.references.extend(stripped[2:].split())
            elif stripped.startswith("#,"):
                entry.flags.update(f.strip() for f in stripped[2:].split(","))
            elif stripped.startswith("#|"):
                pass
            else:
                entry.translator.append(stripped[1:].strip())
            continue
        keyword = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(\[\d+\])?)\s+(.*)$", stripped)
        if keyword:
            name, rest = keyword.group(1), keyword.group(3)
            if name in ("msgctxt", "msgid") and entry is not None and entry.msgstr is not None:
                finish()
            if entry is None:
                entry = Entry(number)
            if name == "msgctxt" and entry.msgid is not None:
                raise CatalogueError(path, number, "syntax error: msgctxt after its msgid (a msgstr is missing)")
            value = unquote(rest, path, number)
            if name == "msgctxt":
                entry.msgctxt, field = value, "msgctxt"
            elif name == "msgid":
                if entry.msgid is not None:
                    raise CatalogueError(path, number, "syntax error: msgid without msgstr before it")
                entry.msgid, field, entry.msgid_line = value, "msgid", number
            elif name == "msgid_plural":
                entry.msgid_plural, field = value, "msgid_plural"
            else:
                if entry.msgid is None:
                    raise CatalogueError(path, number, "syntax error: msgstr before its msgid")
                if entry.msgstr is not None:
                    raise CatalogueError(path, number, "syntax error: a second msgstr in one entry")
                entry.msgstr, field, entry.msgstr_line = value, "msgstr", number
            continue
        if stripped.startswith('"'):
            if entry is None or field is None:
                raise CatalogueError(path, number, "syntax error: a string outside any msgid or msgstr")
            value = unquote(stripped, path, number)
            setattr(entry, field, getattr(entry, field) + value)
            continue
        raise CatalogueError(path, number, f"syntax error: unexpected line {stripped[:40]!r}")
    finish()
    return entries


def kinds_of(entry):
    """Where a message is shown: "picture", "describe", "screen" (a text printed on the screen)."""
    kinds = set()
    for r in entry.references:
        kinds.add("picture" if r.startswith(PICTURE_SOURCES) else "describe" if r.startswith(DESCRIBE_SOURCES)
                  else "screen")
    return kinds or {"screen"}


def header_of(entries):
    return next((e for e in entries if e.msgid == "" and e.msgctxt is None), None)


# ---------------------------------------------------------------- checks

def room_of(entry):
    for comment in entry.extracted:
        found = ROOM_COMMENT.match(comment)
        if found:
            return int(found.group(1))
    return None


def figures(text):
    return [m.group(0) for m in PRINTF.finditer(text) if m.group(0) != "%%"]


def check_figures(entry, path):
    wanted, given = figures(entry.msgid), figures(entry.msgstr)
    if "c-format" not in entry.flags and not wanted and not given:
        return
    positional = any("$" in f for f in given)
    if positional:
        def index(f):
            m = re.match(r"%(\d+)\$", f)
            return int(m.group(1)) if m else 0
        given_sorted = sorted((index(f), re.sub(r"^%\d+\$", "%", f)) for f in given)
        given = [f for _, f in given_sorted]
    if given != wanted:
        missing = list((Counter(wanted) - Counter(given)).elements())
        extra = list((Counter(given) - Counter(wanted)).elements())
        what = []
        if missing:
            what.append("missing " + " ".join(missing))
        if extra:
            what.append("extra " + " ".join(extra))
        if not what:
            what.append("figures in another order without n$ positions")
        raise CatalogueError(path, entry.msgstr_line,
                             f"printf figures of \"{entry.msgid}\" differ: {', '.join(what)}")


def check_entry(entry, template, path):
    """The entry's template entry, once the entry passes every check."""
    key = (entry.msgctxt, entry.msgid)
    if key not in template:
        raise CatalogueError(path, entry.msgid_line,
                             f"\"{entry.msgid}\" is not a text of the sources (tools/update_catalogues.sh "
                             "marks stale messages obsolete)")
    check_figures(entry, path)
    if "screen" in kinds_of(template[key]):
        check_screen_text(entry, template[key], path)
    return template[key]


def row_of(entry, template_entry, path, kind):
    """Original and translation as the table of `kind` holds them."""
    if kind == "screen":
        return check_screen_text(entry, template_entry, path)
    key_text = entry.msgid if entry.msgctxt is None else entry.msgctxt + "\x04" + entry.msgid
    return key_text.encode("utf-8"), entry.msgstr.encode("utf-8")


def check_screen_text(entry, template_entry, path):
    original = to_cp437(entry.msgid, path, entry.msgid_line)
    translated = to_cp437(entry.msgstr, path, entry.msgstr_line)
    room = room_of(template_entry)
    if room is not None and len(translated) > room:
        raise CatalogueError(path, entry.msgstr_line,
                             f"\"{entry.msgid}\" is {len(original)} columns, its translation {len(translated)} "
                             f"columns: longer than its room of {room} columns")
    if room is not None and len(translated) < len(original):
        translated += b" " * (len(original) - len(translated))
    return original, translated


def compile_catalogue(path, template, kind):
    rows = []
    entries = read_catalogue(path)
    if header_of(entries) is None:
        raise CatalogueError(path, 1, "the catalogue has no header entry (msgid \"\")")
    seen = {}
    for entry in entries:
        if entry.msgid == "":
            continue
        if entry.msgid_plural is not None:
            raise CatalogueError(path, entry.msgid_line, "plural forms are not used by the course")
        key = (entry.msgctxt, entry.msgid)
        if key in seen:
            raise CatalogueError(path, entry.msgid_line, f"\"{entry.msgid}\" is already translated at line {seen[key]}")
        seen[key] = entry.msgid_line
        if "fuzzy" in entry.flags or entry.msgstr == "":
            if entry.msgstr:
                check_entry(entry, template, path)
            continue
        template_entry = check_entry(entry, template, path)
        if kind in kinds_of(template_entry):
            original, translated = row_of(entry, template_entry, path, kind)
            rows.append((original, translated, " ".join(entry.translator)))
    return rows


# ---------------------------------------------------------------- output

def cpp_string(data):
    """A C++ string literal of the bytes; octal escapes cannot swallow the next character."""
    out = []
    for byte in data:
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F and ch != "?":
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def write_cpp(output, catalogues):
    lines = [
        "// Made by tools/catalogues.py from the catalogues of po/ at build time.",
        '#include "services/catalogues.h"',
        "",
        "namespace lumiere {",
        "namespace {",
        "",
    ]
    names = []
    for name, rows in catalogues:
        ident = "k" + "".join(part.capitalize() for part in re.split(r"[^A-Za-z0-9]", name) if part)
        names.append((name, ident, len(rows)))
        lines.append(f"constexpr CatalogueRow {ident}[] = {{")
        for original, translated, note in rows:
            lines.append(f"    {{{cpp_string(original)}, {cpp_string(translated)},")
            lines.append(f"     {cpp_string(note.encode('utf-8'))}}},")
        if not rows:
            lines.append('    {"", "", ""},')
        lines.append("};")
        lines.append("")
    lines.append("}  // namespace")
    lines.append("")
    lines.append("std::span<const CatalogueRow> CatalogueRows(std::string_view name) {")
    for name, ident, count in names:
        lines.append(f'  if (name == "{name}") return std::span<const CatalogueRow>({ident}, size_t{{{count}}});')
    lines.append("  return {};")
    lines.append("}")
    lines.append("")
    lines.append("}  // namespace lumiere")
    text = "\n".join(lines) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


def compile_main(pot, output, paths, pictures=False):
    template = {(e.msgctxt, e.msgid): e for e in read_catalogue(pot) if e.msgid != ""}
    catalogues = []
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        if pictures:
            catalogues.append((name, compile_catalogue(path, template, "picture")))
        else:
            catalogues.append((name, compile_catalogue(path, template, "screen")))
            catalogues.append((name + ".describe", compile_catalogue(path, template, "describe")))
    write_cpp(output, catalogues)


# ---------------------------------------------------------------- extraction

POT_HEADER = """# The texts of lumiere, the optics course, in their French originals.
# Each message's "max N columns" is the room it has on the 80-column screen.
msgid ""
msgstr ""
"Project-Id-Version: lumiere\\n"
"Report-Msgid-Bugs-To: \\n"
"PO-Revision-Date: 2026-12-26 00:00+0000\\n"
"Last-Translator: lumiere's developers\\n"
"Language-Team: none\\n"
"Language: fr\\n"
"MIME-Version: 1.0\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Content-Transfer-Encoding: 8bit\\n"
"""


def sources():
    found = []
    for folder in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            found.extend(os.path.relpath(os.path.join(base, f), ROOT) for f in files if f.endswith((".cpp", ".h")))
    return sorted(found)


def po_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def extract_main(pot):
    raw = subprocess.run(
        ["xgettext", "--language=C++", "--from-code=UTF-8", "--keyword=", "--keyword=TR", "--keyword=Say",
         "--keyword=SayIn:1c,2", "--keyword=SayF", "--keyword=N_", "--flag=SayF:1:c-format",
         "--add-comments=TRANSLATORS:", "--no-wrap", "--output=-"] + sources(),
        cwd=ROOT, check=True, capture_output=True, text=True).stdout
    tmp = pot + ".raw"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(raw)
    try:
        entries = read_catalogue(tmp)
    finally:
        os.remove(tmp)
    out = [POT_HEADER.rstrip("\n")]
    for e in entries:
        if e.msgid == "":
            continue
        comments = [c for c in e.extracted if not ROOM_COMMENT.match(c) and c not in (PICTURE_COMMENT, DESCRIBE_COMMENT)]
        out.append("")
        out.extend("#. " + c for c in comments)
        kinds = kinds_of(e)
        if "picture" in kinds:
            out.append("#. " + PICTURE_COMMENT)
        if "describe" in kinds:
            out.append("#. " + DESCRIBE_COMMENT)
        if "screen" in kinds:
            room = room_of(e)
            length = len(to_cp437(e.msgid, e.references[0] if e.references else "sources", e.line))
            out.append(f"#. max {max(room or 0, length)} columns")
        out.extend("#: " + r for r in e.references)
        if e.flags:
            out.append("#, " + ", ".join(sorted(e.flags)))
        if e.msgctxt is not None:
            out.append("msgctxt " + po_string(e.msgctxt))
        out.append("msgid " + po_string(e.msgid))
        out.append('msgstr ""')
    with open(pot, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main(argv):
    try:
        if len(argv) >= 1 and argv[0] == "extract" and len(argv) <= 2:
            extract_main(argv[1] if len(argv) == 2 else os.path.join(ROOT, "po", "lumiere.pot"))
        elif len(argv) >= 3 and argv[0] in ("compile", "words"):
            compile_main(argv[1], argv[2], argv[3:], pictures=argv[0] == "words")
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except CatalogueError as error:
        print(f"{error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
