#!/usr/bin/env python3
"""The bash completion of runeface-cli, as its build wrote it, run in bash with bash-completion,
against the program's own help (in English): after the program's name it offers the commands;
after a command, that command's own options and no other; every option that takes an argument
stops option completion (it is named in a case of the script), no option without one does;
--smoothing offers its choices and --face the faces, under a Korean locale too.
Usage: completion_test.py RUNEFACE_CLI COMPLETION_SCRIPT"""
import os
import re
import subprocess
import sys

cli, script_path = sys.argv[1], sys.argv[2]
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"


ENGLISH = {**os.environ, "LC_ALL": "C.UTF-8"}
# An option's line: the option at the eleventh column, after its group's heading or blanks.
OPTION_LINE = r"^(?=.{10}--)(?:[A-Za-z]+:)? +(--[a-z][a-z-]*)"


def run(*arguments):
    return subprocess.run([cli, *arguments], capture_output=True, text=True, check=True, env=ENGLISH).stdout


def complete(*words, env=ENGLISH):
    """What the completion offers for the words typed so far, the last one being completed."""
    program = f"""
source {BASH_COMPLETION}
source "$1"
shift
COMP_WORDS=("$@")
COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
COMP_LINE="${{COMP_WORDS[*]}}"
COMP_POINT=${{#COMP_LINE}}
_runeface_cli
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    result = subprocess.run(["bash", "-c", program, "bash", script_path, cli, *words], capture_output=True, text=True,
                            check=True, env=env)
    return sorted(line for line in result.stdout.split("\n") if line)


def options_of(help_text):
    """The option names of a help text's option lines, with the other spellings of their notes."""
    names = set(re.findall(OPTION_LINE, help_text, re.M))
    names |= set(re.findall(r"[ (]also (-[-a-z]+)\)", help_text))
    return names


subprocess.run(["bash", "-n", script_path], check=True)
failures = []
help_text = run("--help")
commands = re.findall(r"^  ([a-z]+) ", help_text.split("commands:\n")[1].split("\n\n")[0], re.M)

# After the program's name: its commands, and the options that stand for one.
if complete("") != sorted(commands + ["--help", "--version"]):
    failures.append(f"the commands offered are {complete('')}, the help lists {commands}")

# After a command: its own options, as its own help lists them.
own = {command: options_of(run(command, "--help")) for command in commands}
for command in commands:
    offered = set(complete(command, "-"))
    if offered != own[command]:
        failures.append(f"{command} offers {sorted(offered)}, its help lists {sorted(own[command])}")
for command, present, absent in [("apply", "--sheet", "--text"), ("preview", "--text", "--folder"),
                                 ("remove", "--id", "--face"), ("check", "--yes", "--palette"),
                                 ("faces", "--help", "--face")]:
    if present not in own[command] or absent in own[command]:
        failures.append(f"{command}'s help: {present} expected among {sorted(own[command])}, {absent} not")

# "--size PX", "--smoothing default|none|...", "(also --color)" in the help text.
with_argument = set()
without_argument = set()
for match in re.finditer(OPTION_LINE + r"( [A-Za-z.|-]+)?", help_text, re.M):
    name, argument = match.group(1), match.group(2)
    takes = argument is not None and (argument.strip().isupper() or "|" in argument or "." in argument
                                      or argument.strip() in ("N", "WxH", "RRGGBB"))
    (with_argument if takes else without_argument).add(name)
aliases = dict(re.findall(r"(--[a-z-]+)\s.*also (--[a-z-]+)\)", help_text))
for option, alias in aliases.items():
    (with_argument if option in with_argument else without_argument).add(alias)

script = open(script_path, encoding="utf-8").read()
case_labels = set(re.findall(r"--[a-z-]+", "\n".join(re.findall(r"^\s*(--[^)]*)\)\s*$", script, re.M))))
for option in sorted(with_argument - case_labels):
    failures.append(f"{option} takes an argument, but the completion would offer options after it")
for option in sorted(without_argument & case_labels):
    failures.append(f"{option} takes no argument, but the completion offers nothing after it")
choices = re.search(r"--smoothing ([a-z|-]+)", help_text).group(1).split("|")
if complete("apply", "--smoothing", "") != sorted(choices):
    failures.append(f"--smoothing offers {complete('apply', '--smoothing', '')}, the program takes {choices}")
if complete("apply", "--face", "굴") != ["굴림", "굴림체"]:
    failures.append(f"--face 굴 offers {complete('apply', '--face', '굴')}")
if complete("apply", "--face", "나눔고") != ["나눔고딕", "나눔고딕코딩"]:
    failures.append(f"--face 나눔고 offers {complete('apply', '--face', '나눔고')}")
if complete("apply", "--fallback-face", "바탕") != ["바탕", "바탕체"]:
    failures.append(f"--fallback-face 바탕 offers {complete('apply', '--fallback-face', '바탕')}")
if complete("apply", "--fallback-face", "non") != ["none"]:
    failures.append(f"--fallback-face non offers {complete('apply', '--fallback-face', 'non')}")
if complete("preview", "--face", "맑") != ["맑은\\ 고딕"]:
    failures.append(f"--face 맑 offers {complete('preview', '--face', '맑')}")
# What a Korean user is offered is the same: the script reads nothing of the program's but its
# faces, whose names are the same in every language.
KOREAN = {**os.environ, "LC_ALL": "ko_KR.UTF-8"}
for words in [("",), ("apply", "-"), ("apply", "--smoothing", ""), ("apply", "--face", "나눔고")]:
    if complete(*words, env=KOREAN) != complete(*words):
        failures.append(f"under a Korean locale {' '.join(words)!r} offers {complete(*words, env=KOREAN)}")
# What a Korean user is offered is the same: the script reads no text of the program's but the
# faces.
korean = {**os.environ, "LC_ALL": "ko_KR.UTF-8"}
for words in [("",), ("apply", "-"), ("apply", "--smoothing", ""), ("apply", "--face", "나눔고")]:
    if complete(*words, env=korean) != complete(*words):
        failures.append(f"under a Korean locale {' '.join(words)} offers {complete(*words, env=korean)}")
if len(with_argument) < 5 or len(without_argument) < 5:
    failures.append(f"the help text was not understood: {sorted(with_argument)} / {sorted(without_argument)}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
