#!/usr/bin/env python3
"""The bash completion of runeface-cli against its --help: every option that takes an argument
stops option completion (it is named in a case of the script), no option without one does, and
every choice of --smoothing is offered. Usage: completion_test.py RUNEFACE_CLI COMPLETION_SCRIPT"""
import re
import subprocess
import sys

cli, script_path = sys.argv[1], sys.argv[2]
help_text = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
script = open(script_path, encoding="utf-8").read()
subprocess.run(["bash", "-n", script_path], check=True)

# "--size PX", "--smoothing default|none|...", "(also --color)" in the help text.
with_argument = set()
without_argument = set()
for match in re.finditer(r"^\s*(?:[A-Za-z]+:)?\s*(--[a-z-]+)( [A-Za-z.|-]+)?", help_text, re.M):
    name, argument = match.group(1), match.group(2)
    takes = argument is not None and (argument.strip().isupper() or "|" in argument or "." in argument
                                      or argument.strip() in ("N", "WxH", "RRGGBB"))
    (with_argument if takes else without_argument).add(name)
aliases = dict(re.findall(r"(--[a-z-]+)\s.*\(also (--[a-z-]+)\)", help_text))
for option, alias in aliases.items():
    (with_argument if option in with_argument else without_argument).add(alias)

case_labels = set(re.findall(r"--[a-z-]+", "\n".join(re.findall(r"^\s*(--[^)]*)\)\s*$", script, re.M))))
failures = []
for option in sorted(with_argument - case_labels):
    failures.append(f"{option} takes an argument, but the completion would offer options after it")
for option in sorted(without_argument & case_labels):
    failures.append(f"{option} takes no argument, but the completion offers nothing after it")
choices = re.search(r"--smoothing ([a-z|-]+)", help_text).group(1).split("|")
offered = re.search(r"--smoothing\)\s*\n\s*COMPREPLY=\(\$\(compgen -W '([^']*)'", script).group(1).split()
if sorted(choices) != sorted(offered):
    failures.append(f"--smoothing offers {offered}, the program takes {choices}")
if len(with_argument) < 5 or len(without_argument) < 5:
    failures.append(f"the help text was not understood: {sorted(with_argument)} / {sorted(without_argument)}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
