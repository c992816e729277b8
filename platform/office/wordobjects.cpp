// Bookmarks, ranges, tables and cells, fonts, styles, find and replace,
// pictures and fields.

#include "platform/office/worddoc_p.h"
#include "platform/office/wordxml_p.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <functional>
#include <sstream>

namespace office {
namespace detail {

namespace {

// Being noreturn, it may end a function that must give a value, as Table::Cell does.
[[noreturn]] void Fail(int number, const QString& text) { throw vb::Error(number, text); }

[[noreturn]] void NoBookmark(const QString& name) {
    Fail(kWdErrNoSuchMember, QStringLiteral("Il segnalibro \"%1\" non esiste nel documento.").arg(name));
}

// A node counts as inside itself; an empty node is inside nothing.
bool Inside(pugi::xml_node n, pugi::xml_node ancestor) {
    for (; n; n = n.parent())
        if (n == ancestor) return true;
    return false;
}

// Namespaces are told apart by these texts, so a changed character would make the elements unknown
// to Word.
constexpr const char* kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsRels = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

// pugixml treats a prefix as plain part of the name, so the declaration has to be written by hand.
// An existing one is kept.
void EnsureNamespace(pugi::xml_node root, const char* prefix, const char* uri) {
    const std::string attr = std::string("xmlns:") + prefix;
    if (!root.attribute(attr.c_str())) root.append_attribute(attr.c_str()) = uri;
}

// Run properties as text, to tell runs that look alike.
std::string Serialized(pugi::xml_node n) {
    // A run without properties gives an empty text and so does not equal one with an empty w:rPr
    // element; such runs stay apart.
    if (!n) return {};
    std::ostringstream out;
    n.print(out, "", pugi::format_raw);
    return out.str();
}

// Runs with tabs, breaks, pictures or field marks must not be joined by NormaliseRuns, which
// carries over nothing but w:t.
bool OnlyText(pugi::xml_node r) {
    for (pugi::xml_node c : r.children())
        if (!Is(c, "w:rPr") && !Is(c, "w:t")) return false;
    return true;
}

// Neighbouring runs with the same formats become one, so a placeholder that
// an editor cut into pieces reads as one text again.
void NormaliseRuns(DocImpl* d, pugi::xml_node parent) {
    for (pugi::xml_node c = parent.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        // A spelling mark between two runs would keep them from being neighbours, so the marks go
        // first.
        if (Is(c, "w:proofErr")) {
            d->Remove(c);
        } else if (Is(c, "w:hyperlink") || Is(c, "w:smartTag") || Is(c, "w:ins") || Is(c, "w:customXml")) {
            NormaliseRuns(d, c);
        }
        c = next;
    }
    // Runs are joined when they are direct neighbours. A bookmark mark between them keeps them
    // apart, so its place in the text is not lost.
    for (pugi::xml_node r = parent.child("w:r"); r;) {
        pugi::xml_node next = r.next_sibling();
        if (Is(next, "w:r") && OnlyText(r) && OnlyText(next) &&
            Serialized(r.child("w:rPr")) == Serialized(next.child("w:rPr"))) {
            // May be the w:rPr when the run has no text yet; the first w:t is then copied in, and
            // the following ones are added to it.
            pugi::xml_node last = r.last_child();
            for (pugi::xml_node t : next.children("w:t")) {
                if (Is(last, "w:t")) {
                    last.text().set(U(Q(last.text().get()) + Q(t.text().get())).c_str());
                    // Without this attribute a reader may drop blanks at the ends of the text, and
                    // the joined text can begin or end with one.
                    if (!last.attribute("xml:space")) last.append_attribute("xml:space") = "preserve";
                } else {
                    last = r.append_copy(t);
                }
            }
            // Through Remove, not remove_child, so that a selection standing in this run is moved
            // before the node is gone.
            d->Remove(next);
            continue; // the grown run may join the following one too
        }
        r = next;
        while (r && !Is(r, "w:r")) r = r.next_sibling();
    }
}

// The characters of one paragraph, each tied to the w:t it lives in.
struct CharMap {
    // The three members run in parallel: character i of the text is character offset[i] of
    // node[i]. A run with "ab", a tab and "c" gives four places, with offsets 0, 1, 0, 0 and an
    // empty node for the third. MapChars must add to all three at once. The map is out of date as
    // soon as runs are split, joined or removed.
    QString text;
    std::vector<pugi::xml_node> node; // w:t, or empty for tabs, breaks, pictures
    std::vector<int> offset;
};

void MapChars(pugi::xml_node n, CharMap& m) {
    for (pugi::xml_node c : n.children()) {
        // Paragraphs nested in this one are mapped on their own when the callers reach them, so
        // their text must not be counted here too.
        if (Is(c, "w:p") || Is(c, "w:pPr") || Is(c, "w:rPr") || Is(c, "w:tbl")) continue;
        if (Is(c, "w:t")) {
            const QString t = Q(c.text().get());
            for (int i = 0; i < t.size(); ++i) {
                m.text += t[i];
                m.node.push_back(c);
                m.offset.push_back(i);
            }
        } else if (Is(c, "w:tab") || Is(c, "w:br") || Is(c, "w:cr") || Is(c, "w:drawing") || Is(c, "w:sym") ||
                   Is(c, "w:pict") || Is(c, "w:object") || Is(c, "w:noBreakHyphen") || Is(c, "w:softHyphen")) {
            m.text += QChar(0xFFFC);
            m.node.push_back({});
            m.offset.push_back(0);
        } else if (Is(c, "w:del") || Is(c, "w:instrText") || Is(c, "w:delText")) {
            // Deleted text and field instructions are not part of the text a reader sees, so they
            // can be neither found nor replaced.
            continue;
        } else {
            MapChars(c, m);
        }
    }
}

// Drops the control characters that XML 1.0 does not allow, and with them tabs and line ends: "A",
// a line end and "B" come out as "AB".
QString CleanText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch.unicode() >= 0x20 && ch.unicode() != 0xFFFE && ch.unicode() != 0xFFFF) out += ch;
    return out;
}

// Replaces the characters [from, to) of a mapped paragraph by `with`, which
// takes the formats of the first replaced character.
void ReplaceChars(DocImpl* d, const CharMap& m, int from, int to, const QString& with) {
    // This node receives the new text, and its run gives the format.
    pugi::xml_node first = m.node[static_cast<size_t>(from)];
    // Text nodes touched, in order, with the part of each that goes.
    std::vector<std::pair<pugi::xml_node, std::pair<int, int>>> cuts;
    // Gathers the characters into one cut for each text node. With "Hel" and "lo" in two nodes,
    // replacing [1, 5) gives the cuts [1, 3) and [0, 2); with "X" as the new text the first node
    // becomes "HX", and the second is left empty and removed.
    for (int i = from; i < to; ++i) {
        pugi::xml_node t = m.node[static_cast<size_t>(i)];
        const int off = m.offset[static_cast<size_t>(i)];
        if (!cuts.empty() && cuts.back().first == t)
            cuts.back().second.second = off + 1;
        else
            cuts.push_back({t, {off, off + 1}});
    }
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        pugi::xml_node t = it->first;
        QString s = Q(t.text().get());
        const auto [a, b] = it->second;
        s = s.left(a) + (t == first ? with : QString()) + s.mid(b);
        t.text().set(U(s).c_str());
        if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
        // The first node stays even when it ends up empty, so a run remains where the text was.
        if (s.isEmpty() && t != first) {
            pugi::xml_node r = t.parent();
            r.remove_child(t);
            bool empty = true;
            for (pugi::xml_node c : r.children())
                if (!Is(c, "w:rPr")) {
                    empty = false;
                    break;
                }
            // A run left with nothing but its properties is removed as well, so replacements do
            // not pile up empty runs.
            if (empty && Is(r, "w:r")) d->Remove(r);
        }
    }
}

// The search text must not be empty, or the loop below would find it at the same place without
// end; ReplaceAll checks this. Runs are joined before the mapping, because joining removes nodes
// the map would point to. Gives the number of replacements.
int ReplaceInParagraph(DocImpl* d, pugi::xml_node p, const Find& f) {
    NormaliseRuns(d, p);
    CharMap m;
    MapChars(p, m);
    const Qt::CaseSensitivity cs = f.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<int> hits;
    // Goes on behind the match, so matches do not overlap: "aa" is found once in "aaa".
    for (int at = m.text.indexOf(f.Text, 0, cs); at >= 0; at = m.text.indexOf(f.Text, at + f.Text.size(), cs)) {
        if (f.MatchWholeWord) {
            // Letters and digits beside the match rule it out: "art" is refused in "part" and
            // "art2", but accepted in "art_2" or at the edge of the paragraph.
            const bool leftOk = at == 0 || !m.text[at - 1].isLetterOrNumber();
            const int end = at + f.Text.size();
            const bool rightOk = end >= m.text.size() || !m.text[end].isLetterOrNumber();
            if (!leftOk || !rightOk) continue;
        }
        // A match over a tab or a picture is no match of plain text.
        bool plain = true;
        for (int i = at; i < at + f.Text.size(); ++i)
            if (!m.node[static_cast<size_t>(i)]) {
                plain = false;
                break;
            }
        if (plain) hits.push_back(at);
    }
    const QString with = CleanText(f.Replacement.Text);
    // The matches are gathered before anything changes, so new text that contains the search text
    // is not replaced again. Going from the last to the first keeps the earlier offsets right:
    // replacing "a" by "bb" in "a a" at 0 first would move the second match from 2 to 3.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) ReplaceChars(d, m, *it, *it + f.Text.size(), with);
    return static_cast<int>(hits.size());
}

// The paragraph child that holds `n` (n itself when it is one).
pugi::xml_node TopUnder(pugi::xml_node n, pugi::xml_node p) {
    while (n && n.parent() != p) n = n.parent();
    // Empty when the node does not stand under the paragraph at all.
    return n;
}

// A table cell must hold a paragraph, so a missing one is created.
pugi::xml_node FirstCellParagraph(pugi::xml_node tc) {
    pugi::xml_node p = tc.child("w:p");
    if (!p) p = tc.append_child("w:p");
    return p;
}

} // namespace

// ------------------------------------------------------------- bookmarks

pugi::xml_node DocImpl::FindBookmarkStart(const QString& name) {
    // Names are compared without regard to case, story by story, so a bookmark in the main text
    // comes before one of the same name in a footer.
    for (Story& s : stories)
        for (pugi::xpath_node n : s.root.select_nodes(".//w:bookmarkStart"))
            if (Q(n.node().attribute("w:name").value()).compare(name, Qt::CaseInsensitive) == 0) return n.node();
    return {};
}

pugi::xml_node DocImpl::FindBookmarkEnd(pugi::xml_node start) {
    // The end mark carries no name; it belongs to the start through the same w:id. The whole part
    // is searched, since the two marks may have different parents.
    const std::string id = start.attribute("w:id").value();
    for (pugi::xpath_node n : start.root().select_nodes(".//w:bookmarkEnd"))
        if (id == n.node().attribute("w:id").value()) return n.node();
    return {};
}

// Takes away the two marks and leaves the text between them. An unknown name is ignored here;
// Bookmark::Delete reports it.
void DocImpl::RemoveBookmark(const QString& name) {
    pugi::xml_node start = FindBookmarkStart(name);
    if (!start) return;
    // A selection that stood at a mark moves to what follows it.
    if (pugi::xml_node end = FindBookmarkEnd(start)) Remove(end);
    Remove(start);
    Touch();
}

// Gives the places just after the start mark and just before the end mark, so the marks themselves
// lie outside the range. Fails for an unknown name, a missing end or marks outside the text.
std::pair<Point, Point> DocImpl::BookmarkRange(const QString& name) {
    pugi::xml_node start = FindBookmarkStart(name);
    if (!start) NoBookmark(name);
    pugi::xml_node end = FindBookmarkEnd(start);
    if (!end)
        Fail(kWdErrDamaged, QStringLiteral("Il segnalibro \"%1\" non ha fine: il documento è danneggiato.").arg(name));
    // Marks that an editor put in a run, a hyperlink or between table rows
    // stand for the nearest place in the text.
    const Point s = Placed({start.parent(), start.next_sibling()});
    // A Point names a parent and the node that follows the place, so pointing at the end mark
    // keeps the mark out of the range.
    const Point e = Placed({end.parent(), end});
    if (!s.parent || !e.parent)
        Fail(kWdErrDamaged,
             QStringLiteral("Il segnalibro \"%1\" è fuori dal testo: il documento è danneggiato.").arg(name));
    // An end put before the start marks the place of the start.
    if (Precedes(e, s)) return {s, s};
    // A bookmark without text between its marks yields an empty range, which is a valid place to
    // insert at.
    return {s, e};
}

// ---------------------------------------------------------------- styles

pugi::xml_node DocImpl::Style(const QString& idOrName) {
    // The key is what the caller asked for in lower case, so one style may be stored twice, under
    // its id and under its name. The nodes stay valid because Xml keeps the styles tree.
    auto cached = styleCache.find(idOrName.toLower());
    if (cached != styleCache.end()) return cached->second;
    QString part;
    const QString folder = mainPart.left(mainPart.lastIndexOf('/') + 1);
    for (pugi::xml_node rel : Xml(RelsPartOf(mainPart)).child("Relationships").children("Relationship"))
        if (!std::strcmp(rel.attribute("Type").value(), kRelStyles)) part = folder + Q(rel.attribute("Target").value());
    if (part.isEmpty() || !pkg.Has(part)) return {};
    pugi::xml_node found;
    for (pugi::xml_node st : Xml(part).child("w:styles").children("w:style")) {
        // Callers may give the id, such as "TableGrid", or the name shown to users, such as "Table
        // Grid".
        if (Q(st.attribute("w:styleId").value()).compare(idOrName, Qt::CaseInsensitive) == 0 ||
            Q(st.child("w:name").attribute("w:val").value()).compare(idOrName, Qt::CaseInsensitive) == 0) {
            found = st;
            break;
        }
    }
    // A miss is not stored, so an unknown style is searched for again at the next call.
    if (found) styleCache[idOrName.toLower()] = found;
    return found;
}

namespace {
// w:b present: its value, else nothing said.
std::optional<bool> BoldOf(pugi::xml_node rPr) {
    // The mere presence of w:b means bold; only a value of 0, false or off turns it off. Without
    // the element the result is empty, and the caller asks the next level.
    pugi::xml_node b = rPr.child("w:b");
    if (!b) return std::nullopt;
    const QString v = Q(b.attribute("w:val").value());
    return !(v == "0" || v == "false" || v == "off");
}
} // namespace

// The first level that says anything wins: the run itself, its character style, then the paragraph
// style. A run with w:b set to 0 is therefore plain even in a bold heading, and a run that says
// nothing in that heading is bold.
bool DocImpl::EffectiveBold(pugi::xml_node run, pugi::xml_node paragraph) {
    if (auto b = BoldOf(run.child("w:rPr"))) return *b;
    auto fromStyle = [&](pugi::xml_node style) -> std::optional<bool> {
        // Follows the chain of styles each is based on. The limit of 16 steps ends the walk when
        // styles refer to each other in a circle.
        for (int depth = 0; style && depth < 16; ++depth) {
            if (auto b = BoldOf(style.child("w:rPr"))) return b;
            style = Style(Q(style.child("w:basedOn").attribute("w:val").value()));
        }
        return std::nullopt;
    };
    if (pugi::xml_node rs = run.child("w:rPr").child("w:rStyle"))
        if (auto b = fromStyle(Style(Q(rs.attribute("w:val").value())))) return *b;
    if (pugi::xml_node ps = paragraph.child("w:pPr").child("w:pStyle"))
        if (auto b = fromStyle(Style(Q(ps.attribute("w:val").value())))) return *b;
    return false;
}

// ---------------------------------------------------------- find/replace

bool DocImpl::ReplaceAll(const Find& f) {
    // An empty search text would keep the loop in ReplaceInParagraph from ending.
    if (f.Text.isEmpty()) return false;
    int count = 0;
    for (Story& s : stories)
        for (pugi::xpath_node p : s.root.select_nodes(".//w:p")) count += ReplaceInParagraph(this, p.node(), f);
    // Joining runs alone does not count as a change, because the text and its look stay the same.
    if (count) Touch();
    return count > 0;
}

bool DocImpl::FindNext(const Find& f) {
    if (f.Text.isEmpty()) return false;
    const Qt::CaseSensitivity cs = f.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Searches the main text alone, unlike ReplaceAll, which also goes through headers and
    // footers.
    Story& story = stories[0];
    std::vector<pugi::xml_node> paras;
    for (pugi::xpath_node p : story.root.select_nodes(".//w:p")) paras.push_back(p.node());
    // Where the search starts: the end of the selection.
    pugi::xml_node fromP = sel.kind == SelState::Cells ? sel.cells.back().last_child() : sel.end.parent;
    int fromOffset = 0;
    if (Is(fromP, "w:p") && sel.kind == SelState::Text) {
        // Turns the end of the selection into a number of characters from the start of its
        // paragraph, because the search works on the mapped text.
        for (pugi::xml_node c = FirstContent(fromP); c && c != sel.end.before; c = c.next_sibling())
            fromOffset += NodeLength(c);
    } else if (sel.kind == SelState::Cells) {
        // With cells selected the search starts behind the last of them. The huge offset is cut
        // down to the length of the paragraph below, so that paragraph yields no match in the
        // first round.
        fromOffset = 1 << 30;
    }
    size_t first = 0;
    for (size_t i = 0; i < paras.size(); ++i)
        if (paras[i] == fromP) {
            first = i;
            break;
        }
    const size_t n = paras.size();
    // With 5 paragraphs and a start in the one with index 3, a search without wrapping takes 3 and
    // 4. A wrapping one takes 3, 4, 0, 1, 2 and 3 again: the extra round covers the text before
    // the starting place.
    const size_t rounds = f.Wrap == wdFindContinue ? n + 1 : n - first;
    for (size_t k = 0; k < rounds && n; ++k) {
        const size_t i = (first + k) % n;
        pugi::xml_node p = paras[i];
        // Must come before the mapping, since joining runs removes nodes and moves text between
        // them.
        NormaliseRuns(this, p);
        CharMap m;
        MapChars(p, m);
        const int startAt = (k == 0) ? std::min<int>(fromOffset, m.text.size()) : 0;
        const int at = m.text.indexOf(f.Text, startAt, cs);
        if (at < 0) continue;
        // Cut the runs at the match's edges and select from one cut to the other.
        auto cutBefore = [&](int index) -> pugi::xml_node {
            pugi::xml_node t = m.node[static_cast<size_t>(index)];
            pugi::xml_node r = t.parent();
            // Counts the place within the run, where a tab or another element that is not text
            // takes one place. For "d" in a run with "ab", a tab and "cd", that is 2 + 1 + 1 = 4.
            int local = 0;
            for (pugi::xml_node c = r.first_child(); c && c != t; c = c.next_sibling())
                if (Is(c, "w:t"))
                    local += Q(c.text().get()).size();
                else if (!Is(c, "w:rPr"))
                    local += 1;
            local += m.offset[static_cast<size_t>(index)];
            // A match that begins with its run needs no cut. TopUnder then climbs out of a
            // hyperlink or the like, because the ends of the selection are given as children of
            // the paragraph.
            if (local == 0) return TopUnder(r, p);
            return TopUnder(SplitRun(r, local), p);
        };
        pugi::xml_node startNode = cutBefore(at);
        pugi::xml_node endNode;
        if (at + f.Text.size() < m.text.size() && m.node[static_cast<size_t>(at + f.Text.size())]) {
            // The first cut has moved text to another node, so the paragraph is mapped again
            // before the second cut. The index still fits, because splitting a run changes no
            // characters.
            CharMap m2;
            MapChars(p, m2);
            m = m2;
            endNode = cutBefore(at + f.Text.size());
        } else {
            endNode = TopUnder(m.node[static_cast<size_t>(at + f.Text.size() - 1)].parent(), p).next_sibling();
        }
        SetRange({p, startNode}, {p, endNode});
        return true;
    }
    return false;
}

// -------------------------------------------------------------- pictures

QString DocImpl::AddImagePart(Story* story, const QByteArray& data, const QString& extension) {
    // Stores the bytes under a free name, makes the extension known to the package and ties the
    // picture to the part of this story. The id it gives back has a meaning in that part alone.
    const QString folder = story->part.left(story->part.lastIndexOf('/') + 1);
    QString name;
    do {
        name = QStringLiteral("%1media/image%2.%3").arg(folder).arg(nextImage++).arg(extension);
    } while (pkg.Has(name));
    pkg.Set(name, data);

    pugi::xml_node types = Xml("[Content_Types].xml").child("Types");
    // A reader takes the kind of a part from its extension, so the extension must be listed once;
    // a second picture of the same kind finds it there.
    bool known = false;
    for (pugi::xml_node d : types.children("Default"))
        if (Q(d.attribute("Extension").value()).compare(extension, Qt::CaseInsensitive) == 0) known = true;
    if (!known) {
        pugi::xml_node d = types.prepend_child("Default");
        d.append_attribute("Extension") = U(extension).c_str();
        d.append_attribute("ContentType") = extension == "png" ? "image/png" : "image/jpeg";
    }

    pugi::xml_document& rels = Xml(RelsPartOf(story->part));
    pugi::xml_node root = rels.child("Relationships");
    // A part that has had no links so far gets its relationships here, in the empty tree Xml
    // returned, and SaveTo then writes them as a new part.
    if (!root) {
        root = rels.append_child("Relationships");
        root.append_attribute("xmlns") = kNsRels;
    }
    int n = 1;
    QString id;
    // Takes the lowest free number: with rIdImg1 in use the new id is rIdImg2. The ids must be
    // unique within this list.
    for (;; ++n) {
        id = QStringLiteral("rIdImg%1").arg(n);
        bool taken = false;
        for (pugi::xml_node r : root.children("Relationship"))
            if (Q(r.attribute("Id").value()) == id) {
                taken = true;
                break;
            }
        if (!taken) break;
    }
    pugi::xml_node rel = root.append_child("Relationship");
    rel.append_attribute("Id") = U(id).c_str();
    rel.append_attribute("Type") = kRelImage;
    // Targets are relative to the folder of the part: "word/media/image3.png" is written as
    // "media/image3.png".
    rel.append_attribute("Target") = U(name.mid(folder.size())).c_str();
    return id;
}

} // namespace detail

using namespace detail;

// ----------------------------------------------------------------- Range

QString Range::Text() const {
    // Reading text works through the selection, so the user's selection is put aside and brought
    // back afterwards.
    SelState keep = d_->sel;
    d_->SetRange(s_, e_);
    const QString text = d_->selection->Text();
    d_->sel = keep;
    return text;
}

void Range::Delete() {
    // The nodes at the old ends may be gone after the deletion, so the range shrinks to the place
    // DeleteRange gives back, and the selection is set there too.
    Point at = d_->DeleteRange(s_, e_);
    s_ = e_ = at;
    d_->SetCollapsed(at);
}

void Range::Select() { d_->SetRange(s_, e_); }

// -------------------------------------------------------------- Bookmark

void Bookmark::Select() {
    auto [s, e] = d_->BookmarkRange(name_);
    d_->SetRange(s, e);
    // Set after SetRange, because the name holds until the selection changes.
    d_->sel.bookmark = name_;
}

office::Range Bookmark::Range() const {
    auto [s, e] = d_->BookmarkRange(name_);
    return office::Range(d_, s, e);
}

void Bookmark::Delete() {
    // RemoveBookmark accepts an unknown name in silence, so the error is raised here.
    if (!d_->FindBookmarkStart(name_)) NoBookmark(name_);
    d_->RemoveBookmark(name_);
}

// Counts what Names lists, so hidden bookmarks are not included.
int Bookmarks::Count() const { return Names().size(); }

bool Bookmarks::Exists(const QString& name) const { return bool(d_->FindBookmarkStart(name)); }

QStringList Bookmarks::Names() const {
    QStringList names;
    for (Story& s : d_->stories)
        for (pugi::xpath_node n : s.root.select_nodes(".//w:bookmarkStart")) {
            const QString name = Q(n.node().attribute("w:name").value());
            // Word hides bookmarks that begin with an underscore, such as "_GoBack". They are left
            // out of the list, though Exists and Item still find them.
            if (!name.startsWith('_')) names << name;
        }
    names.sort(Qt::CaseInsensitive);
    return names;
}

Bookmark Bookmarks::Item(const QString& name) const {
    pugi::xml_node start = d_->FindBookmarkStart(name);
    if (!start) NoBookmark(name);
    // Keeps the spelling found in the document, since the lookup ignores case.
    return Bookmark(d_, Q(start.attribute("w:name").value()));
}

// ------------------------------------------------------- cells and tables

void Shading::SetTexture(int texture) {
    d_->Touch();
    for (pugi::xml_node tc : cells_) {
        pugi::xml_node shd = OrderedChild(PropsOf(tc), "w:shd");
        // With "solid" the pattern colour in w:color covers the cell; with "clear" the background
        // in w:fill shows. The three setters fill in the other attributes only where they are
        // missing, so texture and colours may be set in any order without undoing each other.
        SetVal(shd, "w:val", texture == wdTextureSolid ? "solid" : "clear");
        if (!shd.attribute("w:fill")) SetVal(shd, "w:fill", "auto");
        if (!shd.attribute("w:color")) SetVal(shd, "w:color", "auto");
    }
}

void Shading::SetForegroundPatternColor(long vbColor) {
    d_->Touch();
    for (pugi::xml_node tc : cells_) {
        pugi::xml_node shd = OrderedChild(PropsOf(tc), "w:shd");
        if (!shd.attribute("w:val")) SetVal(shd, "w:val", "clear");
        SetVal(shd, "w:color", VbColorToHex(vbColor));
        if (!shd.attribute("w:fill")) SetVal(shd, "w:fill", "auto");
    }
}

void Shading::SetBackgroundPatternColor(long vbColor) {
    d_->Touch();
    for (pugi::xml_node tc : cells_) {
        pugi::xml_node shd = OrderedChild(PropsOf(tc), "w:shd");
        if (!shd.attribute("w:val")) SetVal(shd, "w:val", "clear");
        if (!shd.attribute("w:color")) SetVal(shd, "w:color", "auto");
        SetVal(shd, "w:fill", VbColorToHex(vbColor));
    }
}

namespace {
// Inner lines exist for a whole table alone. For cells the answer is null, and BorderNodes then
// returns nothing, so the request has no effect.
const char* SideName(int side, bool table) {
    switch (side) {
    case wdBorderTop: return "w:top";
    case wdBorderLeft: return "w:left";
    case wdBorderBottom: return "w:bottom";
    case wdBorderRight: return "w:right";
    case wdBorderHorizontal: return table ? "w:insideH" : nullptr;
    case wdBorderVertical: return table ? "w:insideV" : nullptr;
    default: return nullptr;
    }
}

// A table keeps its lines in one place in its own properties; without a table the lines are
// written cell by cell. Missing elements are created on the way.
std::vector<pugi::xml_node> BorderNodes(const NodeList& cells, pugi::xml_node table, int side) {
    std::vector<pugi::xml_node> out;
    if (table) {
        if (const char* name = SideName(side, true))
            out.push_back(OrderedChild(OrderedChild(PropsOf(table), "w:tblBorders"), name));
    } else {
        if (const char* name = SideName(side, false))
            for (pugi::xml_node tc : cells) out.push_back(OrderedChild(OrderedChild(PropsOf(tc), "w:tcBorders"), name));
    }
    return out;
}

void SetBorder(pugi::xml_node b, const char* style, int size, const QString& color) {
    SetVal(b, "w:val", style);
    SetVal(b, "w:sz", QString::number(size));
    SetVal(b, "w:space", "0");
    SetVal(b, "w:color", color);
}
} // namespace

void Border::SetLineStyle(int style) {
    d_->Touch();
    // Width and colour already set are kept. A line that has none gets width 4, which is half a
    // point in eighths, and the automatic colour.
    for (pugi::xml_node b : BorderNodes(cells_, table_, side_))
        SetBorder(b, style == wdLineStyleNone ? "nil" : "single", b.attribute("w:sz").as_int(4),
                  b.attribute("w:color") ? Q(b.attribute("w:color").value()) : QStringLiteral("auto"));
}

void Border::SetLineWidth(int width) {
    // Word's line-width constants are eighths of a point, as w:sz is.
    d_->Touch();
    for (pugi::xml_node b : BorderNodes(cells_, table_, side_)) {
        // A width alone does not draw a line, so a side without a style becomes a single line
        // first.
        if (!b.attribute("w:val")) SetBorder(b, "single", width, "auto");
        SetVal(b, "w:sz", QString::number(width));
    }
}

void Border::SetColor(long vbColor) {
    d_->Touch();
    for (pugi::xml_node b : BorderNodes(cells_, table_, side_)) {
        // As with the width, a colour needs a line to show on.
        if (!b.attribute("w:val")) SetBorder(b, "single", 4, "auto");
        SetVal(b, "w:color", VbColorToHex(vbColor));
    }
}

void Borders::SetEnable(bool on) {
    const std::vector<int> sides = table_ ? std::vector<int>{wdBorderTop,   wdBorderLeft,       wdBorderBottom,
                                                             wdBorderRight, wdBorderHorizontal, wdBorderVertical}
                                          : std::vector<int>{wdBorderTop, wdBorderLeft, wdBorderBottom, wdBorderRight};
    // Goes through SetLineStyle, so switching lines off and on again keeps their width and colour.
    for (int side : sides) Item(side).SetLineStyle(on ? wdLineStyleSingle : wdLineStyleNone);
}

namespace {
void SetVAlign(pugi::xml_node tc, int alignment) {
    const char* v = alignment == wdCellAlignVerticalCenter   ? "center"
                    : alignment == wdCellAlignVerticalBottom ? "bottom"
                                                             : "top";
    // An alignment that is neither centre nor bottom counts as top.
    SetVal(OrderedChild(PropsOf(tc), "w:vAlign"), "w:val", v);
}

void SetCellWidth(pugi::xml_node tc, const QString& type, int w) {
    pugi::xml_node tcW = OrderedChild(PropsOf(tc), "w:tcW");
    SetVal(tcW, "w:w", QString::number(w));
    SetVal(tcW, "w:type", type);
}

// Moves the content of `from` into `into` (an empty paragraph adds nothing).
void MoveContent(DocImpl* d, pugi::xml_node into, pugi::xml_node from) {
    // A cell with neither text nor a picture has nothing worth moving, and moving it would add
    // blank paragraphs to the merged cell.
    if (CellText(from).isEmpty() && !from.select_node(".//w:drawing")) return;
    // The blank paragraph of an empty target goes away first, so the merged cell does not begin
    // with an empty line.
    if (CellText(into).isEmpty() && !into.select_node(".//w:drawing"))
        for (pugi::xml_node c = into.first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (!Is(c, "w:tcPr")) d->Remove(c);
            c = next;
        }
    for (pugi::xml_node c = from.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        // Moves the nodes themselves instead of copying them, so a selection inside them stays
        // valid. The cell properties stay behind.
        if (!Is(c, "w:tcPr")) into.append_move(c);
        c = next;
    }
    // A cell must not be left without a paragraph, even when it is about to be removed.
    if (!from.child("w:p")) from.append_child("w:p");
}

void MergeCells(DocImpl* d, pugi::xml_node a, pugi::xml_node b) {
    if (a == b) return;
    d->Touch();
    pugi::xml_node tbl = TableOf(a);
    if (TableOf(b) != tbl) Fail(kWdErrCommandFailed, QStringLiteral("Impossibile unire celle di tabelle diverse."));
    const std::vector<pugi::xml_node> rows = RowsOf(tbl);
    auto rowIndex = [&](pugi::xml_node tr) {
        // A row that is not in the table gives rows.size(), which the check below turns into an
        // error.
        return static_cast<int>(std::find(rows.begin(), rows.end(), tr) - rows.begin());
    };
    int r1 = rowIndex(a.parent()), r2 = rowIndex(b.parent());
    if (!tbl || r1 >= int(rows.size()) || r2 >= int(rows.size()))
        Fail(kWdErrCommandFailed, QStringLiteral("Impossibile unire celle che non stanno nelle righe della tabella."));
    // Counts in grid columns, not in cells, because cells of other rows may span several: a cell
    // at grid column 2 with span 2 ends at 3.
    int g1 = GridIndex(a), g2 = GridIndex(b) + GridSpan(b) - 1;
    if (r1 > r2) std::swap(r1, r2);
    if (g1 > g2) std::swap(g1, g2);
    // The corners may overlap across rows: with one cell at column 1 and the other at 0 with span
    // 3, the first two steps give 1 to 2, and this one moves the left edge to 0.
    g1 = std::min(g1, std::min(GridIndex(a), GridIndex(b)));
    // First across each row, then down the first column.
    std::vector<pugi::xml_node> heads;
    for (int r = r1; r <= r2; ++r) {
        pugi::xml_node head = CellAtGrid(rows[static_cast<size_t>(r)], g1);
        if (!head) continue;
        int span = GridSpan(head);
        for (pugi::xml_node c = head.next_sibling("w:tc"); c && GridIndex(c) <= g2;) {
            pugi::xml_node next = c.next_sibling("w:tc");
            span += GridSpan(c);
            MoveContent(d, head, c);
            d->Remove(c);
            c = next;
        }
        if (span > 1) SetVal(OrderedChild(PropsOf(head), "w:gridSpan"), "w:val", QString::number(span));
        heads.push_back(head);
    }
    if (heads.size() > 1) {
        // In a merge down the rows, no cell is taken out: the top one starts the group, and the
        // lower ones stay in their rows as covered cells. The text moves up first, since covered
        // cells are not displayed.
        SetVal(OrderedChild(PropsOf(heads.front()), "w:vMerge"), "w:val", "restart");
        for (size_t i = 1; i < heads.size(); ++i) {
            MoveContent(d, heads.front(), heads[i]);
            // ClearCell deletes these nodes, so the selection has to leave them beforehand.
            for (pugi::xml_node c : heads[i].children()) d->Forget(c);
            ClearCell(heads[i]);
            // A w:vMerge without a value means that the cell continues the group above it.
            OrderedChild(PropsOf(heads[i]), "w:vMerge").remove_attribute("w:val");
        }
    }
    // Merged widths: the sum of the grid columns they cover.
    pugi::xml_node grid = tbl.child("w:tblGrid");
    for (pugi::xml_node head : heads) {
        if (!grid || GridSpan(head) == 1) continue;
        int w = 0, g = 0;
        for (pugi::xml_node col : grid.children("w:gridCol")) {
            // With grid columns of 2000, 3000 and 1500, a cell that starts at column 1 and spans 2
            // gets 3000 + 1500 = 4500.
            if (g >= GridIndex(head) && g < GridIndex(head) + GridSpan(head)) w += col.attribute("w:w").as_int();
            ++g;
        }
        if (w > 0) SetCellWidth(head, "dxa", w);
    }
}
} // namespace

void Cells::SetVerticalAlignment(int alignment) {
    d_->Touch();
    for (pugi::xml_node tc : cells_) SetVAlign(tc, alignment);
}

void Cells::SetWidth(double points) {
    d_->Touch();
    // Widths are stored in twentieths of a point: 72 points become 1440.
    for (pugi::xml_node tc : cells_) SetCellWidth(tc, "dxa", static_cast<int>(std::lround(points * 20)));
}

void Cells::Merge() {
    if (cells_.size() < 2) return;
    // The first and last cell are taken as opposite corners, so the list is expected in document
    // order.
    MergeCells(d_, cells_.front(), cells_.back());
    d_->SetCells({cells_.front()});
}

int Columns::Count() const {
    // Counts the different grid columns at which cells start: two rows of three cells make 3, not
    // 6.
    std::vector<int> grids;
    for (pugi::xml_node tc : cells_)
        if (std::find(grids.begin(), grids.end(), GridIndex(tc)) == grids.end()) grids.push_back(GridIndex(tc));
    return static_cast<int>(grids.size());
}

void Columns::SetPreferredWidthType(int type) {
    d_->Touch();
    const char* t = type == wdPreferredWidthPoints ? "dxa" : type == wdPreferredWidthPercent ? "pct" : "auto";
    for (pugi::xml_node tc : cells_) {
        pugi::xml_node tcW = OrderedChild(PropsOf(tc), "w:tcW");
        SetVal(tcW, "w:type", t);
        // An automatic width goes with the number 0. Otherwise the number is left for
        // SetPreferredWidth, which reads the type written here; so the type has to be set first.
        if (!tcW.attribute("w:w") || !std::strcmp(t, "auto")) SetVal(tcW, "w:w", "0");
    }
}

void Columns::SetPreferredWidth(double value) {
    d_->Touch();
    if (cells_.empty()) return;
    pugi::xml_node grid = TableOf(cells_.front()).child("w:tblGrid");
    for (pugi::xml_node tc : cells_) {
        pugi::xml_node tcW = OrderedChild(PropsOf(tc), "w:tcW");
        const QString type = tcW.attribute("w:type") ? Q(tcW.attribute("w:type").value()) : QStringLiteral("dxa");
        const int w =
            type == "pct" ? static_cast<int>(std::lround(value * 50)) : static_cast<int>(std::lround(value * 20));
        // A number makes no sense with an automatic width, so the type changes to points.
        SetVal(tcW, "w:type", type == "auto" ? QStringLiteral("dxa") : type);
        SetVal(tcW, "w:w", QString::number(w));
        // The grid is kept in step with the cells. It holds absolute widths, so percentages are
        // left out, and a spanning cell does not tell the width of a single column.
        if (grid && type != "pct" && GridSpan(tc) == 1) {
            int g = 0;
            for (pugi::xml_node col : grid.children("w:gridCol"))
                if (g++ == GridIndex(tc)) SetVal(col, "w:w", QString::number(w));
        }
    }
}

void Rows::SetAlignment(int alignment) {
    d_->Touch();
    const char* v = alignment == wdAlignRowCenter ? "center" : alignment == wdAlignRowRight ? "right" : "left";
    SetVal(OrderedChild(PropsOf(table_), "w:jc"), "w:val", v);
}

void Rows::Add() {
    d_->Touch();
    const std::vector<pugi::xml_node> rows = RowsOf(table_);
    // The new row is made from the last one, so a table without rows stays as it is.
    if (rows.empty()) return;
    rows_.push_back(AppendRowCopy(rows.back()));
}

QString Cell::Text() const { return CellText(tc_); }

// Types the text through the selection, so that it is inserted the same way as text typed at the
// insertion point, then gives the selection back if it stood elsewhere.
void Cell::SetText(const QString& text) {
    SelState keep = d_->sel;
    // Worked out before the cell is cleared. A selection that stood in this cell refers to nodes
    // that are about to be deleted and must not be restored.
    const bool wasInside =
        Inside(keep.start.parent, tc_) || Inside(keep.end.parent, tc_) ||
        std::any_of(keep.cells.begin(), keep.cells.end(), [&](pugi::xml_node c) { return c == tc_; });
    for (pugi::xml_node c : tc_.children()) d_->Forget(c);
    ClearCell(tc_);
    pugi::xml_node p = FirstCellParagraph(tc_);
    d_->SetCollapsed({p, FirstContent(p)});
    d_->InsertText(text);
    if (!wasInside) d_->sel = keep;
}

void Cell::SetVerticalAlignment(int alignment) {
    d_->Touch();
    SetVAlign(tc_, alignment);
}

void Cell::SetWidth(double points) {
    d_->Touch();
    SetCellWidth(tc_, "dxa", static_cast<int>(std::lround(points * 20)));
}

// Cells absorbed across a row are removed from the table, so a Cell object that stood for one must
// not be used again.
void Cell::Merge(const office::Cell& other) { MergeCells(d_, tc_, other.tc_); }

void Cell::Select() { d_->SetCells({tc_}); }

office::Rows Table::Rows() const { return office::Rows(d_, tbl_, RowsOf(tbl_)); }

office::Columns Table::Columns() const {
    NodeList cells;
    for (pugi::xml_node tr : RowsOf(tbl_))
        for (pugi::xml_node tc : CellsOf(tr)) cells.push_back(tc);
    return office::Columns(d_, cells);
}

// The column counts the cells present in that row, not grid columns: when the first cell spans two
// grid columns, Cell(1, 2) is the one that starts at the third.
office::Cell Table::Cell(int row, int column) const {
    const std::vector<pugi::xml_node> rows = RowsOf(tbl_);
    if (row >= 1 && row <= static_cast<int>(rows.size())) {
        const std::vector<pugi::xml_node> cells = CellsOf(rows[static_cast<size_t>(row - 1)]);
        if (column >= 1 && column <= static_cast<int>(cells.size()))
            return office::Cell(d_, cells[static_cast<size_t>(column - 1)]);
    }
    Fail(kWdErrNoSuchMember, QStringLiteral("La cella (%1, %2) non esiste nella tabella.").arg(row).arg(column));
}

void Table::Select() {
    NodeList cells;
    for (pugi::xml_node tr : RowsOf(tbl_))
        for (pugi::xml_node tc : CellsOf(tr)) cells.push_back(tc);
    d_->SetCells(cells);
}

void Table::AutoFitBehavior(int behavior) {
    d_->Touch();
    pugi::xml_node tblPr = PropsOf(tbl_);
    pugi::xml_node tblW = OrderedChild(tblPr, "w:tblW");
    if (behavior == wdAutoFitWindow) {
        // 5000 fiftieths of a percent make 100 percent, the full text width. Removing the layout
        // element below lets columns adapt to their content again.
        SetVal(tblW, "w:w", "5000");
        SetVal(tblW, "w:type", "pct");
        tblPr.remove_child("w:tblLayout");
    } else if (behavior == wdAutoFitContent) {
        SetVal(tblW, "w:w", "0");
        SetVal(tblW, "w:type", "auto");
        tblPr.remove_child("w:tblLayout");
    } else {
        SetVal(OrderedChild(tblPr, "w:tblLayout"), "w:type", "fixed");
    }
}

void Table::SetStyle(const QString& name) {
    // The name is turned into the id, because tables refer to their style by w:styleId. Checked
    // before Touch, so an unknown style leaves the document unchanged.
    pugi::xml_node st = d_->Style(name);
    if (!st) Fail(kWdErrNoStyle, QStringLiteral("Lo stile \"%1\" non esiste nel modello.").arg(name));
    d_->Touch();
    SetVal(OrderedChild(PropsOf(tbl_), "w:tblStyle"), "w:val", Q(st.attribute("w:styleId").value()));
}

Table Tables::Item(int index) const {
    if (index < 1 || index > Count())
        Fail(kWdErrNoSuchMember, QStringLiteral("Il membro %1 dell'insieme Tables non esiste.").arg(index));
    return Table(d_, tables_[static_cast<size_t>(index - 1)]);
}

Table Tables::Add(int rows, int columns) {
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 63)
        Fail(kWdErrCommandFailed, QStringLiteral("Una tabella deve avere da 1 a 32767 righe e da 1 a 63 colonne."));
    DocImpl* d = d_;
    d->Touch();
    // A table replaces selected content, as typed text does.
    if (!d->Collapsed()) d->DeleteSelection();
    Point at = d->InlinePoint(d->sel.start);
    pugi::xml_node p = at.parent;
    // Looks for content before the insertion point. Bookmarks and the like have no length and do
    // not count, so at the start of a paragraph nothing is split and no empty paragraph appears
    // above the table.
    bool atStart = true;
    for (pugi::xml_node c = FirstContent(p); c && c != at.before; c = c.next_sibling())
        if (NodeLength(c) > 0) {
            atStart = false;
            break;
        }
    if (!atStart) {
        d->SetCollapsed(at);
        d->SplitParagraph();
        // The part behind the split is where the selection now stands; the table goes before it,
        // and the earlier text stays above.
        p = d->sel.start.parent;
    }
    // The text width of the section, shared out evenly.
    int textWidth = 9638;
    if (pugi::xml_node sect = d->stories[0].root.child("w:sectPr")) {
        const int pageW = sect.child("w:pgSz").attribute("w:w").as_int(11906);
        const int left = sect.child("w:pgMar").attribute("w:left").as_int(1134);
        const int right = sect.child("w:pgMar").attribute("w:right").as_int(1134);
        if (pageW - left - right > 0) textWidth = pageW - left - right;
    }
    // Whole-number division: three columns of 9638 get 3212 each, and the remaining 2 are dropped.
    const int colW = textWidth / columns;
    // The paragraph stays behind the table, so a cell that receives a table still ends with a
    // paragraph, as the format demands.
    pugi::xml_node tbl = p.parent().insert_child_before("w:tbl", p);
    pugi::xml_node tblPr = tbl.append_child("w:tblPr");
    // The children are appended in the order the schema lays down, style, width, borders, look,
    // because append_child does not sort them.
    if (pugi::xml_node st = d->Style("TableGrid"))
        SetVal(tblPr.append_child("w:tblStyle"), "w:val", Q(st.attribute("w:styleId").value()));
    pugi::xml_node tblW = tblPr.append_child("w:tblW");
    SetVal(tblW, "w:w", "0");
    SetVal(tblW, "w:type", "auto");
    // Without the grid style the table would have no visible lines, so they are written directly.
    if (!tblPr.child("w:tblStyle")) {
        pugi::xml_node b = tblPr.append_child("w:tblBorders");
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            SetBorder(b.append_child(side), "single", 4, "auto");
    }
    SetVal(tblPr.append_child("w:tblLook"), "w:val", "04A0");
    pugi::xml_node tblGrid = tbl.append_child("w:tblGrid");
    for (int c = 0; c < columns; ++c) SetVal(tblGrid.append_child("w:gridCol"), "w:w", QString::number(colW));
    for (int r = 0; r < rows; ++r) {
        pugi::xml_node tr = tbl.append_child("w:tr");
        for (int c = 0; c < columns; ++c) {
            pugi::xml_node tc = tr.append_child("w:tc");
            SetCellWidth(tc, "dxa", colW);
            pugi::xml_node cp = tc.append_child("w:p");
            // The cells take over the paragraph style of the place where the table is inserted.
            if (pugi::xml_node pPr = p.child("w:pPr"))
                if (pugi::xml_node ps = pPr.child("w:pStyle")) PropsOf(cp).append_copy(ps);
        }
    }
    pugi::xml_node first = tbl.child("w:tr").child("w:tc").child("w:p");
    // An empty second member stands for the end of the paragraph, so typing starts in the first
    // cell.
    d->SetCollapsed({first, {}});
    return Table(d, tbl);
}

// ------------------------------------------------------ fonts and formats

namespace {
// The runs a format applies to, and the paragraph marks of whole cells (so
// that text typed into them later looks the same).
void ForFormatTargets(DocImpl* d, const std::function<void(pugi::xml_node rPr)>& apply) {
    // The argument asks for runs to be split at the edges of the selection, so the format does not
    // spread to unselected characters of the same run.
    for (pugi::xml_node r : d->SelectedRuns(true)) apply(PropsOf(r));
    if (d->sel.kind == SelState::Cells)
        for (pugi::xml_node p : d->SelectedParagraphs()) apply(OrderedChild(PropsOf(p), "w:rPr"));
}
} // namespace

int Font::Bold() const {
    // Reading must not change the document, so the runs are not split here.
    NodeList runs = d_->SelectedRuns(false);
    if (runs.empty()) {
        // A format chosen at the insertion point but not yet typed with comes before what the
        // surrounding text has.
        if (d_->sel.pendingBold) return *d_->sel.pendingBold ? -1 : 0;
        Point at = d_->sel.kind == SelState::Cells ? Point{d_->sel.cells.front().child("w:p"), {}} : d_->sel.start;
        pugi::xml_node p = Is(at.parent, "w:p") ? at.parent : pugi::xml_node();
        pugi::xml_node prev;
        if (p)
            for (pugi::xml_node c = at.before ? at.before.previous_sibling() : p.last_child(); c;
                 c = c.previous_sibling())
                if (Is(c, "w:r")) {
                    prev = c;
                    break;
                }
        // Without selected text the answer is the look of the run before the insertion point.
        if (prev) return d_->EffectiveBold(prev, p) ? -1 : 0;
        if (p) {
            // In a paragraph with no earlier run the paragraph mark decides. A run outside the
            // document borrows its properties, so EffectiveBold can apply the usual order of run,
            // character style and paragraph style.
            pugi::xml_document tmp;
            pugi::xml_node r = tmp.append_child("w:r");
            if (pugi::xml_node mark = p.child("w:pPr").child("w:rPr")) r.append_copy(mark);
            return d_->EffectiveBold(r, p) ? -1 : 0;
        }
        return 0;
    }
    int bold = 0, plain = 0;
    for (pugi::xml_node r : runs) (d_->EffectiveBold(r, ParagraphOf(r)) ? bold : plain)++;
    // All runs bold gives -1, none gives 0, and a mixture gives wdUndefined.
    return plain == 0 ? -1 : bold == 0 ? 0 : wdUndefined;
}

void Font::SetBold(int value) {
    bool on = value != 0;
    // A mixed selection is not -1, so toggling makes all of it bold; only a fully bold one turns
    // plain.
    if (value == wdToggle) on = Bold() != -1;
    d_->Touch();
    // There is no text to format yet, so the choice is kept in the selection for what is typed
    // next.
    if (d_->Collapsed()) {
        d_->sel.pendingBold = on;
        return;
    }
    ForFormatTargets(d_, [on](pugi::xml_node rPr) { SetOnOff(rPr, "w:b", "w:bCs", on); });
}

void Font::SetItalic(int value) {
    const bool on = value != 0;
    d_->Touch();
    ForFormatTargets(d_, [on](pugi::xml_node rPr) { SetOnOff(rPr, "w:i", "w:iCs", on); });
}

void Font::SetSize(double points) {
    // Sizes are stored in half points: 10.5 becomes 21. The second element below holds the size
    // for complex scripts.
    const QString half = QString::number(std::lround(points * 2));
    d_->Touch();
    ForFormatTargets(d_, [&](pugi::xml_node rPr) {
        SetVal(OrderedChild(rPr, "w:sz"), "w:val", half);
        SetVal(OrderedChild(rPr, "w:szCs"), "w:val", half);
    });
}

void Font::SetName(const QString& name) {
    d_->Touch();
    ForFormatTargets(d_, [&](pugi::xml_node rPr) {
        pugi::xml_node f = OrderedChild(rPr, "w:rFonts");
        // A font is named separately for the basic Latin, other Western and complex script
        // characters; setting one alone would leave mixed fonts in a text.
        for (const char* a : {"w:ascii", "w:hAnsi", "w:cs"}) SetVal(f, a, name);
    });
}

void Font::SetColor(long vbColor) {
    d_->Touch();
    ForFormatTargets(d_,
                     [&](pugi::xml_node rPr) { SetVal(OrderedChild(rPr, "w:color"), "w:val", VbColorToHex(vbColor)); });
}

void ParagraphFormat::SetAlignment(int alignment) {
    // Word's format calls justified text "both". Any value not listed here counts as left.
    const char* v = alignment == wdAlignParagraphCenter    ? "center"
                    : alignment == wdAlignParagraphRight   ? "right"
                    : alignment == wdAlignParagraphJustify ? "both"
                                                           : "left";
    d_->Touch();
    for (pugi::xml_node p : d_->SelectedParagraphs()) SetVal(OrderedChild(PropsOf(p), "w:jc"), "w:val", v);
}

void Selection::SetStyle(const QString& name) {
    pugi::xml_node st = d_->Style(name);
    if (!st) throw vb::Error(kWdErrNoStyle, QStringLiteral("Lo stile \"%1\" non esiste nel modello.").arg(name));
    const QString id = Q(st.attribute("w:styleId").value());
    d_->Touch();
    // The type of the style decides what it applies to: selected characters, a table or whole
    // paragraphs.
    if (!std::strcmp(st.attribute("w:type").value(), "character")) {
        for (pugi::xml_node r : d_->SelectedRuns(true)) SetVal(OrderedChild(PropsOf(r), "w:rStyle"), "w:val", id);
        return;
    }
    if (!std::strcmp(st.attribute("w:type").value(), "table")) {
        // Takes the first table of the selection, and Item fails when there is none.
        Tables().Item(1).SetStyle(name);
        return;
    }
    for (pugi::xml_node p : d_->SelectedParagraphs()) SetVal(OrderedChild(PropsOf(p), "w:pStyle"), "w:val", id);
}

// ------------------------------------------------------ pictures and fields

InlineShape InlineShapes::AddPicture(const QString& fileName, bool linkToFile, bool saveWithDocument) {
    (void)linkToFile;
    (void)saveWithDocument;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw vb::Error(kWdErrFileNotFound, QStringLiteral("Impossibile trovare l'immagine %1.").arg(fileName));
    const QByteArray data = file.readAll();
    // Used for size and format; the bytes read above go into the package unchanged.
    QImageReader reader(fileName);
    const QSize px = reader.size();
    const QByteArray format = reader.format().toLower();
    // All checks on the file come before the first change, so an unreadable picture leaves the
    // document and the selection as they were.
    if (!px.isValid() || (format != "png" && format != "jpeg" && format != "jpg"))
        throw vb::Error(kWdErrDamaged,
                        QStringLiteral("L'immagine %1 non è un file PNG o JPEG leggibile.").arg(fileName));

    DocImpl* d = d_;
    d->Touch();
    if (!d->Collapsed()) d->DeleteSelection();
    d->sel.start = d->InlinePoint(d->sel.start);
    d->sel.end = d->sel.start;
    // The picture must be registered with the part it stands in, for a picture in a footer is
    // looked up in the footer's own relationships.
    Story* story = d->StoryOf(d->sel.start.parent);
    if (!story) story = &d->stories[0];
    const QString rid = d->AddImagePart(story, data, format == "png" ? "png" : "jpeg");
    pugi::xml_node root = story->xml->document_element();
    EnsureNamespace(root, "wp", kNsWp);
    EnsureNamespace(root, "r", kNsR);

    // The picture at 96 dpi, as Word sizes a picture with no resolution of its own.
    const long long cx = static_cast<long long>(px.width()) * 9525;
    // An inch has 914400 units, so at 96 pixels to the inch a pixel takes 9525: 200 pixels make
    // 1905000.
    const long long cy = static_cast<long long>(px.height()) * 9525;
    // Drawing ids should not repeat in a document; Load has set the counter above those already
    // present.
    const int id = d->nextDocPr++;
    const std::string sx = std::to_string(cx), sy = std::to_string(cy);
    const std::string picName = "Immagine " + std::to_string(id);

    pugi::xml_node r = d->NewRunAt(d->sel.start);
    pugi::xml_node inl = r.append_child("w:drawing").append_child("wp:inline");
    for (const char* a : {"distT", "distB", "distL", "distR"}) inl.append_attribute(a) = "0";
    // From here on the elements follow the order of the schema, which is a fixed sequence: extent,
    // effectExtent, docPr, frame properties, graphic.
    pugi::xml_node ext = inl.append_child("wp:extent");
    ext.append_attribute("cx") = sx.c_str();
    ext.append_attribute("cy") = sy.c_str();
    pugi::xml_node eff = inl.append_child("wp:effectExtent");
    for (const char* a : {"l", "t", "r", "b"}) eff.append_attribute(a) = "0";
    pugi::xml_node docPr = inl.append_child("wp:docPr");
    docPr.append_attribute("id") = id;
    docPr.append_attribute("name") = picName.c_str();
    pugi::xml_node locks = inl.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
    locks.append_attribute("xmlns:a") = kNsA;
    // Keeps the proportions when the user resizes the picture.
    locks.append_attribute("noChangeAspect") = "1";
    pugi::xml_node graphic = inl.append_child("a:graphic");
    graphic.append_attribute("xmlns:a") = kNsA;
    pugi::xml_node gd = graphic.append_child("a:graphicData");
    gd.append_attribute("uri") = kNsPic;
    pugi::xml_node pic = gd.append_child("pic:pic");
    pic.append_attribute("xmlns:pic") = kNsPic;
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
    cNvPr.append_attribute("id") = id;
    cNvPr.append_attribute("name") = U(QFileInfo(fileName).fileName()).c_str();
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node fill = pic.append_child("pic:blipFill");
    // The link to the image bytes: the id is resolved through the relationships AddImagePart has
    // written.
    fill.append_child("a:blip").append_attribute("r:embed") = U(rid).c_str();
    fill.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node spPr = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = spPr.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = "0";
    off.append_attribute("y") = "0";
    pugi::xml_node ext2 = xfrm.append_child("a:ext");
    // The size is given twice, for the frame in the text and for the picture in it; the two must
    // agree or the picture is stretched.
    ext2.append_attribute("cx") = sx.c_str();
    ext2.append_attribute("cy") = sy.c_str();
    pugi::xml_node geom = spPr.append_child("a:prstGeom");
    geom.append_attribute("prst") = "rect";
    geom.append_child("a:avLst");
    // The insertion point stays after the picture; text typed next is a new run.
    d->sel.lastRun = {};
    // The shape reports its size in points: 96 pixels are 72 points, so 200 pixels give 150.
    return InlineShape(px.width() * 0.75, px.height() * 0.75);
}

int InlineShapes::Count() const {
    int n = 0;
    // Counts the pictures placed in the line of text, in headers and footers too; floating ones
    // use another element.
    for (Story& s : d_->stories) n += static_cast<int>(s.root.select_nodes(".//wp:inline").size());
    return n;
}

void Fields::Add(const QString& code) {
    DocImpl* d = d_;
    d->Touch();
    if (!d->Collapsed()) d->DeleteSelection();
    d->sel.start = d->InlinePoint(d->sel.start);
    d->sel.end = d->sel.start;
    // Builds the field from five runs: begin, instruction, separator, result, end. They must come
    // in this order, which works because the insertion point stays behind each new run.
    auto run = [&]() { return d->NewRunAt(d->sel.start); };
    pugi::xml_node begin = run().append_child("w:fldChar");
    begin.append_attribute("w:fldCharType") = "begin";
    // Asks Word to work out the field when the document is opened, since no value is computed
    // here.
    begin.append_attribute("w:dirty") = "true";
    pugi::xml_node instr = run().append_child("w:instrText");
    instr.append_attribute("xml:space") = "preserve";
    // Blanks set the instruction off from its neighbours: "PAGE" is stored as " PAGE ", and
    // xml:space keeps them.
    instr.text().set(U(QStringLiteral(" %1 ").arg(CleanText(code).trimmed())).c_str());
    run().append_child("w:fldChar").append_attribute("w:fldCharType") = "separate";
    pugi::xml_node t = run().append_child("w:t");
    // A provisional result, displayed until the field is updated.
    t.text().set("1");
    run().append_child("w:fldChar").append_attribute("w:fldCharType") = "end";
    // Text typed next must start a run of its own and not continue one of the field.
    d->sel.lastRun = {};
}

// ------------------------------------------------------------------ Find

bool Find::Execute(int replace) {
    if (replace == wdReplaceAll) return d_->ReplaceAll(*this);
    if (!d_->FindNext(*this)) return false;
    // The new text goes in through the selection that FindNext has just set on the match.
    if (replace == wdReplaceOne) d_->InsertText(CleanText(Replacement.Text));
    return true;
}

office::Tables Document::Tables() const {
    NodeList tables;
    // Takes the tables that stand directly in the body; one nested in a cell is not counted. The
    // list is made at the time of the call, so a table added later needs a new call.
    for (pugi::xml_node t : d_->stories[0].root.children("w:tbl")) tables.push_back(t);
    return office::Tables(d_.get(), tables);
}

} // namespace office
