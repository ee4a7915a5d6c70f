#!/usr/bin/env python3
"""Turns `marble-isles --help` (read from stdin) into a man page (roff) on stdout."""
import re
import sys


def roff(text):
    return text.replace("\\", "\\\\").replace("-", "\\-")


def main():
    version = sys.argv[1] if len(sys.argv) > 1 else ""
    lines = sys.stdin.read().splitlines()
    usage, options = [], []
    for line in lines:
        if re.match(r"^\s{2}--", line):
            flag, _, text = line.strip().partition("  ")
            options.append([flag.strip(), text.strip()])
        elif options and line.startswith(" " * 8) and line.strip():
            options[-1][1] += " " + line.strip()  # a wrapped description
        elif line.strip() and not options:
            usage.append(line.strip())
    out = [
        f'.TH MARBLE-ISLES 6 "" "Marble Isles {roff(version)}" "Games"',
        ".SH NAME",
        "marble\\-isles \\- a marble\\-chain shooter",
        ".SH SYNOPSIS",
        ".nf",
        *(roff(u.replace("usage: ", "")) for u in usage),
        ".fi",
        ".SH DESCRIPTION",
        "A chain of coloured marbles rolls along a rail toward a hole; the shooter in the middle fires",
        "marbles into it, and three or more of a colour that touch are cleared.",
        "The save record and the settings live in the user's data folder unless",
        ".B \\-\\-save\\-dir",
        "is given.",
        ".SH OPTIONS",
    ]
    for flag, text in options:
        out += [".TP", f".B {roff(flag)}", roff(text)]
    out += [".SH EXIT STATUS", "0 when the game ends normally, 1 on a start-up error, 2 for a bad command line."]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
