#!/usr/bin/env python3
"""Times whole processes side by side on big pages, hyperfine-style.

  tools/compare_parsers.py [--build DIR] [--runs N] [--lexbor SRC] [--hostile]

1. The 6.9 MB tag-dense page of bench/dense_page.h (written by the build's
   bench/make_dense_page): `zorvek-lookup --page F --json` against two peers
   that only parse the page and free the tree: Debian's gumbo and libxml2's
   HTML parser (tiny C drivers in tools/peers/, built here with cc; install
   libgumbo-dev and libxml2-dev first). With --lexbor SRC, also lexbor's
   HTML parser: lexbor has no Debian package, so its core, dom, ns, tag and
   html modules are compiled with cc -O2 from SRC, a checkout of its source
   the caller provides (its `source` folder), into the temporary folder.
2. With --hostile: `zorvek-lookup --page F --json` on hostile shapes of 1, 2,
   4 and 8 MB (unclosed <div>s, <td>s, tables, links; many attributes;
   invalid UTF-8), to show time and peak memory grow linearly.

Runs alternate between the programs (so that a busy machine slows all alike)
and each figure is the median of N runs: wall time, and peak resident size
from the kernel's accounting of that one child (wait4).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run_once(argv):
    """Wall seconds, CPU seconds (user + system) and peak RSS in MB of one
    run, output discarded."""
    started = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - started
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode not in (0, 3, 4):
        sys.exit(f"{argv[0]} failed with {child.returncode}")
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def measure_samples(commands, runs):
    """Each named command's (wall, CPU, RSS) of every run, runs alternating."""
    samples = {name: [] for name in commands}
    for name, argv in commands.items():  # one warm-up each: page cache, loader
        run_once(argv)
    for _ in range(runs):
        for name, argv in commands.items():
            samples[name].append(run_once(argv))
    return samples


def medians(samples):
    return {name: tuple(statistics.median(run[i] for run in s) for i in range(3))
            for name, s in samples.items()}


def measure(commands, runs):
    """Median time and RSS of each named command, runs alternating."""
    return medians(measure_samples(commands, runs))


def paired_cpu_ratios(samples, base):
    """Per program, its CPU time over the base's in the same round: the
    machine's speed drifts between rounds (these machines are shared), and
    a ratio within a round is spared most of that drift."""
    return {name: [run[1] / base_run[1] for run, base_run in zip(s, samples[base])]
            for name, s in samples.items()}


def build_peer(source, libraries, out_dir):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", libraries], check=True,
                           capture_output=True, text=True).stdout.split()
    binary = os.path.join(out_dir, os.path.splitext(os.path.basename(source))[0])
    subprocess.run(["cc", "-O2", "-o", binary, source] + flags, check=True)
    return binary


def build_lexbor_peer(source_root, out_dir):
    """Compiles lexbor's HTML parser and what it needs from the source tree
    at source_root, then the driver against it."""
    modules = ["core", "dom", "ns", "tag", "html", "ports/posix"]
    include = ["-I", source_root, "-I", os.path.join(source_root, "lexbor/ports/posix")]
    objects = []
    for module in modules:
        for folder, _, files in os.walk(os.path.join(source_root, "lexbor", module)):
            for name in sorted(files):
                if not name.endswith(".c"):
                    continue
                obj = os.path.join(out_dir, f"lexbor-{len(objects)}.o")
                subprocess.run(["cc", "-O2", "-DLEXBOR_STATIC", *include, "-c",
                                os.path.join(folder, name), "-o", obj], check=True)
                objects.append(obj)
    binary = os.path.join(out_dir, "lexbor_parse")
    subprocess.run(["cc", "-O2", "-DLEXBOR_STATIC", *include, "-o", binary,
                    os.path.join(ROOT, "tools/peers/lexbor_parse.c"), *objects], check=True)
    return binary


def hostile_page(shape, size):
    units = {
        "unclosed <div>s": b"<div>",
        "unclosed <td>s": b"<td>x",
        "unclosed tables": b"<table><tr><td>1. p\xc3\xa1d",
        "unclosed links": b'<a href="?id=1&amp;dotaz=x">x',
        "many attributes": b'<p a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=10 k=11>',
        "invalid UTF-8": b"<p>\xff\xfe\xc3(\xe2\x82",
    }
    unit = units[shape]
    return unit * (size // len(unit))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--lexbor", metavar="SRC",
                        help="lexbor's source folder (the one holding lexbor/)")
    parser.add_argument("--hostile", action="store_true")
    args = parser.parse_args()
    lookup = os.path.join(args.build, "src/cli/zorvek-lookup")
    make_page = os.path.join(args.build, "bench/make_dense_page")

    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "dense.html")
        with open(page, "wb") as out:
            subprocess.run([make_page], stdout=out, check=True)
        size_mb = os.path.getsize(page) / 1e6
        gumbo = build_peer(os.path.join(ROOT, "tools/peers/gumbo_parse.c"), "gumbo", work)
        libxml2 = build_peer(os.path.join(ROOT, "tools/peers/libxml2_parse.c"), "libxml-2.0", work)
        commands = {
            "zorvek-lookup --page F --json": [lookup, "--page", page, "--json"],
            "gumbo (parse only)": [gumbo, page],
            "libxml2 HTML parser (parse only)": [libxml2, page],
        }
        if args.lexbor:
            commands["lexbor (parse only)"] = [build_lexbor_peer(args.lexbor, work), page]
        zorvek = "zorvek-lookup --page F --json"
        samples = measure_samples(commands, args.runs)
        results = medians(samples)
        ratios = paired_cpu_ratios(samples, zorvek)
        print(f"dense page: {size_mb:.2f} MB, median of {args.runs} alternating runs")
        zorvek_wall, zorvek_cpu, _ = results[zorvek]
        load = os.getloadavg()[0]
        print(f"  (load average {load:.1f} on {os.cpu_count()} CPUs; ratios are the"
              " program's time over zorvek-lookup's: of the medians, and for CPU"
              " also the median of each round's ratio, with its range)")
        for name, (wall, cpu, rss) in results.items():
            paired = ratios[name]
            print(f"  {name:34s} wall {wall * 1000:7.1f} ms ({wall / zorvek_wall:4.2f} x)"
                  f"  CPU {cpu * 1000:7.1f} ms ({cpu / zorvek_cpu:4.2f} x;"
                  f" paired {statistics.median(paired):5.2f} x,"
                  f" {min(paired):5.2f}-{max(paired):5.2f})"
                  f"  peak RSS {rss:6.1f} MB")

        if args.hostile:
            print("hostile pages: zorvek-lookup --page F --json, median of "
                  f"{args.runs} runs")
            for shape in ["unclosed <div>s", "unclosed <td>s", "unclosed tables",
                          "unclosed links", "many attributes", "invalid UTF-8"]:
                commands = {}
                for mb in (1, 2, 4, 8):
                    path = os.path.join(work, f"hostile-{mb}.html")
                    with open(path, "wb") as out:
                        out.write(hostile_page(shape, mb * 1_000_000))
                    commands[mb] = [lookup, "--page", path, "--json"]
                for mb, (wall, cpu, rss) in measure(commands, args.runs).items():
                    bound = 16 * mb + 15
                    print(f"  {shape:16s} {mb} MB: wall {wall * 1000:7.1f} ms"
                          f"  CPU {cpu * 1000:7.1f} ms  peak RSS {rss:6.1f} MB"
                          f" (bound 16 x page + 15 MB = {bound} MB)")


if __name__ == "__main__":
    main()
