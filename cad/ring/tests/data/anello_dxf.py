# Audits a drawing with ezdxf and lists its model space: type, layer, the
# program's tag and, for circles and hatches, radius or pattern.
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
            tag = app + "|" + (items[0].value if items else "")
    extra = ""
    if e.dxftype() == "CIRCLE":
        extra = "%.6f" % e.dxf.radius
    elif e.dxftype() == "HATCH":
        extra = "%s %.4f %d" % (e.dxf.pattern_name, e.dxf.pattern_scale, len(e.paths))
    print("entity", e.dxftype(), e.dxf.layer, tag, extra)
