#!/usr/bin/python3
"""The layering check fails, naming file and line, on each planted fault, and
passes on the tree as it is. The faults are planted in a temporary overlay of
real files, never in the tree."""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

check, root, target_map = sys.argv[1:4]

# (name, file to plant in, lines to add at its end, what the check must print,
# {first} and {last} being the numbers of the first and last line added; None:
# nothing may be reported, the check passes).
STATO = "platform/forms/textbox.cpp:{last}: includes "
CASES = [
    ("quoted include of a program above the platform", "platform/forms/textbox.cpp",
     ['#include "cad/session/KykloCAD_Stato.h"'], STATO + '"cad/session/KykloCAD_Stato.h"'),
    ("angle-bracket include of a program above the platform", "platform/forms/textbox.cpp",
     ["#include <cad/session/KykloCAD_Stato.h>"], STATO + "<cad/session/KykloCAD_Stato.h>"),
    ("include through an object-like macro", "platform/forms/textbox.cpp",
     ['#define KYKLO_STATO "cad/session/KykloCAD_Stato.h"', "#include KYKLO_STATO"],
     STATO + '"cad/session/KykloCAD_Stato.h" (through KYKLO_STATO)'),
    ("include through a macro naming an angle-bracket header", "platform/forms/textbox.cpp",
     ["#define KYKLO_STATO <cad/session/KykloCAD_Stato.h>", "#  include   KYKLO_STATO"],
     STATO + "<cad/session/KykloCAD_Stato.h> (through KYKLO_STATO)"),
    ("include through a chain of macros", "platform/forms/textbox.cpp",
     ['#define KYKLO_A "cad/session/KykloCAD_Stato.h"', "#define KYKLO_B KYKLO_A", "#include KYKLO_B"],
     STATO + '"cad/session/KykloCAD_Stato.h" (through KYKLO_B)'),
    ("include through a function-like macro building the path", "platform/forms/textbox.cpp",
     ["#define KYKLO_HEADER(dir, name) <dir/name.h>", "#include KYKLO_HEADER(cad/session, KykloCAD_Stato)"],
     STATO + "<cad/session/KykloCAD_Stato.h> (through KYKLO_HEADER(cad/session, KykloCAD_Stato))"),
    ("include through a stringizing macro", "platform/forms/textbox.cpp",
     ["#define KYKLO_STR(x) #x", "#define KYKLO_XSTR(x) KYKLO_STR(x)",
      "#include KYKLO_XSTR(cad/session/KykloCAD_Stato.h)"],
     STATO + '"cad/session/KykloCAD_Stato.h" (through KYKLO_XSTR(cad/session/KykloCAD_Stato.h))'),
    ("include through a token-pasting macro", "platform/forms/textbox.cpp",
     ["#define KYKLO_CAT(a, b) a##b", '#define KYKLO_STATOH "cad/session/KykloCAD_Stato.h"',
      "#include KYKLO_CAT(KYKLO_, STATOH)"],
     STATO + '"cad/session/KykloCAD_Stato.h" (through KYKLO_CAT(KYKLO_, STATOH))'),
    ("include split over lines with a backslash", "platform/forms/textbox.cpp",
     ["#include \\", '    "cad/session/KykloCAD_Stato.h"'],
     'platform/forms/textbox.cpp:{first}: includes "cad/session/KykloCAD_Stato.h"'),
    ("include through a macro of the tree that the check cannot follow", "platform/forms/textbox.cpp",
     ["#include KYKLO_NON_DEFINITA"],
     STATO + "KYKLO_NON_DEFINITA, which the check cannot follow to a header"),
    ("allowed angle-bracket and macro includes of a lower layer", "platform/forms/textbox.cpp",
     ["#include <common/vbnum.h>", '#define KYKLO_NUM "common/vbnum.h"', "#include KYKLO_NUM"], None),
    ("include in a block comment", "platform/forms/textbox.cpp",
     ["/*", '#include "cad/session/KykloCAD_Stato.h"', "*/"], None),
    ("quoted include against the CAD program's order, upward to the wizard", "cad/session/KykloCAD_Stato.cpp",
     ['#include "cad/wizard/ufKykGen.h"'], 'cad/session/KykloCAD_Stato.cpp:{last}: includes "cad/wizard/ufKykGen.h"'),
    ("angle-bracket include against the CAD program's order", "cad/ring/KykloCAD_Anello.cpp",
     ["#include <cad/legs/KykloCAD_Rami.h>"], "cad/ring/KykloCAD_Anello.cpp:{last}: includes <cad/legs/KykloCAD_Rami.h>"),
    ("quoted include from the ring upward to the legs", "cad/ring/KykloCAD_Anello.cpp",
     ['#include "cad/legs/KykloCAD_Rami.h"'], 'cad/ring/KykloCAD_Anello.cpp:{last}: includes "cad/legs/KykloCAD_Rami.h"'),
    ("GUI header in the traffic engine", "traffic/engine/modCalcolo.cpp", ["#include <QWidget>"],
     "traffic/engine/modCalcolo.cpp:{last}: includes <QWidget>, a GUI header"),
    ("GUI header by module in KykloDraw's engine", "cadhost/engine/database.cpp", ["#include <QtGui/QPainter>"],
     "cadhost/engine/database.cpp:{last}: includes <QtGui/QPainter>, a GUI header"),
    ("GUI header through a macro in KykloDraw's engine", "cadhost/engine/database.cpp",
     ["#define KYKLO_PITTORE <QtGui/QPainter>", "#include KYKLO_PITTORE"],
     "cadhost/engine/database.cpp:{last}: includes <QtGui/QPainter> (through KYKLO_PITTORE), a GUI header"),
    ("the traffic program including the CAD program", "traffic/shell/modKYKLO2.cpp",
     ['#include "cad/session/KykloCAD_Stato.h"'], 'traffic/shell/modKYKLO2.cpp:{last}: includes "cad/session/KykloCAD_Stato.h"'),
    ("the traffic program including the CAD program by angle brackets", "traffic/shell/modKYKLO2.cpp",
     ["#include <cad/session/KykloCAD_Stato.h>"], "traffic/shell/modKYKLO2.cpp:{last}: includes <cad/session/KykloCAD_Stato.h>"),
    ("common including the platform", "common/paths.cpp", ['#include "platform/system/processes.h"'],
     'common/paths.cpp:{last}: includes "platform/system/processes.h"'),
]
# The client's and the server's namespaces, each opened outside its folder.
CASES += [
    ("the client's namespace opened by the server", "cadhost/automation/menus.cpp", ["namespace cad {}"],
     "cadhost/automation/menus.cpp:{last}: opens namespace cad, which is the automation's client's"),
    ("the server's namespace opened by the client", "platform/cad/acad.cpp", ["namespace cadserver::detail {}"],
     "platform/cad/acad.cpp:{last}: opens namespace cadserver, which is the automation's server's"),
]

failures = 0
clean = subprocess.run([sys.executable, check, root, target_map], capture_output=True, text=True)
if clean.returncode != 0:
    print("the tree itself does not pass:\n" + clean.stdout)
    failures += 1

def plant(case):
    """Runs the check with one case planted; the line to print and whether
    the case failed."""
    name, rel, lines, expected = case
    overlay = tempfile.mkdtemp(prefix="layering-")
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        if not text.endswith("\n"):
            text += "\n"
        first = text.count("\n") + 1
        last = first + len(lines) - 1
        os.makedirs(os.path.dirname(os.path.join(overlay, rel)), exist_ok=True)
        with open(os.path.join(overlay, rel), "w", encoding="utf-8") as f:
            f.write(text + "\n".join(lines) + "\n")
        r = subprocess.run([sys.executable, check, root, target_map, "--overlay", overlay],
                           capture_output=True, text=True)
    finally:
        shutil.rmtree(overlay)
    if expected is None:
        if r.returncode != 0:
            return ("%s: planted %r in %s: expected no failure, got (exit %d):\n%s"
                    % (name, lines, rel, r.returncode, r.stdout)), True
        return "passed as it should: " + name, False
    want = expected.format(first=first, last=last)
    if r.returncode != 1 or want not in r.stdout:
        return ("%s: planted %r in %s: expected a failure naming %r, got (exit %d):\n%s"
                % (name, lines, rel, want, r.returncode, r.stdout)), True
    return "caught %s: %s" % (name, want), False


# The cases are independent: a few at a time.
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    for message, failed in pool.map(plant, CASES):
        print(message)
        failures += failed

# A library cycle planted in a copy of the target map.
with open(target_map, encoding="utf-8") as f:
    rows = f.read().split("\n")
for i, row in enumerate(rows):
    cols = row.split("\t")
    if cols[0] == "kyklo_common":
        cols[4] = cols[4] + ";kyklo_cadengine"
        rows[i] = "\t".join(cols)
tmp = tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False, encoding="utf-8")
tmp.write("\n".join(rows))
tmp.close()
try:
    r = subprocess.run([sys.executable, check, root, tmp.name], capture_output=True, text=True)
    if r.returncode != 1 or "library cycle:" not in r.stdout or "kyklo_common" not in r.stdout:
        print("planted cycle kyklo_common → kyklo_cadengine not reported:\n" + r.stdout)
        failures += 1
    else:
        print("caught: library cycle through kyklo_common")
finally:
    os.unlink(tmp.name)

# The table of libraries in docs/ARCHITECTURE.md made stale in an overlay:
# (what is done to the table, what the check must print).
DOCS = "docs/ARCHITECTURE.md"
with open(os.path.join(root, DOCS), encoding="utf-8") as f:
    docs = f.read()


def row_of(name):
    return next(l for l in docs.split("\n") if l.startswith("| `%s` |" % name))


def line_of(text, row):
    return text[:text.index(row)].count("\n") + 1


TABLE_CASES = [
    ("a library's row gone", lambda d: d.replace(row_of("kyklo_xml") + "\n", ""),
     lambda d: "%s: library kyklo_xml (platform/xml) is missing from the table of libraries" % DOCS),
    ("a row for no library", lambda d: d.replace(row_of("kyklo_xml"), row_of("kyklo_xml") +
                                                 "\n| `kyklo_pdf` | `platform/pdf` | `platform` | PDF |"),
     lambda d: "%s:%d: the table of libraries names kyklo_pdf, which is no library of the build" % (
         DOCS, line_of(d, "| `kyklo_pdf` |"))),
    ("a wrong folder", lambda d: d.replace(row_of("kyklo_office"),
                                           row_of("kyklo_office").replace("`platform/office`", "`platform/word`")),
     lambda d: "%s:%d: kyklo_office is built in platform/office, not in platform/word" % (
         DOCS, line_of(d, "| `kyklo_office` |"))),
    ("a wrong layer", lambda d: d.replace(row_of("kyklo_cadwizard"),
                                          row_of("kyklo_cadwizard").replace("| `cad/wizard` | `cad/wizard` |",
                                                                            "| `cad/wizard` | `cad/tools` |")),
     lambda d: "%s:%d: kyklo_cadwizard sits in the layer cad/wizard, not cad/tools" % (
         DOCS, line_of(d, "| `kyklo_cadwizard` |"))),
]

def plant_table(case):
    """Runs the check on a stale table; the line to print and whether the
    case failed."""
    what, change, expected = case
    stale = change(docs)
    if stale == docs:
        return "%s: the planting changed nothing" % what, True
    overlay = tempfile.mkdtemp(prefix="layering-")
    try:
        os.makedirs(os.path.join(overlay, "docs"))
        with open(os.path.join(overlay, DOCS), "w", encoding="utf-8") as f:
            f.write(stale)
        r = subprocess.run([sys.executable, check, root, target_map, "--overlay", overlay],
                           capture_output=True, text=True)
    finally:
        shutil.rmtree(overlay)
    want = expected(stale)
    if r.returncode != 1 or want not in r.stdout:
        return "%s: expected a failure naming %r, got (exit %d):\n%s" % (what, want, r.returncode, r.stdout), True
    return "caught %s: %s" % (what, want), False


with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    for message, failed in pool.map(plant_table, TABLE_CASES):
        print(message)
        failures += failed

sys.exit(1 if failures else 0)
