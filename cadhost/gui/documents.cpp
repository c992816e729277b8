/*
 * Holds a single drawing and swaps it whole on new, open and close. Replace is the one way in for
 * another database, and it records the revision that Modified compares with. Files are read before
 * the swap, so a read that throws leaves the current drawing in place.
 */
#include "cadhost/gui/documents.h"

#include "cadhost/dxf/drawingfile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace kyklodraw {

LocalDocuments::LocalDocuments() : db_(std::make_unique<cadhost::Database>()) {}

void LocalDocuments::New(const QString& templatePath) {
    auto db = templatePath.isEmpty() ? std::make_unique<cadhost::Database>() : dxf::ReadDrawingFile(templatePath);
    if (!templatePath.isEmpty()) {
        // The new drawing must not carry the template's path as its own.
        db->SetFullName(QString());
        db->SetName(QStringLiteral("Disegno1.dwg"));
    }
    Replace(std::move(db));
}

void LocalDocuments::Replace(std::unique_ptr<cadhost::Database> db) {
    // The old database is destroyed here, so references taken earlier from Active() or All() are
    // no longer valid.
    db_ = std::move(db);
    savedRevision_ = db_->Revision();
}

QString LocalDocuments::Open(const QString& path) {
    dxf::ReadReport report;
    Replace(dxf::ReadDrawingFile(path, &report));
    return report.Summary();
}

void LocalDocuments::Close(cadhost::Database& db) {
    // A database that is not the one held is ignored. An empty drawing takes the closed one's
    // place, so Active() still has something to return.
    if (&db == db_.get()) Replace(std::make_unique<cadhost::Database>());
}

void LocalDocuments::SaveAs(const QString& path) {
    // Written first: if this throws, the name and the saved revision stay as they were. The
    // revision is read last, after the names are set.
    dxf::WriteDrawingFile(*db_, path);
    db_->SetFullName(QFileInfo(path).absoluteFilePath());
    db_->SetName(QFileInfo(path).fileName());
    savedRevision_ = db_->Revision();
}

void LocalDocuments::RunCommand(const QString& text) {
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[ \\n\\r]")), Qt::SkipEmptyParts)) {
        if (word.contains(QChar(27)) || word.contains(QChar(3))) continue;
        if (message) message(QStringLiteral("Comando sconosciuto \"%1\".").arg(word));
    }
}

} // namespace kyklodraw
