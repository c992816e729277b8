/*
 * Fills three list boxes from the file system: the files of a folder, a folder with its parents
 * and subfolders, and the mounted volumes. Each box keeps its entries in string lists that run
 * parallel to the rows of its list widget, so both must be rebuilt together. While that happens
 * quiet_ holds back the events, and a path setter raises its own event only after the list is
 * full. Paths go through Folder first, so they can be compared as plain strings.
 */
#include "platform/forms/filelists.h"

#include "platform/forms/choicelist.h"

#include "common/paths.h"
#include "common/vbnum.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace forms {

// Case decides only between names that are otherwise equal: "A.txt" comes before "a.txt". Only
// identical names give 0, so the sorted order does not depend on the order the folder was read in.
int CompareListNames(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0) return c;
    return QString::compare(a, b, Qt::CaseSensitive);
}

void SortListNames(QStringList& names) {
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return CompareListNames(a, b) < 0; });
}

namespace {
constexpr int kErrDeviceUnavailable = 68;

// Makes the path absolute and tidy, so that "/srv/x/../data/" and "/srv/data" are the same string.
// Symbolic links are not resolved. An empty result is left for the callers to refuse.
QString Folder(const QString& path) {
    QString p = ResolvePath(path.trimmed());
    if (p.isEmpty()) return p;
    return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

[[noreturn]] void PathNotFound() { throw vb::Error(kErrPathNotFound, QStringLiteral("Path not found")); }

QListWidget* NewList(QWidget* owner) {
    auto* l = new QListWidget(owner);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    return l;
}

} // namespace

// ------------------------------------------------------------------ FileListBox

FileListBox::FileListBox(QWidget* container, const QString& name) : Control(ControlKind::FileListBox, container, name) {
    list_ = new detail::ChoiceList(this);
    SetInner(list_);
    path_ = QDir::currentPath();
    // Click follows the choice, not the current row.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet_) RaiseClick();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this] { RunGuarded(Name() + QStringLiteral(":DblClick"), [&] { emit DblClick(); }); });
    Refresh();
}

void FileListBox::SetPath(const QString& path) {
    const QString p = Folder(path);
    // The test comes before any change: after the error the box still shows the old folder.
    if (p.isEmpty() || !QFileInfo(p).isDir()) PathNotFound();
    const bool changed = p != path_;
    path_ = p;
    Refresh();
    // Raised after the refill, so the handler already reads the new list. Setting the same path
    // again rereads the folder without the event.
    if (changed) RunGuarded(Name() + QStringLiteral(":PathChange"), [&] { emit PathChange(); });
}

void FileListBox::SetPattern(const QString& pattern) {
    const bool changed = pattern != pattern_;
    pattern_ = pattern;
    Refresh();
    if (changed) RunGuarded(Name() + QStringLiteral(":PatternChange"), [&] { emit PatternChange(); });
}

void FileListBox::SetExcluded(const QString& pattern) {
    excluded_ = pattern;
    Refresh();
}

namespace {
// Takes several patterns parted by semicolons; blanks around each are dropped, so "*.txt; *.log"
// works. An empty text gives no expressions, which Refresh reads as "all files" for the pattern
// and "none" for the exclusion.
std::vector<QRegularExpression> Wildcards(const QString& pattern) {
    std::vector<QRegularExpression> res;
    for (const QString& w : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString t = w.trimmed();
        // Read literally, "*.*" would ask for a dot and miss a name such as "README".
        if (t == QLatin1String("*.*")) t = QStringLiteral("*");
        res.emplace_back(
            QRegularExpression::fromWildcard(t, Qt::CaseInsensitive, QRegularExpression::UnanchoredWildcardConversion));
        // The whole name has to match; without the anchors "*.txt" would also take "a.txt.bak".
        res.back().setPattern(QStringLiteral("\\A(?:") + res.back().pattern() + QStringLiteral(")\\z"));
    }
    return res;
}
} // namespace

// Rereads the folder and applies the attribute flags, the pattern and the exclusion in that order.
// The choice is lost: ListIndex is -1 afterwards, and no Click tells of it.
void FileListBox::Refresh() {
    const std::vector<QRegularExpression> res = Wildcards(pattern_);
    const std::vector<QRegularExpression> left = Wildcards(excluded_);
    QStringList names;
    QDir d(path_);
    const auto entries = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString n = fi.fileName();
        // Hidden means a leading dot. For such a file hidden_ alone decides, even when it is also
        // read-only.
        const bool hidden = n.startsWith(QLatin1Char('.'));
        if (hidden && !hidden_) continue;
        const bool readOnly = !fi.isWritable();
        if (readOnly && !readOnly_ && !hidden) continue;
        // A file that is neither hidden nor read-only is listed when either normal_ or archive_ is
        // on.
        if (!hidden && !readOnly && !normal_ && !archive_) continue;
        bool match = res.empty();
        for (const auto& re : res)
            if (re.match(n).hasMatch()) {
                match = true;
                break;
            }
        // The exclusion has the last word over the pattern.
        for (const auto& re : left)
            if (re.match(n).hasMatch()) match = false;
        if (match) names << n;
    }
    SortListNames(names);
    const QString keep = FileName();
    quiet_ = true;
    names_ = names;
    list_->clear();
    list_->addItems(names_);
    list_->setCurrentRow(-1);
    quiet_ = false;
    (void)keep;
}

QString FileListBox::List(int index) const { return index >= 0 && index < names_.size() ? names_[index] : QString(); }
int FileListBox::ListIndex() const {
    // Reads the selection and not the current row, since a row can be current without being
    // chosen.
    const QModelIndexList chosen = list_->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}
void FileListBox::SetListIndex(int index) {
    if (index < -1 || index >= names_.size()) throw vb::Error(380, QStringLiteral("Invalid property value"));
    if (index == ListIndex()) {
        // The list sends no signal when its choice stays the same, so Click is raised by hand.
        if (index >= 0) RaiseClick();
        return;
    }
    if (index >= 0) {
        list_->setCurrentRow(index); // chooses it: Click
        return;
    }
    // The current row is dropped quietly first, with the selection untouched. Clearing the
    // selection then raises one Click, at which ListIndex is already -1.
    quiet_ = true;
    list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    quiet_ = false;
    list_->clearSelection();
}
QString FileListBox::FileName() const { return List(ListIndex()); }

// ------------------------------------------------------------------ DirListBox

DirListBox::DirListBox(QWidget* container, const QString& name) : Control(ControlKind::DirListBox, container, name) {
    list_ = NewList(this);
    SetInner(list_);
    path_ = QDir::currentPath();
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) {
        if (!quiet_) RaiseClick();
    });
    auto open = [this] {
        const int row = list_->currentRow();
        if (row < 0) return;
        // The rows are the chain from the root down to the path, then the subfolders. For
        // "/srv/data" the chain has 3 rows, so row 4 is children_[1]. The target is a copy,
        // because SetPath rebuilds both lists.
        const QString target = row < chain_.size() ? chain_[row] : QDir(path_).filePath(children_[row - chain_.size()]);
        // A folder that has gone since the list was filled makes SetPath throw; the guard logs
        // that, as nothing above a Qt signal could handle it.
        RunGuarded(Name() + QStringLiteral(":Open"), [&] { SetPath(target); });
    };
    connect(list_, &QListWidget::itemActivated, this, open);
    Fill();
}

void DirListBox::SetPath(const QString& path) {
    const QString p = Folder(path);
    if (p.isEmpty() || !QFileInfo(p).isDir()) PathNotFound();
    const bool changed = p != path_;
    path_ = p;
    // The list is refilled before Change, so a handler reads the new folder.
    Fill();
    if (changed) RaiseChange();
}

void DirListBox::Fill() {
    chain_.clear();
    // Climbs from the path to the root, putting each parent in front, so chain_ starts with "/"
    // and ends with the path itself.
    for (QString p = path_;; p = ParentFolder(p)) {
        chain_.prepend(p);
        if (p == QLatin1String("/") || p.isEmpty()) break;
    }
    QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    subs.erase(
        std::remove_if(subs.begin(), subs.end(), [](const QString& s) { return s.startsWith(QLatin1Char('.')); }),
        subs.end());
    SortListNames(subs);
    children_ = subs;
    quiet_ = true;
    list_->clear();
    int depth = 0;
    for (const QString& c : chain_) {
        // The root has no last name part to show, so its path is the label.
        const QString label = c == QLatin1String("/") ? c : FileNameOf(c);
        auto* it = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                       QString(depth * 3, QLatin1Char(' ')) + label);
        it->setData(Qt::UserRole, depth);
        list_->addItem(it);
        ++depth;
    }
    for (const QString& c : children_)
        list_->addItem(
            new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), QString(depth * 3, QLatin1Char(' ')) + c));
    // The path's own row becomes current without a Click, so ListIndex is -1 after each fill.
    list_->setCurrentRow(chain_.size() - 1);
    quiet_ = false;
}

// Subfolders count up from 0 and the chain counts down from -1. For "/srv/data", -2 is "/srv" and
// -3 is "/"; anything beyond either end gives an empty string.
QString DirListBox::List(int index) const {
    if (index >= 0) return index < children_.size() ? QDir(path_).filePath(children_[index]) : QString();
    const int i = chain_.size() + index; // -1 is the path itself
    return i >= 0 ? chain_[i] : QString();
}
int DirListBox::ListIndex() const {
    const int row = list_->currentRow();
    if (row < 0) return -1;
    return row - int(chain_.size()); // the chain counts back from -1
}
void DirListBox::SetListIndex(int index) {
    // The inverse of ListIndex: with 3 chain rows, -1 selects row 2 and 0 selects row 3. This only
    // moves the choice; the path changes when a row is activated.
    const int row = chain_.size() + index;
    if (row < 0 || row >= list_->count()) throw vb::Error(380, QStringLiteral("Invalid property value"));
    list_->setCurrentRow(row);
}

// ------------------------------------------------------------------ DriveListBox

QStringList DriveListBox::MountPoints() {
    QStringList v;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady()) continue;
        const QString root = s.rootPath();
        const QByteArray type = s.fileSystemType();
        if (type == "proc" || type == "sysfs" || type == "devpts" || type == "cgroup" || type == "cgroup2" ||
            type == "securityfs" || type == "debugfs" || type == "tracefs" || type == "mqueue" || type == "pstore" ||
            type == "bpf" || type == "autofs" || type == "configfs" || type == "fusectl" || type == "hugetlbfs" ||
            type == "devtmpfs" || type == "binfmt_misc" || type == "nsfs")
            continue;
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        if (!QFileInfo(root).isReadable()) continue;
        if (!v.contains(root)) v << root;
    }
    // Taking "/" out and putting it in front places it first and makes sure it is there, so the
    // list is never empty and row 0 in Refresh exists.
    v.removeAll(QStringLiteral("/"));
    SortListNames(v);
    v.prepend(QStringLiteral("/"));
    return v;
}

DriveListBox::DriveListBox(QWidget* container, const QString& name)
    : Control(ControlKind::DriveListBox, container, name) {
    list_ = NewList(this);
    SetInner(list_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) {
        if (!quiet_) RaiseChange();
    });
    Refresh();
}

void DriveListBox::Refresh() {
    // The drive is remembered by name, since its index can shift when volumes come or go. If it is
    // gone the choice falls back to "/" without a Change.
    const QString keep = Drive();
    drives_ = MountPoints();
    quiet_ = true;
    list_->clear();
    list_->addItems(drives_);
    const int i = drives_.indexOf(keep);
    list_->setCurrentRow(i >= 0 ? i : 0);
    quiet_ = false;
}

QString DriveListBox::Drive() const { return List(list_->currentRow()); }
QString DriveListBox::List(int index) const {
    return index >= 0 && index < drives_.size() ? drives_[index] : QString();
}
int DriveListBox::ListIndex() const { return list_->currentRow(); }
void DriveListBox::SetListIndex(int index) {
    // Unlike the file list, -1 is refused: a drive is always to be chosen.
    if (index < 0 || index >= drives_.size()) throw vb::Error(380, QStringLiteral("Invalid property value"));
    list_->setCurrentRow(index);
}

void DriveListBox::SetDrive(const QString& drive) {
    const QString p = Folder(drive);
    int best = -1;
    for (int i = 0; i < drives_.size(); ++i) {
        const QString& m = drives_[i];
        // The added slash keeps "/mnt/database" from counting as part of "/mnt/data"; the root
        // already ends in one.
        const bool holds = p == m || (m == QLatin1String("/") ? p.startsWith(m) : p.startsWith(m + QLatin1Char('/')));
        // The longest mount point wins: with "/", "/mnt" and "/mnt/data" in the list,
        // "/mnt/data/x" selects "/mnt/data".
        if (holds && (best < 0 || m.size() > drives_[best].size())) best = i;
    }
    // The path itself must exist as well, because "/" holds any absolute path and would otherwise
    // accept a missing one.
    if (best < 0 || !QFileInfo(p).exists())
        throw vb::Error(kErrDeviceUnavailable, QStringLiteral("Device unavailable"));
    list_->setCurrentRow(best);
}

} // namespace forms
