#!/usr/bin/env python3
"""Writes the SQLite form of the shared table script (tables.sql).

One attached database per schema, so an index is named in its schema and
built on a table of the same schema; a sequence becomes a row of its
schema's sq_sequences table. Types are declared the way the data layer reads
them: timestamp(0) -> DATE (text 'yyyy-MM-dd HH:mm:ss'), bytea -> BLOB, and a
number of more than 15 digits -> VARCHAR, because SQLite would keep it as an
inexact double. A LOCALTIMESTAMP(0) default becomes the local date and time
in that same text.

usage: sqlite_tables.py tables.sql output.sql
"""
import re
import sys

MAX_EXACT_DIGITS = 15


def numeric(match):
    precision = int(match.group(1))
    if precision > MAX_EXACT_DIGITS and not match.group(2):
        return f"VARCHAR({precision})"
    return match.group(0).upper()


RULES = [
    (re.compile(r"\bLOCALTIMESTAMP\(0\)"), lambda m: "(datetime('now', 'localtime'))"),
    (re.compile(r"\bnumeric\((\d+)(,\d+)?\)"), numeric),
    (re.compile(r"\btimestamp\(0\)"), lambda m: "DATE"),
    (re.compile(r"\bbytea\b"), lambda m: "BLOB"),
    (re.compile(r"\b(numeric|varchar|text)\b"), lambda m: m.group(1).upper()),
    (re.compile(r"CREATE INDEX (\w+) ON (\w+)\.(\w+)"), lambda m: f"CREATE INDEX {m.group(2)}.{m.group(1)} ON {m.group(3)}"),
    (re.compile(r"CREATE SEQUENCE (\w+)\.(\w+);"),
     lambda m: f"INSERT INTO {m.group(1)}.sq_sequences (name, last_value) VALUES ('{m.group(2)}', 0);"),
]


def translate(line):
    if line.lstrip().startswith("--"):
        return line
    for pattern, replace in RULES:
        line = pattern.sub(replace, line)
    return line


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        lines = f.readlines()
    header = "-- Generated from tables.sql by sqlite_tables.py: do not edit.\n"
    with open(target, "w", encoding="utf-8") as f:
        f.write(header)
        f.writelines(translate(line) for line in lines)


if __name__ == "__main__":
    main()
