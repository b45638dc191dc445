"""Writes docs/performance.md and its chart from the benchmark's output: performance.py BENCH_OUTPUT"""

import math
import re
import sys
from collections import namedtuple
from pathlib import Path
from statistics import geometric_mean

ROOT = Path(__file__).resolve().parents[1]
Row = namedtuple("Row", "name ours plain ratio one seven sixteen")

FAMILIES = {
    "arith": "Arithmetic and rounding",
    "explog": "Exp, log, powers, roots",
    "trig": "Trigonometric, hyperbolic",
    "special": "Special functions",
    "complex": "Complex elementary",
}
LEVELS = ["A11", "A21", "A24", "A26", "A50", "A53"]

INTRODUCTION = """# Performance

Measured by `make bench` with the host build (x86-64, SSSE3) on: **{processor}**.

Each function runs on 1,024 everyday elements, beside the plain `<cmath>` or `<complex>` loop that it replaces
(`-O3 -mssse3 -fno-math-errno`). The ratio is the plain loop's time over ours, so more than 1 is faster. The
inverse error functions have no plain counterpart and are set against `std::erf`. The DLL has not been timed.
Every time is the best of many, spread over the whole run.

![Speed against accuracy](speed.svg)

Geometric means of the ratio (the rounding functions count as A24 and A53):

"""


def family_of_exports():
    """An export belongs to the folder whose source defines its implementation."""
    folder = {
        implementation: file.relative_to(ROOT / "src").parts[0]
        for file in (ROOT / "src").rglob("*.cpp")
        for implementation in re.findall(r"QRODK_IMPLEMENT\(\s*(\w+)", file.read_text())
    }
    exports = re.findall(r"^QRODK_EXPORT\((\w+), \w+, \w+, (\w+)\)", (ROOT / "src/frame/exports.def").read_text(), re.M)
    return {name: folder[implementation] for name, implementation in exports}


def level(name):
    return name[-3:] if name[-3:] in LEVELS else "A24" if "_32" in name else "A53"


def table(head, rows):
    lines = [head, ["---"] + ["---:"] * (len(head) - 1), *rows]
    return "".join("| " + " | ".join(line) + " |\n" for line in lines)


def chart(means):
    """The mean ratio against the accuracy: a line for each family, a panel for each precision."""
    colours = ["#777777", "#0072b2", "#d55e00", "#009e73", "#cc79a7"]
    ratios = [ratio for row in means.values() for ratio in row]
    low, high = math.floor(math.log2(min(ratios))), math.ceil(math.log2(max(ratios)))
    xs = [80, 190, 300, 400, 510, 620]

    def y(ratio):
        return round(270 - 220 * (math.log2(ratio) - low) / (high - low), 1)

    def text(x, y, words, anchor="middle", colour="#222222"):
        return f'<text x="{x}" y="{y}" text-anchor="{anchor}" fill="{colour}">{words}</text>'

    svg = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="860" height="320" font-family="sans-serif" font-size="13">',
        '<rect width="860" height="320" fill="white"/>',
        text(350, 25, "Speed relative to the plain loop (geometric mean)"),
        text(xs[1], 310, "single precision"),
        text(xs[4], 310, "double precision"),
        *(text(x, 290, name) for x, name in zip(xs, LEVELS)),
    ]
    for power in range(low, high + 1):
        shade = "#555555" if power == 0 else "#dddddd"
        svg += [f'<path d="M60 {y(2**power)}H640" stroke="{shade}"/>', text(52, y(2**power) + 4, f"{2**power:g}x", "end")]
    for k, (family, colour) in enumerate(zip(FAMILIES, colours)):
        points = [f"{x},{y(ratio)}" for x, ratio in zip(xs, means[family])]
        svg.append(f'<path d="M{"L".join(points[:3])}M{"L".join(points[3:])}" fill="none" stroke="{colour}" stroke-width="2"/>')
        svg += [f'<circle cx="{x}" cy="{y(ratio)}" r="3.5" fill="{colour}"/>' for x, ratio in zip(xs, means[family])]
        svg.append(text(660, 70 + 22 * k, FAMILIES[family], "start", colour))
    return "\n".join(svg + ["</svg>\n"])


def main():
    rows = sorted(Row(*line.split()) for line in Path(sys.argv[1]).read_text().splitlines()[1:])
    family = family_of_exports()
    if len(rows) != len(family):
        print("docs/performance.md is written only from a run of every export")
        return

    members = {key: [row for row in rows if family[row.name] == key] for key in FAMILIES}
    means = {
        key: [geometric_mean(float(row.ratio) for row in members[key] if level(row.name) == a) for a in LEVELS]
        for key in FAMILIES
    }
    cpu = dict(re.findall(r"^(model name|cpu family|model)\s*: (.*)", Path("/proc/cpuinfo").read_text(), re.M))
    page = INTRODUCTION.format(processor=f"{cpu['model name']} (family {cpu['cpu family']}, model {cpu['model']})")
    page += table(["Family", *LEVELS], [[FAMILIES[key], *(f"{m:.2f}" for m in means[key])] for key in FAMILIES])
    head = ["Function", "ns per element", "Plain loop", "Ratio", "ns for len = 1", "7", "16"]
    for key, title in FAMILIES.items():
        page += f"\n## {title}\n\n" + table(head, members[key])

    (ROOT / "docs/performance.md").write_text(page)
    (ROOT / "docs/speed.svg").write_text(chart(means))


main()
