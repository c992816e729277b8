// Hand-edited templates: the templates the programs ship, with their text
// changed as a word processor or a careless edit leaves it (bookmarks moved
// across paragraphs, into runs, tables and hyperlinks; paragraphs split,
// joined, emptied; cells emptied; bytes damaged), driven by every Selection
// operation in a seeded order. A template is refused with a reason, or each
// operation either works or raises its error; the selection always stands
// in the document, typed text is where the selection is, and the result
// saves and opens again. No crash, no hang.

#include "common/testsupport/testsupport.h"
#include "platform/office/ooxmlpackage.h"
#include "platform/office/worddoc_p.h"
#include "platform/office/wordxml_p.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <functional>
#include <set>
#include <sstream>

using namespace office;
using testsupport::TempDir;

namespace {

// A package in memory: files maps each path relative to the package's root to its bytes. The test
// copies these into a new package for every run, so the originals stay unchanged.
struct Template {
    QString name;
    std::map<QString, QByteArray> files;
};

// Every Word template kept unpacked in the sources.
std::vector<Template> ShippedTemplates() {
    std::vector<Template> out;
    const QDir root(QStringLiteral(KYKLO_SOURCE_ROOT));
    for (const char* tree : {"traffic", "cad", "utilities", "support", "platform/office/tests/data"}) {
        // The search is for the main part, because an unpacked template has no extension to look
        // for. The checks that follow drop files that merely share the name.
        QDirIterator it(root.filePath(QLatin1String(tree)), {QStringLiteral("document.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo doc(it.next());
            if (doc.dir().dirName() != QLatin1String("word")) continue;
            // From the word folder up to the package's root, whose folder name serves as the
            // template's name.
            QDir folder = doc.dir();
            folder.cdUp();
            if (!QFile::exists(folder.filePath(QStringLiteral("[Content_Types].xml")))) continue;
            Template t;
            t.name = folder.dirName();
            // Hidden files are needed: a package keeps its top relations in _rels/.rels, which
            // counts as hidden on Unix, and without that part it is incomplete.
            QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile f(files.next());
                if (f.open(QIODevice::ReadOnly)) t.files[folder.relativeFilePath(f.fileName())] = f.readAll();
            }
            out.push_back(std::move(t));
        }
    }
    // The order in which folders are listed is not fixed. Sorting lets the same seed meet the same
    // templates in the same order.
    std::sort(out.begin(), out.end(), [](const Template& a, const Template& b) { return a.name < b.name; });
    return out;
}

// ----------------------------------------------------------------- mutants

std::vector<pugi::xml_node> Elements(pugi::xml_node under, const std::function<bool(pugi::xml_node)>& want) {
    // Collects the matching elements in document order before anything is changed, so callers may
    // move or remove nodes while going through the result. The starting node itself is not
    // visited.
    std::vector<pugi::xml_node> out;
    // A local struct cannot see the function's variables, so the result list and the condition are
    // passed in as pointers.
    struct Walker : pugi::xml_tree_walker {
        std::vector<pugi::xml_node>* out;
        const std::function<bool(pugi::xml_node)>* want;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && (*want)(n)) out->push_back(n);
            return true;
        }
    } w;
    w.out = &out;
    w.want = &want;
    under.traverse(w);
    return out;
}

bool Named(pugi::xml_node n, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (detail::Is(n, name)) return true;
    return false;
}

// Seeded edits of the document's XML, the kinds a word processor or a hand
// edit leaves in a template; a few of every hundred damage the bytes instead.
class Mutator {
public:
    // The generator is held by reference and shared with the Driver, so one seed fixes both the
    // edits and the operations.
    explicit Mutator(std::mt19937& rng) : rng_(rng) {}

    QByteArray operator()(const QByteArray& xml) {
        // One document in ten is damaged as bytes instead of being edited as XML.
        if (rng_() % 10 == 0) return testsupport::Mutate(xml, rng_);
        pugi::xml_document doc;
        // Keeps the XML declaration, which pugixml drops by default, so that it is written back. A
        // document that cannot be parsed can still be damaged byte by byte.
        if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_declaration))
            return testsupport::Mutate(xml, rng_);
        body_ = doc.child("w:document").child("w:body");
        // One to four edits, each applied to the result of those before it, so a later one can
        // meet a structure that is already unusual.
        const int edits = 1 + int(rng_() % 4);
        for (int i = 0; i < edits; ++i) Edit();
        std::ostringstream out;
        // Raw output adds no indentation, which would otherwise put new white space between the
        // elements.
        doc.save(out, "", pugi::format_raw);
        return QByteArray::fromStdString(out.str());
    }

private:
    // Gives 0 for an empty list, so the remainder by zero does not occur.
    size_t Pick(size_t n) { return n ? rng_() % n : 0; }
    template <class T>
    T Any(const std::vector<T>& v) {
        // An empty list gives a default value, for nodes the null node. The edits test for it or
        // rely on pugixml, where operations on a null node do nothing.
        return v.empty() ? T() : v[Pick(v.size())];
    }

    std::vector<pugi::xml_node> Of(std::initializer_list<const char*> names) {
        return Elements(body_, [&](pugi::xml_node n) { return Named(n, names); });
    }

    // A place among the children of a paragraph, a run, a cell, a row, a
    // table, a hyperlink or the body.
    std::pair<pugi::xml_node, pugi::xml_node> Place() {
        std::vector<pugi::xml_node> parents =
            Of({"w:p", "w:p", "w:p", "w:tc", "w:tr", "w:tbl", "w:r", "w:hyperlink", "w:sdtContent"});
        // The body is added by hand because Elements does not return its starting node.
        parents.push_back(body_);
        pugi::xml_node parent = Any(parents);
        std::vector<pugi::xml_node> kids;
        for (pugi::xml_node c : parent.children()) kids.push_back(c);
        // The null node stands for the place after the last child, so a parent without children
        // offers a place too.
        kids.push_back({});
        return {parent, Any(kids)};
    }

    void PutAt(pugi::xml_node n, std::pair<pugi::xml_node, pugi::xml_node> at) {
        if (!n || !at.first) return;
        // Walks up from the target: a node cannot be moved into itself or into something it
        // contains, so such a move is dropped.
        for (pugi::xml_node a = at.first; a; a = a.parent())
            if (a == n) return;
        if (at.second == n) return;
        // With no following sibling given, the node goes to the end of the parent.
        at.second ? at.first.insert_move_before(n, at.second) : at.first.append_move(n);
    }

    pugi::xml_node BookmarkEnd(pugi::xml_node start) {
        // Start and end belong together by w:id and not by position, so the end may be in any
        // paragraph or cell. When an edit has doubled an end, the first one counts.
        for (pugi::xml_node e : Of({"w:bookmarkEnd"}))
            if (std::string(e.attribute("w:id").value()) == start.attribute("w:id").value()) return e;
        return {};
    }

    void Edit() {
        // Values from 0 to 14. The default branch takes 14, and the shared branch of 1 and 2 gives
        // bookmarks across paragraphs twice the weight of the other edits.
        switch (rng_() % 15) {
        case 0: // a bookmark's start or end moved anywhere
            PutAt(Any(Of({"w:bookmarkStart", "w:bookmarkEnd"})), Place());
            break;
        case 1:
        case 2: { // a bookmark that ends in a following (or the previous) paragraph
            pugi::xml_node start = Any(Of({"w:bookmarkStart"}));
            pugi::xml_node end = BookmarkEnd(start);
            const std::vector<pugi::xml_node> paras = Of({"w:p"});
            pugi::xml_node p = detail::ParagraphOf(start);
            auto at = std::find(paras.begin(), paras.end(), p);
            if (!end || at == paras.end()) break;
            // One time in four the end goes to the paragraph before, which puts it ahead of its
            // start; otherwise to the first or second paragraph after. From paragraph 5 that is 4,
            // 6 or 7.
            const long i = long(at - paras.begin()) + (rng_() % 4 == 0 ? -1 : 1 + long(Pick(2)));
            if (i < 0 || i >= long(paras.size())) break;
            pugi::xml_node q = paras[size_t(i)];
            std::vector<pugi::xml_node> kids;
            for (pugi::xml_node c = detail::FirstContent(q); c; c = c.next_sibling()) kids.push_back(c);
            kids.push_back({});
            PutAt(end, {q, Any(kids)});
            break;
        }
        case 3: { // a paragraph split in two
            pugi::xml_node p = Any(Of({"w:p"}));
            std::vector<pugi::xml_node> kids;
            for (pugi::xml_node c = detail::FirstContent(p); c; c = c.next_sibling()) kids.push_back(c);
            if (!p || kids.empty()) break;
            pugi::xml_node q = p.parent().insert_child_after("w:p", p);
            // Both halves keep the paragraph's properties, as when a person presses Enter in the
            // middle of it.
            if (pugi::xml_node pPr = p.child("w:pPr")) q.append_copy(pPr);
            for (pugi::xml_node c = Any(kids); c;) {
                // The next sibling is read before the move, because afterwards the node's siblings
                // are those in the new paragraph.
                pugi::xml_node next = c.next_sibling();
                q.append_move(c);
                c = next;
            }
            break;
        }
        case 4: { // a paragraph joined to the next
            pugi::xml_node p = Any(Of({"w:p"}));
            // Looks for the next sibling of that name, so a table between the two is passed over
            // and the text is joined across it.
            pugi::xml_node q = p.next_sibling("w:p");
            if (!p || !q) break;
            for (pugi::xml_node c = detail::FirstContent(q); c;) {
                pugi::xml_node next = c.next_sibling();
                p.append_move(c);
                c = next;
            }
            // What is still in the second paragraph, its properties included, is dropped with it,
            // and the first keeps its own.
            q.parent().remove_child(q);
            break;
        }
        case 5: { // an empty paragraph between blocks
            std::vector<pugi::xml_node> blocks = Of({"w:tc"});
            blocks.push_back(body_);
            pugi::xml_node parent = Any(blocks);
            std::vector<pugi::xml_node> kids;
            for (pugi::xml_node c : parent.children()) kids.push_back(c);
            pugi::xml_node before = Any(kids);
            before ? parent.insert_child_before("w:p", before) : parent.prepend_child("w:p");
            break;
        }
        case 6: { // a run's text cut in two runs
            pugi::xml_node t = Any(Of({"w:t"}));
            const QString text = QString::fromUtf8(t.text().get());
            if (text.size() < 2 || !detail::Is(t.parent(), "w:r")) break;
            // Leaves at least one character on each side: a text of four can be cut after 1, 2 or
            // 3.
            const int k = 1 + int(Pick(size_t(text.size() - 1)));
            // The whole run is copied, so both halves have the same format. This is how a
            // placeholder ends up spread over several runs.
            pugi::xml_node r2 = t.parent().parent().insert_copy_after(t.parent(), t.parent());
            t.text().set(text.left(k).toStdString().c_str());
            for (pugi::xml_node t2 : r2.children("w:t")) t2.text().set(text.mid(k).toStdString().c_str());
            break;
        }
        case 7: { // a run or a mark wrapped in a hyperlink
            pugi::xml_node r = Any(Of({"w:r", "w:bookmarkStart", "w:bookmarkEnd"}));
            if (!r || !r.parent()) break;
            pugi::xml_node h = r.parent().insert_child_before("w:hyperlink", r);
            h.append_attribute("w:anchor") = "x";
            h.append_move(r);
            break;
        }
        case 8: { // a paragraph put in a one-cell table
            pugi::xml_node p = Any(Of({"w:p"}));
            // Tables may stand only in the body or in a cell here; a paragraph with another parent
            // is left alone.
            if (!p || !(detail::Is(p.parent(), "w:body") || detail::Is(p.parent(), "w:tc"))) break;
            // The table takes the paragraph's place first, and the paragraph then moves into its
            // only cell.
            pugi::xml_node tbl = p.parent().insert_child_before("w:tbl", p);
            tbl.append_child("w:tblGrid").append_child("w:gridCol").append_attribute("w:w") = 4000;
            pugi::xml_node tc = tbl.append_child("w:tr").append_child("w:tc");
            tc.append_move(p);
            break;
        }
        case 9: { // something removed
            pugi::xml_node n = Any(Of({"w:p", "w:r", "w:t", "w:tcPr", "w:pPr", "w:tr", "w:tc", "w:tblGrid"}));
            // Checks the parent because removal is an operation of the parent.
            if (n && n.parent()) n.parent().remove_child(n);
            break;
        }
        case 10: { // something doubled
            pugi::xml_node n = Any(Of({"w:p", "w:r", "w:tr", "w:tc", "w:bookmarkStart", "w:bookmarkEnd"}));
            if (n && n.parent()) n.parent().insert_copy_after(n, n);
            break;
        }
        case 11: { // marks, tabs, breaks and empty runs
            auto at = Place();
            // The new node is built in a document of its own and copied over, since pugixml moves
            // nodes only within one document.
            pugi::xml_document tmp;
            pugi::xml_node n;
            switch (rng_() % 4) {
            case 0: n = tmp.append_child("w:proofErr"), n.append_attribute("w:type") = "spellStart"; break;
            case 1: n = tmp.append_child("w:r"), n.append_child("w:tab"); break;
            case 2: n = tmp.append_child("w:r"), n.append_child("w:br"); break;
            default: n = tmp.append_child("w:r"), n.append_child("w:t"); break;
            }
            if (!at.first) break;
            at.second ? at.first.insert_copy_before(n, at.second) : at.first.append_copy(n);
            break;
        }
        case 12: { // two blocks swapped
            std::vector<pugi::xml_node> blocks;
            // The section properties stay out of the exchange, so the swap does not choose them as
            // one of its blocks.
            for (pugi::xml_node c : body_.children())
                if (!detail::Is(c, "w:sectPr")) blocks.push_back(c);
            if (blocks.size() < 2) break;
            pugi::xml_node a = Any(blocks), b = Any(blocks);
            if (a == b) break;
            // Remembers what followed b before b moves, as that is where a has to go. Null means
            // that b was last.
            pugi::xml_node afterB = b.next_sibling();
            body_.insert_move_before(b, a);
            afterB ? body_.insert_move_before(a, afterB) : body_.append_move(a);
            break;
        }
        case 13: { // a cell left without paragraphs
            pugi::xml_node tc = Any(Of({"w:tc"}));
            while (pugi::xml_node p = tc.child("w:p")) tc.remove_child(p);
            break;
        }
        default: { // a bookmark's start put after its end
            pugi::xml_node start = Any(Of({"w:bookmarkStart"}));
            pugi::xml_node end = BookmarkEnd(start);
            // The start lands in the end's paragraph, cell or row, directly behind it, so the
            // bookmark runs backwards.
            if (end && end.parent()) end.parent().insert_move_after(start, end);
            break;
        }
        }
    }

    std::mt19937& rng_;
    // Points into the document parsed by the current call and is set again by each call that
    // parses one. It must not be used after the call returns, because the document is gone by
    // then.
    pugi::xml_node body_;
};

// --------------------------------------------------------------- the oracle

// What is wrong with the selection, empty when nothing is: every node it
// holds is in the document, a place stands in a paragraph or between blocks.
QString SelectionFault(detail::DocImpl& d) {
    const detail::SelState& sel = d.sel;
    // A node that an operation has removed may still be held here, and its memory may be freed. So
    // nodes are first compared only by address, and their names and parents are read after they
    // were found in the document.
    std::vector<pugi::xml_node_struct*> wanted;
    for (pugi::xml_node n : {sel.start.parent, sel.start.before, sel.end.parent, sel.end.before, sel.lastRun})
        if (n) wanted.push_back(n.internal_object());
    for (pugi::xml_node n : sel.cells) wanted.push_back(n.internal_object());
    std::set<pugi::xml_node_struct*> found;
    struct Walker : pugi::xml_tree_walker {
        const std::vector<pugi::xml_node_struct*>* wanted;
        std::set<pugi::xml_node_struct*>* found;
        bool for_each(pugi::xml_node& n) override {
            for (pugi::xml_node_struct* w : *wanted)
                if (w == n.internal_object()) found->insert(w);
            return true;
        }
    } walker;
    walker.wanted = &wanted;
    walker.found = &found;
    // Walks every story, so a selection in a header or footer is found as well as one in the body.
    for (const detail::Story& st : d.stories) st.xml->traverse(walker);
    auto in = [&](pugi::xml_node n) { return found.count(n.internal_object()) != 0; };
    const detail::SelState& s = sel;
    if (s.kind == detail::SelState::Cells) {
        if (s.cells.empty()) return QStringLiteral("a cell selection without cells");
        for (pugi::xml_node tc : s.cells)
            if (!in(tc) || !detail::Is(tc, "w:tc")) return QStringLiteral("a selected cell not in the document");
        return {};
    }
    for (const detail::Point* p : {&s.start, &s.end}) {
        // A place is a parent and the child it stands before. The parent has to be there, while a
        // null child means the end of the parent and is accepted.
        if (!p->parent || !in(p->parent)) return QStringLiteral("a place in a node not in the document");
        if (p->before && (!in(p->before) || p->before.parent() != p->parent))
            return QStringLiteral("a place before a node not in its paragraph or block");
        const bool block = Named(p->parent, {"w:body", "w:tc", "w:hdr", "w:ftr", "w:sdtContent", "w:txbxContent"});
        if (!detail::Is(p->parent, "w:p") && !block)
            return QStringLiteral("a place inside <%1>").arg(QString::fromUtf8(p->parent.name()));
        // Properties have to come first in their element, so text inserted before them would make
        // the document invalid.
        if (Named(p->before, {"w:pPr", "w:tcPr", "w:rPr"}))
            return QStringLiteral("a place before <%1>").arg(QString::fromUtf8(p->before.name()));
    }
    // lastRun may be null. When it is set, typing continues in that run, so a removed one would
    // swallow the text.
    if (s.lastRun && !in(s.lastRun)) return QStringLiteral("the run typing goes on in is not in the document");
    return {};
}

// Paragraphs where no paragraph may stand (in a paragraph, a run, a row).
int MisplacedParagraphs(detail::DocImpl& d) {
    // A count and not a yes or no, since a mutated template may contain such paragraphs from the
    // start.
    int n = 0;
    for (const detail::Story& st : d.stories)
        for (pugi::xml_node p : Elements(st.root, [](pugi::xml_node e) { return detail::Is(e, "w:p"); }))
            if (!detail::IsContainer(p.parent())) ++n;
    return n;
}

// ---------------------------------------------------------------- driving

class Driver {
public:
    Driver(std::mt19937& rng, const QString& picture) : rng_(rng), picture_(picture) {}

    // Returns a fault, or an empty text.
    QString Run(WordApplication& app, const QString& savePath, int steps) {
        // Needs an active document, so the caller runs this only after Add has succeeded.
        Document& doc = app.ActiveDocument();
        detail::DocImpl& d = *detail::ImplOf(doc);
        Selection& s = app.Selection();
        // Taken before the first step: only a template that begins without misplaced paragraphs is
        // held to that rule.
        const int misplaced = MisplacedParagraphs(d);
        log_.clear();
        for (int i = 0; i < steps; ++i) {
            const int op = int(rng_() % 40);
            // The numbers of all steps so far go into the fault's text, which shows the path that
            // led to it.
            log_ << QString::number(op);
            QString typed;
            try {
                Step(doc, s, op, typed);
            } catch (const vb::Error& e) {
                // Raising an error is an accepted result of a step, but an error without a text
                // would tell the user nothing.
                if (e.Description().isEmpty()) return QStringLiteral("step %1: an error without a text").arg(op);
                // The step may have stopped before it typed, so its text is no longer looked for.
                // The selection is still checked below, because a failed operation must also leave
                // it valid.
                typed.clear();
            }
            const QString fault = SelectionFault(d);
            if (!fault.isEmpty()) return QStringLiteral("after steps %1: %2").arg(log_.join(' '), fault);
            // Looks only in the paragraph where the selection starts, and only when it is a text
            // selection; a selection of cells has no single paragraph to look in.
            if (!typed.isEmpty() && d.sel.kind == detail::SelState::Text &&
                !detail::ParagraphText(d.sel.start.parent).contains(typed))
                return QStringLiteral("after steps %1: \"%2\" is not where the selection is")
                    .arg(log_.join(' '), typed);
            // A template with every paragraph in its place keeps them so.
            if (misplaced == 0 && MisplacedParagraphs(d) > 0)
                return QStringLiteral("after steps %1: a paragraph put where none may stand").arg(log_.join(' '));
        }
        // Outside the try block of the steps, so an error of the save reaches the caller, which
        // reports it as a fault.
        doc.SaveAs(savePath);
        return {};
    }

private:
    size_t Pick(size_t n) { return n ? rng_() % n : 0; }
    // From one to three, so a count often exceeds what a small table or a short text has.
    int Count() { return 1 + int(rng_() % 3); }

    QString AnyBookmark(Document& doc) {
        detail::DocImpl& d = *detail::ImplOf(doc);
        QStringList names;
        // Searches all stories, so bookmarks in headers and footers are chosen too. Names are read
        // afresh on each call because earlier steps may have removed some.
        for (const detail::Story& st : d.stories)
            for (pugi::xpath_node n : st.root.select_nodes(".//w:bookmarkStart"))
                names << QString::fromUtf8(n.node().attribute("w:name").value());
        return names.isEmpty() ? QStringLiteral("Titolo") : names[int(Pick(size_t(names.size())))];
    }

    QString AnyWord(Document& doc) {
        const QStringList words = doc.Content().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A document without any word still gives a search text, which it then does not contain.
        return words.isEmpty() ? QStringLiteral("%DATA%") : words[int(Pick(size_t(words.size())))];
    }

    void Step(Document& doc, Selection& s, int op, QString& typed) {
        // The number of case labels is the weight: five of forty steps select a bookmark, and
        // typing and new paragraphs have three each. The default branch takes 39.
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: doc.Bookmarks().Item(AnyBookmark(doc)).Select(); break;
        case 5:
        case 6:
        case 7: {
            // The running number makes each text unique, so finding it proves that this typing
            // arrived. The closing mark keeps «1» from matching inside «12».
            typed = QStringLiteral("«%1»").arg(serial_++);
            s.TypeText(typed);
            break;
        }
        case 8: {
            // Line ends in two styles, a tab with markup characters, control characters, a
            // character of two UTF-16 units and an empty text. They are not noted in typed, since
            // what is stored may differ from what was passed.
            static const QString kTexts[] = {QStringLiteral("a\rb"),     QStringLiteral("x\r\n"),
                                             QStringLiteral("\t<&>\"'"), QStringLiteral("\x0b\x0c\x01"),
                                             QStringLiteral("😀 è"),      QString()};
            s.TypeText(kTexts[Pick(std::size(kTexts))]);
            break;
        }
        case 9:
        case 10:
        case 11: s.TypeParagraph(); break;
        case 12: s.MoveRight(wdCharacter, Count(), rng_() % 2 ? wdExtend : wdMove); break;
        case 13: s.MoveLeft(wdCharacter, Count(), rng_() % 2 ? wdExtend : wdMove); break;
        case 14: s.MoveRight(wdCell, Count()); break;
        case 15: s.MoveDown(rng_() % 2 ? wdLine : wdRow, Count()); break;
        case 16: s.Move(rng_() % 2 ? wdColumn : wdCell, Count()); break;
        // From -2 to 2, so moves backwards and a move by nothing are covered.
        case 17: s.Move(wdCharacter, int(rng_() % 5) - 2); break;
        case 18: s.Delete(wdCharacter, Count()); break;
        case 19: rng_() % 2 ? s.HomeKey(wdStory) : s.EndKey(wdStory); break;
        case 20: {
            switch (rng_() % 5) {
            case 0: s.SelectRow(); break;
            case 1: s.SelectCell(); break;
            case 2: s.SelectColumn(); break;
            case 3: s.InsertColumnsRight(); break;
            default: s.InsertRowsBelow(Count()); break;
            }
            break;
        }
        case 21: s.InsertBreak(rng_() % 2 ? wdLineBreak : wdPageBreak); break;
        case 22: {
            // Not every template need have all of these styles; a missing one raises an error,
            // which the run accepts.
            static const char* kStyles[] = {"Normal", "Titolo", "Note", "Didascalia", "Grigliatabella", "Chiusura"};
            s.SetStyle(QLatin1String(kStyles[Pick(std::size(kStyles))]));
            break;
        }
        case 23: {
            Font f = s.Font();
            switch (rng_() % 5) {
            case 0: f.SetBold(wdToggle); break;
            case 1: f.SetItalic(1); break;
            case 2: f.SetSize(9); break;
            case 3: f.SetName(QStringLiteral("Arial")); break;
            default: (void)f.Bold(); break;
            }
            break;
        }
        case 24: s.ParagraphFormat().SetAlignment(int(rng_() % 4)); break;
        case 25: {
            Cells c = s.Cells();
            switch (rng_() % 5) {
            case 0: c.Shading().SetBackgroundPatternColor(0xD9D9D9); break;
            case 1: c.Borders().SetEnable(true); break;
            case 2: c.SetWidth(40); break;
            case 3: c.SetVerticalAlignment(wdCellAlignVerticalCenter); break;
            default: c.Merge(); break;
            }
            break;
        }
        case 26: {
            s.Columns().SetPreferredWidthType(wdPreferredWidthPoints);
            s.Columns().SetPreferredWidth(56);
            s.Rows().SetAlignment(wdAlignRowCenter);
            if (rng_() % 2) s.Rows().Add();
            break;
        }
        case 27: s.Tables().Add(Count(), Count()); break;
        case 28: {
            // The table comes from the selection or from the document, and either may have none,
            // which ends in an error and not in a fault.
            Table t = rng_() % 2 ? s.Tables(1) : doc.Tables()(1);
            switch (rng_() % 5) {
            case 0: t.Select(); break;
            case 1: t.Cell(Count(), Count()).SetText(QStringLiteral("cella")); break;
            // The second cell can be the first one again or lie outside the table.
            case 2: t.Cell(1, 1).Merge(t.Cell(Count(), Count())); break;
            case 3: t.AutoFitBehavior(wdAutoFitWindow); break;
            default: t.Cell(Count(), 1).Select(); break;
            }
            break;
        }
        case 29:
        case 30: {
            Find& f = s.Find();
            // Two times in three a word the document contains, so that most searches have
            // something to find.
            f.Text = rng_() % 3 ? AnyWord(doc) : QStringLiteral("%NOMEFILE%");
            // Either nothing, which removes the match, or a text that ends with a paragraph mark.
            f.Replacement.Text = rng_() % 2 ? QString() : QStringLiteral("sostituito\r");
            f.Wrap = rng_() % 2 ? wdFindContinue : wdFindStop;
            // 0, 1 or 2, which in Word's numbering are find only, replace one and replace all.
            f.Execute(int(rng_() % 3));
            break;
        }
        case 31: s.InlineShapes().AddPicture(picture_); break;
        case 32: s.Fields().Add(QStringLiteral("PAGE")); break;
        case 33: (void)doc.Bookmarks().Item(AnyBookmark(doc)).Range().Text(); break;
        case 34: doc.Bookmarks().Item(AnyBookmark(doc)).Range().Delete(); break;
        case 35: {
            // The two bookmarks are chosen independently, so the range may run backwards or have
            // its ends in different stories.
            Range r = doc.Range(doc.Bookmarks().Item(AnyBookmark(doc)).Range().Start(),
                                doc.Bookmarks().Item(AnyBookmark(doc)).Range().End());
            rng_() % 2 ? r.Delete() : r.Select();
            break;
        }
        case 36: doc.Bookmarks().Item(AnyBookmark(doc)).Delete(); break;
        case 37: (void)s.Text(), (void)s.Information(wdWithInTable); break;
        case 38: {
            // The report's pattern: a bookmark, then typing into cells one after the other.
            doc.Bookmarks().Item(AnyBookmark(doc)).Select();
            for (int k = 0; k < 5; ++k) {
                s.TypeText(QString::number(k));
                s.MoveRight(wdCell);
            }
            break;
        }
        default: {
            // Typing over a bookmark, a paragraph and more typing.
            doc.Bookmarks().Item(AnyBookmark(doc)).Select();
            typed = QStringLiteral("«%1»").arg(serial_++);
            s.TypeText(typed);
            s.TypeParagraph();
            // The same text again: after the new paragraph mark the selection is in another
            // paragraph, and the check looks for the text there.
            s.TypeText(typed);
            break;
        }
        }
    }

    std::mt19937& rng_;
    QString picture_;
    // Goes on counting from run to run, unlike the log, which each run clears.
    int serial_ = 0;
    QStringList log_;
};

} // namespace

TEST(Fuzz, WordTemplates) {
    const std::vector<Template> templates = ShippedTemplates();
    QStringList names;
    for (const Template& t : templates) names << t.name;
    // Makes sure that the search has found the real templates. It also guarantees a list that is
    // not empty, which the choice by remainder below needs.
    for (const char* shipped : {"Grafico", "Grafico_AM", "KykloCAD_COMPUTO", "RelazioneMasterTOT"})
        ASSERT_TRUE(names.contains(QLatin1String(shipped))) << names.join(' ').toStdString();

    TempDir dir;
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString picture = dir.path() + QStringLiteral("/p.png");
    ASSERT_TRUE(img.save(picture));
    const QString dotx = dir.path() + QStringLiteral("/mutante.dotx");
    const QString docx = dir.path() + QStringLiteral("/salvato.docx");

    // A fixed seed, so every execution goes through the same sequence. The time limit only decides
    // how far it gets.
    std::mt19937 rng(53531);
    Mutator mutate(rng);
    Driver drive(rng, picture);
    QElapsedTimer clock;
    clock.start();
    int runs = 0, refused = 0, saved = 0;
    // Ends after 1500 runs or 20 seconds, whichever comes first. The time is checked between runs,
    // so a run once begun is completed.
    for (; runs < 1500 && clock.elapsed() < 20000; ++runs) {
        // Takes the templates in turn, so even a short execution covers all of them.
        const Template& t = templates[size_t(runs) % templates.size()];
        OoxmlPackage pkg;
        for (const auto& [name, bytes] : t.files) pkg.Set(name, bytes);
        // Set after the copying loop, so the mutated main part replaces the original while the
        // other parts stay intact.
        pkg.Set(QStringLiteral("word/document.xml"), mutate(t.files.at(QStringLiteral("word/document.xml"))));
        QString error;
        QFile out(dotx);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(pkg.Save(&error));
        out.close();

        WordApplication app;
        try {
            app.Documents().Add(dotx);
        } catch (const vb::Error& e) {
            // Refusing a damaged template is a correct result, provided that the error says why.
            EXPECT_FALSE(e.Description().isEmpty());
            ++refused;
            continue;
        }
        QString fault;
        try {
            fault = drive.Run(app, docx, 24);
        } catch (const vb::Error& e) {
            // Errors of single steps are handled inside Run, so one that arrives here comes from
            // the save.
            fault = QStringLiteral("the save failed: ") + e.Description();
        }
        if (!fault.isEmpty()) {
            // Keeps the template that caused the fault outside the TempDir, so that it can be
            // opened afterwards. FAIL then ends the test at the first fault.
            QFile keep(QStringLiteral(KYKLO_BINARY_ROOT "/wordfuzz-fault.dotx"));
            if (keep.open(QIODevice::WriteOnly)) keep.write(pkg.Save(&error));
            FAIL() << "run " << runs << " of " << t.name.toStdString() << ": " << fault.toStdString();
        }
        // A separate application, so the file is really read from disk and not found among the
        // open documents.
        WordApplication again;
        EXPECT_NO_THROW(again.Documents().Open(docx)) << "run " << runs << " of " << t.name.toStdString();
        ++saved;
    }
    EXPECT_GT(runs, 20); // on a loaded machine the time runs out first
    // If most templates were refused, the operations would hardly be tested, so more than half of
    // the runs must reach a saved file.
    EXPECT_GT(saved, runs / 2);
    // At least one refusal shows that the damage is strong enough to reach the loader's error
    // paths.
    EXPECT_GT(refused, 0);
}
