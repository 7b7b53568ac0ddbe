#!/usr/bin/python3
"""Writes the makers table the Clients page reads from the IEEE registry's
MA-L assignments (Debian's ieee-data, oui.csv).

    make_maker_table.py OUI_CSV OUTPUT

One line per maker: the short name, a tab, then its prefixes (six upper-case
hex digits each, space-separated). Lines starting with '#' are comments.
Short names drop the company-form suffixes ("Apple, Inc." reads "Apple"), so
that the grid's column shows the part people know. Blocks the registry
subdivides further (MA-M, MA-S) and the assignments without a public name are
left out: their first three octets do not tell the maker.
"""
import csv
import re
import sys
import unicodedata

LEFT_OUT = {"ieee registration authority", "private"}

SUFFIX = re.compile(
    r"[\s,.]*\b(inc|incorporated|corp|corporation|corporate|co|company|ltd|limited|llc|l\.l\.c|"
    r"gmbh|ag|s\.a|sa|sas|s\.a\.s|ab|bv|b\.v|nv|n\.v|oy|a/s|as|s\.p\.a|spa|s\.r\.l|srl|pte|pty|plc|kg|"
    r"co\.,\s*ltd|co\.ltd|co\s*ltd|sdn\s*bhd|kk|k\.k)\.?\s*$",
    re.IGNORECASE)


def short_name(name):
    # Registry names carry odd spaces (no-break, en) and full-width commas.
    name = unicodedata.normalize("NFKC", name)
    name = "".join(" " if unicodedata.category(c)[0] in "CZ" else c for c in name)
    name = " ".join(name.split())
    while True:
        shorter = SUFFIX.sub("", name).rstrip(" ,.-")
        if shorter == name or len(shorter) < 2:
            return name
        name = shorter


def main(source, output):
    makers = {}
    with open(source, encoding="utf-8", errors="replace", newline="") as f:
        rows = csv.reader(f)
        next(rows, None)
        for row in rows:
            if len(row) < 3 or row[0] != "MA-L" or not re.fullmatch(r"[0-9A-Fa-f]{6}", row[1]):
                continue
            name = short_name(row[2])
            if not name or name.lower() in LEFT_OUT:
                continue
            makers.setdefault(name, []).append(row[1].upper())
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("# Makers by MAC address prefix, from the IEEE registry's MA-L assignments\n")
        for name in sorted(makers, key=lambda n: min(makers[n])):
            out.write(name + "\t" + " ".join(sorted(makers[name])) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
