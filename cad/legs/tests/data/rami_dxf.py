# Audits a drawing with ezdxf and lists its model space: type, layer, the
# program's tag and, for lines, arcs and texts, their geometry or text.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error", e)
for e in doc.modelspace():
    tag = ""
    for app in (e.xdata.data.keys() if e.xdata else []):
        if app.startswith("KykloCAD"):
            items = list(e.get_xdata(app))
            tag = items[0].value if items else ""
    extra = ""
    t = e.dxftype()
    if t == "LINE":
        extra = "%.4f" % (e.dxf.end - e.dxf.start).magnitude
    elif t == "ARC":
        extra = "%.4f" % e.dxf.radius
    elif t == "TEXT":
        extra = e.dxf.text
    print("entity", t, e.dxf.layer, tag, extra)
