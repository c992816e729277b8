#pragma once
// KykloDraw's main window: the drawing view, the command line, the status
// bar with the cursor's coordinates and the snap switch, the menus of the
// program (file, view, format, snaps) and those that automation clients
// add. It answers the clients' requests for points, distances, angles,
// entities and selections, from clicks or from what the user types.

#include "cadhost/gui/commandlinewidget.h"
#include "cadhost/gui/documents.h"
#include "cadhost/gui/drawingview.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QEventLoop;
class QLabel;
class QMenu;
class QToolButton;

namespace kyklodraw {

struct EntityPick {
    quint64 handle = 0;
    cadhost::Point3 point;
};

class DrawingWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DrawingWindow(DrawingDocuments& docs, QWidget* parent = nullptr);
    ~DrawingWindow() override;

    DrawingView* View() const { return view_; }
    CommandLineWidget* CommandLine() const { return commandLine_; }
    QLabel* Coordinates() const { return coords_; }

    // The drawing shown changed (new, open, another one made active).
    void DocumentChanged();
    void Regen() { view_->Regen(); }
    void ZoomExtents() { view_->ZoomExtents(); }
    void ZoomCenter(const cadhost::Point3& c, double height) { view_->ZoomCenter(c, height); }

    // The command line: client prompts and messages.
    void Prompt(const QString& text) { commandLine_->Write(text); }
    // A request answered without the user: its prompt and answer as the user's would stand.
    void ShowAnswer(const QString& prompt, const QString& answer);

    // Requests; nothing when the user cancels (Esc, two escapes sent by a
    // client, the window closing). Each runs until answered.
    std::optional<cadhost::Point3> GetPoint(const QString& prompt, const cadhost::Point3* base = nullptr);
    std::optional<double> GetDistance(const QString& prompt, const cadhost::Point3* base = nullptr);
    std::optional<double> GetAngle(const QString& prompt, const cadhost::Point3* base = nullptr);
    std::optional<EntityPick> GetEntity(const QString& prompt);
    std::optional<std::vector<quint64>> SelectOnScreen(const QString& prompt);
    bool Asking() const { return request_ != nullptr; }
    // Ends whatever request waits, as cancelled; harmless when none does.
    void CancelRunning();

    // What the user types when the window runs it itself.
    void Type(const QString& text);

    // Called when the window is closed by the user; false keeps it open.
    std::function<bool()> closing;
    // Told when the user makes another profile the current one.
    std::function<void(const QString&)> profileActivated;
    // The template of a new drawing ("Nuovo"); empty: the built-in default.
    std::function<QString()> newTemplate;
    // Whether the drawing shown changed since it was opened or saved.
    bool Modified() const;
    // The question before the program ends: each changed drawing is shown
    // and asked about, and saved when the user wants it; false when the
    // user cancels or a save fails.
    bool ConfirmClose();
    // The same question about one drawing, before it is closed or replaced.
    bool ConfirmCloseOf(cadhost::Database& db);
    // Closes the drawing shown, after the question ("Chiudi").
    void FileClose();
    QMenu* WindowMenu() const { return windowMenu_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Request;
    void BuildMenus();
    void Entered(const QString& text);
    void Escaped();
    bool RunOwnCommand(const QString& word);
    void AnswerPoint(const cadhost::Point3& p);
    void Finish(bool answered);
    bool Run(Request& r, const QString& prompt, const QString& fallback);
    void WindowPicked(double x1, double y1, double x2, double y2, bool crossing);
    void EntityPicked(quint64 handle, double x, double y);
    void ZoomCommand(const QString& option);
    void FileNew();
    void FileOpen();
    bool FileSave(bool askName);
    void FillWindowMenu();
    void ShowLayers();
    void ShowProfiles();
    void ShowRequestPrompt(const QString& prompt);
    void Echo(const QString& answer);
    void Message(const QString& text) { commandLine_->WriteLine(text); }
    void IdlePrompt();

    DrawingDocuments& docs_;
    DrawingView* view_;
    CommandLineWidget* commandLine_;
    QLabel* coords_;
    QToolButton* snapButton_;
    Request* request_ = nullptr;
    std::optional<cadhost::Point3> lastPoint_;
    QString pendingOwn_; // a command of the window waiting for its option
    std::vector<QAction*> snapActions_;
    QPointer<QDialog> layers_; // shows the drawing that was active when it opened
    QMenu* windowMenu_ = nullptr;
};

} // namespace kyklodraw
