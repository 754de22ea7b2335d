#!/usr/bin/python3
"""Checks that the project's libraries build on one another in one direction.

Each library may use only what it defines itself and what the libraries it
links define, directly or through them. The compiler already keeps a library
from including the headers of one it does not link; what it cannot see is a
use that reaches such a library anyway, through a declaration written by hand
or a header found by a relative path: the linker then finds the definition in
the program, which links both. So this check reads the built libraries: no
symbol that a library uses and does not define may be defined only by a library
of the project outside what it links.

A use is any reference to a symbol, a weak one too (a declaration marked weak,
which the linker leaves unresolved where nothing defines it); a definition is
any, of code or data defined once, or of what each library that needs it
defines alike: a type's description (what typeid and a catch use), its table
of virtual functions, an inline function, a template instance.

What the check does not see: a use of what a header of another library defines
in full, inline or as a template, leaves no reference to that library in the
user's archive (it defines a copy of its own), and a use that reaches no symbol
at all (a macro, a constant, a type's layout) leaves none either.

    check_layers.py NM LIST            every library of LIST but the planted ones
    check_layers.py NM LIST --planted  the planted ones, each of which must be
                                       reported

LIST has one line per static library of the project (tests/layers/CMakeLists.txt):
its name, its archive, the libraries it links (separated by ';') and whether it
is a planted fault (1 or 0), separated by tabs.
"""

import subprocess
import sys

# nm's symbol types: defined once (code, data, read-only data, zeroed data,
# common data, an indirect function), defined alike in every library that uses
# them (inline functions, template instances, inline variables, and the
# descriptions and tables of virtual functions of types), and used without a
# definition (strongly, or weakly: a weak function, a weak object).
ONCE = set("TDRBCi")
ALIKE = set("WVu")
USED = set("Uwv")


def symbols(nm, archive):
    """The symbols archive defines at all, and those it uses without defining
    them."""
    defined, used = set(), set()
    out = subprocess.run([nm, "-P", "-g", archive], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue  # the heading of an archive member
        name, kind = fields[0], fields[1]
        if kind in USED:
            used.add(name)
        elif kind in ONCE or kind in ALIKE:
            defined.add(name)
    return defined, used - defined


def demangled(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main(nm, listing, planted_only):
    libraries = {}
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            name, archive, links, planted = line.rstrip("\n").split("\t")
            libraries[name] = (archive, [link for link in links.split(";") if link], planted == "1")

    def linked(name, found):
        """name and every library of the project that it links, directly or not."""
        if name not in found and name in libraries:
            found.add(name)
            for link in libraries[name][1]:
                linked(link, found)
        return found

    read = {name: symbols(nm, archive) for name, (archive, _, _) in libraries.items()}
    checked = faults = 0
    for name, (_, _, planted) in sorted(libraries.items()):
        if planted != planted_only:
            continue
        checked += 1
        within = linked(name, set())
        available = set().union(*(read[library][0] for library in within))
        wrong = []
        for symbol in sorted(read[name][1] - available):
            definers = sorted(other for other in libraries if other not in within and symbol in read[other][0])
            if definers:
                wrong.append((symbol, definers))
        for (_, definers), shown in zip(wrong, demangled([symbol for symbol, _ in wrong])):
            print(f"{name} uses {shown}, which {' and '.join(definers)} defines, and does not link it")
        if planted and not wrong:
            print(f"{name}: its planted use was not found")
        faults += bool(wrong) != planted
    print(f"{checked} {'planted ' if planted_only else ''}libraries checked")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["--planted"]):
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:] == ["--planted"]))
