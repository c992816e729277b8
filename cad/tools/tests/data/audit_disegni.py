# Audits every drawing given (ezdxf), and has LibreCAD turn the first ones
# into PDF: prints one line per problem, nothing when all is well.
import os
import subprocess
import sys
import tempfile

import ezdxf

files = sys.argv[2:]
n_librecad = int(sys.argv[1])
for f in files:
    try:
        doc = ezdxf.readfile(f)
    except Exception as e:
        print(f"{os.path.basename(f)}: illeggibile: {e}")
        continue
    audit = doc.audit()
    for err in audit.errors:
        print(f"{os.path.basename(f)}: {err.message}")
    if not any(True for _ in doc.modelspace()):
        print(f"{os.path.basename(f)}: vuoto")

with tempfile.TemporaryDirectory() as out:
    for f in files[:n_librecad]:
        base = os.path.splitext(os.path.basename(f))[0]
        # LibreCAD wants a .dxf name; the library's names end in .dwg.
        copia = os.path.join(out, "prova.dxf")
        with open(f, "rb") as src, open(copia, "wb") as dst:
            dst.write(src.read())
        r = subprocess.run(["librecad", "dxf2pdf", "-o", os.path.join(out, "prova.pdf"), copia],
                           capture_output=True, timeout=120,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        pdf = os.path.join(out, "prova.pdf")
        if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
            print(f"{base}: LibreCAD non lo apre ({r.returncode})")
        else:
            os.remove(pdf)
