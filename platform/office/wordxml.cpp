/*
 * Reads and edits WordprocessingML trees in place through pugixml: it finds or creates property
 * elements, walks tables by row and grid column, and maps paragraph content to character offsets.
 * Node handles point into the caller's document, so changes show there at once. OrderedChild and
 * PropsOf create what they do not find, so calling them just to look alters the document.
 * AppendText, NodeLength and SplitRun must count characters alike, or offsets into ParagraphText
 * go wrong. A lookup that finds nothing gives an empty node, on which pugixml calls have no
 * effect.
 */
#include "platform/office/wordxml_p.h"

#include <QHash>

namespace office::detail {

namespace {

// Gives the order in which the children of a property element must stand. The lists are local
// statics built at the first call, so the returned reference stays valid. A parent without a list,
// such as w:trPr, gets the empty one, and OrderedChild then appends at the end.
const std::vector<const char*>& OrderFor(const char* parent) {
    static const std::vector<const char*> rPr = {"w:rStyle",
                                                 "w:rFonts",
                                                 "w:b",
                                                 "w:bCs",
                                                 "w:i",
                                                 "w:iCs",
                                                 "w:caps",
                                                 "w:smallCaps",
                                                 "w:strike",
                                                 "w:dstrike",
                                                 "w:outline",
                                                 "w:shadow",
                                                 "w:emboss",
                                                 "w:imprint",
                                                 "w:noProof",
                                                 "w:snapToGrid",
                                                 "w:vanish",
                                                 "w:webHidden",
                                                 "w:color",
                                                 "w:spacing",
                                                 "w:w",
                                                 "w:kern",
                                                 "w:position",
                                                 "w:sz",
                                                 "w:szCs",
                                                 "w:highlight",
                                                 "w:u",
                                                 "w:effect",
                                                 "w:bdr",
                                                 "w:shd",
                                                 "w:fitText",
                                                 "w:vertAlign",
                                                 "w:rtl",
                                                 "w:cs",
                                                 "w:em",
                                                 "w:lang",
                                                 "w:eastAsianLayout",
                                                 "w:specVanish",
                                                 "w:oMath"};
    static const std::vector<const char*> pPr = {"w:pStyle",
                                                 "w:keepNext",
                                                 "w:keepLines",
                                                 "w:pageBreakBefore",
                                                 "w:framePr",
                                                 "w:widowControl",
                                                 "w:numPr",
                                                 "w:suppressLineNumbers",
                                                 "w:pBdr",
                                                 "w:shd",
                                                 "w:tabs",
                                                 "w:suppressAutoHyphens",
                                                 "w:kinsoku",
                                                 "w:wordWrap",
                                                 "w:overflowPunct",
                                                 "w:topLinePunct",
                                                 "w:autoSpaceDE",
                                                 "w:autoSpaceDN",
                                                 "w:bidi",
                                                 "w:adjustRightInd",
                                                 "w:snapToGrid",
                                                 "w:spacing",
                                                 "w:ind",
                                                 "w:contextualSpacing",
                                                 "w:mirrorIndents",
                                                 "w:suppressOverlap",
                                                 "w:jc",
                                                 "w:textDirection",
                                                 "w:textAlignment",
                                                 "w:textboxTightWrap",
                                                 "w:outlineLvl",
                                                 "w:divId",
                                                 "w:cnfStyle",
                                                 "w:rPr",
                                                 "w:sectPr",
                                                 "w:pPrChange"};
    static const std::vector<const char*> tcPr = {
        "w:cnfStyle", "w:tcW",   "w:gridSpan",      "w:hMerge",    "w:vMerge", "w:tcBorders", "w:shd",
        "w:noWrap",   "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"};
    static const std::vector<const char*> tblPr = {"w:tblStyle",
                                                   "w:tblpPr",
                                                   "w:tblOverlap",
                                                   "w:bidiVisual",
                                                   "w:tblStyleRowBandSize",
                                                   "w:tblStyleColBandSize",
                                                   "w:tblW",
                                                   "w:jc",
                                                   "w:tblCellSpacing",
                                                   "w:tblInd",
                                                   "w:tblBorders",
                                                   "w:shd",
                                                   "w:tblLayout",
                                                   "w:tblCellMar",
                                                   "w:tblLook",
                                                   "w:tblCaption",
                                                   "w:tblDescription"};
    static const std::vector<const char*> borders = {"w:top", "w:left",    "w:start",   "w:bottom", "w:right",
                                                     "w:end", "w:insideH", "w:insideV", "w:tl2br",  "w:tr2bl"};
    static const std::vector<const char*> none;
    if (!std::strcmp(parent, "w:rPr")) return rPr;
    if (!std::strcmp(parent, "w:pPr")) return pPr;
    if (!std::strcmp(parent, "w:tcPr")) return tcPr;
    if (!std::strcmp(parent, "w:tblPr")) return tblPr;
    // Cell and table borders share one list, which covers the sides, the inner lines and the two
    // diagonals.
    if (!std::strcmp(parent, "w:tcBorders") || !std::strcmp(parent, "w:tblBorders")) return borders;
    return none;
}

// A linear search. OrderedChild relies on -1, for a name outside the list, being below every real
// position.
int IndexIn(const std::vector<const char*>& order, const char* name) {
    for (size_t i = 0; i < order.size(); ++i)
        if (!std::strcmp(order[i], name)) return static_cast<int>(i);
    return -1;
}

} // namespace

// For a content control this climbs two levels, over w:sdt, so nested controls are judged by where
// the outermost one stands: w:sdtContent in a w:sdt under w:body is a container, under w:p it is
// not. An empty node gives false.
bool IsContainer(pugi::xml_node n) {
    // A content control holds blocks where it stands between blocks; in a
    // paragraph, a table or a row it holds runs, rows or cells.
    if (Is(n, "w:sdtContent")) return Is(n.parent(), "w:sdt") && IsContainer(n.parent().parent());
    return Is(n, "w:body") || Is(n, "w:tc") || Is(n, "w:hdr") || Is(n, "w:ftr") || Is(n, "w:txbxContent") ||
           Is(n, "w:footnote") || Is(n, "w:endnote") || Is(n, "w:comment");
}

// Whatever is not an element counts as a marker too, including an empty node, so NodeLength and
// AppendText pass over it.
bool IsMarker(pugi::xml_node n) {
    return Is(n, "w:bookmarkStart") || Is(n, "w:bookmarkEnd") || Is(n, "w:proofErr") || Is(n, "w:permStart") ||
           Is(n, "w:permEnd") || Is(n, "w:commentRangeStart") || Is(n, "w:commentRangeEnd") ||
           n.type() != pugi::node_element;
}

pugi::xml_node FirstContent(pugi::xml_node p) {
    pugi::xml_node c = p.first_child();
    // w:pPr is skipped only in first place, where PropsOf puts it. The result is empty for a
    // paragraph with nothing else in it.
    if (Is(c, "w:pPr")) c = c.next_sibling();
    return c;
}

pugi::xml_node Ancestor(pugi::xml_node n, const char* name) {
    for (; n; n = n.parent())
        if (Is(n, name)) return n;
    return {};
}

pugi::xml_node ParagraphOf(pugi::xml_node n) { return Ancestor(n, "w:p"); }

// Returns the child if it exists, otherwise creates it in front of the first sibling whose place
// in the list is later. In a w:rPr holding w:b (index 2) and w:sz (23), a new w:i (4) passes w:b
// and lands before w:sz.
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name) {
    if (pugi::xml_node c = parent.child(name)) return c;
    const auto& order = OrderFor(parent.name());
    const int idx = IndexIn(order, name);
    if (idx >= 0) {
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            // Siblings outside the list get -1 and so are never the insertion point. With no later
            // sibling, an unlisted name or an empty list, the new child goes last.
            const int ci = IndexIn(order, c.name());
            if (ci > idx) return parent.insert_child_before(name, c);
        }
    }
    return parent.append_child(name);
}

// Finds the properties element or creates it, so a call on a bare w:p changes the tree. Node types
// not named here give an empty node.
pugi::xml_node PropsOf(pugi::xml_node n) {
    const char* name = Is(n, "w:p")     ? "w:pPr"
                       : Is(n, "w:r")   ? "w:rPr"
                       : Is(n, "w:tc")  ? "w:tcPr"
                       : Is(n, "w:tbl") ? "w:tblPr"
                       : Is(n, "w:tr")  ? "w:trPr"
                                        : nullptr;
    if (!name) return {};
    if (pugi::xml_node c = n.child(name)) return c;
    // In a row the schema puts w:tblPrEx before w:trPr, so a new w:trPr has to go behind it. In
    // the other cases the properties element comes first.
    if (Is(n, "w:tr") && Is(n.first_child(), "w:tblPrEx")) return n.insert_child_after(name, n.first_child());
    return n.prepend_child(name);
}

void SetVal(pugi::xml_node n, const char* attr, const QString& value) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) a = n.append_attribute(attr);
    a.set_value(U(value).c_str());
}

// Both twins get the same state, so complex-script text follows the rest. The element alone,
// without w:val, means on.
void SetOnOff(pugi::xml_node rPr, const char* name, const char* csName, bool on) {
    for (const char* n : {name, csName}) {
        pugi::xml_node c = OrderedChild(rPr, n);
        // An earlier w:val is dropped first, or a leftover "0" would keep the property off while
        // it is being turned on. Off is written out as "0", because a missing element would let
        // the style's setting through.
        c.remove_attribute("w:val");
        if (!on) c.append_attribute("w:val") = "0";
    }
}

// Rows come in document order, including those in a content control directly under the table.
// Cells are not entered, so rows of nested tables are not collected.
std::vector<pugi::xml_node> RowsOf(pugi::xml_node tbl) {
    std::vector<pugi::xml_node> rows;
    for (pugi::xml_node c : tbl.children()) {
        if (Is(c, "w:tr"))
            rows.push_back(c);
        else if (Is(c, "w:sdt"))
            for (pugi::xml_node r : c.child("w:sdtContent").children("w:tr")) rows.push_back(r);
    }
    return rows;
}

pugi::xml_node TableOf(pugi::xml_node tc) {
    if (!Is(tc, "w:tc") || !Is(tc.parent(), "w:tr")) return {};
    // Searches upwards instead of taking the row's parent, since a row may sit inside
    // w:sdtContent. The nearest w:tbl wins, so a cell of a nested table gets the inner table.
    return Ancestor(tc.parent(), "w:tbl");
}

std::vector<pugi::xml_node> CellsOf(pugi::xml_node tr) {
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node c : tr.children("w:tc")) cells.push_back(c);
    return cells;
}

// A missing, zero or negative span counts as 1, so GridIndex and CellAtGrid advance at least one
// column per cell.
int GridSpan(pugi::xml_node tc) {
    const int span = tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1);
    return span < 1 ? 1 : span;
}

// Columns count from 0 and include those that w:gridBefore leaves blank at the start of the row.
// With gridBefore 1 and cells spanning 2, 1 and 1, the cells start at 1, 3 and 4.
int GridIndex(pugi::xml_node tc) {
    pugi::xml_node tr = tc.parent();
    int g = tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int(0);
    for (pugi::xml_node c = tr.child("w:tc"); c && c != tc; c = c.next_sibling("w:tc")) g += GridSpan(c);
    return g;
}

// The inverse of GridIndex, except that a cell answers for each column it spans: in a row with
// gridBefore 1 and spans 2 and 1, columns 1 and 2 give the first cell and column 3 the second.
pugi::xml_node CellAtGrid(pugi::xml_node tr, int grid) {
    int g = tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int(0);
    pugi::xml_node last;
    for (pugi::xml_node c = tr.child("w:tc"); c; c = c.next_sibling("w:tc")) {
        const int span = GridSpan(c);
        if (grid >= g && grid < g + span) return c;
        g += span;
        last = c;
    }
    // Past the right edge the last cell is returned. A column in the blank lead left by
    // w:gridBefore gives an empty node, because grid is still below g there.
    return grid >= g ? last : pugi::xml_node();
}

// Rebuilds the cell as its w:tcPr plus a single paragraph. The formats to keep are copied out
// before the old content is deleted, because deletion destroys the nodes they come from. A cell
// without a paragraph gets one too, as Word expects every cell to hold one.
void ClearCell(pugi::xml_node tc) {
    pugi::xml_node first = tc.child("w:p");
    // An empty cell stays as it is: appended rows are cleared once.
    if (first && !first.next_sibling("w:p") && !tc.child("w:tbl")) {
        bool empty = true;
        for (pugi::xml_node c = FirstContent(first); c; c = c.next_sibling())
            if (!Is(c, "w:pPr")) {
                empty = false;
                break;
            }
        if (empty) return;
    }
    // The character formats come from the first run with a w:t in the first paragraph; runs
    // holding only a tab or a picture are passed over.
    pugi::xml_node rPrFirstRun;
    if (first)
        for (pugi::xml_node r : first.children("w:r"))
            if (r.child("w:t")) {
                rPrFirstRun = r.child("w:rPr");
                break;
            }
    // The new paragraph lives in a scratch document that dies with this function, so the cell
    // receives a copy at the end.
    pugi::xml_document keep;
    pugi::xml_node p = keep.append_child("w:p");
    if (first && first.child("w:pPr")) p.append_copy(first.child("w:pPr"));
    if (rPrFirstRun) {
        // An empty paragraph has no run to carry formats, so the run's w:rPr goes into w:pPr,
        // where it formats the paragraph mark.
        pugi::xml_node pPr = PropsOf(p);
        pPr.remove_child("w:rPr");
        // This empty w:rPr only marks the right place in the order. The copy goes directly behind
        // it, and the last removal takes the first w:rPr it finds, which is the placeholder.
        OrderedChild(pPr, "w:rPr");
        pPr.insert_copy_after(rPrFirstRun, pPr.child("w:rPr"));
        pPr.remove_child(pPr.child("w:rPr"));
    }
    for (pugi::xml_node c = tc.first_child(); c;) {
        // The sibling is read first, because c cannot be used once it has been removed.
        pugi::xml_node next = c.next_sibling();
        if (!Is(c, "w:tcPr")) tc.remove_child(c);
        c = next;
    }
    tc.append_copy(p);
}

// The copy goes directly below tr, not to the end of the table, and under the same parent, so a
// row in a content control stays inside it.
pugi::xml_node AppendRowCopy(pugi::xml_node tr) {
    pugi::xml_node copy = tr.parent().insert_copy_after(tr, tr);
    // Otherwise the copy of a header row would be a repeating header as well.
    if (pugi::xml_node trPr = copy.child("w:trPr")) trPr.remove_child("w:tblHeader");
    for (pugi::xml_node tc : copy.children("w:tc")) {
        // A leftover w:vMerge would tie the new cell into a vertical merge. ClearCell keeps
        // w:tcPr, so the mark has to be taken out here.
        if (pugi::xml_node tcPr = tc.child("w:tcPr")) tcPr.remove_child("w:vMerge");
        ClearCell(tc);
        // Bookmarks stay in the row they were put in.
        for (pugi::xml_node p : tc.children("w:p"))
            for (pugi::xml_node c = p.first_child(); c;) {
                pugi::xml_node next = c.next_sibling();
                if (Is(c, "w:bookmarkStart") || Is(c, "w:bookmarkEnd")) p.remove_child(c);
                c = next;
            }
    }
    return copy;
}

namespace {
// Lengths are UTF-16 units as in QString, so an emoji may count 2. An element that AppendText
// turns into one character must count 1 here; a kind added to one function has to be added to the
// other.
int RunChildLength(pugi::xml_node c) {
    if (Is(c, "w:t")) return Q(c.text().get()).size();
    if (Is(c, "w:tab") || Is(c, "w:br") || Is(c, "w:cr") || Is(c, "w:drawing") || Is(c, "w:sym") ||
        Is(c, "w:noBreakHyphen") || Is(c, "w:softHyphen") || Is(c, "w:pict") || Is(c, "w:object"))
        return 1;
    return 0;
}
} // namespace

// Wrappers such as w:hyperlink are summed through their children, so runs count at whatever depth
// they stand.
int NodeLength(pugi::xml_node n) {
    if (Is(n, "w:r")) {
        int len = 0;
        for (pugi::xml_node c : n.children()) len += RunChildLength(c);
        return len;
    }
    if (IsMarker(n) || Is(n, "w:pPr")) return 0;
    int len = 0;
    for (pugi::xml_node c : n.children()) len += NodeLength(c);
    return len;
}

namespace {
void AppendText(pugi::xml_node n, QString& out) {
    if (Is(n, "w:r")) {
        for (pugi::xml_node c : n.children()) {
            // Line breaks become character 11, the vertical tab Word uses for a manual line break,
            // which leaves '\n' free for CellText to put between paragraphs.
            if (Is(c, "w:t"))
                out += Q(c.text().get());
            else if (Is(c, "w:tab"))
                out += QChar('\t');
            else if (Is(c, "w:br") || Is(c, "w:cr"))
                out += QChar(11);
            else if (Is(c, "w:drawing") || Is(c, "w:sym") || Is(c, "w:noBreakHyphen") || Is(c, "w:softHyphen") ||
                     Is(c, "w:pict") || Is(c, "w:object"))
                out += QChar(0xFFFC);
        }
        return;
    }
    if (IsMarker(n) || Is(n, "w:pPr")) return;
    for (pugi::xml_node c : n.children()) AppendText(c, out);
}
} // namespace

QString ParagraphText(pugi::xml_node p) {
    QString out;
    for (pugi::xml_node c = FirstContent(p); c; c = c.next_sibling()) AppendText(c, out);
    return out;
}

// Reads only paragraphs directly in the cell, so text of nested tables is left out. Two empty
// paragraphs give "\n".
QString CellText(pugi::xml_node tc) {
    QStringList parts;
    for (pugi::xml_node p : tc.children("w:p")) parts << ParagraphText(p);
    return parts.join('\n');
}

// Cuts a run in two at an offset counted as in RunChildLength. In a run of "ab", a tab and "cd", 3
// cuts behind the tab and moves "cd" over whole, while 4 splits that text into "c" and "d". An
// offset at or beyond the end moves nothing and gives a run with just the copied formats.
pugi::xml_node SplitRun(pugi::xml_node r, int at) {
    pugi::xml_node second = r.parent().insert_child_after("w:r", r);
    if (pugi::xml_node rPr = r.child("w:rPr")) second.append_copy(rPr);
    int pos = 0;
    pugi::xml_node c = r.first_child();
    for (; c; c = c.next_sibling()) {
        if (Is(c, "w:rPr")) continue;
        const int len = RunChildLength(c);
        if (pos + len <= at) {
            pos += len;
            if (pos == at) {
                c = c.next_sibling();
                break;
            }
            continue;
        }
        // Inside this w:t
        const QString text = Q(c.text().get());
        // pos is where this child starts, so k is the cut within its own text: "cd" starting at 3
        // with at 4 gives 1.
        const int k = at - pos;
        c.text().set(U(text.left(k)).c_str());
        pugi::xml_node t = second.append_child("w:t");
        // Without this, spaces next to the cut could be lost: "a b" cut at 2 leaves "a " in the
        // first half, which therefore needs the attribute too.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(U(text.mid(k)).c_str());
        if (!c.attribute("xml:space")) c.append_attribute("xml:space") = "preserve";
        c = c.next_sibling();
        break;
    }
    while (c) {
        // append_move takes c out of this run, so its old sibling must be read beforehand.
        pugi::xml_node next = c.next_sibling();
        second.append_move(c);
        c = next;
    }
    return second;
}

// Red sits in the low byte, so 255 becomes "FF0000" and 16711680 becomes "0000FF". Every negative
// number gives "auto".
QString VbColorToHex(long vbColor) {
    if (vbColor == -16777216 || vbColor < 0) return QStringLiteral("auto");
    const int r = vbColor & 0xFF, g = (vbColor >> 8) & 0xFF, b = (vbColor >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QChar('0'))
        .arg(g, 2, 16, QChar('0'))
        .arg(b, 2, 16, QChar('0'))
        .toUpper();
}

} // namespace office::detail
