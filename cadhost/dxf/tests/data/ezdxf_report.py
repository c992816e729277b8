# Reads a DXF with ezdxf, audits it and prints what it found as JSON:
# the audit's errors and fixes, the entities of every block, the layers
# and every entity's extended data.
import json
import re
import sys

import ezdxf


def unescape(s):
    # ezdxf leaves \U+XXXX escapes in extended data as they stand.
    return re.sub(r"\\[Uu]\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def xdata_of(e):
    out = []
    if e.xdata is None:
        return out
    for app, tags in e.xdata.data.items():
        items = []
        for t in tags:
            if t.code == 1001:
                continue
            v = t.value
            if isinstance(v, str):
                v = unescape(v)
            elif not isinstance(v, (int, float)):
                v = list(v)
            items.append([t.code, v])
        out.append([app, items])
    return out


doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
report = {
    "version": doc.dxfversion,
    "errors": [str(e.message) for e in auditor.errors],
    "fixes": [str(e.message) for e in auditor.fixes],
    "layers": {},
    "blocks": {},
    "xdata": {},
    "types": {},
}
for layer in doc.layers:
    report["layers"][layer.dxf.name] = {
        "color": layer.color, "on": layer.is_on(), "frozen": layer.is_frozen(), "locked": layer.is_locked(),
        "linetype": layer.dxf.linetype}
for block in doc.blocks:
    report["blocks"][block.name] = len(block)
    for e in block:
        x = xdata_of(e)
        if x:
            report["xdata"][e.dxf.handle] = x
        report["types"][e.dxftype()] = report["types"].get(e.dxftype(), 0) + 1
print(json.dumps(report))
