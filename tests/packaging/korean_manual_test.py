#!/usr/bin/env python3
"""The Korean manual page of runeface-cli, as its build wrote it, against the program's Korean
help: its OPTIONS list every option that `--help` and each `COMMAND --help` list and no other,
its COMMANDS every command, its EXIT STATUS every status; its .TH line carries the version, and
groff formats it without a warning. Usage: korean_manual_test.py RUNEFACE_CLI PAGE"""
import os
import re
import subprocess
import sys

cli, page_path = sys.argv[1], sys.argv[2]
KOREAN = {**os.environ, "LC_ALL": "ko_KR.UTF-8"}


def run(*arguments):
    return subprocess.run([cli, *arguments], capture_output=True, text=True, check=True, env=KOREAN).stdout


def sections(lines):
    found, name = {}, None
    for line in lines:
        if line.startswith(".SH"):
            name = line[3:].strip().strip('"')
            found[name] = []
        elif name is not None:
            found[name].append(line)
    return found


def tags(lines):
    return [lines[i + 1] for i, line in enumerate(lines[:-1]) if line.strip() == ".TP"]


def options_in(text):
    return set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", text))


failures = []
page = open(page_path, encoding="utf-8").read()
lines = page.splitlines()
by_section = sections(lines)
version = run("--version").split()[-1]
title = next((line for line in lines if line.startswith(".TH")), "")
if f'"runeface {version}"' not in title:
    failures.append(f"the title line {title!r} does not name the version {version}")

help_text = run("--help")
commands = re.findall(r"^  ([a-z]+) ", help_text.split("명령:\n")[1].split("\n\n")[0], re.M)
documented = {m.group(1) for tag in tags(by_section.get("명령", [])) if (m := re.match(r"\.B\s+([a-z]+)\s*$", tag))}
if set(commands) != documented:
    failures.append(f"--help lists the commands {sorted(commands)}, the page {sorted(documented)}")

helped = options_in(help_text)
for command in commands:
    helped |= options_in(run(command, "--help"))
entries = set()
for tag in tags(by_section.get("옵션", [])):
    entries |= {name.replace("\\-", "-") for name in re.findall(r"\\fB((?:\\-)+[a-z](?:[a-z]|\\-)*)\\fP", tag)}
# An option's other spelling is named in its entry's text.
body = "\n".join(by_section.get("옵션", [])).replace("\\-", "-")
entries |= set(re.findall(r"다른 이름 (--?[a-z][a-z-]*)", body))
if helped != entries:
    failures.append(f"--help lists {sorted(helped - entries)} that the page lacks, the page {sorted(entries - helped)} "
                    f"that no help lists")

statuses = set(re.findall(r"^  (\d+) ", help_text.split("종료 상태:\n")[-1], re.M))
listed = {m.group(1) for tag in tags(by_section.get("종료 상태", [])) if (m := re.match(r"\.B\s+(\d+)\s*$", tag))}
if statuses != listed:
    failures.append(f"the help lists the exit statuses {sorted(statuses)}, the page {sorted(listed)}")

formatted = subprocess.run(["groff", "-ww", "-z", "-k", "-man", "-Tutf8"], input=page.encode("utf-8"),
                           capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
if formatted.returncode != 0 or formatted.stderr:
    failures.append(f"groff warns about the page: {formatted.stderr.decode('utf-8', 'replace').strip()}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
