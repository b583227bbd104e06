#!/usr/bin/env python3
"""Checks that every #include in the tree points down the layers, as the folders promise.

Layers, lowest first: the devices (pc/text, pc/vga, pc/keyboard), the PC's core (pc/ itself), DOS
(pc/dos), the presenters (pc/present/...), what the hosts share of a terminal (pc/host/terminal_io),
the hosts (pc/host/<name>), the entry points (pc/start, pc/command_line), the programs and the
tools. A file may include its own folder and the folders its layer is allowed; a host never
includes another host; the devices, the core and the presenters include no SDL, no termios and no
other system interface of a host. The programs reach the PC only, never a presenter or a host,
but for their main(), which starts them; the build-time tools reach devices and presenters only.
Prints each include that breaks this and exits 1.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Headers in pc/ itself that every layer may include: plain value types with no code to link.
VALUE_HEADERS = {"pc/clock.h", "pc/rgb.h", "pc/exit_codes.h"}
DEVICES = ["pc/text", "pc/vga", "pc/keyboard"]
CORE = ["pc"]
PRESENTERS = ["pc/present/terminal", "pc/present/picture", "pc/present/picture/png",
              "pc/present/picture/font"]
TERMINAL_IO = ["pc/host/terminal_io"]
HOSTS = ["pc/host/terminal", "pc/host/door", "pc/host/window", "pc/host/scripted"]

# What each folder may include besides itself and the value headers.
ALLOWED = {
    "pc/text": [],
    "pc/vga": [],
    "pc/keyboard": ["pc/text"],
    "pc": DEVICES,
    "pc/dos": DEVICES + CORE,
    "pc/present/terminal": ["pc/text", "pc/vga"],
    "pc/present/picture": ["pc/text", "pc/vga"],
    "pc/present/picture/png": ["pc/present/picture"],
    "pc/present/picture/font": ["pc/present/picture"],
    "pc/host/terminal_io": DEVICES + CORE + ["pc/present/terminal"],
    "pc/host/terminal": DEVICES + CORE + ["pc/present/terminal"] + TERMINAL_IO,
    "pc/host/door": DEVICES + CORE + TERMINAL_IO,
    "pc/host/scripted": DEVICES + CORE,
    "pc/host/window": DEVICES + CORE + PRESENTERS + TERMINAL_IO + ["pc/present/terminal"],
    "pc/start": DEVICES + CORE + PRESENTERS + TERMINAL_IO + HOSTS,
    "pc/command_line": [],
}

# System headers that belong to a host: a window system, the terminal's modes, signals, polling.
HOST_SYSTEM = re.compile(r"^(SDL.*|termios\.h|term\.h|curses\.h|poll\.h|signal\.h|csignal|"
                         r"sys/ioctl\.h|emscripten.*)$")
NO_HOST_SYSTEM = set(DEVICES + CORE + PRESENTERS)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    return str(pathlib.PurePosixPath(path).parent)


# Folders outside pc/ and what of pc/ they may include.
PC_BELOW_HOSTS = DEVICES + CORE + ["pc/dos"]
OUTSIDE = {
    "generator": PC_BELOW_HOSTS,
    "intro": PC_BELOW_HOSTS,
    "tools": DEVICES + PRESENTERS,
}
MAINS = {"generator/main.cpp", "intro/main.cpp"}


def check_outside(faults):
    for top, allowed in OUTSIDE.items():
        for source in sorted((ROOT / top).rglob("*")):
            if source.suffix not in (".h", ".cpp") or source.relative_to(ROOT).as_posix() in MAINS:
                continue
            relative = source.relative_to(ROOT).as_posix()
            for kind, name in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
                if kind == '"' and name.startswith("pc/") and name not in VALUE_HEADERS and \
                        folder_of(name) not in allowed:
                    faults.append(f"{relative}: includes {name}, which {top}/ must not reach")


def main():
    faults = []
    check_outside(faults)
    for source in sorted((ROOT / "pc").rglob("*")):
        if source.suffix not in (".h", ".cpp", ".inc"):
            continue
        relative = source.relative_to(ROOT).as_posix()
        folder = folder_of(relative)
        if folder not in ALLOWED:
            faults.append(f"{relative}: folder {folder} has no place in the layers")
            continue
        for kind, name in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
            if kind == "<":
                if folder in NO_HOST_SYSTEM and HOST_SYSTEM.match(name):
                    faults.append(f"{relative}: includes <{name}>, which belongs to a host")
                continue
            if not name.startswith("pc/") or name in VALUE_HEADERS:
                continue
            target = folder_of(name)
            if target == folder or target in ALLOWED[folder]:
                continue
            faults.append(f"{relative}: includes {name}, which {folder} must not reach")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
