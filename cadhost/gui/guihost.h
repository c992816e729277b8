#pragma once
// KykloDraw with its window: the automation server's host is the main
// window, so clients' prompts, picks, zooms, menus and toolbars, and the
// main window's members (title, enabling, activation, topmost) act on what
// the user sees.

#include "cadhost/app/kyklodraw.h"
#include "cadhost/gui/drawingwindow.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>

#include <map>
#include <memory>

class QMenu;
class QToolBar;

namespace kyklodraw {

class GuiHost : public QObject, public cadserver::HostWindow {
public:
    GuiHost();
    ~GuiHost() override;

    // Builds the window over the program's documents and command line.
    void Attach(cadhost::app::KykloDraw& app);
    DrawingWindow* Window() const { return window_.get(); }
    // Offers the drawings an earlier session kept when it was ended from
    // outside; those the user takes join the open drawings, the one shown
    // stays shown (a client may be drawing in it). The files opened.
    QStringList OfferRecoveredDrawings();
    QMenu* ClientMenu(quint32 id) const;
    QToolBar* ClientToolbar(quint32 id) const;

    void SetCaption(const QString& caption) override;
    void SetVisible(bool v) override;
    void SetWindowState(int s) override;
    void SetMainWindowEnabled(bool e) override;
    void Activate() override;
    void SetTopmost(bool t) override;
    QRect WindowGeometry() const override;
    void Prompt(const QString& text) override;
    void CancelRunning() override;
    void Regen(int mode) override;
    void ViewChanged() override;
    double ViewAspect() const override;
    void MenusChanged() override;
    void ActiveDocumentChanged() override;
    void SetDrawingName(const QString& name) override;
    void DocumentSaved(const cadhost::Database& db) override;
    std::optional<cadserver::PickAnswer> AskUser(const cadserver::PickRequest& r) override;
    void PreparedAnswer(const cadserver::PickRequest& r, const cadserver::PickAnswer& a) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Documents;
    void ShowTitle();
    void ViewMovedByUser();
    void RunMacro(const QString& macro);
    void ToolbarMoved(QToolBar* tb);
    // The top left corner that keeps the rectangle whole on its screen.
    static QPoint OnScreen(const QRect& r);

    cadhost::app::KykloDraw* app_ = nullptr;
    std::unique_ptr<Documents> docs_;
    std::unique_ptr<DrawingWindow> window_;
    std::map<quint32, QMenu*> menus_;
    std::map<quint32, QToolBar*> toolbars_;
    std::map<QToolBar*, QElapsedTimer> placed_; // when the window last placed each floating toolbar
    bool applyingView_ = false;
    bool syncingMenus_ = false;
};

} // namespace kyklodraw
