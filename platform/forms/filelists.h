#pragma once
// File, folder and drive lists.
//
// Order: names are sorted case-insensitively (Unicode case folding, so
// "a.dwg" and "A.DWG" sit together and digits come before letters), and
// names equal but for case in plain code-point order, so the order never
// depends on the locale or on the file system. Code that dispatches by a
// list position relies on this.
//
// A file list's Pattern is one or more wildcards separated by ";" and
// matched without regard to case ("*.dwg" lists "X.DWG"). Hidden files are
// those whose name begins with a dot.
//
// Drives are the mount points of the machine: "/" first, then every other
// mounted, readable file system in the same order.

#include "platform/forms/control.h"

#include <QStringList>

class QListWidget;

namespace forms {

// Compare for the lists' order: < 0, 0, > 0.
int CompareListNames(const QString& a, const QString& b);
void SortListNames(QStringList& names);

constexpr int kErrPathNotFound = 76;

class FileListBox : public Control {
    Q_OBJECT
public:
    FileListBox(QWidget* container, const QString& name);
    QString Path() const { return path_; }
    // Raises 76 "Path not found" when the folder does not exist.
    void SetPath(const QString& path);
    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    // Names matching these wildcards (as the pattern's) are left out though
    // the pattern takes them.
    QString Excluded() const { return excluded_; }
    void SetExcluded(const QString& pattern);
    bool Archive() const { return archive_; }
    void SetArchive(bool on) {
        archive_ = on;
        Refresh();
    }
    bool Normal() const { return normal_; }
    void SetNormal(bool on) {
        normal_ = on;
        Refresh();
    }
    bool Hidden() const { return hidden_; }
    void SetHidden(bool on) {
        hidden_ = on;
        Refresh();
    }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) {
        readOnly_ = on;
        Refresh();
    }
    bool System() const { return system_; }
    void SetSystem(bool on) {
        system_ = on;
        Refresh();
    }

    void Refresh();
    int ListCount() const { return names_.size(); }
    QString List(int index) const;
    int ListIndex() const;
    // Selecting from code raises Click, as a click does.
    void SetListIndex(int index);
    QString FileName() const; // the selected name, "" when none
    QListWidget* ListWidget() const { return list_; }

signals:
    void PathChange();
    void PatternChange();

private:
    QListWidget* list_;
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
    QString excluded_;
    QStringList names_;
    bool archive_ = true, normal_ = true, hidden_ = false, readOnly_ = true, system_ = false;
    bool quiet_ = false;
};

// The folders of a path: the path's own chain from the root (List(-n) ...
// List(-1), the last being the path) and its subfolders (List(0) ...
// List(ListCount - 1)). A double click, or Enter, opens the chosen folder;
// Change follows every change of Path.
class DirListBox : public Control {
    Q_OBJECT
public:
    DirListBox(QWidget* container, const QString& name);
    QString Path() const { return path_; }
    void SetPath(const QString& path); // raises 76
    int ListCount() const { return children_.size(); }
    QString List(int index) const;
    int ListIndex() const;
    void SetListIndex(int index);
    QListWidget* ListWidget() const { return list_; }

private:
    void Fill();
    QListWidget* list_;
    QString path_;
    QStringList chain_, children_;
    bool quiet_ = false;
};

class DriveListBox : public Control {
    Q_OBJECT
public:
    DriveListBox(QWidget* container, const QString& name);
    QString Drive() const;
    // A mount point of the list, or any path (its mount point is chosen);
    // raises 68 "Device unavailable" when none holds it.
    void SetDrive(const QString& drive);
    int ListCount() const { return drives_.size(); }
    QString List(int index) const;
    int ListIndex() const;
    void SetListIndex(int index);
    void Refresh();
    QListWidget* ListWidget() const { return list_; }
    // The mount points this list shows, in its order.
    static QStringList MountPoints();

private:
    QListWidget* list_;
    QStringList drives_;
    bool quiet_ = false;
};

} // namespace forms
