#pragma once
// The inside of a Word document: its package, parsed parts and selection.

#include "platform/office/ooxmlpackage.h"
#include "platform/office/wordapp.h"

#include <map>
#include <memory>
#include <optional>

namespace office::detail {

struct Story {
    QString part; // "word/document.xml", "word/footer1.xml"
    pugi::xml_document* xml = nullptr;
    pugi::xml_node root; // w:body, w:hdr or w:ftr
};

struct SelState {
    enum Kind { Text, Cells } kind = Text;
    Point start, end;
    NodeList cells;
    QString bookmark; // the bookmark whose range is selected, until the selection changes
    pugi::xml_node lastRun; // the run typing goes on in
    std::optional<bool> pendingBold;
};

struct AppImpl;

struct DocImpl {
    AppImpl* app = nullptr;
    OoxmlPackage pkg;
    std::map<QString, std::unique_ptr<pugi::xml_document>> xml; // parsed parts
    std::vector<Story> stories; // [0] the main text
    QString mainPart;
    QString name; // "Documento1"
    QString fullName;
    bool dirty = false;
    bool openedFromFile = false;
    bool shown = false;
    int nextDocPr = 1;
    int nextBookmarkId = 1;
    int nextImage = 1;
    SelState sel;
    std::unique_ptr<office::Selection> selection;
    office::Find find;
    std::map<QString, pugi::xml_node> styleCache;

    // Loading and saving
    void Load(const QString& path, bool fromTemplate);
    void SaveTo(const QString& path);
    pugi::xml_document& Xml(const QString& part);
    QString RelsPartOf(const QString& part) const;
    Story* StoryOf(pugi::xml_node node);
    void Touch() { dirty = true; }

    // Selection helpers. Every place the selection holds stands in a
    // paragraph or between the blocks of a body, cell, header or footer;
    // `Placed` takes a place anywhere in a story (a bookmark in a hyperlink,
    // a run, between table rows) to the nearest such place, or to none when
    // the node is outside any story.
    static Point Placed(Point p);
    static bool Precedes(const Point& a, const Point& b);
    // Before `n` leaves the document: what of the selection stands in it
    // moves to the place after it.
    void Forget(pugi::xml_node n);
    void Remove(pugi::xml_node n); // Forget, then remove
    pugi::xml_node CellParagraph(pugi::xml_node tc, bool last = false);
    Point StoryStart();
    void SetCollapsed(Point p);
    void SetRange(Point s, Point e);
    void SetCells(NodeList cells);
    void CellsAsText(); // selected cells become the text from the first to the end of the last
    bool Collapsed() const;
    Point InlinePoint(Point p);
    pugi::xml_node CurrentCell();
    void DeleteSelection();
    Point DeleteRange(Point s, Point e);
    void InsertText(const QString& text);
    void InsertRun(pugi::xml_node run);
    void SplitParagraph();
    pugi::xml_node NewRunAt(Point at);
    NodeList SelectedParagraphs();
    NodeList SelectedRuns(bool splitEdges);

    // Bookmarks
    pugi::xml_node FindBookmarkStart(const QString& name);
    pugi::xml_node FindBookmarkEnd(pugi::xml_node start);
    void RemoveBookmark(const QString& name);
    std::pair<Point, Point> BookmarkRange(const QString& name);

    // Styles
    pugi::xml_node Style(const QString& idOrName);
    bool EffectiveBold(pugi::xml_node run, pugi::xml_node paragraph);

    // Find
    bool ReplaceAll(const Find& f);
    bool FindNext(const Find& f);

    // Pictures
    QString AddImagePart(Story* story, const QByteArray& data, const QString& extension);
};

} // namespace office::detail
