"""Measures how often the formatter indents a line where its author did, on the Free Pascal tree.

Every .pas/.pp/.inc file of the package is formatted with each layout (and by ptop beside it). A non-blank source line
agrees when its leading blanks (a tab to the next multiple of 8) equal those of the line written for it; source and
written lines are paired by their text with blanks taken out, in order. A line left unpaired does not agree. The
shares are printed per dialect (as Automatic reads each file) and overall; `--kinds N` lists the commonest kinds of
line on which a layout and the authors part.

    python3 bench/authors.py [LORVENFMT] [--sample N] [--files GLOB] [--kinds N] [--layout L] [--no-ptop]
"""
import argparse
import bisect
import collections
import concurrent.futures
import difflib
import fnmatch
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import corpus

LAYOUTS = ('classic', 'standard')
SETTINGS = ['--stdout', '--no-config', '-q', '--verbose', '-C', 'indent=2', '-C', 'spacing=true', '-C',
            'capitalization=false', '-C', 'separator_lines=false']
PTOP_SECONDS = 20  # a ptop run that takes longer is taken as looping, and failed
EXACT_PAIRING = 10_000_000  # the largest stretch of lines (source times written) paired with no item set aside
DIALECTS = ('modern', 'classic')
# What may open or close a comment or a parenthesis, strings taken whole so that their text opens nothing.
OPENING = re.compile(r"\{|\(\*|//|'[^']*'?|[()]")
FIRST_TOKEN = re.compile(r"[A-Za-z_]\w*|\d|:=|<=|>=|<>|\.\.|\S")


def indent_of(line):
    """The column of the line's first non-blank, a tab going to the next multiple of 8."""
    column = 0
    for char in line:
        if char == ' ':
            column += 1
        elif char == '\t':
            column = column // 8 * 8 + 8
        else:
            break
    return column


def key_of(line):
    """What pairs a source line with a written one: its text without blanks, lowered (ptop changes case)."""
    return ''.join(line.split()).lower()


def anchors(a, b):
    """Pairs (i, j) of the items found once in a and once in b, the longest run of them in order in both."""
    in_a, in_b = collections.Counter(a), collections.Counter(b)
    once_in_b = {item: j for j, item in enumerate(b) if in_b[item] == 1}
    candidates = [(i, once_in_b[item]) for i, item in enumerate(a) if in_a[item] == 1 and item in once_in_b]
    # Patience: tails[n] is the least b position ending an increasing run of n + 1 candidates.
    tails, ends, before = [], [], []
    for n, (_, j) in enumerate(candidates):
        place = bisect.bisect_left(tails, j)
        before.append(ends[place - 1] if place else None)
        tails[place:place + 1], ends[place:place + 1] = [j], [n]
    run, n = [], ends[-1] if ends else None
    while n is not None:
        run.append(candidates[n])
        n = before[n]
    return run[::-1]


def pairs(a, b):
    """Pairs (i, j) of equal items of a and b, in order in both."""
    return paired_among(a, range(len(a)), b, range(len(b)))


def paired_among(a, a_at, b, b_at):
    """The pairs among the items of a at a_at and of b at b_at. Items found once in each anchor the pairing and
    what lies between two anchors is paired the same way; difflib pairs a stretch with no such items."""
    in_a, in_b = {a[i] for i in a_at}, {b[j] for j in b_at}
    a_at, b_at = [i for i in a_at if a[i] in in_b], [j for j in b_at if b[j] in in_a]
    a_items, b_items = [a[i] for i in a_at], [b[j] for j in b_at]
    run = anchors(a_items, b_items)
    if not run:
        # Past a size difflib sets repeated items aside (it would take minutes on whole files of short, repeated lines
        # that ptop has broken up); the pairs lost are a few of those lines.
        exact = len(a_items) * len(b_items) <= EXACT_PAIRING
        matcher = difflib.SequenceMatcher(None, a_items, b_items, autojunk=not exact)
        return [(a_at[x + k], b_at[y + k]) for x, y, size in matcher.get_matching_blocks() for k in range(size)]
    found, x_from, y_from = [(a_at[x], b_at[y]) for x, y in run], 0, 0
    for x, y in run + [(len(a_at), len(b_at))]:
        found += paired_among(a, a_at[x_from:x], b, b_at[y_from:y])
        x_from, y_from = x + 1, y + 1
    return sorted(found)


def paired_indents(source, written):
    """For each non-blank source line: its index, its text and the written line paired with it (None if none)."""
    src = [(i, line) for i, line in enumerate(source) if line.strip()]
    out = [line for line in written if line.strip()]
    paired = dict(pairs([key_of(line) for _, line in src], [key_of(line) for line in out]))
    return [(i, line, out[paired[n]] if n in paired else None) for n, (i, line) in enumerate(src)]


def line_starts(lines):
    """For each line, whether it starts inside a comment and how many parentheses are open at its start."""
    closer, depth, states = None, 0, []
    for line in lines:
        states.append((closer is not None, depth))
        pos = 0
        while True:
            if closer:
                end = line.find(closer, pos)
                if end < 0:
                    break
                pos, closer = end + len(closer), None
                continue
            match = OPENING.search(line, pos)
            if not match or match.group() == '//':
                break
            pos, token = match.end(), match.group()
            closer = {'{': '}', '(*': '*)'}.get(token)
            depth = depth + 1 if token == '(' else max(0, depth - 1) if token == ')' else depth
    return states


def kind_of(line, in_comment, depth):
    """The line's first token: its first word lowered or its first symbol; "comment", "directive", "in-parens"."""
    text = line.lstrip()
    if in_comment or text.startswith(('{', '(*', '//')):
        # Compiler directives are told apart: where they go is a rule of its own.
        return 'directive' if text.startswith(('{$', '(*$')) and not in_comment else 'comment'
    if depth:
        return 'in-parens'
    token = FIRST_TOKEN.match(text).group()
    return 'number' if token.isdigit() else token.lower()


def read_lines(data):
    return data.decode('latin-1').replace('\r\n', '\n').split('\n')


def run_lorvenfmt(binary, path, layout, named):
    """The written lines and Automatic's dialect, or None when the run failed; the layout named in the call or not."""
    chosen = ['--layout', layout] if named else []
    run = subprocess.run([binary, *SETTINGS, *chosen, path], capture_output=True)
    if run.returncode != 0:
        return None, None
    dialect = 'modern' if run.stderr.startswith(f'{path}: modern'.encode()) else 'classic'
    return read_lines(run.stdout), dialect


def run_ptop(path):
    """ptop's lines, or None when it failed or ran out of time."""
    with tempfile.NamedTemporaryFile(suffix='.pas') as out:
        try:
            run = subprocess.run(['ptop', '-i', '2', path, out.name], capture_output=True, timeout=PTOP_SECONDS)
        except subprocess.TimeoutExpired:
            return None
        return read_lines(out.read()) if run.returncode == 0 else None


def tally(pairs):
    """(lines, agreeing, paired) of the pairs of a file."""
    agree = sum(1 for _, line, out in pairs if out is not None and indent_of(out) == indent_of(line))
    return len(pairs), agree, sum(1 for _, _, out in pairs if out is not None)


def kinds(path, source, pairs):
    """Each kind of disagreeing line (kind, written - author columns): its count and its first example."""
    starts = line_starts(source)
    found = {}
    for i, line, out in pairs:
        if out is None or indent_of(out) == indent_of(line):
            continue
        kind = (kind_of(line, *starts[i]), indent_of(out) - indent_of(line))
        count, example = found.get(kind, (0, (f'{path}:{i + 1}', line, out)))
        found[kind] = (count + 1, example)
    return found


def measure(job):
    """The figures of one file: its dialect, per layout (lines, agreeing, paired) and the kinds of one layout,
    ptop's tally; None when the file is not readable or not text."""
    path, binary, layouts, named, kinds_layout, with_ptop = job
    try:
        data = open(path, 'rb').read()
    except OSError:
        return None
    if b'\0' in data:
        return None
    source = read_lines(data)
    figures, dialect, found = {}, 'classic', {}
    for layout in layouts:
        written, verdict = run_lorvenfmt(binary, path, layout, named)
        dialect = verdict or dialect
        pairs = paired_indents(source, written or [])
        figures[layout] = tally(pairs) + (written is None,)
        if layout == kinds_layout:
            found = kinds(path, source, pairs)
    if with_ptop:
        written = run_ptop(path)
        figures['ptop'] = tally(paired_indents(source, written or [])) + (written is None,)
    return dialect, figures, found


def accepts_layout(binary):
    """Whether this lorvenfmt has the layout option (it exits 2 on an option it does not know)."""
    run = subprocess.run([binary, '--layout', 'standard', '-q', '-'], input=b'', capture_output=True)
    return run.returncode == 0


def share(agree, lines):
    return f'{100 * agree / lines:5.1f} %' if lines else '    - '


def report(totals, tools):
    """The shares per dialect and overall; totals[tool][dialect] = [lines, agreeing, paired, failed files, files]."""
    columns = (*DIALECTS, 'all')

    def row(label, figures):
        print(f'{label:<20}' + ''.join(f'{figure:>14}' for figure in figures))

    row('', ('Modern', 'Classic', 'all'))
    for tool in tools:
        row(tool, (share(totals[tool][c][1], totals[tool][c][0]) for c in columns))
    if 'ptop' in tools:
        row('ptop, paired only', (share(totals['ptop'][c][1], totals['ptop'][c][2]) for c in columns))
    row('files', (f'{totals[tools[0]][c][4]:,}' for c in columns))
    row('non-blank lines', (f'{totals[tools[0]][c][0]:,}' for c in columns))
    for tool in tools:
        left_out = 'their lines left out' if tool == 'ptop' else 'their lines count as not agreeing'
        print(f'{tool} failed on {totals[tool]["all"][3]:,} files ({left_out})')


def report_kinds(found, layout, count):
    print(f'\nthe {count} commonest kinds of line where {layout} and the authors part (kind, written - author):')
    for (kind, diff), (number, (where, line, out)) in sorted(found.items(), key=lambda item: -item[1][0])[:count]:
        print(f'{number:>9,}  {kind:<14}{diff:>+4}  {where}\n{"":>11}source:  {line.rstrip()}\n{"":>11}written: '
              f'{out.rstrip()}')


def options():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('binary', nargs='?', default=str(Path(__file__).parents[1] / 'build/bin/lorvenfmt'),
                        help='the lorvenfmt to measure (default: build/bin/lorvenfmt of this repository)')
    parser.add_argument('--sample', type=int, default=1, metavar='N', help='take every N-th file')
    parser.add_argument('--files', metavar='GLOB', help='take only the files whose path GLOB matches')
    parser.add_argument('--kinds', type=int, default=0, metavar='N', help='list the N commonest kinds of line')
    parser.add_argument('--layout', default='standard', choices=LAYOUTS, help='the layout --kinds looks at')
    parser.add_argument('--no-ptop', action='store_true', help='leave ptop out')
    parser.add_argument('-j', '--jobs', type=int, default=min(8, os.cpu_count() or 1))
    return parser.parse_args()


def add(totals, dialect, figures):
    """Adds one file's figures to its dialect's and to all; a file ptop failed on only to ptop's count of files."""
    for tool, (lines, agree, paired, failed) in figures.items():
        for column in (dialect, 'all'):
            total = totals[tool][column]
            total[3:] = [total[3] + failed, total[4] + 1]
            if not (tool == 'ptop' and failed):
                total[:3] = [total[0] + lines, total[1] + agree, total[2] + paired]


def merge(found, more):
    for kind, (count, example) in more.items():
        total, first = found.get(kind, (0, example))
        found[kind] = (total + count, first)


def main():
    args = options()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f'authors: no lorvenfmt to run at {args.binary}')
    files = corpus.source_files()[::args.sample]
    if args.files:
        files = [f for f in files if fnmatch.fnmatch(f, args.files)]
    # Until lorvenfmt has the layout option, its one layout is Classic, run without the option.
    named = accepts_layout(args.binary)
    layouts = LAYOUTS if named else ('classic',)
    if args.layout not in layouts:
        print(f'{args.binary} has no layout option: only classic is measured')
        args.layout = 'classic'
    tools = [*layouts] + ([] if args.no_ptop else ['ptop'])
    totals = {tool: {column: [0] * 5 for column in (*DIALECTS, 'all')} for tool in tools}
    found, skipped = {}, 0
    jobs = [(f, args.binary, layouts, named, args.layout if args.kinds else None, not args.no_ptop) for f in files]
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        for result in pool.map(measure, jobs, chunksize=8):
            if result is None:
                skipped += 1
                continue
            add(totals, result[0], result[1])
            merge(found, result[2])
    print(f'{len(files):,} files, {skipped:,} skipped (not readable or not text)')
    report(totals, tools)
    if args.kinds:
        report_kinds(found, args.layout, args.kinds)

if __name__ == '__main__':
    main()
