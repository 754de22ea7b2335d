#!/usr/bin/python3
"""What a software centre makes of the installed programs: installs the build
into a scratch tree, serves the tree's screenshots over HTTP on this machine
as the project's web address would, writes the metadata for that address,
composes a catalog of the tree with AppStream's own compose, and checks that
the catalog holds one component per installed program, with each of its menu
entry's search words, its names, licence, menu entry and a screenshot that
appstream-util takes.

    compose_catalog.py SOURCE-FOLDER BUILD-FOLDER SCRATCH-FOLDER
"""

import functools
import glob
import gzip
import http.server
import os
import re
import shutil
import subprocess
import sys
import threading
import xml.etree.ElementTree as ElementTree

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
LEAST_SIZE = (624, 351)


def fail(what):
    print(f"FAILED: {what}", file=sys.stderr)
    sys.exit(1)


def run(command, what):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout[-4000:], result.stderr[-4000:], sep="\n", file=sys.stderr)
        fail(f"{what}: {' '.join(command)} ended with {result.returncode}")
    return result.stdout


def menu_entry(path):
    """The KEY=VALUE lines of a menu entry, KEY[el] as such."""
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def texts(element, tag):
    """{language: text} of the element's children tag ("" for no language)."""
    return {child.get(LANG, ""): child.text for child in element.findall(tag)}


def main():
    source, build, scratch = sys.argv[1:4]
    shutil.rmtree(scratch, ignore_errors=True)
    root = os.path.join(scratch, "root")
    tree = os.path.join(root, "usr")
    run(["cmake", "--install", build, "--prefix", tree], "installing the build")
    entries = sorted(glob.glob(os.path.join(tree, "share", "applications", "kivocode-*.desktop")))
    programs = [re.sub(r"^kivocode-|\.desktop$", "", os.path.basename(e)) for e in entries]
    if not programs:
        fail(f"no menu entries installed in {tree}")

    # The web address: a server of the installed share/kivocode/ on this machine.
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *arguments):
            pass
    handler = functools.partial(Quiet, directory=os.path.join(tree, "share", "kivocode"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}"
    metainfo = {}
    for program, entry in zip(programs, entries):
        metainfo[program] = os.path.join(tree, "share", "metainfo", f"example.kivocode.{program}.metainfo.xml")
        if not os.path.exists(metainfo[program]):
            fail(f"{program} is installed without its metadata {metainfo[program]}")
        run(["cmake", f"-DSOURCE={source}", f"-DPROGRAM={program}", f"-DENTRY={entry}",
             f"-DOUTPUT={metainfo[program]}", f"-DWEB_ADDRESS={address}",
             "-P", os.path.join(source, "cmake", "WriteMetainfo.cmake")], f"{program}'s metadata")
        # appstream-util fetches the screenshot and checks its size and caption.
        run(["appstream-util", "validate", metainfo[program]], f"{program}'s metadata for appstream-util")

    output = os.path.join(scratch, "catalog")
    report = run(["appstreamcli", "compose", "--no-color", "--origin=kivocode", f"--result-root={output}",
                  f"--media-dir={output}/media", f"--media-baseurl={address}/media",
                  "--print-report=full", root], "composing the catalog")
    problems = [line for line in report.splitlines() if re.match(r"\s*[EW]: ", line)]
    if problems:
        print(report, file=sys.stderr)
        fail(f"compose reports {problems}")
    catalog_folder = os.path.join(output, "usr", "share", "swcatalog", "xml")
    with gzip.open(os.path.join(catalog_folder, "kivocode.xml.gz")) as f:
        catalog = ElementTree.parse(f).getroot()
    components = {c.findtext("id"): c for c in catalog.findall("component")}
    wanted = {f"example.kivocode.{p}" for p in programs}
    if set(components) != wanted:
        fail(f"the catalog's components are {sorted(components)}, not {sorted(wanted)}")

    keywords = {}
    for program, entry in zip(programs, entries):
        component = components[f"example.kivocode.{program}"]
        fields = menu_entry(entry)
        names = texts(component, "name")
        if names != {"": fields["Name"], "el": fields["Name[el]"]}:
            fail(f"{program}: the catalog's names {names}, the menu entry's {fields['Name']!r}, {fields['Name[el]']!r}")
        if component.findtext("project_license") != "MIT":
            fail(f"{program}: project_license {component.findtext('project_license')!r}")
        if component.findtext("launchable") != os.path.basename(entry):
            fail(f"{program}: launchable {component.findtext('launchable')!r}")
        images = component.findall("screenshots/screenshot/image[@type='source']")
        if len(images) != 1:
            fail(f"{program}: {len(images)} source screenshots in the catalog")
        size = (int(images[0].get("width")), int(images[0].get("height")))
        if size[0] < LEAST_SIZE[0] or size[1] < LEAST_SIZE[1]:
            fail(f"{program}: its screenshot is {size}, less than {LEAST_SIZE}")
        keywords[program] = [k.text for k in component.findall("keywords/keyword")]
        if not keywords[program]:
            fail(f"{program}: no keywords in the catalog")

    # A software centre's search reads a component's keywords: each word of the
    # program's menu entry must be among them, in its language.
    for program, entry in zip(programs, entries):
        fields = menu_entry(entry)
        component = components[f"example.kivocode.{program}"]
        for key, lang in (("Keywords", ""), ("Keywords[el]", "el")):
            words = [w for w in fields[key].split(";") if w]
            kept = []
            for group in component.findall("keywords"):
                if group.get(LANG, "") == lang:
                    kept += [k.text for k in group.findall("keyword")]
            if kept != words:
                fail(f"{program}: the catalog's {key} are {kept}, its menu entry's {words}")
    print(f"{len(programs)} components in the catalog, each with its words: "
          + ", ".join(f"{p} ({', '.join(keywords[p])})" for p in programs))
    server.shutdown()
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
