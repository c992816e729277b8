#pragma once
// An XML document with the members the programs call on the XML service:
// load, loadXML, xml, parseError, readyState, documentElement, selectNodes,
// text, transformNode and save, on libxml2 and libxslt.
//
// Parsing never loads a DTD, never expands an entity and never goes to the
// network: an external entity stays a reference that nothing reads, and a
// document larger than kMaxDocumentBytes is refused. A transform may read
// and write nothing outside its two documents (no document(), no import
// of files, no output files).
//
// Whitespace-only text is dropped at load unless preserveWhiteSpace is set,
// so that an indenting transform lays out the whole document afresh.
// Serialisation indents with tabs.

#include <QString>

#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

// Loads larger than this are refused (a project file is far smaller).
inline constexpr qint64 kMaxDocumentBytes = 32 * 1024 * 1024;

// The error raised by a failed transform (vb::Error's number).
inline constexpr int kErrTransform = 1007;

struct ParseError {
    long errorCode = 0; // 0: the last load succeeded
    QString reason;
    long line = 0; // 1-based; 0 when not known
    QString srcText; // the source line where the error was found
};

class DOMDocument;

// A node of a document; empty (isNull) when a selection found nothing. It
// stays valid while its document holds it.
class Node {
public:
    Node() = default;
    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    QString nodeName() const;
    // The text of the node and all its descendants.
    QString text() const;
    // Replaces the node's children with one text.
    void setText(const QString& t);
    // Element children with that name, in document order.
    std::vector<Node> selectNodes(const QString& name) const;
    Node selectSingleNode(const QString& name) const;
    // Element descendants with that name, in document order.
    std::vector<Node> getElementsByTagName(const QString& name) const;
    Node firstChild() const;
    Node nextSibling() const;
    Node parentNode() const;
    bool isElement() const;
    bool isText() const; // text or CDATA
    QString getAttribute(const QString& name) const;
    // Inserts `child` (created by the same document) before `ref`, or last
    // when `ref` is empty; returns it.
    Node insertBefore(Node child, Node ref);
    Node appendChild(Node child) { return insertBefore(child, Node()); }
    // Takes a child out of the document and frees it.
    void removeChild(Node child);

    bool operator==(const Node& o) const { return node_ == o.node_; }

private:
    friend class DOMDocument;
    explicit Node(_xmlNode* n) : node_(n) {}
    _xmlNode* node_ = nullptr;
};

class DOMDocument {
public:
    DOMDocument();
    ~DOMDocument();
    DOMDocument(const DOMDocument&) = delete;
    DOMDocument& operator=(const DOMDocument&) = delete;

    // Every load is synchronous; the flag is kept as set.
    bool async() const { return async_; }
    void setAsync(bool on) { async_ = on; }
    bool preserveWhiteSpace() const { return preserveWhiteSpace_; }
    void setPreserveWhiteSpace(bool on) { preserveWhiteSpace_ = on; }

    // False when the file cannot be read or is not well-formed; parseError
    // then says why and the document is empty.
    bool load(const QString& path);
    bool loadXML(const QString& text);
    const ParseError& parseError() const { return error_; }
    // 0 before the first load, 4 once a load is complete (also a failed one).
    int readyState() const { return readyState_; }

    // The document as text (empty when nothing is loaded).
    QString xml() const;
    Node documentElement() const;
    // True when the document declares a document type.
    bool hasDocumentType() const;
    Node createElement(const QString& name);
    Node createTextNode(const QString& text);

    // Applies the stylesheet whose root element is `stylesheet` and gives
    // the result as text; raises vb::Error(kErrTransform) when the
    // stylesheet is not valid or the transform fails.
    QString transformNode(const Node& stylesheet) const;

    // Writes xml() as UTF-8 through a temporary file that then replaces
    // `path`; false (and `error`) when it cannot be written.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    bool Parse(const QByteArray& data, const QString& url, bool fromText);
    void Reset();
    _xmlDoc* doc_ = nullptr;
    ParseError error_;
    int readyState_ = 0;
    bool async_ = true;
    bool preserveWhiteSpace_ = false;
};

} // namespace xml
