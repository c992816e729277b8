# Reads a chart report back: every paragraph's text in order, a marker line
# for every inline picture with its size in EMU.
import sys
import docx

d = docx.Document(sys.argv[1])
ns = {"wp": "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"}
for p in d.paragraphs:
    for inline in p._p.iter("{%s}inline" % ns["wp"]):
        ext = inline.find("{%s}extent" % ns["wp"])
        print("[IMMAGINE %s %s]" % (ext.get("cx"), ext.get("cy")))
    if p.text:
        print(p.text)
print("[FOTO %d]" % len(d.inline_shapes))
