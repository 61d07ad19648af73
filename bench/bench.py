"""Measures lorvenfmt against ptop and cat on the benchmark corpus and prints the figures with their targets."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import corpus

RUNS = 9       # runs of the fast tools; the best counts (the machine may be busy)
SLOW_RUNS = 3  # runs of ptop
MB = 1_000_000
TARGETS = [  # (figure, comparison, limit, label)
    ('speedup', '>=', 12, 'lorvenfmt/ptop throughput, old-dialect file'),
    ('ir_per_byte', '<=', 40, 'lorvenfmt instructions per byte, old-dialect file'),
    ('peak_mib', '<=', 8, 'lorvenfmt peak memory (MiB), 50 MB file'),
    ('folder_speedup', '>=', 30, 'ptop loop/lorvenfmt time, 2,000-file folder'),
    ('standard_cost', '<=', 10, 'standard layout over classic (%), modern file'),
]


class CouldNotRun(Exception):
    pass


def seconds_of(cmd):
    """Wall-clock seconds of one run of cmd, its output and messages thrown away."""
    start = time.perf_counter()
    status = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    seconds = time.perf_counter() - start
    if status < 0 or status >= 2:
        raise CouldNotRun(f'{" ".join(map(str, cmd[:3]))}... ended with status {status}')
    return seconds


def peak_of(cmd, stderr_file):
    """Peak resident memory (KiB) of one run of cmd, its messages written to
    stderr_file. GNU time reports the memory: a child forked from this script
    would count the script's own pages as its peak. It runs apart from the
    timed runs, whose clock would otherwise include starting GNU time."""
    with tempfile.NamedTemporaryFile('r') as peak, open(stderr_file, 'wb') as stderr:
        status = subprocess.run(['/usr/bin/time', '-f', '%M', '-o', peak.name, *cmd],
                                stdout=subprocess.DEVNULL, stderr=stderr).returncode
        if status < 0 or status >= 2:
            raise CouldNotRun(f'{" ".join(map(str, cmd[:3]))}... ended with status {status}')
        return int(peak.read().split()[-1])


def best_of(cmd, stderr_file, before=None, runs=RUNS):
    """Fastest wall clock over `runs` runs, and the peak memory of one more;
    `before` resets state between runs."""
    times = []
    for _ in range(runs):
        if before:
            before()
        times.append(seconds_of(cmd))
    if before:
        before()
    return min(times), peak_of(cmd, stderr_file)


def report_messages(stderr_file, what):
    """Prints how many message lines one run wrote (the formatter's warnings), then drops them."""
    with open(stderr_file, 'rb') as messages:
        first = messages.readline().decode('latin-1').rstrip()
        count = (1 if first else 0) + sum(1 for _ in messages)
    os.remove(stderr_file)
    if count:
        print(f'  {what}: {count} message lines on stderr, the first: {first}')


def instructions(cmd, scratch):
    """Total instructions executed by cmd under callgrind."""
    out = scratch / 'callgrind.out'
    subprocess.run(['valgrind', '--tool=callgrind', f'--callgrind-out-file={out}', *cmd],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    for line in out.read_text().splitlines():
        if line.startswith(('totals:', 'summary:')):
            return int(line.split()[1])
    raise CouldNotRun(f'no instruction total from callgrind for {cmd[0]}')


def commands(lorvenfmt, path, dialect=None, layout='classic'):
    """Each tool formatting (or reading) one file, its output thrown away;
    lorvenfmt in the dialect given, else as it chooses, and in the layout given."""
    chosen = [f'--dialect={dialect}'] if dialect else []
    if layout != 'classic':
        chosen.append(f'--layout={layout}')
    return {'lorvenfmt': [lorvenfmt, *chosen, '--stdout', str(path)],
            'ptop': ['ptop', str(path), '/dev/null'],
            'cat': ['cat', str(path)]}


def measure_files(lorvenfmt, files, scratch):
    """MB/s and peak memory of every tool on every file, printed as a table."""
    table, log = {}, scratch / 'stderr.log'
    print(f'\n{"file":<10}{"tool":<11}{"MB/s":>10}{"peak KiB":>10}')
    for name, path in files.items():
        size = path.stat().st_size
        for tool, cmd in commands(lorvenfmt, path).items():
            seconds, peak = best_of(cmd, log, runs=SLOW_RUNS if tool == 'ptop' else RUNS)
            table[name, tool] = (size / MB / seconds, peak)
            print(f'{name:<10}{tool:<11}{size / MB / seconds:>10.1f}{peak:>10}')
            report_messages(log, tool)
        ratio = table[name, 'lorvenfmt'][0] / table[name, 'ptop'][0]
        print(f'{name:<10}lorvenfmt/ptop throughput: {ratio:.1f}x')
    return table


def measure_instructions(lorvenfmt, old, balanced, modern, piece, scratch):
    """Instructions per input byte: lorvenfmt and cat on the old-dialect file
    (lorvenfmt also on its balanced twin, and in the modern dialect on the
    balanced file of today's Pascal, both in each layout), ptop on a slice of
    it (it is slow under callgrind)."""
    figures = {}
    print(f'\n{"tool":<11}{"file":<22}{"dialect":<9}{"layout":<10}{"Ir/byte":>10}')
    # The old-dialect files in the old dialect (Automatic finds operator
    # overloading in one of their pieces and would read them as today's).
    runs = [('lorvenfmt', old, 'classic', 'classic'), ('lorvenfmt', balanced, 'classic', 'classic'),
            ('lorvenfmt', balanced, 'classic', 'standard'), ('lorvenfmt', modern, 'modern', 'classic'),
            ('lorvenfmt', modern, 'modern', 'standard'), ('ptop', piece, None, 'classic'),
            ('cat', old, None, 'classic')]
    for tool, path, dialect, layout in runs:
        cmd = commands(lorvenfmt, path, dialect, layout)[tool]
        figures[tool, path.name, layout] = instructions(cmd, scratch) / path.stat().st_size
        shown = layout if tool == 'lorvenfmt' else ''
        print(f'{tool:<11}{path.name:<22}{dialect or "":<9}{shown:<10}{figures[tool, path.name, layout]:>10.1f}')
    return figures


def layout_cost(ir, path):
    """How much more the standard layout costs than the classic on Path, in per cent."""
    return (ir['lorvenfmt', path.name, 'standard'] / ir['lorvenfmt', path.name, 'classic'] - 1) * 100


def measure_folder(lorvenfmt, folder, scratch):
    """One lorvenfmt call over the folder against a shell loop of ptop, each on a
    fresh scratch copy, writing its targets beside the sources."""
    work, log = scratch / 'folder', scratch / 'stderr.log'

    def fresh_copy():
        shutil.rmtree(work, ignore_errors=True)
        shutil.copytree(folder, work)

    fresh_copy()
    sources = sorted(str(p) for p in work.glob('*.pas'))
    ours, _ = best_of([lorvenfmt, *sources], log, before=fresh_copy)
    report_messages(log, 'lorvenfmt')
    loop = 'for f in "$@"; do ptop "$f" "${f%.pas}.ptop" >/dev/null; done'
    theirs, _ = best_of(['bash', '-c', loop, 'loop', *sources], log, before=fresh_copy, runs=SLOW_RUNS)
    os.remove(log)
    shutil.rmtree(work)
    print(f'\nfolder of {len(sources)} files: lorvenfmt {ours:.2f} s, ptop loop {theirs:.2f} s')
    return ours, theirs


def summary(figures, balanced):
    """The targets, measured on the corpus as specified; the old-dialect figures
    again on the file whose parts keep the nesting balanced, for comparison."""
    print(f'\n{"target":<52}{"measured":>10}  {"limit":<8}result   balanced')
    for key, comparison, limit, label in TARGETS:
        value = figures[key]
        ok = value >= limit if comparison == '>=' else value <= limit
        extra = f'{balanced[key]:>10.1f}' if key in balanced else ''
        print(f'{label:<52}{value:>10.1f}  {comparison} {limit:<5}{"PASS" if ok else "FAIL"}{extra}')


def main(lorvenfmt, scratch):
    corpus_dir = scratch / 'corpus'
    corpus.build(corpus_dir)
    old, balanced, big = corpus_dir / 'old.pas', corpus_dir / 'old-balanced.pas', corpus_dir / 'all.pas'
    table = measure_files(lorvenfmt, {'old 5 MB': old, 'balanced': balanced, 'all 50 MB': big}, scratch)
    ir = measure_instructions(lorvenfmt, old, balanced, corpus_dir / 'modern-balanced.pas', corpus_dir / 'piece.pas',
                              scratch)
    ours, theirs = measure_folder(lorvenfmt, corpus_dir / 'folder', scratch)
    speedup = {name: table[name, 'lorvenfmt'][0] / table[name, 'ptop'][0] for name in ('old 5 MB', 'balanced')}
    summary({
        'speedup': speedup['old 5 MB'],
        'ir_per_byte': ir['lorvenfmt', old.name, 'classic'],
        'peak_mib': table['all 50 MB', 'lorvenfmt'][1] / 1024,
        'folder_speedup': theirs / ours,
        'standard_cost': layout_cost(ir, corpus_dir / 'modern-balanced.pas'),
    }, {'speedup': speedup['balanced'], 'ir_per_byte': ir['lorvenfmt', balanced.name, 'classic'],
        'standard_cost': layout_cost(ir, balanced)})


if __name__ == '__main__':
    try:
        main(sys.argv[1], Path(sys.argv[2]))
    except (CouldNotRun, OSError, subprocess.CalledProcessError) as error:
        sys.exit(f'bench: could not run: {error}')
