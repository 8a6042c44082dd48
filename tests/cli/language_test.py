#!/usr/bin/env python3
"""runeface-cli started as a user starts it speaks the language of the user's locale: its help
and its usage errors are Korean for a Korean user, else English, and every line of every help
fits 80 columns, an East Asian wide character taking two (by Python's own Unicode tables).
On Linux the locale of messages is the first of LC_ALL, LC_MESSAGES and LANG that is set; under
Wine (--wine WINE_RUN PREFIX) the display language that Wine makes of the locale, and the output
comes in the system's code page.
Usage: language_test.py [--wine WINE_RUN PREFIX] RUNEFACE_CLI"""
import os
import subprocess
import sys
import unicodedata

arguments = sys.argv[1:]
wine = None
if arguments[0] == "--wine":
    wine, arguments = arguments[1:3], arguments[3:]
cli = arguments[0]
COMMANDS = ["apply", "remove", "check", "preview", "faces"]
LOCALE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE")

if wine:
    # (the locale the program is run in, whether it is Korean, the code page of its output)
    CASES = [({"RF_WINE_LOCALE": "ko_KR.UTF-8"}, True, "cp949"), ({"RF_WINE_LOCALE": "C.UTF-8"}, False, "cp1252")]
else:
    CASES = [({}, False, "utf-8"),
             ({"LANG": "ko_KR.UTF-8"}, True, "utf-8"),
             ({"LANG": "ko"}, True, "utf-8"),
             ({"LANG": "C.UTF-8"}, False, "utf-8"),
             ({"LC_ALL": "C", "LANG": "ko_KR.UTF-8"}, False, "utf-8"),
             ({"LC_ALL": "ko_KR.UTF-8", "LC_MESSAGES": "C", "LANG": "C"}, True, "utf-8"),
             ({"LC_MESSAGES": "ko_KR.UTF-8", "LANG": "C.UTF-8"}, True, "utf-8"),
             ({"LC_MESSAGES": "C.UTF-8", "LANG": "ko_KR.UTF-8"}, False, "utf-8"),
             ({"LC_ALL": "", "LC_MESSAGES": "", "LANG": "ko_KR.UTF-8"}, True, "utf-8")]


def run(locale, encoding, *words):
    env = {name: value for name, value in os.environ.items() if name not in LOCALE_VARIABLES}
    env.update(locale)
    command = [*wine, cli, *words] if wine else [cli, *words]
    done = subprocess.run(command, capture_output=True, env=env)
    return done.returncode, done.stdout.decode(encoding), done.stderr.decode(encoding)


def columns(line):
    return sum(0 if unicodedata.combining(c) else 2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


failures = []
for locale, korean, encoding in CASES:
    said = f"with {locale or 'no locale'}"
    status, help_text, _ = run(locale, encoding, "--help")
    first = "사용법: runeface-cli" if korean else "usage: runeface-cli"
    if status != 0 or not help_text.startswith(first):
        failures.append(f"{said}, --help ({status}) begins {help_text[:40]!r}, not {first!r}")
    for command in [None, *COMMANDS]:
        text = help_text if command is None else run(locale, encoding, command, "--help")[1]
        for line in text.replace("\r\n", "\n").split("\n"):
            if columns(line) > 80:
                failures.append(f"{said}, a line of {command or 'the'} help takes {columns(line)} columns: {line}")
    status, _, error = run(locale, encoding, "frobnicate")
    expected = ["runeface-cli: 알 수 없는 명령입니다: 'frobnicate'", "도움말은 'runeface-cli --help'로 볼 수 있습니다."] \
        if korean else ["runeface-cli: unknown command 'frobnicate'", "Try 'runeface-cli --help'."]
    if status != 2 or error.replace("\r\n", "\n").split("\n")[:2] != expected:
        failures.append(f"{said}, an unknown command ({status}) says {error!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
