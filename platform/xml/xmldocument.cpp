/*
 * Offers a libxml2 tree and libxslt transforms under DOM-style names. A DOMDocument owns its tree
 * and frees it in Reset(), while a Node is a bare pointer into it, so a Node must not be used
 * after a new load, after its removal or after the document is gone. load() and loadXML() clear
 * the former state and meet in Parse(), which leaves either a tree or a filled error_.
 * transformNode() reports failure by throwing vb::Error instead. The first DOMDocument sets up the
 * libraries' global state, which every later call builds on.
 */
#include "platform/xml/xmldocument.h"

#include "common/atomicfile.h"
#include "common/vbnum.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace xml {

namespace {

// libxml2 holds its strings in UTF-8 whatever the source's encoding was. A null pointer becomes a
// null QString.
QString FromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Nothing outside the document is ever read: no DTD, no external entity, no
// stylesheet import.
xmlParserInputPtr NothingExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// Takes the place of the default handler, which prints to standard error.
void Silent(void*, const char*, ...) {}
void SilentStructured(void*, xmlErrorPtr) {}

// ctx must be a QString. libxslt may send one message in several calls, so each piece is appended;
// a piece longer than 1023 bytes is cut.
void Collect(void* ctx, const char* msg, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, msg);
    std::vsnprintf(buf, sizeof buf, msg, ap);
    va_end(ap);
    *static_cast<QString*>(ctx) += QString::fromUtf8(buf);
}

// The caller owns the result. Initialise() leaves one in place as the default for the whole
// process, and transformNode() frees the one it makes.
xsltSecurityPrefsPtr ForbidAll() {
    xsltSecurityPrefsPtr sec = xsltNewSecurityPrefs();
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(sec, o, xsltSecurityForbid);
    return sec;
}

// Called by each DOMDocument constructor; the once_flag lets the first call do the work and makes
// others that arrive meanwhile wait for it.
void Initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(NothingExternal);
        xmlSetGenericErrorFunc(nullptr, Silent);
        xmlSetStructuredErrorFunc(nullptr, SilentStructured);
        xsltSetGenericErrorFunc(nullptr, Silent);
        // Entities stay in the tree as references and are not replaced by their text, so nested
        // ones do not multiply.
        xmlSubstituteEntitiesDefault(0);
        xmlLoadExtDtdDefaultValue = 0;
        // This sets the indent for threads started later, and the next line sets it for the
        // present one.
        xmlThrDefTreeIndentString("\t");
        xmlTreeIndentString = "\t";
        xsltSetDefaultSecurityPrefs(ForbidAll());
    });
}

// Joins text in document order: <a>x<b>y</b>z</a> gives "xyz". Comments and processing
// instructions add nothing.
void AppendText(const xmlNode* n, QString& out) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        switch (c->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: out += FromXml(c->content); break;
        case XML_ELEMENT_NODE: AppendText(c, out); break;
        default: break; // entity references stay unread
        }
    }
}

// Gives the name as written in the source, such as "xsl:template". Lookups compare this string, so
// they go by the prefix and not by the namespace address.
QString NameOf(const xmlNode* n) {
    const QString local = FromXml(n->name);
    if (n->type == XML_ELEMENT_NODE && n->ns && n->ns->prefix) return FromXml(n->ns->prefix) + u':' + local;
    return local;
}

// Adds an element before the ones inside it, which gives document order. n itself is not tested.
// make builds the Node for the caller.
void Descendants(xmlNode* n, const QString& name, std::vector<Node>& out, Node (*make)(xmlNode*)) {
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (NameOf(c) == name) out.push_back(make(c));
        Descendants(c, name, out, make);
    }
}

} // namespace

// ---- Node ------------------------------------------------------------------

QString Node::nodeName() const { return node_ ? NameOf(node_) : QString(); }

QString Node::text() const {
    QString out;
    if (!node_) return out;
    if (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE) return FromXml(node_->content);
    AppendText(node_, out);
    return out;
}

void Node::setText(const QString& t) {
    if (!node_) return;
    // Unlinking comes first because xmlFreeNode does not take the node out of its parent's list;
    // it also moves children on, which ends the loop. Nodes that pointed to the old content are
    // invalid afterwards.
    while (xmlNode* c = node_->children) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    const QByteArray u = t.toUtf8();
    // The text goes in raw and is escaped when the tree is written, so callers must not escape it
    // themselves.
    xmlAddChild(node_, xmlNewDocText(node_->doc, reinterpret_cast<const xmlChar*>(u.constData())));
}

// Takes a plain element name, not an XPath expression, and looks at direct children only.
std::vector<Node> Node::selectNodes(const QString& name) const {
    std::vector<Node> out;
    if (!node_) return out;
    for (xmlNode* c = node_->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && NameOf(c) == name) out.push_back(Node(c));
    return out;
}

Node Node::selectSingleNode(const QString& name) const {
    const std::vector<Node> all = selectNodes(name);
    return all.empty() ? Node() : all.front();
}

std::vector<Node> Node::getElementsByTagName(const QString& name) const {
    std::vector<Node> out;
    if (node_) Descendants(node_, name, out, [](xmlNode* n) { return Node(n); });
    return out;
}

// Gives any kind of node, text and comments included, so a walk over siblings has to test
// isElement() or isText().
Node Node::firstChild() const { return node_ ? Node(node_->children) : Node(); }
Node Node::nextSibling() const { return node_ ? Node(node_->next) : Node(); }
bool Node::isText() const { return node_ && (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE); }

void Node::removeChild(Node child) {
    // A node that is not a direct child is left alone. Otherwise it is freed with all it contains,
    // and every Node that points there becomes invalid.
    if (!node_ || !child.node_ || child.node_->parent != node_) return;
    xmlUnlinkNode(child.node_);
    xmlFreeNode(child.node_);
}
Node Node::parentNode() const {
    // The parent of the root element is the document itself, which is no element, so the root
    // gives a null Node.
    return node_ && node_->parent && node_->parent->type == XML_ELEMENT_NODE ? Node(node_->parent) : Node();
}
bool Node::isElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

QString Node::getAttribute(const QString& name) const {
    if (!isElement()) return QString();
    const QByteArray n = name.toUtf8();
    // Returns a copy that must be freed, or null when the attribute is missing; the result is then
    // a null QString, while a="" gives an empty one.
    xmlChar* v = xmlGetProp(node_, reinterpret_cast<const xmlChar*>(n.constData()));
    const QString out = FromXml(v);
    xmlFree(v);
    return out;
}

Node Node::insertBefore(Node child, Node ref) {
    if (!node_ || !child.node_) return Node();
    // Without a ref, or with one that has another parent, the child goes last. libxml2 may merge a
    // text node into its neighbour and free it, so go on with the returned Node and not with
    // child.
    xmlNode* placed = ref.node_ && ref.node_->parent == node_ ? xmlAddPrevSibling(ref.node_, child.node_)
                                                              : xmlAddChild(node_, child.node_);
    return Node(placed);
}

// ---- DOMDocument -----------------------------------------------------------

DOMDocument::DOMDocument() { Initialise(); }
DOMDocument::~DOMDocument() { Reset(); }

void DOMDocument::Reset() {
    if (doc_) xmlFreeDoc(doc_);
    // Lets Reset() be called again, as the destructor does after a failed load.
    doc_ = nullptr;
}

bool DOMDocument::load(const QString& path) {
    Reset();
    error_ = {};
    // Set before the outcome is known, so a failed load counts as finished too.
    readyState_ = 4;
    QFile f(path);
    const QFileInfo fi(path);
    // The size is checked before reading, so that an oversized file is not brought into memory.
    // Parse() checks again, for text and for a file that has grown since.
    if (fi.isFile() && fi.size() > kMaxDocumentBytes) {
        error_.errorCode = -1;
        error_.reason = QStringLiteral("Il file è troppo grande per un documento XML.");
        return false;
    }
    // A folder or a missing path fails isFile() and gets the same error as a file that cannot be
    // opened.
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        error_.errorCode = -2;
        error_.reason = QStringLiteral("Impossibile leggere il file %1.").arg(path);
        return false;
    }
    return Parse(f.readAll(), fi.absoluteFilePath(), false);
}

bool DOMDocument::loadXML(const QString& text) {
    Reset();
    error_ = {};
    readyState_ = 4;
    return Parse(text.toUtf8(), QString(), true);
}

// Expects doc_ empty and error_ cleared, as both callers leave them. The negative error codes are
// this class's own; others come from libxml2.
bool DOMDocument::Parse(const QByteArray& data, const QString& url, bool fromText) {
    if (data.size() > kMaxDocumentBytes) {
        error_.errorCode = -1;
        error_.reason = QStringLiteral("Il file è troppo grande per un documento XML.");
        return false;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error_.errorCode = -3;
        error_.reason = QStringLiteral("Memoria insufficiente.");
        return false;
    }
    int options = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
    // Drops the white space that merely lays out the source. Were it kept as text nodes, an
    // indenting transform could not lay the elements out anew.
    if (!preserveWhiteSpace_) options |= XML_PARSE_NOBLANKS;
    // A text is already decoded: whatever its declaration names, it is UTF-8 now.
    if (fromText) options |= XML_PARSE_IGNORE_ENC;
    const QByteArray u = url.toUtf8();
    // A file is decoded by its own declaration, so no encoding is passed for it, and its path
    // names the document for the parser.
    doc_ = xmlCtxtReadMemory(ctxt, data.constData(), int(data.size()), url.isEmpty() ? nullptr : u.constData(),
                             fromText ? "UTF-8" : nullptr, options);
    const bool ok = doc_ && ctxt->wellFormed;
    if (!ok) {
        // The error belongs to the parser context, so it is read before that is freed at the end.
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        error_.errorCode = e && e->code ? e->code : -4;
        error_.reason = e && e->message ? QString::fromUtf8(e->message).trimmed()
                                        : QStringLiteral("Il documento non è XML ben formato.");
        error_.line = e ? e->line : 0;
        if (error_.line > 0) {
            const QList<QByteArray> lines = data.split('\n');
            if (error_.line <= lines.size()) {
                QByteArray l = lines[int(error_.line - 1)];
                // The split is at \n, so a file with \r\n line ends leaves a \r on each line.
                if (l.endsWith('\r')) l.chop(1);
                error_.srcText = QString::fromUtf8(l);
            }
        }
        // Empties doc_, which turns the return value at the end into false.
        Reset();
    } else if (!xmlDocGetRootElement(doc_)) {
        error_.errorCode = -5;
        error_.reason = QStringLiteral("Il documento non ha un elemento radice.");
        Reset();
    }
    xmlFreeParserCtxt(ctxt);
    return doc_ != nullptr;
}

QString DOMDocument::xml() const {
    if (!doc_) return QString();
    xmlChar* mem = nullptr;
    int size = 0;
    // Writes the tree without adding layout and declares UTF-8 whatever the source declared. The
    // buffer is libxml2's and is freed here.
    xmlDocDumpMemoryEnc(doc_, &mem, &size, "UTF-8");
    const QString out = QString::fromUtf8(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return out;
}

Node DOMDocument::documentElement() const { return doc_ ? Node(xmlDocGetRootElement(doc_)) : Node(); }

bool DOMDocument::hasDocumentType() const { return doc_ && (xmlGetIntSubset(doc_) || doc_->extSubset); }

// The new element hangs in no tree yet. It has to be put in with insertBefore() or appendChild(),
// since freeing the document reaches only what is in its tree.
Node DOMDocument::createElement(const QString& name) {
    if (!doc_) return Node();
    const QByteArray n = name.toUtf8();
    return Node(xmlNewDocNode(doc_, nullptr, reinterpret_cast<const xmlChar*>(n.constData()), nullptr));
}

Node DOMDocument::createTextNode(const QString& text) {
    if (!doc_) return Node();
    const QByteArray t = text.toUtf8();
    return Node(xmlNewDocText(doc_, reinterpret_cast<const xmlChar*>(t.constData())));
}

QString DOMDocument::transformNode(const Node& stylesheet) const {
    if (!doc_) throw vb::Error(kErrTransform, QStringLiteral("Nessun documento da trasformare."));
    if (!stylesheet.node_ || !stylesheet.node_->doc)
        throw vb::Error(kErrTransform, QStringLiteral("Foglio di stile mancante."));
    QString messages;
    // The handler is global and now points at a local string, so it must be put back on each way
    // out, throws included; the destructor of restore does that.
    xsltSetGenericErrorFunc(&messages, Collect);
    struct Restore {
        ~Restore() { xsltSetGenericErrorFunc(nullptr, Silent); }
    } restore;
    // Does not return: the code after each call relies on the throw. Messages collected so far are
    // added to the text.
    auto fail = [&messages](const QString& what) {
        throw vb::Error(kErrTransform, messages.trimmed().isEmpty() ? what : what + u' ' + messages.trimmed());
    };

    // The stylesheet takes its document over: give it a copy.
    xmlDocPtr sdoc = xmlCopyDoc(stylesheet.node_->doc, 1);
    if (!sdoc) fail(QStringLiteral("Foglio di stile non valido."));
    xsltStylesheetPtr ss = xsltParseStylesheetDoc(sdoc);
    // On failure the copy is still ours to free. On success it belongs to ss and goes with
    // xsltFreeStylesheet below.
    if (!ss) {
        xmlFreeDoc(sdoc);
        fail(QStringLiteral("Foglio di stile non valido."));
    }
    xsltTransformContextPtr tctxt = xsltNewTransformContext(ss, doc_);
    xsltSecurityPrefsPtr sec = ForbidAll();
    // The context keeps just the pointer, so sec is freed after it.
    xsltSetCtxtSecurityPrefs(sec, tctxt);
    xmlDocPtr res = xsltApplyStylesheetUser(ss, doc_, nullptr, nullptr, nullptr, tctxt);
    // A result can exist even though the transform hit an error or was stopped by the sheet, so
    // the state counts as well.
    const bool failed = !res || tctxt->state == XSLT_STATE_ERROR || tctxt->state == XSLT_STATE_STOPPED;
    QString out;
    if (!failed) {
        xmlChar* mem = nullptr;
        int len = 0;
        // Writes by the sheet's own xsl:output (method, indent, declaration), which xml() would
        // not do. An empty result gives an empty string and no error.
        if (xsltSaveResultToString(&mem, &len, res, ss) == 0 && mem)
            out = QString::fromUtf8(reinterpret_cast<const char*>(mem), len);
        xmlFree(mem);
    }
    if (res) xmlFreeDoc(res);
    xsltFreeTransformContext(tctxt);
    xsltFreeSecurityPrefs(sec);
    xsltFreeStylesheet(ss);
    // Thrown only now, when all that libxslt handed out has been freed.
    if (failed) fail(QStringLiteral("Trasformazione non riuscita."));
    return out;
}

bool DOMDocument::save(const QString& path, QString* error) const {
    if (!doc_) {
        if (error) *error = QStringLiteral("Nessun documento da salvare.");
        return false;
    }
    // xml() declares UTF-8, so the bytes have to be UTF-8 as well. error may be null.
    return WriteFileAtomic(path, xml().toUtf8(), error);
}

} // namespace xml
