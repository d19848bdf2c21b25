#!/usr/bin/env python3
"""Reads an exported history CSV with Python's csv module and compares every field with the
SQLite file it came from, read with Python's sqlite3 module. Exit 0 when they agree. Every text
and time field must be quoted, with a leading ' where it would start a formula.

usage: check_csv.py EXPORT.csv HISTORY.sqlite3 [RUN_ID ...]   (no ids: all runs)
"""
import csv
import sqlite3
import sys

HEADER = ["run", "run_started", "run_ended", "program_version", "output_name", "output_rate_hz", "volume",
          "ear", "kind", "highest_hz", "rate_trials", "rate_correct", "estimate_hz", "estimate_low_hz",
          "estimate_high_hz", "no_estimate", "question", "answered_at", "frequency_hz", "tones", "pattern", "answer", "right"]


def text(value):
    return "" if value is None else str(value)


def neutral(value):
    """A text as the export writes it: one that a spreadsheet would run as a formula starts with '."""
    if value is None:
        return ""
    return "'" + value if value[:1] in ("=", "+", "-", "@", "\t", "\r") else value


def real(value):
    return "" if value is None else float(value)


def quoted_fields_of(text):
    """For each row after the header, whether each field was written in quotes."""
    rows, row, at_start, in_quotes, i = [], [], True, False, 0
    while i < len(text):
        c = text[i]
        if in_quotes:
            if c == '"' and text[i + 1:i + 2] == '"':
                i += 1
            elif c == '"':
                in_quotes = False
        elif at_start and c == '"':
            row.append(True)
            in_quotes = True
            at_start = False
        elif c == ",":
            if at_start:
                row.append(False)
            at_start = True
        elif c == "\r" and text[i + 1:i + 2] == "\n":
            if at_start:
                row.append(False)
            rows.append(row)
            row, at_start = [], True
            i += 1
        elif at_start:
            row.append(False)
            at_start = False
        i += 1
    return rows[1:]


def main():
    export, database, *ids = sys.argv[1:]
    with open(export, "rb") as f:
        raw = f.read()
    raw.decode("utf-8")  # strict: the file must be UTF-8
    if not raw.endswith(b"\r\n"):
        sys.exit("rows do not end in CRLF")
    with open(export, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    quoted_rows = quoted_fields_of(raw.decode("utf-8"))
    if rows[0] != HEADER:
        sys.exit(f"header {rows[0]}")

    db = sqlite3.connect(f"file:{database}?mode=ro", uri=True)
    where = f"WHERE r.id IN ({','.join('?' * len(ids))})" if ids else ""
    expected = db.execute(
        "SELECT r.id, r.started, r.ended, r.program_version, r.output_name, r.output_rate, r.volume, r.ear, r.kind, "
        "r.highest, r.rate_trials, r.rate_correct, r.estimate, r.estimate_low, r.estimate_high, r.no_estimate, "
        "a.number, a.answered_at, a.frequency, a.tones, a.pattern, a.answer, a.is_right "
        f"FROM runs r JOIN answers a ON a.run_id = r.id {where} ORDER BY r.started, r.id, a.number",
        [int(i) for i in ids]).fetchall()

    body = rows[1:]
    if len(body) != len(expected):
        sys.exit(f"{len(body)} rows, the database has {len(expected)}")
    reals = {12, 13, 14}
    texts = {1, 2, 3, 4, 7, 8, 15, 17, 20}
    for n, (row, want) in enumerate(zip(body, expected), start=2):
        quoted_fields = quoted_rows[n - 2]
        if len(row) != len(HEADER):
            sys.exit(f"line {n}: {len(row)} fields")
        for i, (got, value) in enumerate(zip(row, want)):
            if i in reals:
                ok = (got == "" and value is None) or (got != "" and float(got) == real(value))
            elif i in texts:
                ok = got == neutral(value) and (value is None) != quoted_fields[i]
            elif i == 21:
                ok = got == ("dont_know" if value == 0 else str(value))
            else:
                ok = got == text(value)
            if not ok:
                sys.exit(f"line {n}, {HEADER[i]}: {got!r} in the file, {value!r} in the database")
    print(f"{len(body)} rows agree")


if __name__ == "__main__":
    main()
