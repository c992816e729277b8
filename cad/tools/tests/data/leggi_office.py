# Reads a workbook or a document back and prints what the tests compare.
import sys

kind, path = sys.argv[1], sys.argv[2]
if kind == "xlsx":
    import openpyxl
    wb = openpyxl.load_workbook(path)
    ws = wb.worksheets[0]
    print("sheet", ws.title)
    for row in ws.iter_rows(min_row=1, max_row=ws.max_row):
        for c in row:
            if c.value is None:
                continue
            print(c.coordinate, type(c.value).__name__, repr(c.value), "bold" if c.font.bold else "",
                  c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else "")
else:
    import docx
    d = docx.Document(path)
    for p in d.paragraphs:
        if p.text.strip():
            print("P", p.text)
    for i, t in enumerate(d.tables):
        for r in t.rows:
            print("T%d" % i, "|".join(c.text for c in r.cells))
