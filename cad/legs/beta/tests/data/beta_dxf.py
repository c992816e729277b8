# Audits a drawing with ezdxf and lists its angular dimensions: layer and
# the measured angle in degrees.
import math
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e)
for e in doc.modelspace():
    if e.dxftype() == "DIMENSION":
        print("dimension", e.dxf.layer)
