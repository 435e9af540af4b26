#!/usr/bin/env python3
"""Hostile pages against the memory and output bounds, as whole processes.

  bench/hostile_bounds.py [--build DIR] [--sizes 0.2,1,2,4,8] [--shapes a,b]

Writes each hostile shape at each size (MB), runs `zorvek-lookup --page F`
in JSON and in text mode, and prints per shape, size and mode: wall time,
CPU time, peak resident size (as /usr/bin/time -v reports it) and bytes
written to standard output, against the bounds

  peak resident size <= 16 x page + 15 MB
  output             <= 16 x page + 1 MB

A line that breaks a bound ends in "OVER"; the exit status counts them. Time
per MB is printed so that a shape whose cost grows faster than its size shows.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def repeat(unit, size):
    return unit * max(1, size // len(unit))


def nested_tables(size):
    opens, closes = b"<table><tr><td>1. p\xc3\xa1d ", b"</td></tr></table>"
    count = max(1, size // (len(opens) + len(closes)))
    return opens * count + closes * count


def distinct_attributes(size):
    out, n = [], 0
    total = 0
    while total < size:
        tag = "<p " + " ".join(f"a{n + i}=v" for i in range(16)) + ">"
        n += 16
        out.append(tag)
        total += len(tag)
    return "".join(out).encode()


def distinct_links(size):
    out, n, total = [], 0, 0
    while total < size:
        link = f'<a href="?id={n}&amp;dotaz=x">w{n}</a>'
        n += 1
        out.append(link)
        total += len(link)
    return "".join(out).encode()


def long_attribute_values(size):
    value = b"v" * (1 << 20)
    tag = b'<p title="' + value + b'" class="' + value + b'">'
    return repeat(tag, size)


def huge_comment(size):
    return b"<p>x<!--" + b"c" * max(0, size - 11) + b"-->"


# A small table that is shown, so that the base form and the gender are read.
SOUND_TABLE = (b"<table><tr><td></td><td>jednotn\xc3\xa9 \xc4\x8d\xc3\xadslo</td></tr>"
               b"<tr><td>1. p\xc3\xa1d</td><td>pes</td></tr><tr><td>2. p\xc3\xa1d</td><td>psa</td></tr></table>")


def unclosed_item_paragraphs(size):
    # Each "polozky" paragraph left open holds all the text after it; the
    # gender line comes last.
    return (SOUND_TABLE + b'<p class="polozky">d\xc4\x9blen\xc3\xad: pes ' +
            repeat(b'<p class="polozky">text ', size) + b'<p class="polozky">rod: m. \xc5\xbeiv.')


def glossed_cell(size):
    # One cell of grammar terms, each glossed with its Japanese name.
    return (b"<table><tr><td></td><td>jednotn\xc3\xa9 \xc4\x8d\xc3\xadslo</td></tr><tr><td>1. p\xc3\xa1d</td><td>" +
            repeat(b"6.p\xc3\xa1d ", size) + b"</td></tr><tr><td>2. p\xc3\xa1d</td></tr></table>")


def one_tag_many_attributes(size):
    out, n, total = [b"<p "], 0, 3
    while total < size:
        attribute = b"a%d=v " % n
        out.append(attribute)
        n += 1
        total += len(attribute)
    out.append(b">")
    return b"".join(out)


def invisible_characters(size):
    # Tag characters, invisible operators, a variation selector, a Hangul
    # filler and U+2028 in the base form, the gender and a cell.
    invisible = "\U000E0041\u2061\uFE0F\u3164\u2028".encode()
    return (b'<p class="polozky">d\xc4\x9blen\xc3\xad: a' + invisible + b'b</p><p class="polozky">rod: ' +
            invisible + b"</p><table><tr><td></td><td>jednotn\xc3\xa9 \xc4\x8d\xc3\xadslo</td></tr>"
            b"<tr><td>1. p\xc3\xa1d</td><td>" + repeat(b"x" + invisible, size) +
            b"</td></tr><tr><td>2. p\xc3\xa1d</td></tr></table>")


SHAPES = {
    "deep divs": lambda size: repeat(b"<div>", size),
    "unclosed td": lambda size: repeat(b"<td>x", size),
    "unclosed tr": lambda size: repeat(b"<tr><td>1. p\xc3\xa1d", size),
    "unclosed tables": lambda size: repeat(b"<table><tr><td>1. p\xc3\xa1d", size),
    "nested tables": nested_tables,
    "attrs distinct": distinct_attributes,
    "attrs repeated": lambda size: repeat(b"<p a=1 a=2 a=3 b=1 b=2 b=3 c=1 c=2 c=3 d=4>", size),
    "gram rows open": lambda size: b"<table>" + repeat(b"<tr><td>1. p\xc3\xa1d<td>2. p\xc3\xa1d", size),
    "many links": lambda size: repeat(b'<a href="?id=1&amp;dotaz=x">x</a>', size),
    "distinct links": distinct_links,
    "unclosed links": lambda size: repeat(b'<a href="?id=1&amp;dotaz=x">x', size),
    "invalid UTF-8": lambda size: repeat(b"<p>\xff\xfe\xc3(\xe2\x82\xed\xa0\x80x", size),
    "control chars": lambda size: repeat(
        b"<table><tr><td>1. p\xc3\xa1d<td>2. p\xc3\xa1d" + b"\x01" * 20 + b"\xc2\x85" * 2, size),
    "long attr values": long_attribute_values,
    "huge comment": huge_comment,
    "unclosed polozky": unclosed_item_paragraphs,
    "glossed cell": glossed_cell,
    "one tag many attrs": one_tag_many_attributes,
    "invisible chars": invisible_characters,
}


def run_once(argv, out_path):
    """Wall seconds, CPU seconds, peak RSS in MB (10^6 bytes) and output bytes
    of one run. /usr/bin/time -v measures the child: a child forked from this
    (large) Python process would carry the parent's peak into its own."""
    stats_path = out_path + ".time"
    with open(out_path, "wb") as out:
        started = time.perf_counter()
        code = subprocess.call(["/usr/bin/time", "-v", "-o", stats_path] + argv, stdout=out,
                               stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - started
    if code not in (0, 3, 4):
        sys.exit(f"{' '.join(argv)} failed with {code}")
    stats = {}
    with open(stats_path) as lines:
        for line in lines:
            key, _, value = line.strip().rpartition(": ")
            stats[key] = value
    cpu = float(stats["User time (seconds)"]) + float(stats["System time (seconds)"])
    peak = int(stats["Maximum resident set size (kbytes)"]) * 1024 / 1e6
    return wall, cpu, peak, os.path.getsize(out_path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--sizes", default="0.2,1,2,4,8")
    parser.add_argument("--shapes", default=",".join(SHAPES))
    args = parser.parse_args()
    lookup = os.path.join(args.build, "src/cli/zorvek-lookup")
    sizes = [float(s) for s in args.sizes.split(",")]
    over = 0
    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")
    print(f"{'shape':17s} {'MB':>4s} {'mode':4s} {'wall ms':>8s} {'CPU ms':>8s} {'ms/MB':>6s}"
          f" {'peak MB':>8s} {'bound':>6s} {'out MB':>7s} {'bound':>6s}")
    with tempfile.TemporaryDirectory() as work:
        page_path, out_path = os.path.join(work, "page.html"), os.path.join(work, "out")
        for shape in args.shapes.split(","):
            for mb in sizes:
                page = SHAPES[shape](int(mb * 1_000_000))
                with open(page_path, "wb") as out:
                    out.write(page)
                page_mb = len(page) / 1e6
                for mode, extra in (("json", ["--json"]), ("text", [])):
                    wall, cpu, peak, output = run_once([lookup, "--page", page_path] + extra,
                                                       out_path)
                    peak_bound = 16 * page_mb + 15
                    output_bound = 16 * page_mb + 1
                    broken = peak > peak_bound or output / 1e6 > output_bound
                    over += broken
                    print(f"{shape:17s} {mb:4g} {mode:4s} {wall * 1000:8.1f} {cpu * 1000:8.1f}"
                          f" {cpu * 1000 / page_mb:6.1f} {peak:8.1f} {peak_bound:6.1f}"
                          f" {output / 1e6:7.2f} {output_bound:6.1f}"
                          f"{'  OVER' if broken else ''}", flush=True)
    return min(over, 100)


if __name__ == "__main__":
    sys.exit(main())
