#pragma once
// What the drawing host's window offers the automation: the main window's
// members, the command line, the view, and the user's picks. The base class
// is the host without a window (KykloDraw --headless, loopback): it keeps
// the window's state so that clients read back what they set, and has no
// user to ask.

#include "cadhost/engine/geometry.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace cadhost {
class Database;
}

namespace cadserver {

enum class PickKind { Point, Distance, Angle, Entity, Selection };

struct PickRequest {
    PickKind kind = PickKind::Point;
    bool hasBase = false;
    cadhost::Point3 base;
    QString prompt;
};

// One answer to a pick: from the user, a prepared queue or a script.
struct PickAnswer {
    enum class Kind { Point, Distance, Angle, Entity, Selection, Window, Crossing, Cancel };
    Kind kind = Kind::Point;
    cadhost::Point3 point, point2;
    double value = 0; // distance, or angle in radians
    quint64 entity = 0; // handle
    std::vector<quint64> selection; // handles
};

class HostWindow {
public:
    virtual ~HostWindow() = default;

    // Main window. The title always contains "KykloDraw".
    virtual QString Caption() const { return caption_; }
    virtual void SetCaption(const QString& caption);
    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool v) { visible_ = v; }
    virtual int WindowState() const { return windowState_; } // 1 normal, 2 minimised, 3 maximised
    virtual void SetWindowState(int s) { windowState_ = s; }
    // Opaque handle for the client's window helpers: the same number the
    // window enumeration of other processes gives (minus the host's pid).
    virtual qint64 WindowHandle() const;
    virtual bool MainWindowEnabled() const { return enabled_; }
    virtual void SetMainWindowEnabled(bool e) { enabled_ = e; }
    virtual void Activate() {}
    virtual bool Topmost() const { return topmost_; }
    virtual void SetTopmost(bool t) { topmost_ = t; }
    // Where the main window stands on the desktop, frame included (screen
    // pixels); empty without a window.
    virtual QRect WindowGeometry() const { return {}; }
    // The folder of the program.
    virtual QString ProgramPath() const;

    // Command line.
    virtual void Prompt(const QString& text) { prompts_ += text; }
    const QString& PromptLog() const { return prompts_; }
    // Two escapes: whatever waits for the user ends as cancelled.
    virtual void CancelRunning() {}

    // View: redraw after a change of the drawing or of the view variables.
    virtual void Regen(int /*mode*/) {}
    virtual void ViewChanged() {}
    // Width over height of the view, so that a zoom to extents fits both; 0 unknown.
    virtual double ViewAspect() const { return 0; }
    virtual void MenusChanged() {}
    // The drawing shown changed (new, open, another made active).
    virtual void ActiveDocumentChanged() { RefreshCaption(); }
    virtual void SetDrawingName(const QString& name) {
        drawingName_ = name;
        RefreshCaption();
    }
    // A drawing was written to its file: what the window holds as unsaved changes ends here.
    virtual void DocumentSaved(const cadhost::Database&) {}

    // Asks the user for a pick; nothing when there is no user to ask.
    virtual std::optional<PickAnswer> AskUser(const PickRequest&) { return std::nullopt; }
    // A prepared answer took the request in the user's place.
    virtual void PreparedAnswer(const PickRequest&, const PickAnswer&) {}

protected:
    void RefreshCaption();
    QString caption_ = QStringLiteral("KykloDraw");
    QString userCaption_;
    QString drawingName_;
    bool visible_ = true;
    int windowState_ = 1;
    bool enabled_ = true;
    bool topmost_ = false;
    QString prompts_;
};

} // namespace cadserver
