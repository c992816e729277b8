// Documents, the application and loading/saving of the package.

#include "common/atomicfile.h"
#include "common/paths.h"
#include "platform/office/desktopopen.h"
#include "platform/office/worddoc_p.h"
#include "platform/office/wordxml_p.h"

#include <QDir>
#include <QFileInfo>
#include <sstream>

namespace office {

namespace detail {

// Parts are found by the type of the relationship that points to them, compared character for
// character, since a package may name its parts freely.
constexpr const char* kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kRelHeader = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr const char* kRelFooter = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
constexpr const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr const char* kDocumentMain =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
// The content type tells Word whether a package is a template, so Load turns this one into
// kDocumentMain when a new document starts from a template.
constexpr const char* kTemplateMain =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// Owns the open documents; DocImpl::app points back here without owning. The vector holds
// pointers, so a Document reference stays valid while the list grows, until Close or Quit deletes
// the document.
struct AppImpl {
    std::vector<std::unique_ptr<Document>> documents;
    int active = -1; // index into documents
    // A number is not given out again after its document is closed.
    int nextName = 1;
    bool visible = false;
    QString tempFolder;
    void Show(DocImpl* d);
};

namespace {

[[noreturn]] void Fail(int number, const QString& text) { throw vb::Error(number, text); }

// Keeps the final slash: "word/document.xml" gives "word/", and a part at the top of the package
// gives an empty text.
QString PartFolder(const QString& part) {
    const int slash = part.lastIndexOf('/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// "../media/x.png" relative to "word/" -> "media/x.png" under the package.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
    // A leading slash means the target counts from the top of the package, whatever part names it.
    if (target.startsWith('/')) return target.mid(1);
    QStringList parts = (baseFolder + target).split('/', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString& p : parts) {
        if (p == "..") {
            if (!out.isEmpty()) out.removeLast();
        } else if (p != ".")
            out << p;
    }
    return out.join('/');
}

// Gives the absolute path, or an empty text when there is no such file or the path is a folder;
// Add and Open then try the next spelling.
QString ResolveExisting(const QString& path) {
    const QString resolved = ResolvePath(path);
    QFileInfo fi(resolved);
    return fi.isFile() ? fi.absoluteFilePath() : QString();
}

} // namespace

// Parses a part at its first use and keeps the tree, so later calls see the edits made so far and
// SaveTo can write them. The trees stand behind unique_ptr, so references to them hold while the
// map grows. A part the package lacks yields an empty tree, which a caller may fill to create the
// part.
pugi::xml_document& DocImpl::Xml(const QString& part) {
    auto it = xml.find(part);
    if (it != xml.end()) return *it->second;
    auto doc = std::make_unique<pugi::xml_document>();
    if (pkg.Has(part)) {
        const QByteArray bytes = pkg.Get(part);
        // parse_ws_pcdata_single keeps a text of nothing but blanks when it is the sole content of
        // its element; otherwise a w:t holding one space between two words would be lost.
        pugi::xml_parse_result r = doc->load_buffer(
            bytes.constData(), bytes.size(),
            pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!r)
            Fail(kWdErrDamaged, QStringLiteral("Il documento è danneggiato: parte %1 non leggibile (%2).")
                                    .arg(part, QString::fromUtf8(r.description())));
    }
    pugi::xml_document& ref = *doc;
    xml[part] = std::move(doc);
    return ref;
}

// Relationships of a part stand in a _rels folder beside it: "word/document.xml" gives
// "word/_rels/document.xml.rels".
QString DocImpl::RelsPartOf(const QString& part) const {
    const QString folder = PartFolder(part);
    return folder + "_rels/" + part.mid(folder.size()) + ".rels";
}

// Compares the root of the node's tree with that of the stories. Null for an empty node or one
// from a part that is no story, such as the styles.
Story* DocImpl::StoryOf(pugi::xml_node node) {
    pugi::xml_node root = node.root();
    for (Story& s : stories)
        if (s.xml && s.xml->root() == root) return &s;
    return nullptr;
}

// The order matters: the root relationships name the main part, its folder resolves the header and
// footer targets, and the id scan needs the stories in place. Expects a fresh DocImpl, because
// stories are appended.
void DocImpl::Load(const QString& path, bool fromTemplate) {
    QString error;
    if (!pkg.Load(path, &error))
        Fail(kWdErrDamaged,
             QStringLiteral("Impossibile aprire il documento %1: il file è danneggiato o non è un documento (%2).")
                 .arg(path, error));
    pugi::xml_document& rootRels = Xml("_rels/.rels");
    for (pugi::xml_node rel : rootRels.child("Relationships").children("Relationship"))
        if (!std::strcmp(rel.attribute("Type").value(), kRelOfficeDocument))
            mainPart = ResolveTarget(QString(), Q(rel.attribute("Target").value()));
    if (mainPart.isEmpty() || !pkg.Has(mainPart))
        Fail(kWdErrDamaged, QStringLiteral("Impossibile aprire il documento %1: manca il testo principale.").arg(path));
    pugi::xml_document& main = Xml(mainPart);
    pugi::xml_node body = main.child("w:document").child("w:body");
    if (!body)
        Fail(kWdErrDamaged,
             QStringLiteral("Impossibile aprire il documento %1: il testo principale non è valido.").arg(path));
    // The main text must go in first: FindNext, Content and Document::Tables rely on stories[0].
    stories.push_back({mainPart, &main, body});
    const QString folder = PartFolder(mainPart);
    pugi::xml_document& rels = Xml(RelsPartOf(mainPart));
    for (pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
        const char* type = rel.attribute("Type").value();
        if (!std::strcmp(type, kRelHeader) || !std::strcmp(type, kRelFooter)) {
            const QString part = ResolveTarget(folder, Q(rel.attribute("Target").value()));
            if (!pkg.Has(part)) continue;
            pugi::xml_document& x = Xml(part);
            pugi::xml_node root = x.child(!std::strcmp(type, kRelHeader) ? "w:hdr" : "w:ftr");
            if (root) stories.push_back({part, &x, root});
        }
    }
    if (fromTemplate) {
        pugi::xml_document& ct = Xml("[Content_Types].xml");
        for (pugi::xml_node o : ct.child("Types").children("Override"))
            if (!std::strcmp(o.attribute("ContentType").value(), kTemplateMain))
                o.attribute("ContentType").set_value(kDocumentMain);
    }
    // Ids already taken by the template.
    for (Story& s : stories) {
        // The next id is one above the highest found: drawings with ids 3 and 7 make nextDocPr 8.
        for (pugi::xpath_node n : s.root.select_nodes(".//wp:docPr"))
            nextDocPr = std::max(nextDocPr, n.node().attribute("id").as_int() + 1);
        for (pugi::xpath_node n : s.root.select_nodes(".//w:bookmarkStart"))
            nextBookmarkId = std::max(nextBookmarkId, n.node().attribute("w:id").as_int() + 1);
    }
    // Two media files make the next picture number 3. Files may be numbered with gaps, so
    // AddImagePart still checks that the name is free.
    for (const QString& n : pkg.Names())
        if (n.startsWith(folder + "media/")) ++nextImage;
    SetCollapsed(StoryStart());
}

// Writes the parsed trees back into the package, then the package to the path, and makes that file
// the document's own. Names and flags change after the write has succeeded, so a failed save
// leaves the document under its old name and still marked as changed.
void DocImpl::SaveTo(const QString& path) {
    for (auto& [part, doc] : xml) {
        // A part that was asked for but does not exist has an empty tree; writing it would add an
        // empty part to the package.
        if (!doc->first_child()) continue;
        std::ostringstream out;
        if (doc->first_child().type() != pugi::node_declaration)
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
        doc->save(out, "", pugi::format_raw, pugi::encoding_utf8);
        pkg.Set(part, QByteArray::fromStdString(out.str()));
    }
    QString error;
    const QByteArray bytes = pkg.Save(&error);
    if (bytes.isEmpty())
        Fail(kWdErrSaveFailed, QStringLiteral("Impossibile salvare il documento %1: %2").arg(path, error));
    if (!WriteFileAtomic(path, bytes, &error))
        Fail(kWdErrSaveFailed, QStringLiteral("Impossibile salvare il documento %1: %2").arg(path, error));
    fullName = QFileInfo(path).absoluteFilePath();
    name = QFileInfo(path).fileName();
    dirty = false;
    // The file has new contents, so the next Show opens it again.
    shown = false;
}

DocImpl* ImplOf(Document& doc) { return doc.d_.get(); }

// The desktop program needs a file that matches the trees: an unchanged document is opened from
// its own file, a new or changed one is first written to the temporary folder. A document already
// shown since its last save is left alone.
void AppImpl::Show(DocImpl* d) {
    if (d->shown) return;
    QString path = d->fullName;
    if (path.isEmpty() || d->dirty) {
        QString folder = tempFolder.isEmpty() ? QDir::temp().filePath("kyklo-office") : tempFolder;
        QDir().mkpath(folder);
        // A copy of "offer.docx" gets the base name "offer_", a new document its own name, such as
        // "Documento1".
        const QString base = d->fullName.isEmpty() ? d->name : QFileInfo(d->fullName).completeBaseName() + "_";
        path = UniqueFileName(folder, base, ".docx");
        // SaveTo is about to make the temporary file the document's own, so the former names are
        // put aside. A new document has no file to go back to and keeps the temporary one.
        const QString keepName = d->fullName, keepShort = d->name;
        d->SaveTo(path);
        if (!keepName.isEmpty()) { // a copy: the document keeps its own file
            d->fullName = keepName;
            d->name = keepShort;
        }
    }
    if (!OpenWithDesktop(path))
        Fail(kWdErrCommandFailed,
             QStringLiteral("Impossibile aprire il documento %1 con il programma associato.").arg(path));
    // Set after the start succeeded, so a failed one is tried again at the next call.
    d->shown = true;
}

} // namespace detail

using namespace detail;

// Adds an x in the case of the last letter: "offer.doc" becomes "offer.docx", "OFFER.DOC" becomes
// "OFFER.DOCX". Other names pass unchanged.
QString ModernWordName(const QString& fileName) {
    const QString lower = fileName.toLower();
    if (lower.endsWith(".doc") || lower.endsWith(".dot"))
        return fileName + QChar(fileName.back().isUpper() ? 'X' : 'x');
    return fileName;
}

// Sets the options one by one because the Find object is shared, and settings of an earlier search
// would otherwise carry over. A placeholder that does not occur is no error: the result of Execute
// is not looked at.
void ReplacePlaceholder(WordApplication& word, const QString& placeholder, const QString& value) {
    Find& f = word.Selection().Find();
    f.ClearFormatting();
    f.Replacement.ClearFormatting();
    f.Text = placeholder;
    f.Replacement.Text = value;
    f.Forward = true;
    f.Wrap = wdFindContinue;
    f.Format = false;
    f.MatchCase = false;
    f.MatchWholeWord = false;
    f.MatchWildcards = false;
    f.MatchSoundsLike = false;
    f.MatchAllWordForms = false;
    f.Execute(wdReplaceAll);
}

// ---------------------------------------------------------------- Document

Document::Document(std::unique_ptr<DocImpl> d) : d_(std::move(d)) {
    // The selection and the finder keep a plain pointer to the DocImpl, which stays at its place
    // on the heap as long as this Document owns it.
    d_->selection.reset(new office::Selection(d_.get()));
    d_->find.d_ = d_.get();
}

Document::~Document() = default;

QString Document::Name() const { return d_->name; }
QString Document::FullName() const { return d_->fullName; }
bool Document::Saved() const { return !d_->dirty; }
office::Selection& Document::Selection() { return *d_->selection; }

office::Range Document::Range(const Position& start, const Position& end) {
    return office::Range(d_.get(), start.p_, end.p_);
}

void Document::SaveAs(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        throw vb::Error(kWdErrBadFileName, QStringLiteral("Nome di file non valido: \"%1\".").arg(fileName));
    d_->SaveTo(ModernWordName(fileName));
}

void Document::Save() {
    if (d_->fullName.isEmpty())
        throw vb::Error(kWdErrBadFileName,
                        QStringLiteral("Il documento %1 non ha ancora un nome di file.").arg(d_->name));
    d_->SaveTo(d_->fullName);
}

void Document::Activate() {
    AppImpl* app = d_->app;
    for (size_t i = 0; i < app->documents.size(); ++i)
        if (app->documents[i].get() == this) app->active = static_cast<int>(i);
    if (app->visible) app->Show(d_.get());
}

// Saves when asked to, but a changed document that has no file yet is closed without saving and
// without an error. The last document in the list becomes the active one.
void Document::Close(int saveChanges) {
    if (saveChanges == wdSaveChanges && d_->dirty && !d_->fullName.isEmpty()) Save();
    // Taken before the erase below, since d_ dies with this object and the list is still needed to
    // set the active index.
    AppImpl* app = d_->app;
    for (size_t i = 0; i < app->documents.size(); ++i) {
        if (app->documents[i].get() == this) {
            app->documents.erase(app->documents.begin() + static_cast<long>(i)); // deletes this
            app->active = app->documents.empty() ? -1 : static_cast<int>(app->documents.size()) - 1;
            return;
        }
    }
}

QString Document::Content() const {
    QStringList lines;
    // Searches at any depth, so paragraphs in table cells are included; headers and footers are
    // not.
    for (pugi::xpath_node n : d_->stories[0].root.select_nodes(".//w:p")) lines << ParagraphText(n.node());
    return lines.join('\n');
}

// --------------------------------------------------------------- Documents

int Documents::Count() const { return static_cast<int>(a_->documents.size()); }

// Members count from 1, as in a VBA collection.
Document& Documents::Item(int index) {
    if (index < 1 || index > Count())
        throw vb::Error(kWdErrNoSuchMember,
                        QStringLiteral("Il membro %1 dell'insieme Documents non esiste.").arg(index));
    return *a_->documents[static_cast<size_t>(index - 1)];
}

// Tries the path as given, then with the newer extension, then, for a name without extension,
// ".dotx" before ".docx". The document joins the list after loading has succeeded, so a damaged
// template uses up no number and leaves the active document as it was.
Document& Documents::Add(const QString& templatePath) {
    QString path = ResolveExisting(templatePath);
    if (path.isEmpty()) path = ResolveExisting(ModernWordName(templatePath));
    if (path.isEmpty() && QFileInfo(templatePath).suffix().isEmpty()) {
        path = ResolveExisting(templatePath + ".dotx");
        if (path.isEmpty()) path = ResolveExisting(templatePath + ".docx");
    }
    if (path.isEmpty())
        throw vb::Error(kWdErrFileNotFound,
                        QStringLiteral("Impossibile trovare il modello. Verificare il percorso e il nome del file: %1")
                            .arg(templatePath));
    auto impl = std::make_unique<DocImpl>();
    impl->app = a_;
    impl->Load(path, true);
    impl->name = QStringLiteral("Documento%1").arg(a_->nextName++);
    // A new document exists in no file, so it counts as changed from the start.
    impl->dirty = true;
    a_->documents.emplace_back(new Document(std::move(impl)));
    a_->active = Count() - 1;
    return *a_->documents.back();
}

Document& Documents::Open(const QString& fileName) {
    QString path = ResolveExisting(fileName);
    if (path.isEmpty()) path = ResolveExisting(ModernWordName(fileName));
    if (path.isEmpty())
        throw vb::Error(
            kWdErrFileNotFound,
            QStringLiteral("Impossibile trovare il file. Verificare il percorso e il nome del file: %1").arg(fileName));
    // A file that is already open is not read again: the caller gets the same document with its
    // unsaved edits.
    for (size_t i = 0; i < a_->documents.size(); ++i) {
        if (a_->documents[i]->d_->fullName == path) {
            a_->active = static_cast<int>(i);
            a_->documents[i]->d_->openedFromFile = true;
            return *a_->documents[i];
        }
    }
    auto impl = std::make_unique<DocImpl>();
    impl->app = a_;
    impl->Load(path, false);
    impl->fullName = path;
    impl->name = QFileInfo(path).fileName();
    impl->openedFromFile = true;
    a_->documents.emplace_back(new Document(std::move(impl)));
    a_->active = Count() - 1;
    return *a_->documents.back();
}

// --------------------------------------------------------- WordApplication

WordApplication::WordApplication() : a_(std::make_unique<AppImpl>()), documents_(a_.get()) {}
WordApplication::~WordApplication() = default;

// The reference holds until that document is closed.
Document& WordApplication::ActiveDocument() {
    if (a_->active < 0 || a_->active >= static_cast<int>(a_->documents.size()))
        throw vb::Error(kWdErrNoDocument, QStringLiteral("Impossibile eseguire il comando: nessun documento aperto."));
    return *a_->documents[static_cast<size_t>(a_->active)];
}

bool WordApplication::Visible() const { return a_->visible; }

void WordApplication::SetVisible(bool visible) {
    a_->visible = visible;
    if (!visible) return;
    // Documents made by Add and never reopened through Open are left out here; Activate shows
    // them.
    for (auto& doc : a_->documents)
        if (doc->d_->openedFromFile) a_->Show(doc->d_.get());
}

void WordApplication::Activate() {
    if (a_->visible && a_->active >= 0) a_->Show(a_->documents[static_cast<size_t>(a_->active)]->d_.get());
}

// Saving comes first for the whole list, so if one save fails nothing has been closed. Afterwards
// references to documents are invalid, but the application can open new ones.
void WordApplication::Quit(int saveChanges) {
    if (saveChanges == wdSaveChanges)
        for (auto& doc : a_->documents)
            if (doc->d_->dirty && !doc->d_->fullName.isEmpty()) doc->Save();
    a_->documents.clear();
    a_->active = -1;
    a_->visible = false;
}

void WordApplication::SetTempFolder(const QString& folder) { a_->tempFolder = folder; }
// The fallback folder must stay the same as the one in AppImpl::Show, which writes the files.
QString WordApplication::TempFolder() const {
    return a_->tempFolder.isEmpty() ? QDir::temp().filePath("kyklo-office") : a_->tempFolder;
}

} // namespace office
