# Audits a drawing with ezdxf and prints what the program relies on.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("version", doc.dxfversion)
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e)
print("layers", ",".join(l.dxf.name for l in doc.layers))
print("styles", ",".join(s.dxf.name for s in doc.styles))
print("blocks", ",".join(b.name for b in doc.blocks if not b.name.startswith("*")))
print("measurement", doc.header.get("$MEASUREMENT", -1))
