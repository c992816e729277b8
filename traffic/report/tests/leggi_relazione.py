# Reads a report back with python-docx and prints it as JSON: the body in
# order (paragraph texts, tables of cells with text, bold and fill), the
# bookmarks left and the footer's text.
import json
import sys

import docx
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph


def bold(cell):
    runs = [r for p in cell.paragraphs for r in p.runs if r.text]
    if not runs:
        # An empty cell: the weight its paragraph mark would give typed text.
        for p in cell.paragraphs:
            rpr = p._p.pPr.find(qn('w:rPr')) if p._p.pPr is not None else None
            if rpr is not None and rpr.find(qn('w:b')) is not None:
                b = rpr.find(qn('w:b'))
                return b.get(qn('w:val')) not in ('0', 'false')
        return None
    return all(r.bold for r in runs)


def fill(cell):
    tcpr = cell._tc.tcPr
    if tcpr is None:
        return ''
    shd = tcpr.find(qn('w:shd'))
    return '' if shd is None else (shd.get(qn('w:fill')) or '')


def main(path):
    d = docx.Document(path)
    body = []
    for el in d.element.body.iterchildren():
        if el.tag == qn('w:p'):
            body.append({'p': Paragraph(el, d).text})
        elif el.tag == qn('w:tbl'):
            t = Table(el, d)
            rows = []
            for tr in t._tbl.tr_lst:
                rows.append([[c.text, bold(c), fill(c)] for c in
                             (docx.table._Cell(tc, t) for tc in tr.tc_lst)])
            grid = len(t._tbl.tblGrid.gridCol_lst)
            body.append({'t': rows, 'grid': grid})
    marks = [b.get(qn('w:name')) for b in d.element.body.iter(qn('w:bookmarkStart'))]
    footer = ' '.join(p.text for s in d.sections for p in s.footer.paragraphs)
    print(json.dumps({'body': body, 'bookmarks': marks, 'footer': footer}, ensure_ascii=False))


if __name__ == '__main__':
    main(sys.argv[1])
