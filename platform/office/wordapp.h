#pragma once
// A word processor's object model over .docx/.dotx files, with the calls and
// constants the programs used when they drove Word by automation: documents
// from templates, bookmarks, a Selection that walks the document, find and
// replace, tables, pictures, save and show. Everything is in memory; no
// process is started except the desktop's program when a document is shown.
//
// Errors are vb::Error with Word's numbers (kWd... below) and a description
// that names the file or the member.

#include "common/vbnum.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace office {

// Units
constexpr int wdCharacter = 1;
constexpr int wdWord = 2;
constexpr int wdParagraph = 4;
constexpr int wdLine = 5;
constexpr int wdStory = 6;
constexpr int wdColumn = 9;
constexpr int wdRow = 10;
constexpr int wdCell = 12;
constexpr int wdMove = 0;
constexpr int wdExtend = 1;
// Values
constexpr int wdToggle = 9999998;
constexpr int wdUndefined = 9999999;
constexpr long wdColorAutomatic = -16777216;
constexpr int wdTextureNone = 0;
constexpr int wdTextureSolid = 1000;
constexpr int wdCellAlignVerticalTop = 0;
constexpr int wdCellAlignVerticalCenter = 1;
constexpr int wdCellAlignVerticalBottom = 3;
constexpr int wdAlignRowLeft = 0;
constexpr int wdAlignRowCenter = 1;
constexpr int wdAlignRowRight = 2;
constexpr int wdAlignParagraphLeft = 0;
constexpr int wdAlignParagraphCenter = 1;
constexpr int wdAlignParagraphRight = 2;
constexpr int wdAlignParagraphJustify = 3;
constexpr int wdPreferredWidthAuto = 1;
constexpr int wdPreferredWidthPercent = 2;
constexpr int wdPreferredWidthPoints = 3;
constexpr int wdAutoFitFixed = 0;
constexpr int wdAutoFitContent = 1;
constexpr int wdAutoFitWindow = 2;
constexpr int wdReplaceNone = 0;
constexpr int wdReplaceOne = 1;
constexpr int wdReplaceAll = 2;
constexpr int wdFindStop = 0;
constexpr int wdFindContinue = 1;
constexpr int wdDoNotSaveChanges = 0;
constexpr int wdSaveChanges = -1;
constexpr int wdLineBreak = 6;
constexpr int wdPageBreak = 7;
constexpr int wdWithInTable = 12;
constexpr int wdBorderTop = -1;
constexpr int wdBorderLeft = -2;
constexpr int wdBorderBottom = -3;
constexpr int wdBorderRight = -4;
constexpr int wdBorderHorizontal = -5;
constexpr int wdBorderVertical = -6;
constexpr int wdLineStyleNone = 0;
constexpr int wdLineStyleSingle = 1;
constexpr int wdLineWidth050pt = 4;

// Error numbers
constexpr int kWdErrCommandFailed = 4198;
constexpr int kWdErrNoDocument = 4248;
constexpr int kWdErrNotInTable = 4605;
constexpr int kWdErrBadFileName = 5152;
constexpr int kWdErrFileNotFound = 5174;
constexpr int kWdErrSaveFailed = 5487;
constexpr int kWdErrDamaged = 5792;
constexpr int kWdErrNoStyle = 5834;
constexpr int kWdErrNoSuchMember = 5941;
constexpr int kWdErrNotSupported = 5560;

class Document;

namespace detail {
struct DocImpl;
struct AppImpl;
DocImpl* ImplOf(Document& doc); // the layer's own checks reach the inside through this
struct Point {
    pugi::xml_node parent; // a paragraph (a place in its text) or a block container
    pugi::xml_node before; // the child the place stands before; empty = at the end
    bool operator==(const Point& o) const { return parent == o.parent && before == o.before; }
};
} // namespace detail

class Position {
public:
    Position() = default;

private:
    friend class Range;
    friend class Document;
    explicit Position(detail::Point p) : p_(p) {}
    detail::Point p_;
};

class Range {
public:
    Position Start() const { return Position(s_); }
    Position End() const { return Position(e_); }
    QString Text() const;
    void Delete();
    void Select();

private:
    friend class Bookmark;
    friend class Document;
    Range(detail::DocImpl* d, detail::Point s, detail::Point e) : d_(d), s_(s), e_(e) {}
    detail::DocImpl* d_;
    detail::Point s_, e_;
};

class Bookmark {
public:
    QString Name() const { return name_; }
    void Select();
    office::Range Range() const;
    void Delete(); // the bookmark only, not its text
private:
    friend class Bookmarks;
    Bookmark(detail::DocImpl* d, QString name) : d_(d), name_(std::move(name)) {}
    detail::DocImpl* d_;
    QString name_;
};

class Bookmarks {
public:
    int Count() const;
    bool Exists(const QString& name) const;
    QStringList Names() const;
    Bookmark Item(const QString& name) const;
    Bookmark operator()(const QString& name) const { return Item(name); }

private:
    friend class Document;
    explicit Bookmarks(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

// Cell sets: what Selection.Cells, a table's cell or a column acts on.
using NodeList = std::vector<pugi::xml_node>;

class Shading {
public:
    void SetTexture(int texture);
    void SetForegroundPatternColor(long vbColor);
    void SetBackgroundPatternColor(long vbColor);

private:
    friend class Cells;
    friend class Cell;
    Shading(detail::DocImpl* d, NodeList cells) : d_(d), cells_(std::move(cells)) {}
    detail::DocImpl* d_;
    NodeList cells_;
};

class Border {
public:
    void SetLineStyle(int style);
    void SetLineWidth(int eighthsOfPoint);
    void SetColor(long vbColor);

private:
    friend class Borders;
    Border(detail::DocImpl* d, NodeList cells, pugi::xml_node table, int side)
        : d_(d), cells_(std::move(cells)), table_(table), side_(side) {}
    detail::DocImpl* d_;
    NodeList cells_;
    pugi::xml_node table_;
    int side_;
};

class Borders {
public:
    void SetEnable(bool on); // single lines on every side
    Border Item(int side) const { return Border(d_, cells_, table_, side); }
    Border operator()(int side) const { return Item(side); }

private:
    friend class Cells;
    friend class Table;
    Borders(detail::DocImpl* d, NodeList cells, pugi::xml_node table)
        : d_(d), cells_(std::move(cells)), table_(table) {}
    detail::DocImpl* d_;
    NodeList cells_;
    pugi::xml_node table_;
};

class Cells {
public:
    int Count() const { return static_cast<int>(cells_.size()); }
    void SetVerticalAlignment(int alignment);
    office::Shading Shading() const { return office::Shading(d_, cells_); }
    office::Borders Borders() const { return office::Borders(d_, cells_, {}); }
    void SetWidth(double points);
    void Merge();

private:
    friend class Selection;
    Cells(detail::DocImpl* d, NodeList cells) : d_(d), cells_(std::move(cells)) {}
    detail::DocImpl* d_;
    NodeList cells_;
};

class Columns {
public:
    int Count() const;
    void SetPreferredWidthType(int type);
    void SetPreferredWidth(double value);

private:
    friend class Selection;
    friend class Table;
    Columns(detail::DocImpl* d, NodeList cells) : d_(d), cells_(std::move(cells)) {}
    detail::DocImpl* d_;
    NodeList cells_; // the cells of the columns, every row
};

class Rows {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    void SetAlignment(int alignment);
    void Add(); // a row at the end that copies the last one
private:
    friend class Selection;
    friend class Table;
    Rows(detail::DocImpl* d, pugi::xml_node table, NodeList rows) : d_(d), table_(table), rows_(std::move(rows)) {}
    detail::DocImpl* d_;
    pugi::xml_node table_;
    NodeList rows_;
};

class Cell {
public:
    QString Text() const;
    void SetText(const QString& text);
    office::Shading Shading() const { return office::Shading(d_, {tc_}); }
    void SetVerticalAlignment(int alignment);
    void SetWidth(double points);
    void Merge(const Cell& other);
    void Select();

private:
    friend class Table;
    Cell(detail::DocImpl* d, pugi::xml_node tc) : d_(d), tc_(tc) {}
    detail::DocImpl* d_;
    pugi::xml_node tc_;
};

class Table {
public:
    office::Rows Rows() const;
    office::Columns Columns() const;
    office::Cell Cell(int row, int column) const; // 1-based, cells of the row as Word counts them
    office::Borders Borders() const { return office::Borders(d_, {}, tbl_); }
    void Select();
    void AutoFitBehavior(int behavior);
    void SetStyle(const QString& name);

private:
    friend class Tables;
    friend class Selection;
    Table(detail::DocImpl* d, pugi::xml_node tbl) : d_(d), tbl_(tbl) {}
    detail::DocImpl* d_;
    pugi::xml_node tbl_;
};

class Tables {
public:
    int Count() const { return static_cast<int>(tables_.size()); }
    Table Item(int index) const; // 1-based
    Table operator()(int index) const { return Item(index); }
    Table Add(int rows, int columns); // at the selection
private:
    friend class Selection;
    friend class Document;
    Tables(detail::DocImpl* d, NodeList tables) : d_(d), tables_(std::move(tables)) {}
    detail::DocImpl* d_;
    NodeList tables_;
};

class Font {
public:
    void SetBold(int value); // True (-1 or 1), False (0) or wdToggle
    int Bold() const; // -1, 0, or wdUndefined when mixed
    void SetItalic(int value);
    void SetSize(double points);
    void SetName(const QString& name);
    void SetColor(long vbColor);

private:
    friend class Selection;
    explicit Font(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

class ParagraphFormat {
public:
    void SetAlignment(int alignment);

private:
    friend class Selection;
    explicit ParagraphFormat(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

class InlineShape {
public:
    double Width() const { return width_; } // points
    double Height() const { return height_; } // points
private:
    friend class InlineShapes;
    InlineShape(double w, double h) : width_(w), height_(h) {}
    double width_, height_;
};

class InlineShapes {
public:
    // Embeds the picture at the selection; the insertion point stands after
    // it. Pictures are always stored in the document, never linked.
    InlineShape AddPicture(const QString& fileName, bool linkToFile = false, bool saveWithDocument = true);
    int Count() const;

private:
    friend class Selection;
    explicit InlineShapes(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

class Fields {
public:
    // A field ("PAGE", "NUMPAGES", "DATE", "TOC \o ...") at the selection,
    // marked so that the word processor computes it when the file opens.
    void Add(const QString& code);

private:
    friend class Selection;
    explicit Fields(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

class Replacement {
public:
    QString Text;
    void ClearFormatting() {}
};

class Find {
public:
    QString Text;
    office::Replacement Replacement;
    bool Forward = true;
    int Wrap = wdFindStop;
    bool Format = false;
    bool MatchCase = false;
    bool MatchWholeWord = false;
    bool MatchWildcards = false;
    bool MatchSoundsLike = false;
    bool MatchAllWordForms = false;
    void ClearFormatting() {}
    // Replace all: every occurrence in the body, headers and footers, the
    // text taken literally. Replace none: selects the next occurrence.
    bool Execute(int replace = wdReplaceNone);

private:
    friend struct detail::DocImpl;
    friend class Document;
    detail::DocImpl* d_ = nullptr;
};

class Selection {
public:
    void TypeText(const QString& text);
    void TypeParagraph();
    int MoveRight(int unit = wdCharacter, int count = 1, int extend = wdMove);
    int MoveLeft(int unit = wdCharacter, int count = 1, int extend = wdMove);
    int MoveDown(int unit = wdLine, int count = 1, int extend = wdMove);
    int Move(int unit = wdCharacter, int count = 1);
    int Delete(int unit = wdCharacter, int count = 1);
    void HomeKey(int unit = wdStory);
    void EndKey(int unit = wdStory);
    void SelectRow();
    void SelectCell();
    void SelectColumn();
    void InsertColumnsRight();
    void InsertRowsBelow(int count = 1);
    void InsertBreak(int type = wdPageBreak);
    void SetStyle(const QString& name);
    QString Text() const;
    bool Information(int type) const;

    office::Find& Find();
    office::InlineShapes InlineShapes() { return office::InlineShapes(d_); }
    office::Fields Fields() { return office::Fields(d_); }
    office::Cells Cells() const;
    office::Columns Columns() const;
    office::Rows Rows() const;
    office::Tables Tables() const;
    office::Table Tables(int index) const { return Tables().Item(index); }
    office::Font Font() { return office::Font(d_); }
    office::ParagraphFormat ParagraphFormat() { return office::ParagraphFormat(d_); }

private:
    friend struct detail::DocImpl;
    friend class Document;
    explicit Selection(detail::DocImpl* d) : d_(d) {}
    detail::DocImpl* d_;
};

class Document {
public:
    ~Document();
    QString Name() const;
    QString FullName() const; // empty until saved
    bool Saved() const;
    office::Bookmarks Bookmarks() { return office::Bookmarks(d_.get()); }
    office::Selection& Selection();
    office::Tables Tables() const;
    office::Range Range(const Position& start, const Position& end);
    void SaveAs(const QString& fileName);
    void Save();
    void Activate();
    void Close(int saveChanges = wdDoNotSaveChanges);
    // The main text, paragraphs joined with "\n" (for checks and logs).
    QString Content() const;

private:
    friend class Documents;
    friend class WordApplication;
    friend detail::DocImpl* detail::ImplOf(Document& doc);
    explicit Document(std::unique_ptr<detail::DocImpl> d);
    std::unique_ptr<detail::DocImpl> d_;
};

class Documents {
public:
    int Count() const;
    Document& Item(int index); // 1-based
    Document& operator()(int index) { return Item(index); }
    Document& Add(const QString& templatePath);
    Document& Open(const QString& fileName);

private:
    friend class WordApplication;
    explicit Documents(detail::AppImpl* a) : a_(a) {}
    detail::AppImpl* a_;
};

class WordApplication {
public:
    WordApplication();
    ~WordApplication(); // releases every document; nothing is left on disk
    WordApplication(const WordApplication&) = delete;
    WordApplication& operator=(const WordApplication&) = delete;

    office::Documents& Documents() { return documents_; }
    Document& ActiveDocument();
    office::Selection& Selection() { return ActiveDocument().Selection(); }
    bool Visible() const;
    // Visible alone shows nothing: a document is shown (opened with the
    // desktop's program) when it was opened from a file and Word becomes
    // visible, or when Word is visible and activated. A document never saved,
    // or changed since, is first saved under TempFolder() with a new name.
    void SetVisible(bool visible);
    void Activate();
    void Quit(int saveChanges = wdDoNotSaveChanges);
    double CentimetersToPoints(double cm) const { return cm * 72.0 / 2.54; }
    void SetTempFolder(const QString& folder);
    QString TempFolder() const;

private:
    std::unique_ptr<detail::AppImpl> a_;
    office::Documents documents_;
};

// ".doc" -> ".docx", ".dot" -> ".dotx"; other names unchanged.
QString ModernWordName(const QString& fileName);

// A template's placeholder filled in: every occurrence of `placeholder` in
// the active document (body, headers, footers), in any case and taken
// literally, replaced by `value`, through the selection's Find as both
// programs drive it (formatting cleared, forward, wrapping, no pattern or
// word-form matching). Raises vb::Error as Find does.
void ReplacePlaceholder(WordApplication& word, const QString& placeholder, const QString& value);

} // namespace office
