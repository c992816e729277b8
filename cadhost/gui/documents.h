#pragma once
// What KykloDraw's window asks of whoever keeps its drawings: the drawing
// shown, new/open/save, and the commands typed on the command line. The
// program gives the automation server's documents; LocalDocuments keeps one
// drawing of its own (tests, a window without clients).

#include "cadhost/engine/database.h"

#include <QString>

#include <memory>

namespace kyklodraw {

class DrawingDocuments {
public:
    virtual ~DrawingDocuments() = default;
    virtual cadhost::Database& Active() = 0;
    // Each raises vb::Error or dxf::DxfError when it fails, leaving the drawing as it was.
    virtual void New(const QString& templatePath) = 0;
    virtual void Open(const QString& path) = 0;
    virtual void SaveAs(const QString& path) = 0;
    // A command line the window does not run itself (a blank ends each word).
    virtual void RunCommand(const QString& text) = 0;
};

class LocalDocuments : public DrawingDocuments {
public:
    LocalDocuments();
    cadhost::Database& Active() override { return *db_; }
    void New(const QString& templatePath) override;
    void Open(const QString& path) override;
    void SaveAs(const QString& path) override;
    void RunCommand(const QString& text) override;
    // Where unknown commands and messages go.
    std::function<void(const QString&)> message;

private:
    std::unique_ptr<cadhost::Database> db_;
};

} // namespace kyklodraw
