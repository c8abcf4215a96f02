#!/usr/bin/env python3
"""Writes the manual page zorvex(1) from the program's own --help and --version output, with
the sections the help leaves out (what the program is for, exit status, files).

    make_man_page.py --exe build/zorvex --out zorvex.1
"""

import argparse
import os
import re
import subprocess

DESCRIPTION = """\
zorvex is a desktop editor for the HUD files of vrel, a modification of the game Kelmar. It
opens a .cfg HUD file, draws it roughly as the game draws it, and lets you move, resize,
switch on and off, reorder and edit its elements, apply presets, and save the file again in
the game's syntax.

Without a command it opens the editor. The commands check, format and render work without
the editor: check and format need no display, render draws with the editor's OpenGL view and
needs one (an X server such as Xvfb will do)."""

EXIT_STATUS = """\
check and format exit with 0 when every file could be read and 1 otherwise. render exits with
0 when the picture was written, 1 when the catalog or the file could not be read or the
picture not written. A wrong command line gives 2, and so does render without a display."""

FILES = [
    ("~/.zorvex/zorvex.conf", "the settings"),
    ("~/.zorvex/hudspecs/", "element catalogs of your own, beside the ones installed"),
    ("~/.zorvex/cache/", "the cache of the game archives' contents, when switched on"),
    ("PREFIX/share/zorvex/", "the element catalog, the presets, the program's images and its "
     "README, which Help \\(-> Display README shows"),
]


def escaped(text):
    """Text for a troff line: backslashes doubled, hyphens as minus signs, no leading dot."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def help_sections(help_text):
    """The usage entries [(synopsis lines, description)] and the options [(name, text)]."""
    usage, options = [], []
    section = None
    for line in help_text.splitlines():
        if line in ("Usage:", "Options:"):
            section = line
            continue
        if not line.strip():
            continue
        if section == "Usage:":
            # "  zorvex ...   what it does": the command starts a new entry, a line indented
            # under the command continues it, a line indented further continues the text.
            match = re.match(r"  (\S.*?)(?:\s{2,}(\S.*))?$", line)
            if match:
                usage.append(([match.group(1)], match.group(2) or ""))
            elif len(line) - len(line.lstrip()) > 30:
                synopsis, text = usage[-1]
                usage[-1] = (synopsis, (text + " " + line.strip()).strip())
            else:
                usage[-1][0].append(line.strip())
        elif section == "Options:":
            match = re.match(r"  (\S.*?)\s{2,}(\S.*)$", line)
            options.append((match.group(1), match.group(2)))
    return usage, options


def man_page(help_text, version):
    usage, options = help_sections(help_text)
    out = [
        '.TH ZORVEX 1 "" "zorvex %s" "User Commands"' % version,
        ".SH NAME",
        "zorvex \\- editor for the HUD files of vrel",
        ".SH SYNOPSIS",
    ]
    for synopsis, _ in usage:
        out += [".B " + escaped(" ".join(synopsis)), ".br"]
    out += [".SH DESCRIPTION"]
    for paragraph in DESCRIPTION.split("\n\n"):
        out += [".PP", escaped(paragraph.replace("\n", " "))]
    out += [".SH COMMANDS"]
    for synopsis, text in usage:
        out += [".TP", ".B " + escaped(" ".join(synopsis)),
                escaped(text[:1].upper() + text[1:] + ".")]
    out += [".SH OPTIONS"]
    for name, text in options:
        out += [".TP", ".B " + escaped(name), escaped(text[:1].upper() + text[1:] + ".")]
    out += [".SH EXIT STATUS", escaped(EXIT_STATUS.replace("\n", " ")), ".SH FILES"]
    for path, text in FILES:
        out += [".TP", ".I " + escaped(path), text[:1].upper() + text[1:] + "."]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", required=True, help="the zorvex executable")
    parser.add_argument("--out", required=True, help="where to write the manual page")
    args = parser.parse_args()
    help_text = subprocess.run([args.exe, "--help"], check=True, capture_output=True,
                               text=True).stdout
    version = subprocess.run([args.exe, "--version"], check=True, capture_output=True,
                             text=True).stdout.split()[-1]
    page = man_page(help_text, version)
    if os.path.exists(args.out):
        with open(args.out) as existing:
            if existing.read() == page:
                return
    with open(args.out, "w") as out:
        out.write(page)


if __name__ == "__main__":
    main()
