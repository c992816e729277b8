#pragma once
// What KykloDraw's window asks of whoever keeps its drawings: the drawing
// shown, new/open/save, and the commands typed on the command line. The
// program gives the automation server's documents; LocalDocuments keeps one
// drawing of its own (tests, a window without clients).

#include "cadhost/engine/database.h"

#include <QString>

#include <memory>
#include <vector>

namespace kyklodraw {

class DrawingDocuments {
public:
    virtual ~DrawingDocuments() = default;
    virtual cadhost::Database& Active() = 0;
    // Each raises vb::Error or dxf::DxfError when it fails, leaving the drawing as it was.
    virtual void New(const QString& templatePath) = 0;
    // Answers what of the file was left out, in words ("" for nothing).
    virtual QString Open(const QString& path) = 0;
    virtual void SaveAs(const QString& path) = 0;
    // The open drawings; whether a new or opened one joins them (true) or
    // takes the place of the one shown.
    virtual std::vector<cadhost::Database*> All() = 0;
    virtual bool KeepsSeveral() const = 0;
    virtual void Activate(cadhost::Database& db) = 0;
    // Closes without a question (the window asks first).
    virtual void Close(cadhost::Database& db) = 0;
    // Changed since it was opened, made or saved.
    virtual bool Modified(const cadhost::Database& db) const = 0;
    // A command line the window does not run itself (a blank ends each word).
    virtual void RunCommand(const QString& text) = 0;
};

class LocalDocuments : public DrawingDocuments {
public:
    LocalDocuments();
    cadhost::Database& Active() override { return *db_; }
    void New(const QString& templatePath) override;
    QString Open(const QString& path) override;
    void SaveAs(const QString& path) override;
    std::vector<cadhost::Database*> All() override { return {db_.get()}; }
    bool KeepsSeveral() const override { return false; }
    void Activate(cadhost::Database&) override {}
    void Close(cadhost::Database& db) override;
    bool Modified(const cadhost::Database& db) const override {
        return &db == db_.get() && db.Revision() != savedRevision_;
    }
    void RunCommand(const QString& text) override;
    // The drawing as it is counts as saved.
    void MarkSaved() { savedRevision_ = db_->Revision(); }
    // Where unknown commands and messages go.
    std::function<void(const QString&)> message;

private:
    void Replace(std::unique_ptr<cadhost::Database> db);
    std::unique_ptr<cadhost::Database> db_;
    quint64 savedRevision_ = 0;
};

} // namespace kyklodraw
