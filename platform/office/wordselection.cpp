// The Selection: where typing goes, how it walks paragraphs and tables.

#include "platform/office/worddoc_p.h"
#include "platform/office/wordxml_p.h"

#include <limits>

namespace office {
namespace detail {

namespace {

[[noreturn]] void Fail(int number, const QString& text) { throw vb::Error(number, text); }

// The table commands raise this when CurrentCell finds no cell, so they all fail with the same
// number and text.
[[noreturn]] void NotInTable() {
    Fail(kWdErrNotInTable, QStringLiteral("Impossibile eseguire il comando: la selezione non è in una tabella."));
}

// Puts a new paragraph before `before`, or at the container's end when that is empty. In a body
// the end means ahead of a closing w:sectPr, which has to stay the last child. Placed steps over
// w:sectPr as a properties node, so an end-of-body point arrives here with an empty `before`.
pugi::xml_node NewParagraphBefore(pugi::xml_node container, pugi::xml_node before) {
    if (!before && Is(container, "w:body") && Is(container.last_child(), "w:sectPr")) before = container.last_child();
    return before ? container.insert_child_before("w:p", before) : container.append_child("w:p");
}

// The paragraph after `n` in reading order, entering tables; empty at the end.
pugi::xml_node FirstParagraphIn(pugi::xml_node block) {
    if (Is(block, "w:p")) return block;
    // Cells can hold tables and content controls of their own, hence the recursion. A row or cell
    // that yields no paragraph is passed over and the search goes on with the next one.
    if (Is(block, "w:tbl")) {
        for (pugi::xml_node tr : RowsOf(block))
            for (pugi::xml_node tc : tr.children("w:tc"))
                for (pugi::xml_node c : tc.children())
                    if (pugi::xml_node p = FirstParagraphIn(c)) return p;
    }
    if (Is(block, "w:sdt"))
        for (pugi::xml_node c : block.child("w:sdtContent").children())
            if (pugi::xml_node p = FirstParagraphIn(c)) return p;
    // Markers, w:sectPr and other blocks give an empty node, which callers take as "look at the
    // next sibling".
    return {};
}

// Climbs from `p` and at each level looks for a paragraph among the later siblings. It also works
// from a table node: MoveDown passes the table itself to get the first paragraph after it.
pugi::xml_node NextParagraph(pugi::xml_node p) {
    for (pugi::xml_node n = p; n; n = n.parent()) {
        // A story's root is the limit: the walk never leaves the body, header or footer it began
        // in.
        if (Is(n, "w:body") || Is(n, "w:hdr") || Is(n, "w:ftr")) return {};
        for (pugi::xml_node s = n.next_sibling(); s; s = s.next_sibling()) {
            if (Is(s, "w:tc") || Is(s, "w:tr")) break; // leaving a cell goes on after the table, not into the next cell
            if (pugi::xml_node q = FirstParagraphIn(s)) return q;
        }
        // From a cell this steps to its row, and the loop's own step then reaches the table, so
        // the siblings looked at next are those after the table.
        if (Is(n, "w:tc")) n = n.parent(); // the loop goes on after the table
    }
    return {};
}

// Where a place stands in document order: the child indices down to it.
std::vector<int> PointPath(const Point& p) {
    std::vector<int> path;
    for (pugi::xml_node n = p.parent; n && n.parent(); n = n.parent()) {
        int i = 0;
        for (pugi::xml_node c = n.previous_sibling(); c; c = c.previous_sibling()) ++i;
        path.insert(path.begin(), i);
    }
    // The last index is the position of `before`; with no `before` the place is the parent's end
    // and gets the largest int, so it sorts after every child. The end of a body's third paragraph
    // has a path closing in 2, max; the place before that paragraph's first child closes in 2, 0.
    int i = 0;
    if (p.before)
        for (pugi::xml_node c = p.before.previous_sibling(); c; c = c.previous_sibling()) ++i;
    path.push_back(p.before ? i : std::numeric_limits<int>::max());
    return path;
}

// A node counts as being within itself, which Forget relies on to catch the removed node as well
// as what is under it.
bool Within(pugi::xml_node n, pugi::xml_node ancestor) {
    for (; n; n = n.parent())
        if (n == ancestor) return true;
    return false;
}

// Properties of a paragraph, run, cell, row or table, and a table's grid:
// they come first and nothing is put before them.
bool IsProperties(pugi::xml_node n) {
    // The "Pr" ending covers w:pPr, w:rPr, w:tcPr and the like, and w:sectPr too, although that
    // one closes a body instead of opening it. A place in front of the body's w:sectPr therefore
    // becomes the body's end in Placed.
    const std::string name = n.name();
    return name == "w:tblGrid" || name == "w:sdtPr" || name == "w:sdtEndPr" ||
           (name.size() > 2 && name.compare(name.size() - 2, 2, "Pr") == 0) ||
           (name.size() > 4 && name.compare(name.size() - 4, 4, "PrEx") == 0);
}

} // namespace

// Brings a place to the form the rest of the code expects: its parent is a paragraph or a block
// container, and `before` is never a properties node. The result is an empty Point when no such
// parent exists. SetCollapsed and SetRange pass their places through here.
Point DocImpl::Placed(Point p) {
    // Out of a run, a hyperlink, a field, a row or a table, one level at a
    // time: before it when nothing of it comes first, else after it.
    while (p.parent && !Is(p.parent, "w:p") && !IsContainer(p.parent)) {
        pugi::xml_node w = p.parent;
        bool contentBefore = false;
        // Markers and properties don't count as content. For a run holding w:rPr and two w:t, a
        // place before the first w:t moves in front of the run, and one before the second moves
        // behind it.
        for (pugi::xml_node c = w.first_child(); c && c != p.before; c = c.next_sibling())
            if (!IsMarker(c) && !IsProperties(c)) {
                contentBefore = true;
                break;
            }
        // The climb has reached the top element without meeting a paragraph or container, so there
        // is no valid place to give.
        if (!w.parent() || w.parent().type() != pugi::node_element) return {};
        p = {w.parent(), contentBefore ? w.next_sibling() : w};
    }
    if (!p.parent) return {};
    while (p.before && IsProperties(p.before)) p.before = p.before.next_sibling();
    return p;
}

// Compares the index paths lexicographically. A path that is the beginning of another is the
// smaller, so the place just before a paragraph precedes every place inside it.
bool DocImpl::Precedes(const Point& a, const Point& b) { return PointPath(a) < PointPath(b); }

// Moves the selection off a node that is about to be removed. It must run while `n` is still in
// the tree, since the new places come from its parent and next sibling.
void DocImpl::Forget(pugi::xml_node n) {
    if (!n) return;
    auto away = [&](Point& p) {
        if (!p.parent) return;
        // Two cases touch a point: its parent lies in the removed subtree, or the removed node is
        // the very one it stands before. Both move to what follows `n`.
        if (Within(p.parent, n))
            p = Placed({n.parent(), n.next_sibling()});
        else if (p.before == n)
            p = Placed({p.parent, n.next_sibling()});
    };
    away(sel.start);
    away(sel.end);
    if (Within(sel.lastRun, n)) sel.lastRun = {};
    // A selection of cells loses only the cells that go. When none is left it turns into an
    // insertion point where the node was, so the Cells kind isn't left with an empty list.
    if (sel.kind == SelState::Cells) {
        std::erase_if(sel.cells, [&](pugi::xml_node tc) { return Within(tc, n); });
        if (sel.cells.empty()) {
            const Point after = Placed({n.parent(), n.next_sibling()});
            SetCollapsed(after);
        }
    }
}

// The order matters: once the node is removed its handle is no longer valid, and Forget could not
// compute where the selection should go.
void DocImpl::Remove(pugi::xml_node n) {
    Forget(n);
    n.parent().remove_child(n);
}

// Gives the cell's first or last paragraph, trying direct children, then nested ones such as those
// of an inner table. If there is none it adds one, so for a non-empty `tc` the result is a
// paragraph, but the call may change the document.
pugi::xml_node DocImpl::CellParagraph(pugi::xml_node tc, bool last) {
    if (!tc) return {};
    pugi::xml_node p = last ? tc.last_child() : tc.first_child();
    while (p && !Is(p, "w:p")) p = last ? p.previous_sibling() : p.next_sibling();
    if (p) return p;
    pugi::xpath_node_set inside = tc.select_nodes(".//w:p");
    if (!inside.empty()) return inside[last ? inside.size() - 1 : 0].node();
    // A cell always ends with a paragraph; one edited away comes back.
    Touch();
    return tc.append_child("w:p");
}

Point DocImpl::StoryStart() {
    // The first paragraph, the first cell's if a table comes first; going
    // there adds nothing to the document.
    pugi::xml_node body = stories[0].root;
    for (pugi::xml_node c : body.children())
        if (pugi::xml_node p = FirstParagraphIn(c)) return {p, FirstContent(p)};
    // With no paragraph at all the place is between blocks; InlinePoint creates the paragraph only
    // when something needs one.
    return {body, body.first_child()};
}

// Selected cells never count as collapsed, whatever `start` and `end` hold.
bool DocImpl::Collapsed() const { return sel.kind == SelState::Text && sel.start == sel.end; }

// The common reset for every change of selection. It also drops the cells, the bookmark name, the
// run being typed into and the pending bold, so anything to be kept must be read before the call
// or set after it.
void DocImpl::SetCollapsed(Point p) {
    sel.kind = SelState::Text;
    sel.start = sel.end = Placed(p);
    sel.cells.clear();
    sel.bookmark.clear();
    sel.lastRun = {};
    sel.pendingBold.reset();
}

// SetCollapsed sets both ends and clears the rest, so the end has to be placed after it. The order
// of the two places isn't checked; DeleteRange and SelectedParagraphs cope with an end that stands
// before the start.
void DocImpl::SetRange(Point s, Point e) {
    SetCollapsed(s);
    sel.end = Placed(e);
}

// Turns selected cells into a text range from the start of the first cell's first paragraph to the
// end of the last cell's last one, so that extending by characters has two ends to work with.
void DocImpl::CellsAsText() {
    if (sel.kind != SelState::Cells) return;
    pugi::xml_node first = CellParagraph(sel.cells.front()), last = CellParagraph(sel.cells.back(), true);
    SetRange({first, FirstContent(first)}, {last, {}});
}

// The list is taken by value because SetCollapsed empties sel.cells, which may be where it came
// from. Cells outside a table are dropped, and an empty list raises the error before the old
// selection is touched.
void DocImpl::SetCells(NodeList cells) {
    std::erase_if(cells, [](pugi::xml_node tc) { return !TableOf(tc); });
    if (cells.empty())
        Fail(kWdErrCommandFailed, QStringLiteral("Impossibile selezionare: la tabella non ha celle in quel punto."));
    // In the Cells kind both text places are empty; users of sel.start must look at the kind first
    // or check the parent.
    SetCollapsed({});
    sel.kind = SelState::Cells;
    sel.cells = std::move(cells);
}

// Gives a place inside a paragraph, where runs can go. Between blocks it steps over markers to a
// paragraph that follows directly and takes its start; if a table, w:sectPr, other content or the
// end comes first, it inserts a new paragraph at the original place. Calling it can therefore
// change the document.
Point DocImpl::InlinePoint(Point p) {
    if (Is(p.parent, "w:p")) return p;
    for (pugi::xml_node n = p.before; n; n = n.next_sibling()) {
        if (Is(n, "w:p")) return {n, FirstContent(n)};
        if (Is(n, "w:tbl") || Is(n, "w:sectPr") || Is(n, "w:tc") || Is(n, "w:tr")) break;
        if (!IsMarker(n)) break;
    }
    pugi::xml_node p2 = NewParagraphBefore(p.parent, p.before);
    return {p2, {}};
}

// The cell that table commands act on: the first selected one, else the one around the insertion
// point. A place directly before a table counts as its first cell. An empty result means "not in a
// table", which most callers turn into the error.
pugi::xml_node DocImpl::CurrentCell() {
    if (sel.kind == SelState::Cells && !sel.cells.empty()) return sel.cells.front();
    if (pugi::xml_node tc = Ancestor(sel.start.parent, "w:tc")) return TableOf(tc) ? tc : pugi::xml_node();
    if (Is(sel.start.before, "w:tbl"))
        for (pugi::xml_node tr : RowsOf(sel.start.before))
            if (pugi::xml_node tc = tr.child("w:tc")) return tc;
    return {};
}

void DocImpl::DeleteSelection() {
    if (sel.kind == SelState::Cells) {
        // A copy, because SetCollapsed below clears sel.cells. Only the contents go; the cells and
        // the table stay, with the insertion point in the first cell.
        NodeList cells = sel.cells;
        for (pugi::xml_node tc : cells) ClearCell(tc);
        pugi::xml_node p = CellParagraph(cells.front());
        SetCollapsed({p, FirstContent(p)});
        return;
    }
    if (Collapsed()) return;
    // Typing over a bookmark's text removes the bookmark, both its marks,
    // wherever an edit of the template left them.
    pugi::xml_node mark = sel.bookmark.isEmpty() ? pugi::xml_node() : FindBookmarkStart(sel.bookmark);
    const std::string id = mark.attribute("w:id").value();
    const pugi::xml_node story = mark.root();
    SetCollapsed(DeleteRange(sel.start, sel.end));
    // The marks go after the insertion point is set: it may stand at one.
    if (mark)
        for (pugi::xpath_node n : story.select_nodes(".//w:bookmarkStart|.//w:bookmarkEnd"))
            if (id == n.node().attribute("w:id").value()) Remove(n.node());
    if (mark) Touch();
}

// Removes everything between two places. A table that is only partly inside
// goes whole; two paragraphs cut by the ends become one.
Point DocImpl::DeleteRange(Point s, Point e) {
    // Nodes go here without Forget, so the selection may be left pointing at removed ones. The
    // caller has to set it again from the returned place, as DeleteSelection does.
    Touch();
    s = Placed(s);
    e = Placed(e);
    if (s == e) return s;
    // Different roots mean different XML documents, such as a body and a header, which have no
    // common ancestor to cut between.
    if (!s.parent || !e.parent || s.parent.root() != e.parent.root())
        Fail(kWdErrCommandFailed,
             QStringLiteral(
                 "Impossibile eliminare: l'inizio e la fine dell'intervallo sono in parti diverse del documento."));
    if (PointPath(e) < PointPath(s)) std::swap(s, e);
    // The lowest common ancestor: `b` climbs until it meets a node on the chain of `a`. A node is
    // part of its own chain, so the result can be one of the two parents.
    auto lcaOf = [](pugi::xml_node a, pugi::xml_node b) {
        std::vector<pugi::xml_node> chain;
        for (pugi::xml_node n = a; n; n = n.parent()) chain.push_back(n);
        for (pugi::xml_node n = b; n; n = n.parent())
            if (std::find(chain.begin(), chain.end(), n) != chain.end()) return n;
        return pugi::xml_node();
    };
    if (s.parent != e.parent) {
        pugi::xml_node lca = lcaOf(s.parent, e.parent);
        // The two ends are in different cells of one table. The range is widened to sit just
        // around that table, which makes both parents equal and leads to the simple case below.
        if (Is(lca, "w:tr") || Is(lca, "w:tbl")) {
            pugi::xml_node tbl = Ancestor(lca, "w:tbl");
            s = {tbl.parent(), tbl};
            e = {tbl.parent(), tbl.next_sibling()};
        } else {
            // Finds the outermost table between a place and the common ancestor. With the start in
            // body text and the end in a later table's cell, the end moves behind the table, so
            // the whole table goes; a table holding both ends is at or above the ancestor and
            // isn't touched.
            auto outer = [&](pugi::xml_node from) {
                pugi::xml_node top;
                for (pugi::xml_node n = from; n && n != lca; n = n.parent())
                    if (Is(n, "w:tbl")) top = n;
                return top;
            };
            if (pugi::xml_node t = outer(s.parent)) s = {t.parent(), t};
            if (pugi::xml_node t = outer(e.parent)) e = {t.parent(), t.next_sibling()};
        }
    }
    // Removes the siblings from `from` up to but not including `to`; an empty `to` means to the
    // end. Paragraph, cell and section properties are kept even inside the range. The next sibling
    // is read first because the removed node can't be asked for it.
    auto removeRun = [](pugi::xml_node parent, pugi::xml_node from, pugi::xml_node to) {
        for (pugi::xml_node c = from; c && c != to;) {
            pugi::xml_node next = c.next_sibling();
            if (!Is(c, "w:pPr") && !Is(c, "w:tcPr") && !Is(c, "w:sectPr")) parent.remove_child(c);
            c = next;
        }
    };
    if (s.parent == e.parent) {
        removeRun(s.parent, s.before, e.before);
        pugi::xml_node container = Is(s.parent, "w:p") ? pugi::xml_node() : s.parent;
        // A cell must hold a paragraph, so one is put back when the range took the last.
        if (Is(container, "w:tc") && !container.child("w:p")) container.append_child("w:p");
        // `e.before` was the stop of the removal and still exists, so it marks the gap.
        return {s.parent, e.before};
    }
    pugi::xml_node lca = lcaOf(s.parent, e.parent);
    // Start side: what follows the start, up to the common container.
    pugi::xml_node startTop, endTop;
    {
        pugi::xml_node cur = s.parent, from = s.before;
        // Each turn removes what follows the place at this level, then climbs and carries on after
        // the node just left. `startTop` ends as the child of the common ancestor that holds the
        // start, or stays empty if the start was directly in it.
        while (cur != lca) {
            removeRun(cur, from, {});
            from = cur.next_sibling();
            startTop = cur;
            cur = cur.parent();
        }
    }
    {
        pugi::xml_node cur = e.parent, upto = e.before;
        // The mirror of the start side: removes from the first content up to the place, level by
        // level. Beginning at FirstContent leaves the properties alone.
        while (cur != lca) {
            removeRun(cur, FirstContent(cur), upto);
            upto = cur;
            endTop = cur;
            cur = cur.parent();
        }
    }
    // What is left lies between the two cut branches, as direct children of the common ancestor.
    // `stop` survives and serves as the returned place when no paragraph was cut.
    pugi::xml_node first = startTop ? startTop.next_sibling() : s.before;
    pugi::xml_node stop = endTop ? endTop : e.before;
    removeRun(lca, first, stop);

    if (Is(startTop, "w:p") && Is(endTop, "w:p")) {
        bool startEmpty = true;
        for (pugi::xml_node c = FirstContent(startTop); c; c = c.next_sibling())
            if (!IsMarker(c)) {
                startEmpty = false;
                break;
            }
        if (startEmpty) {
            // Whole paragraphs went: what follows keeps its own formats.
            pugi::xml_node anchor = FirstContent(endTop);
            // Only markers remain in the start paragraph. They move in front of the end
            // paragraph's content, in order, so a bookmark's mark isn't lost with the paragraph.
            for (pugi::xml_node c = FirstContent(startTop); c;) {
                pugi::xml_node next = c.next_sibling();
                anchor ? endTop.insert_move_before(c, anchor) : endTop.append_move(c);
                c = next;
            }
            lca.remove_child(startTop);
            return {endTop, anchor};
        }
        // The start paragraph keeps its own formats and takes in the rest of the other. Cutting
        // after "uno" in one paragraph and before "quattro" in the next gives "unoquattro", with
        // the insertion point at `joint`, before "quattro". An empty `joint` means the paragraph's
        // end.
        pugi::xml_node joint = FirstContent(endTop);
        // A w:sectPr in a paragraph's properties ends a section there. It moves to the surviving
        // paragraph, or the section break would vanish with the removed one.
        if (pugi::xml_node sect = endTop.child("w:pPr").child("w:sectPr")) PropsOf(startTop).append_move(sect);
        for (pugi::xml_node c = FirstContent(endTop); c;) {
            pugi::xml_node next = c.next_sibling();
            startTop.append_move(c);
            c = next;
        }
        lca.remove_child(endTop);
        return {startTop, joint};
    }
    if (Is(endTop, "w:p")) return {endTop, FirstContent(endTop)};
    // Text typed next goes where the range began.
    if (Is(startTop, "w:p")) return {s.parent, {}};
    if (Is(lca, "w:tc") && !lca.child("w:p")) lca.append_child("w:p");
    return {lca, stop};
}

pugi::xml_node DocImpl::NewRunAt(Point at) {
    // Typed text takes the formats of the text before it, else after it,
    // else of the paragraph mark.
    pugi::xml_node model;
    // Looks back over markers for the nearest run; anything else that isn't a marker ends the
    // search.
    for (pugi::xml_node c = at.before ? at.before.previous_sibling() : at.parent.last_child(); c;
         c = c.previous_sibling()) {
        if (Is(c, "w:r")) {
            model = c.child("w:rPr");
            break;
        }
        if (!IsMarker(c)) break;
    }
    bool found = model || false;
    if (!model) {
        for (pugi::xml_node c = at.before; c; c = c.next_sibling()) {
            if (Is(c, "w:r")) {
                model = c.child("w:rPr");
                found = true;
                break;
            }
            if (!IsMarker(c)) break;
        }
    }
    pugi::xml_node r = at.before ? at.parent.insert_child_before("w:r", at.before) : at.parent.append_child("w:r");
    if (!found) model = at.parent.child("w:pPr").child("w:rPr");
    if (model) {
        pugi::xml_node rPr = r.append_copy(model);
        // These belong to tracked changes of the paragraph mark or the copied run. Left in, they
        // would present the new text as somebody's recorded insertion, deletion, move or format
        // change.
        for (const char* markOnly : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
            rPr.remove_child(markOnly);
    }
    // Applied after the copy so that it overrides the copied bold. It stays in force for further
    // runs until SetCollapsed resets it.
    if (sel.pendingBold) SetOnOff(PropsOf(r), "w:b", "w:bCs", *sel.pendingBold);
    return r;
}

void DocImpl::InsertRun(pugi::xml_node run) {
    // `run` was built elsewhere; it goes in at the insertion point.
    Point& at = sel.start;
    if (at.before)
        at.parent.insert_move_before(run, at.before);
    else
        at.parent.append_move(run);
    sel.end = at;
    // Text typed after this starts a run of its own instead of joining an earlier one.
    sel.lastRun = {};
}

// Plain characters collect in `chunk` and are written by flush; tabs, breaks and paragraph ends
// flush first so the order is kept. "a\tb\r\nc" gives a run "a", a run with w:tab, a run "b", one
// new paragraph and a run "c".
void DocImpl::InsertText(const QString& text) {
    Touch();
    if (!Collapsed()) DeleteSelection();
    sel.start = InlinePoint(sel.start);
    // Must follow at once: InlinePoint may have moved the start, and with a different end
    // Collapsed would be false and SplitParagraph would delete the "selection" between them.
    sel.end = sel.start;
    QString chunk;
    auto flush = [&]() {
        if (chunk.isEmpty()) return;
        Point& at = sel.start;
        pugi::xml_node prev = at.before ? at.before.previous_sibling() : at.parent.last_child();
        pugi::xml_node t;
        // Typing straight after the last typed text extends that run's w:t, so a series of short
        // TypeText calls doesn't leave a run for each.
        if (prev && prev == sel.lastRun && Is(prev.last_child(), "w:t")) {
            t = prev.last_child();
            t.text().set(U(Q(t.text().get()) + chunk).c_str());
        } else {
            pugi::xml_node r = NewRunAt(at);
            t = r.append_child("w:t");
            // Without this, spaces at the beginning or end of the w:t may be dropped by readers of
            // the document.
            t.append_attribute("xml:space") = "preserve";
            t.text().set(U(chunk).c_str());
            sel.lastRun = r;
        }
        chunk.clear();
    };
    auto special = [&](const char* name, const char* type) {
        flush();
        pugi::xml_node r = NewRunAt(sel.start);
        pugi::xml_node c = r.append_child(name);
        if (type) c.append_attribute("w:type") = type;
        // Cleared after flush, which may have just set it; the text after a tab or break gets a
        // new run.
        sel.lastRun = {};
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const ushort u = ch.unicode();
        if (u == '\r' || u == '\n') {
            // CR followed by LF is one paragraph end, not two.
            if (u == '\r' && i + 1 < text.size() && text[i + 1] == QChar('\n')) ++i;
            flush();
            SplitParagraph();
        } else if (u == '\t') {
            special("w:tab", nullptr);
        } else if (u == 11) {
            special("w:br", nullptr);
        } else if (u == 12) {
            special("w:br", "page");
        } else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
            // control characters have no place in the document's XML
        } else if (ch.isHighSurrogate()) {
            // Characters beyond 16 bits come as two halves and are added together. A half without
            // its partner is dropped, here or by the last test below.
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                chunk += ch;
                chunk += text[++i];
            }
        } else if (!ch.isLowSurrogate()) {
            chunk += ch;
        }
    }
    flush();
    sel.end = sel.start;
}

// Ends the paragraph at the insertion point and moves what follows into a new one behind it. The
// insertion point goes to the new paragraph's start, and SetCollapsed resets any pending bold.
void DocImpl::SplitParagraph() {
    Touch();
    if (!Collapsed()) DeleteSelection();
    Point at = InlinePoint(sel.start);
    pugi::xml_node p = at.parent;
    pugi::xml_node p2 = p.parent().insert_child_after("w:p", p);
    // At the end: nothing but marks (a bookmark's end) follows.
    bool atEnd = true;
    for (pugi::xml_node c = at.before; c && atEnd; c = c.next_sibling())
        if (!IsMarker(c)) atEnd = false;
    if (pugi::xml_node pPr = p.child("w:pPr")) {
        // The copy goes in before any content, as w:pPr has to be the paragraph's first child.
        // Both halves keep the formats, but a section break stays only with the second, since the
        // section now ends there.
        p2.append_copy(pPr);
        pPr.remove_child("w:sectPr");
    }
    for (pugi::xml_node c = at.before; c;) {
        pugi::xml_node next = c.next_sibling();
        p2.append_move(c);
        c = next;
    }
    if (atEnd) {
        // The style's "next paragraph" style, as a heading is followed by body text.
        pugi::xml_node pStyle = p2.child("w:pPr").child("w:pStyle");
        // Applies only at the paragraph's end: splitting a heading in the middle leaves two
        // headings, while Enter after it gives the style named by w:next, if there is one.
        if (pStyle) {
            pugi::xml_node style = Style(Q(pStyle.attribute("w:val").value()));
            if (pugi::xml_node next = style.child("w:next"))
                pStyle.attribute("w:val").set_value(next.attribute("w:val").value());
        }
    }
    SetCollapsed({p2, FirstContent(p2)});
}

// The paragraphs touched by the selection, whole, in document order. For cells that includes the
// paragraphs of tables nested in them; for an insertion point it is the one paragraph there.
NodeList DocImpl::SelectedParagraphs() {
    NodeList out;
    if (sel.kind == SelState::Cells) {
        for (pugi::xml_node tc : sel.cells)
            for (pugi::xpath_node p : tc.select_nodes(".//w:p")) out.push_back(p.node());
        return out;
    }
    // Reading the selection never adds a paragraph: a place between blocks
    // stands for the paragraph after it (start) or before it (end).
    auto startPara = [](const Point& p) -> pugi::xml_node {
        if (Is(p.parent, "w:p")) return p.parent;
        for (pugi::xml_node n = p.before; n; n = n.next_sibling())
            if (pugi::xml_node q = FirstParagraphIn(n)) return q;
        return {};
    };
    auto endPara = [](const Point& p) -> pugi::xml_node {
        if (Is(p.parent, "w:p")) return p.parent;
        for (pugi::xml_node n = p.before ? p.before.previous_sibling() : p.parent.last_child(); n;
             n = n.previous_sibling()) {
            if (Is(n, "w:p")) return n;
            pugi::xpath_node_set inside = n.select_nodes(".//w:p");
            if (!inside.empty()) return inside[inside.size() - 1].node();
        }
        return {};
    };
    pugi::xml_node first = startPara(sel.start);
    pugi::xml_node last = Collapsed() ? first : endPara(sel.end);
    if (!first) return out;
    if (!last) last = first;
    for (pugi::xml_node p = first; p; p = NextParagraph(p)) {
        out.push_back(p);
        if (p == last) break;
    }
    // The walk ran to the story's end without meeting `last`. Only the first paragraph is kept, or
    // everything to the end of the story would be taken as selected.
    if (out.back() != last) // the end stood before the start
        out.resize(1);
    return out;
}

// Gives whole runs. Placed keeps both ends outside of runs, so none is cut by the selection's
// edge. An insertion point has no runs.
NodeList DocImpl::SelectedRuns(bool splitEdges) {
    NodeList out;
    if (sel.kind == SelState::Cells) {
        for (pugi::xml_node tc : sel.cells)
            for (pugi::xpath_node r : tc.select_nodes(".//w:r")) out.push_back(r.node());
        return out;
    }
    if (Collapsed()) return out;
    (void)splitEdges;
    Point s = sel.start, e = sel.end;
    const NodeList paras = SelectedParagraphs();
    for (pugi::xml_node p : paras) {
        // In the start paragraph an empty `before` means its end, so nothing is taken from it; in
        // the others the walk begins at the first content.
        pugi::xml_node from = (p == s.parent) ? s.before : FirstContent(p);
        pugi::xml_node to = (p == e.parent) ? e.before : pugi::xml_node();
        for (pugi::xml_node c = from; c && c != to; c = c.next_sibling()) {
            if (Is(c, "w:r"))
                out.push_back(c);
            else
                for (pugi::xpath_node r : c.select_nodes(".//w:r")) out.push_back(r.node());
        }
    }
    return out;
}

} // namespace detail

using namespace detail;

// --------------------------------------------------------------- Selection

void Selection::TypeText(const QString& text) { d_->InsertText(text); }

void Selection::TypeParagraph() { d_->SplitParagraph(); }

// By cell it works like the Tab key, selecting the next cell and lengthening the table when
// needed. By character it moves the insertion point, or the selection's end when extending, and
// stops early where no further paragraph can be reached.
int Selection::MoveRight(int unit, int count, int extend) {
    if (unit == wdCell) {
        int moved = 0;
        for (; moved < count; ++moved) {
            if (d_->sel.kind == SelState::Cells && d_->sel.cells.size() > 1) {
                // From several cells the step selects the first of them.
                d_->SetCells({d_->sel.cells.front()});
                continue;
            }
            // Asked again at each step, since SetCells below has just changed the answer.
            pugi::xml_node tc = d_->CurrentCell();
            if (!tc) NotInTable();
            pugi::xml_node next = tc.next_sibling("w:tc");
            if (!next) {
                // Rows without cells are passed over.
                pugi::xml_node nextRow = tc.parent().next_sibling("w:tr");
                while (nextRow && !nextRow.child("w:tc")) nextRow = nextRow.next_sibling("w:tr");
                // Behind the last cell the table gains a row: in a 2 by 2 table, a step from the
                // last cell lands in the first cell of a new third row.
                if (!nextRow) {
                    nextRow = AppendRowCopy(tc.parent());
                    d_->Touch();
                }
                next = nextRow.child("w:tc");
            }
            d_->SetCells({next});
        }
        return moved;
    }
    if (unit == wdCharacter) {
        // This must come before the end is read below, because selected cells have no text places.
        if (extend == wdExtend) d_->CellsAsText();
        if (extend == wdMove && !d_->Collapsed()) {
            if (d_->sel.kind == SelState::Cells) {
                d_->SetCollapsed({d_->CellParagraph(d_->sel.cells.back(), true), {}});
            } else {
                d_->SetCollapsed(d_->sel.end);
            }
            // Collapsing to the end uses up one step, so moving by 1 from a selection just drops
            // it at its end.
            --count;
        }
        int moved = 0;
        Point at = d_->InlinePoint(d_->sel.end);
        for (; moved < count; ++moved) {
            // Over one character of text, or over the paragraph mark.
            pugi::xml_node c = at.before;
            while (c && NodeLength(c) == 0) c = c.next_sibling();
            if (c) {
                // A place can only stand between nodes, so stepping into a run splits it: from
                // before "abc", one step leaves "a" and "bc" with the place before "bc". The text
                // is the same but the document has one run more.
                if (Is(c, "w:r") && NodeLength(c) > 1)
                    at = {at.parent, SplitRun(c, 1)};
                else
                    at = {at.parent, c.next_sibling()};
            } else {
                // Crossing the paragraph mark takes one step and leads to the next sibling
                // paragraph. Only markers may lie between; a table or another block stops the
                // move.
                pugi::xml_node next = at.parent.next_sibling();
                while (next && !Is(next, "w:p")) {
                    if (!IsMarker(next)) {
                        next = {};
                        break;
                    }
                    next = next.next_sibling();
                }
                if (!next) break;
                at = {next, FirstContent(next)};
            }
        }
        if (extend == wdExtend) {
            Point s = d_->sel.start;
            d_->SetRange(s, at);
        } else {
            d_->SetCollapsed(at);
        }
        return moved;
    }
    throw vb::Error(kWdErrNotSupported, QStringLiteral("MoveRight: unità %1 non disponibile.").arg(unit));
}

// The mirror of MoveRight, by character only. Extending moves the start and leaves the end where
// it is.
int Selection::MoveLeft(int unit, int count, int extend) {
    if (unit != wdCharacter)
        throw vb::Error(kWdErrNotSupported, QStringLiteral("MoveLeft: unità %1 non disponibile.").arg(unit));
    if (extend == wdExtend) d_->CellsAsText();
    if (!d_->Collapsed() && extend == wdMove) {
        if (d_->sel.kind == SelState::Cells) {
            pugi::xml_node p = d_->CellParagraph(d_->sel.cells.front());
            d_->SetCollapsed({p, FirstContent(p)});
        } else {
            d_->SetCollapsed(d_->sel.start);
        }
        --count;
    }
    Point at = d_->InlinePoint(d_->sel.start);
    int moved = 0;
    for (; moved < count; ++moved) {
        // w:pPr comes first in the paragraph, so meeting it means the paragraph's start is
        // reached.
        pugi::xml_node c = at.before ? at.before.previous_sibling() : at.parent.last_child();
        while (c && !Is(c, "w:pPr") && NodeLength(c) == 0) c = c.previous_sibling();
        if (c && !Is(c, "w:pPr")) {
            const int len = NodeLength(c);
            // Splits off the last character: "abc" becomes "ab" and "c", with the place before
            // "c".
            if (Is(c, "w:r") && len > 1)
                at = {at.parent, SplitRun(c, len - 1)};
            else
                at = {at.parent, c};
        } else {
            pugi::xml_node prev = at.parent.previous_sibling();
            while (prev && !Is(prev, "w:p")) {
                if (!IsMarker(prev)) {
                    prev = {};
                    break;
                }
                prev = prev.previous_sibling();
            }
            if (!prev) break;
            // Stepping back over a paragraph mark lands at the end of the paragraph before.
            at = {prev, {}};
        }
    }
    if (extend == wdExtend)
        d_->SetRange(at, d_->sel.end);
    else
        d_->SetCollapsed(at);
    return moved;
}

// In a table a line or row step goes to the cell below; elsewhere each step is one paragraph. The
// selection always ends up collapsed.
int Selection::MoveDown(int unit, int count, int extend) {
    (void)extend;
    int moved = 0;
    for (; moved < count; ++moved) {
        pugi::xml_node tc = d_->CurrentCell();
        if (tc && (unit == wdLine || unit == wdRow)) {
            // The column is taken by grid position, not by counting cells, so merged cells in
            // either row don't shift the move sideways.
            const int g = GridIndex(tc);
            pugi::xml_node tr = tc.parent().next_sibling("w:tr");
            while (tr && !tr.child("w:tc")) tr = tr.next_sibling("w:tr");
            if (tr) {
                // A row too short to reach that column gives its last cell. The search back
                // through the siblings ends because the row was chosen for having a cell.
                pugi::xml_node below = CellAtGrid(tr, g);
                if (!below) below = tr.last_child();
                while (!Is(below, "w:tc")) below = below.previous_sibling();
                pugi::xml_node p = d_->CellParagraph(below);
                d_->SetCollapsed({p, FirstContent(p)});
                continue;
            }
            // Out of the table: the paragraph after it.
            pugi::xml_node tbl = TableOf(tc);
            pugi::xml_node p = NextParagraph(tbl);
            // Nothing follows the table in the story, so a paragraph is added for the insertion
            // point to stand in.
            if (!p) {
                pugi::xml_node np = tbl.parent().insert_child_after("w:p", tbl);
                d_->SetCollapsed({np, {}});
            } else {
                d_->SetCollapsed({p, FirstContent(p)});
            }
            continue;
        }
        pugi::xml_node from = d_->sel.kind == SelState::Cells ? d_->CellParagraph(d_->sel.cells.back())
                                                              : d_->InlinePoint(d_->sel.end).parent;
        pugi::xml_node p = NextParagraph(from);
        if (!p) break;
        d_->SetCollapsed({p, FirstContent(p)});
    }
    return moved;
}

// Places the insertion point, without selecting. A column step stays within the row, a cell step
// goes on to the next row; unlike MoveRight, neither adds rows at the table's end.
int Selection::Move(int unit, int count) {
    if (unit == wdColumn || unit == wdCell) {
        pugi::xml_node tc = d_->CurrentCell();
        if (!tc) NotInTable();
        int moved = 0;
        for (; moved < count; ++moved) {
            pugi::xml_node next = tc.next_sibling("w:tc");
            if (!next) {
                if (unit == wdColumn) break;
                pugi::xml_node row = tc.parent().next_sibling("w:tr");
                while (row && !row.child("w:tc")) row = row.next_sibling("w:tr");
                if (!row) break;
                next = row.child("w:tc");
            }
            tc = next;
        }
        pugi::xml_node p = d_->CellParagraph(tc);
        d_->SetCollapsed({p, FirstContent(p)});
        return moved;
    }
    if (unit == wdRow || unit == wdLine) return MoveDown(wdLine, count);
    if (count >= 0) return MoveRight(unit, count);
    // MoveLeft counts upward, so the sign is put back for a move to the left.
    return -MoveLeft(unit, -count);
}

// An existing selection goes as a whole, whatever the unit and count. From an insertion point the
// selection is first extended over `count` characters, so a deletion at a paragraph's end takes
// the mark and joins the next paragraph.
int Selection::Delete(int unit, int count) {
    if (!d_->Collapsed()) {
        d_->DeleteSelection();
        return 1;
    }
    if (unit != wdCharacter)
        throw vb::Error(kWdErrNotSupported, QStringLiteral("Delete: unità %1 non disponibile.").arg(unit));
    const Point s = d_->sel.start;
    const int moved = MoveRight(wdCharacter, count, wdExtend);
    if (moved == 0) {
        // Extending may have left a range even without a step, as InlinePoint can move its end;
        // the old place is restored.
        d_->SetCollapsed(s);
        return 0;
    }
    d_->DeleteSelection();
    return moved;
}

void Selection::HomeKey(int unit) {
    (void)unit;
    d_->SetCollapsed(d_->StoryStart());
}

void Selection::EndKey(int unit) {
    (void)unit;
    pugi::xml_node body = d_->stories[0].root;
    pugi::xml_node last;
    for (pugi::xpath_node p : body.select_nodes(".//w:p")) last = p.node();
    // Put at the front so that a w:sectPr remains the body's last child.
    if (!last) last = body.prepend_child("w:p");
    d_->SetCollapsed({last, {}});
}

void Selection::SelectRow() {
    pugi::xml_node tc = d_->CurrentCell();
    if (!tc) NotInTable();
    d_->SetCells(CellsOf(tc.parent()));
}

void Selection::SelectCell() {
    pugi::xml_node tc = d_->CurrentCell();
    if (!tc) NotInTable();
    d_->SetCells({tc});
}

// Takes from each row the cell at the current cell's grid position; rows without one are left out.
void Selection::SelectColumn() {
    pugi::xml_node tc = d_->CurrentCell();
    if (!tc) NotInTable();
    const int g = GridIndex(tc);
    NodeList cells;
    for (pugi::xml_node tr : RowsOf(TableOf(tc)))
        if (pugi::xml_node c = CellAtGrid(tr, g)) cells.push_back(c);
    d_->SetCells(cells);
}

void Selection::InsertColumnsRight() {
    // Outside a table this is a list holding one empty node, so the check below looks at the first
    // entry and not just at the size.
    NodeList cells = d_->sel.kind == SelState::Cells ? d_->sel.cells : NodeList{d_->CurrentCell()};
    if (cells.empty() || !cells.front()) NotInTable();
    d_->Touch();
    int g = 0;
    // The rightmost grid column covered by the selection: a cell starting at column 1 with a span
    // of 2 gives 2. The new column goes to the right of it.
    for (pugi::xml_node tc : cells) g = std::max(g, GridIndex(tc) + GridSpan(tc) - 1);
    pugi::xml_node tbl = TableOf(cells.front());
    NodeList added;
    for (pugi::xml_node tr : RowsOf(tbl)) {
        pugi::xml_node left = CellAtGrid(tr, g);
        if (!left) continue;
        pugi::xml_node tc = tr.insert_copy_after(left, left);
        // The copy keeps the neighbour's look but not its merges; a single new cell must not span
        // columns or continue a vertical merge.
        if (pugi::xml_node tcPr = tc.child("w:tcPr")) {
            tcPr.remove_child("w:gridSpan");
            tcPr.remove_child("w:vMerge");
            tcPr.remove_child("w:hMerge");
        }
        ClearCell(tc);
        // The copied cell may carry bookmark marks, which would repeat names and ids already used
        // in the document.
        for (pugi::xpath_node b : tc.select_nodes(".//w:bookmarkStart|.//w:bookmarkEnd"))
            b.node().parent().remove_child(b.node());
        added.push_back(tc);
    }
    // The grid gains the column too, as wide as the one it copies.
    pugi::xml_node grid = tbl.child("w:tblGrid");
    if (grid) {
        // Walks to grid column `g`, counting from 0. If the grid has fewer columns there is none
        // to copy, and one with a fixed width is appended.
        int i = 0;
        pugi::xml_node col = grid.child("w:gridCol");
        for (; col && i < g; col = col.next_sibling("w:gridCol")) ++i;
        if (col)
            grid.insert_copy_after(col, col);
        else
            grid.append_child("w:gridCol").append_attribute("w:w") = 1134;
    }
    d_->SetCells(added);
}

void Selection::InsertRowsBelow(int count) {
    pugi::xml_node tc = d_->CurrentCell();
    if (!tc) NotInTable();
    d_->Touch();
    // The row of the last selected cell, so the new rows go below the whole selection, whereas
    // `tc` is the first cell.
    pugi::xml_node tr = d_->sel.kind == SelState::Cells ? d_->sel.cells.back().parent() : tc.parent();
    NodeList cells;
    for (int i = 0; i < count; ++i) {
        // Each new row is made from the one before it and follows it. All their cells end up
        // selected; a count of zero gives an empty list, which SetCells refuses with an error.
        tr = AppendRowCopy(tr);
        for (pugi::xml_node c : tr.children("w:tc")) cells.push_back(c);
    }
    d_->SetCells(cells);
}

// Goes through InsertText, which turns character 11 into a plain w:br and 12 into a page break.
// Every type other than wdLineBreak gives the page break.
void Selection::InsertBreak(int type) { d_->InsertText(QString(QChar(type == wdLineBreak ? 11 : 12))); }

// Selected cells are joined by tabs; an insertion point gives an empty string.
QString Selection::Text() const {
    if (d_->sel.kind == SelState::Cells) {
        QStringList parts;
        for (pugi::xml_node tc : d_->sel.cells) parts << CellText(tc);
        return parts.join('\t');
    }
    if (d_->Collapsed()) return {};
    QString out;
    for (pugi::xml_node r : d_->SelectedRuns(false))
        for (pugi::xml_node t : r.children("w:t")) out += Q(t.text().get());
    return out;
}

bool Selection::Information(int type) const {
    // Uses CurrentCell, so a place directly before a table also counts as being in it.
    if (type == wdWithInTable) return bool(d_->CurrentCell());
    throw vb::Error(kWdErrNotSupported, QStringLiteral("Information: tipo %1 non disponibile.").arg(type));
}

// The one Find object belongs to the document, so what is set through one call is still there at
// the next.
office::Find& Selection::Find() { return d_->find; }

office::Cells Selection::Cells() const {
    if (d_->sel.kind == SelState::Cells) return office::Cells(d_, d_->sel.cells);
    pugi::xml_node tc = d_->CurrentCell();
    if (!tc) NotInTable();
    return office::Cells(d_, {tc});
}

office::Columns Selection::Columns() const {
    NodeList sel = d_->sel.kind == SelState::Cells ? d_->sel.cells : NodeList{d_->CurrentCell()};
    if (sel.empty() || !sel.front()) NotInTable();
    // Every row's cell of each selected column.
    std::vector<int> grids;
    // Several selected cells may share a column, so each grid position is kept once. A merged cell
    // covering two of the positions is likewise listed only once below.
    for (pugi::xml_node tc : sel)
        if (std::find(grids.begin(), grids.end(), GridIndex(tc)) == grids.end()) grids.push_back(GridIndex(tc));
    NodeList cells;
    for (pugi::xml_node tr : RowsOf(TableOf(sel.front())))
        for (int g : grids)
            if (pugi::xml_node c = CellAtGrid(tr, g))
                if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    return office::Columns(d_, cells);
}

office::Rows Selection::Rows() const {
    NodeList sel = d_->sel.kind == SelState::Cells ? d_->sel.cells : NodeList{d_->CurrentCell()};
    if (sel.empty() || !sel.front()) NotInTable();
    // Cells of the same row give that row once, in the order the cells were selected.
    NodeList rows;
    for (pugi::xml_node tc : sel)
        if (std::find(rows.begin(), rows.end(), tc.parent()) == rows.end()) rows.push_back(tc.parent());
    return office::Rows(d_, TableOf(sel.front()), rows);
}

// Holds the current cell's table, or nothing outside a table; unlike Cells, Columns and Rows it
// doesn't raise an error there.
office::Tables Selection::Tables() const {
    pugi::xml_node tc = d_->CurrentCell();
    NodeList tables;
    if (tc) tables.push_back(TableOf(tc));
    return office::Tables(d_, tables);
}

} // namespace office
