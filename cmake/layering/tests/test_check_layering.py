#!/usr/bin/python3
"""The layering check fails, naming file and line, on each planted fault, and
passes on the tree as it is. The faults are planted in a temporary overlay of
real files, never in the tree."""
import os
import shutil
import subprocess
import sys
import tempfile

check, root, target_map = sys.argv[1:4]

# (file to plant in, line to add, what the check must print)
CASES = [
    ("platform/forms/textbox.cpp", '#include "cad/session/KykloCAD_Stato.h"',
     "platform/forms/textbox.cpp:%d: includes \"cad/session/KykloCAD_Stato.h\""),
    ("cad/session/KykloCAD_Stato.cpp", '#include "cad/wizard/ufKykGen.h"',
     "cad/session/KykloCAD_Stato.cpp:%d: includes \"cad/wizard/ufKykGen.h\""),
    ("cad/ring/KykloCAD_Anello.cpp", '#include "cad/legs/KykloCAD_Rami.h"',
     "cad/ring/KykloCAD_Anello.cpp:%d: includes \"cad/legs/KykloCAD_Rami.h\""),
    ("traffic/engine/modCalcolo.cpp", "#include <QWidget>",
     "traffic/engine/modCalcolo.cpp:%d: includes <QWidget>, a GUI header"),
    ("cadhost/engine/database.cpp", "#include <QtGui/QPainter>",
     "cadhost/engine/database.cpp:%d: includes <QtGui/QPainter>, a GUI header"),
    ("traffic/shell/modKYKLO2.cpp", '#include "cad/session/KykloCAD_Stato.h"',
     "traffic/shell/modKYKLO2.cpp:%d: includes \"cad/session/KykloCAD_Stato.h\""),
    ("common/paths.cpp", '#include "platform/system/processes.h"',
     "common/paths.cpp:%d: includes \"platform/system/processes.h\""),
]
# The client's and the server's namespaces, each opened outside its folder.
CASES += [
    ("cadhost/automation/menus.cpp", "namespace cad {}",
     "cadhost/automation/menus.cpp:%d: opens namespace cad, which is the automation's client's"),
    ("platform/cad/acad.cpp", "namespace cadserver::detail {}",
     "platform/cad/acad.cpp:%d: opens namespace cadserver, which is the automation's server's"),
]

failures = 0
clean = subprocess.run([sys.executable, check, root, target_map], capture_output=True, text=True)
if clean.returncode != 0:
    print("the tree itself does not pass:\n" + clean.stdout)
    failures += 1

for rel, line, expected in CASES:
    overlay = tempfile.mkdtemp(prefix="layering-")
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        if not text.endswith("\n"):
            text += "\n"
        planted_at = text.count("\n") + 1
        os.makedirs(os.path.dirname(os.path.join(overlay, rel)), exist_ok=True)
        with open(os.path.join(overlay, rel), "w", encoding="utf-8") as f:
            f.write(text + line + "\n")
        r = subprocess.run([sys.executable, check, root, target_map, "--overlay", overlay],
                           capture_output=True, text=True)
        want = expected % planted_at
        if r.returncode != 1 or want not in r.stdout:
            print("planted %r in %s: expected a failure naming %r, got (exit %d):\n%s"
                  % (line, rel, want, r.returncode, r.stdout))
            failures += 1
        else:
            print("caught: " + want)
    finally:
        shutil.rmtree(overlay)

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

for what, change, expected in TABLE_CASES:
    overlay = tempfile.mkdtemp(prefix="layering-")
    try:
        stale = change(docs)
        if stale == docs:
            print("%s: the planting changed nothing" % what)
            failures += 1
            continue
        os.makedirs(os.path.join(overlay, "docs"))
        with open(os.path.join(overlay, DOCS), "w", encoding="utf-8") as f:
            f.write(stale)
        r = subprocess.run([sys.executable, check, root, target_map, "--overlay", overlay],
                           capture_output=True, text=True)
        want = expected(stale)
        if r.returncode != 1 or want not in r.stdout:
            print("%s: expected a failure naming %r, got (exit %d):\n%s" % (what, want, r.returncode, r.stdout))
            failures += 1
        else:
            print("caught: " + want)
    finally:
        shutil.rmtree(overlay)

sys.exit(1 if failures else 0)
