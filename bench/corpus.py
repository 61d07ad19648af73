"""Builds the benchmark corpus from the Free Pascal sources: an old-dialect file, a today's-dialect file, a big mixed
file and a folder of files."""
import hashlib
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

PACKAGE = 'fpc-source-3.2.2'
OLD_BYTES = 5_000_000
BIG_BYTES = 50_000_000
PIECE_BYTES = 500_000        # a slice of the old-dialect file, for slow tools under callgrind
FOLDER_FILES = 2000
OLD_MAX_FILE = 256_000       # bigger old-dialect files are generated tables (code pages)
# The today's-dialect file is as big as the old one, so their instructions per
# byte compare; its files are taken by the same rule of even spacing, and the
# same size limit leaves out the generated tables.
MODERN_BYTES = OLD_BYTES

PASCAL_FILE = re.compile(r'\.(pas|pp|inc)$', re.I)
HEADING = re.compile(rb'^\s*(unit|program)\s+\w', re.I | re.M)
NEWER_DIALECT = re.compile(rb'\bclass\b|//|\{\$mode\s+(objfpc|delphi)', re.I)
MODERN_MODE = re.compile(rb'\{\$mode\s+(objfpc|delphi)\s*\}', re.I)
END_DOT = re.compile(rb'\b(end)\.(?!\.)', re.I)
# Comments, strings, words and the symbols a type declaration turns on, of
# Pascal text, for counting block nesting; a word starts with a letter, as the
# formatter scans it (`_END` holds `END`).
TOKEN = re.compile(rb"\{[^}]*\}?|\(\*.*?(?:\*\)|$)|//[^\r\n]*|'[^'\r\n]*'?|\$[0-9A-Fa-f]*|[A-Za-z]\w*|[=;()]",
                   re.S)
OPENERS = {b'begin', b'asm', b'repeat', b'case', b'record', b'object'}
CLOSERS = {b'end', b'until'}
# Today's Pascal adds try blocks and the bodies of class and interface types.
MODERN_OPENERS = {b'try'}
TYPE_BODIES = {b'class', b'interface', b'dispinterface', b'object'}


def source_files():
    """The package's Pascal files, sorted, so every build picks the same ones."""
    listing = subprocess.run(['dpkg', '-L', PACKAGE], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    return sorted(f for f in listing if PASCAL_FILE.search(f) and os.path.isfile(f))


def is_old_dialect(text):
    return (len(text) <= OLD_MAX_FILE and HEADING.search(text) is not None
            and NEWER_DIALECT.search(text) is None)


def is_modern_dialect(text):
    return len(text) <= OLD_MAX_FILE and MODERN_MODE.search(text) is not None


def opens_type_body(tokens, i):
    """Whether the class, interface or object word at tokens[i] opens a body
    that an end closes: it follows the `=` of a type declaration and is neither
    `class of` nor a forward or empty declaration (`class;`, `class(TBase);`)."""
    if i == 0 or tokens[i - 1] != b'=':
        return False
    rest = tokens[i + 1:i + 2]
    if rest in ([b'of'], [b';']):
        return False
    if rest == [b'(']:
        try:
            close = tokens.index(b')', i)
        except ValueError:
            return True
        return tokens[close + 1:close + 2] != [b';']
    return True


def nesting_change(text, modern=False):
    """How many blocks the text leaves open (negative: closes more than it opens),
    counted as the formatter indents: begin, asm, repeat, case, record and object
    open one, except a case inside a record; end and until close one. Modern,
    try and the body of a class or interface type open one too, and an object
    only as such a body (`procedure of object` opens none)."""
    tokens = [match.group().lower() for match in TOKEN.finditer(text)]
    depth, in_record = 0, False
    for i, word in enumerate(tokens):
        if modern and word in TYPE_BODIES:
            opens = opens_type_body(tokens, i)
        else:
            opens = (word in OPENERS or (modern and word in MODERN_OPENERS)) and not (word == b'case' and in_record)
        if opens:
            depth += 1
            in_record = in_record or word in (b'record', b'object')
        elif word in CLOSERS:
            depth -= 1
            in_record = in_record and word != b'end'
    return depth


def as_part(path, balanced, modern=False):
    """A file's text ready to be concatenated: cut at Ctrl-Z (it ends a file),
    every `end.` written as `end;` (a run copies what follows a program's end
    unchanged, so the next part would not be formatted), closed by a line end.
    Balanced, a line of `begin` or `end;` words follows that brings the nesting
    back to where the part found it. Without that line the final end of every
    unit without an initialization part leaves the nesting one level lower, and
    all later parts are indented below zero, each line with its warning.
    Modern, the nesting is counted as today's Pascal nests."""
    text = END_DOT.sub(rb'\1;', Path(path).read_bytes().split(b'\x1a', 1)[0])
    if not text.endswith((b'\n', b'\r')):
        text += b'\n'
    if not balanced:
        return text
    change = nesting_change(text, modern)
    balance = (b'begin ' * -change + b'end; ' * change).rstrip()  # one of them is empty
    return text + balance + b'\n' if balance else text


def spread(files, total_bytes):
    """Files evenly spaced over the sorted list, wrapping round if the list is
    too small, until their sizes add up to total_bytes."""
    step = max(1.0, sum(os.path.getsize(f) for f in files) / total_bytes)
    picked, size, position = [], 0, 0.0
    while size < total_bytes:
        picked.append(files[int(position) % len(files)])
        size += os.path.getsize(picked[-1])
        position += step
    return picked


def write_concatenation(target, files, limit=None, balanced=False, modern=False):
    with open(target, 'wb') as out:
        for f in files:
            if limit is not None and out.tell() >= limit:
                break
            out.write(as_part(f, balanced, modern))


def write_folder(folder, files):
    """One file per source, each named `NNNN_name.pas` with no other dot, so every
    target name differs."""
    folder.mkdir()
    step = len(files) / FOLDER_FILES
    for i in range(FOLDER_FILES):
        source = Path(files[int(i * step)])
        shutil.copyfile(source, folder / f'{i:04d}_{source.name.replace(".", "_")}.pas')


def cache_key(files):
    digest = hashlib.sha256(Path(__file__).read_bytes())
    for f in files:
        st = os.stat(f)
        digest.update(f'{f}\0{st.st_size}\0{st.st_mtime_ns}\n'.encode())
    return digest.hexdigest()


def build(corpus):
    """Builds the corpus in `corpus` unless it is already there for the same sources."""
    files = source_files()
    key = cache_key(files)
    stamp = corpus / 'KEY'
    if stamp.exists() and stamp.read_text() == key:
        print(f'corpus: cached in {corpus}')
        return
    print(f'corpus: building in {corpus} from {len(files)} files of {PACKAGE}')
    shutil.rmtree(corpus, ignore_errors=True)
    corpus.mkdir(parents=True)
    old = [f for f in files if is_old_dialect(Path(f).read_bytes())]
    old_files = spread(old, OLD_BYTES)
    write_concatenation(corpus / 'old.pas', old_files)
    write_concatenation(corpus / 'old-balanced.pas', old_files, balanced=True)
    write_concatenation(corpus / 'piece.pas', old_files, PIECE_BYTES)
    modern = [f for f in files if is_modern_dialect(Path(f).read_bytes())]
    write_concatenation(corpus / 'modern-balanced.pas', spread(modern, MODERN_BYTES), balanced=True, modern=True)
    write_concatenation(corpus / 'all.pas', spread(files, BIG_BYTES))
    write_folder(corpus / 'folder', files)
    stamp.write_text(key)


if __name__ == '__main__':
    build(Path(sys.argv[1]))
