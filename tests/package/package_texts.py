#!/usr/bin/python3
"""The texts the packages carry, as a configured build folder has them: the
licence and its fields, each menu entry's names, and every text that names or
counts the programs, which must follow the list `programs` and count nothing.

    package_texts.py SOURCE-FOLDER BUILD-FOLDER
"""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
GREEK = re.compile(r"[\u0370-\u03ff]")
# A count of the programs, windows or entries, in English or Greek.
COUNT = re.compile(r"\b(two|three|four|five|six|seven|eight|nine|ten)\b(\s+[\w-]+){0,2}\s+"
                   r"(programs|windows|menu entries|launchers)\b"
                   r"|\b(δύο|τρία|τέσσερα|πέντε|έξι|επτά|οκτώ|εννέα|δέκα)\b(\s+\w+){0,2}\s+(προγράμματ|παραδείγματ)",
                   re.IGNORECASE)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def listed_programs(source):
    return [line.split()[0] for line in read(os.path.join(source, "programs")).splitlines()
            if line.strip() and not line.startswith("#")]


def licence(source):
    text = read(os.path.join(source, "LICENSE"))
    check(text.startswith("MIT License\n"), "LICENSE is not the MIT licence")
    check(re.search(r"^Copyright \(c\) \d{4} the KIVOcode maintainers$", text, re.M),
          "LICENSE names no copyright of the KIVOcode maintainers")
    copyright = read(os.path.join(source, "cmake", "copyright"))
    paragraphs = copyright.split("\n\n")
    check(paragraphs[0].startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
          "copyright is not in Debian's machine-readable form")
    files = {re.search(r"^Files: (.*)$", p, re.M).group(1): re.search(r"^License: (\S+)", p, re.M).group(1)
             for p in paragraphs if p.startswith("Files:")}
    check(files.get("*") == "MIT", f"copyright: Files: * is under {files.get('*')}, not MIT")
    check(files.get("usr/share/metainfo/*") == "FSFAP", "copyright: the metadata is not under FSFAP")
    check(re.search(r"^License: MIT\n [^\n]*Permission is hereby granted", copyright, re.M),
          "copyright has no text of the MIT licence")
    check("timgm6mb-soundfont" in paragraphs[0] and "GPL-2" in paragraphs[0],
          "copyright does not list the sound font's terms")


def menu_entry(path):
    return dict(line.split("=", 1) for line in read(path).splitlines() if "=" in line)


def entries_and_metadata(build, built):
    for program in built:
        entry = menu_entry(os.path.join(build, program, f"kivocode-{program}.desktop"))
        name, greek = entry.get("Name", ""), entry.get("Name[el]", "")
        check(name and not GREEK.search(name), f"{program}: the menu entry's Name {name!r} is not English")
        check(GREEK.search(greek), f"{program}: the menu entry's Name[el] {greek!r} is not Greek")
        check(len(name) <= 30 and len(greek) <= 30, f"{program}: a name longer than 30 characters")
        check(entry.get("GenericName") and GREEK.search(entry.get("GenericName[el]", "")),
              f"{program}: no GenericName with its Greek")
        check(entry.get("StartupNotify") == "true", f"{program}: no StartupNotify=true")
        categories = [c for c in entry.get("Categories", "").split(";") if c]
        check(len(categories) >= 2, f"{program}: only the main category {categories}")

        path = os.path.join(build, "metainfo", f"example.kivocode.{program}.metainfo.xml")
        component = ElementTree.parse(path).getroot()
        check(component.findtext("project_license") == "MIT", f"{program}: project_license is not MIT")
        check(component.findtext("metadata_license") == "FSFAP", f"{program}: metadata_license is not FSFAP")
        names = {n.get(LANG, ""): n.text for n in component.findall("name")}
        check(names == {"": name, "el": greek}, f"{program}: the metadata's names {names} are not the menu entry's")
    found = sorted(os.path.basename(p) for p in glob.glob(os.path.join(build, "metainfo", "*.metainfo.xml")))
    check(found == sorted(f"example.kivocode.{p}.metainfo.xml" for p in built),
          f"the metadata files {found} are not one for each built program")


def counts(source, build, programs, built):
    cpack = read(os.path.join(build, "CPackConfig.cmake"))
    summary = re.search(r'^set\(CPACK_PACKAGE_DESCRIPTION_SUMMARY "(.*)"\)$', cpack, re.M).group(1)
    description = re.search(r'^set\(CPACK_DEBIAN_PACKAGE_DESCRIPTION "(.*?)"\)$', cpack, re.M | re.S).group(1)
    for program in programs:
        check(re.search(rf"^ - {program}: ", description, re.M),
              f"the Debian package's description does not name {program}")
    texts = {"the package's summary": summary, "the package's description": description}
    for path in ["README.md", "dev", "docs/packaging.md", "tests/leaks/CMakeLists.txt", "cmake/copyright"]:
        texts[path] = read(os.path.join(source, path))
    for program in built:
        texts[f"{program}'s menu entry"] = read(os.path.join(build, program, f"kivocode-{program}.desktop"))
        texts[f"{program}'s metadata"] = read(os.path.join(build, "metainfo", f"example.kivocode.{program}.metainfo.xml"))
    for where, text in texts.items():
        for match in COUNT.finditer(text):
            failures.append(f"{where} counts the programs: {match.group(0)!r}")


def main():
    source, build = sys.argv[1:3]
    programs = listed_programs(source)
    built = [p for p in programs if os.path.exists(os.path.join(build, p, f"kivocode-{p}.desktop"))]
    licence(source)
    entries_and_metadata(build, built)
    counts(source, build, programs, built)
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"the licence, the names of {', '.join(built)} and the texts of {len(programs)} programs: as they should be")


if __name__ == "__main__":
    main()
