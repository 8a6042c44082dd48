#!/usr/bin/env python3
"""The manual page of runeface-cli against the program's own help: it has the sections a manual
page has; its OPTIONS list every option that `--help` and each `COMMAND --help` list and no other;
its COMMANDS every command; its EXIT STATUS each status with the commands whose help lists it;
its .TH line the program's version; and groff formats it without a
warning. Usage: manual_test.py RUNEFACE_CLI PAGE (the page or its template runeface-cli.1.in)"""
import os
import re
import subprocess
import sys

cli, page_path = sys.argv[1], sys.argv[2]
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "OPTIONS", "EXIT STATUS", "ENVIRONMENT", "FILES",
            "EXAMPLES", "SEE ALSO"]


def run(*arguments):
    """The program's English help, which the page is written after."""
    return subprocess.run([cli, *arguments], capture_output=True, text=True, check=True,
                          env={**os.environ, "LC_ALL": "C.UTF-8"}).stdout


def options_in(text):
    """Every option a help text names: "--face", "(also --color)", "(also -h)"."""
    return set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", text))


def sections(lines):
    """The page's lines under each .SH heading."""
    found, name = {}, None
    for line in lines:
        if line.startswith(".SH"):
            name = line[3:].strip().strip('"')
            found[name] = []
        elif name is not None:
            found[name].append(line)
    return found


def tags(lines):
    """The tag lines of a section's .TP entries."""
    return [lines[i + 1] for i, line in enumerate(lines[:-1]) if line.strip() == ".TP"]


failures = []
version = run("--version").split()[-1]
page = open(page_path, encoding="utf-8").read().replace("@PROJECT_VERSION@", version)
lines = page.splitlines()
by_section = sections(lines)

# The sections, and the version in the title line.
missing = [name for name in SECTIONS if name not in by_section]
if missing:
    failures.append(f"the page lacks the sections {missing}")
title = next((line for line in lines if line.startswith(".TH")), "")
if f" {version}" not in title:
    failures.append(f"the page's title line {title!r} does not name the version {version}")

# The commands of --help, each an entry of COMMANDS.
help_text = run("--help")
commands = re.findall(r"^  ([a-z]+) ", help_text.split("commands:\n")[1].split("\n\n")[0], re.M)
documented_commands = {m.group(1) for tag in tags(by_section.get("COMMANDS", []))
                       if (m := re.match(r"\.B\s+([a-z]+)\s*$", tag))}
if set(commands) != documented_commands:
    failures.append(f"--help lists the commands {sorted(commands)}, COMMANDS {sorted(documented_commands)}")

# Every option that a help lists is an entry of OPTIONS, and every entry an option of a help.
helped = options_in(help_text)
for command in commands:
    helped |= options_in(run(command, "--help"))
documented = set()
for tag in tags(by_section.get("OPTIONS", [])):
    documented |= {name.replace("\\-", "-") for name in re.findall(r"(?<![\w\\])(\\-(?:\\-)?[a-z](?:[a-z]|\\-)*)", tag)}
for option in sorted(helped - documented):
    failures.append(f"{option} is in --help but not an entry of the page's OPTIONS")
for option in sorted(documented - helped):
    failures.append(f"{option} is an entry of the page's OPTIONS but not in --help")

# Each entry of EXIT STATUS names the commands that return its status ("every command" for all),
# exactly those whose own help lists it.
exit_lines = by_section.get("EXIT STATUS", [])
entries, status = {}, None
for i, line in enumerate(exit_lines):
    if line.strip() == ".TP" and i + 1 < len(exit_lines) and (m := re.match(r"\.B\s+(\d+)\s*$", exit_lines[i + 1])):
        status = m.group(1)
        entries[status] = []
    elif status is not None and not (exit_lines[i - 1].strip() == ".TP" and line.startswith(".B")):
        entries[status].append(line)
listed = {}
for command in commands:
    for found in re.findall(r"^  (\d+) ", run(command, "--help").split("exit status:\n")[-1], re.M):
        listed.setdefault(found, set()).add(command)
for found, body in entries.items():
    named = {m.group(1) for line in body if (m := re.match(r"\.BR?\s+([a-z]+)\b", line))} & set(commands)
    if "every command" in " ".join(body):
        named = set(commands)
    if named != listed.get(found, set()):
        failures.append(f"EXIT STATUS {found} names {sorted(named)}, the helps that list it are "
                        f"{sorted(listed.get(found, set()))}")
if set(entries) != set(listed):
    failures.append(f"EXIT STATUS has {sorted(entries)}, the helps list {sorted(listed)}")

# Formatted as man formats it, with every warning of groff on.
formatted = subprocess.run(["groff", "-ww", "-z", "-k", "-man", "-Tutf8"], input=page.encode("utf-8"),
                           capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
if formatted.returncode != 0 or formatted.stderr:
    failures.append(f"groff warns about the page: {formatted.stderr.decode('utf-8', 'replace').strip()}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
