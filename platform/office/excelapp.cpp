// The spreadsheet model and its writing through libxlsxwriter.

#include "platform/office/excelapp.h"
#include "platform/office/desktopopen.h"
#include "platform/office/ooxmlpackage.h"

#include "common/atomicfile.h"
#include "common/syserror.h"

#include <xlsxwriter.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTime>
#include <pugixml.hpp>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace office::excel {

namespace {

// Being noreturn, it may end a function that returns a reference, as in Sheets::Item.
[[noreturn]] void Fail(int number, const QString& text) { throw vb::Error(number, text); }

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

const std::array<unsigned, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// VB colours are &HBBGGRR.
unsigned VbToRgb(long vb) {
    // The bytes for red and blue change places and anything above 24 bits is dropped: VB's red,
    // &H0000FF, becomes 0xFF0000.
    const unsigned v = static_cast<unsigned>(vb) & 0xFFFFFF;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Reads letters as digits from 1 to 26 in base 26: "AB" is 1 * 26 + 2 = 28. Returns 0 for an empty
// text, for any other character and past the last column, so "XFD" gives 16384 and "XFE" gives 0.
// Callers test for that 0.
int ColumnNumber(const QString& letters) {
    int n = 0;
    for (QChar ch : letters) {
        const char c = ch.toUpper().toLatin1();
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
        if (n > kMaxCols) return 0;
    }
    return n;
}

QString ColumnLetters(int c) {
    QString s;
    // The inverse of ColumnNumber. As there is no digit for zero, 1 is taken off before each
    // division: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", hence "AB".
    for (; c > 0; c = (c - 1) / 26) s.prepend(QChar('A' + (c - 1) % 26));
    return s;
}

} // namespace

// Indexes count from 1, as in VB, while the table counts from 0. An index outside 1 to 56 raises
// before the table is read.
unsigned ExcelColorIndexRgb(int index) {
    if (index < 1 || index > 56)
        Fail(kXlErrSubscript, QStringLiteral("Indice di colore %1 non valido (da 1 a 56).").arg(index));
    return kPalette[static_cast<size_t>(index - 1)];
}

QString ModernExcelName(const QString& fileName) {
    // Adds one letter in the case of the last one: "conti.xls" becomes "conti.xlsx" and
    // "CONTI.XLS" becomes "CONTI.XLSX". Any other ending, ".xlsx" included, is returned as it is.
    if (fileName.toLower().endsWith(".xls")) return fileName + QChar(fileName.back().isUpper() ? 'X' : 'x');
    return fileName;
}

namespace detail {

// A set of format changes as well as a finished format. A member without a value means "not
// stated", which differs from false or 0: a style with bold = false turns bold off when merged,
// one with no bold leaves it alone.
struct XlStyle {
    std::optional<bool> bold, italic, wrap;
    std::optional<double> size;
    std::optional<QString> fontName, numFmt;
    std::optional<unsigned> fontColor, fill;
    std::optional<int> hAlign, vAlign;
    std::array<std::optional<int>, 4> border; // top, left, bottom, right: lxw styles
    std::array<std::optional<unsigned>, 4> borderColor;

    // Values stated in o win, and the rest of this style stays. This is how a call that sets one
    // property keeps those set earlier on the same cell.
    void Merge(const XlStyle& o) {
        auto take = [](auto& mine, const auto& theirs) {
            if (theirs) mine = theirs;
        };
        take(bold, o.bold);
        take(italic, o.italic);
        take(wrap, o.wrap);
        take(size, o.size);
        take(fontName, o.fontName);
        take(numFmt, o.numFmt);
        take(fontColor, o.fontColor);
        take(fill, o.fill);
        take(hAlign, o.hAlign);
        take(vAlign, o.vAlign);
        for (size_t i = 0; i < 4; ++i) {
            take(border[i], o.border[i]);
            take(borderColor[i], o.borderColor[i]);
        }
    }
    bool Empty() const { return Key().isEmpty(); }
    QString Key() const {
        QString k;
        auto add = [&](const char* tag, const auto& v) {
            if (v) k += QStringLiteral("%1=%2;").arg(tag).arg(*v);
        };
        add("b", bold);
        add("i", italic);
        add("w", wrap);
        add("s", size);
        add("f", fontName);
        add("n", numFmt);
        add("c", fontColor);
        add("bg", fill);
        add("h", hAlign);
        add("v", vAlign);
        for (size_t i = 0; i < 4; ++i) {
            add("bd", border[i]);
            add("bc", borderColor[i]);
        }
        return k;
    }
};

// At most one of value and formula is in use: SetValue clears the formula and SetFormula clears
// the value.
struct XlCell {
    QVariant value;
    QString formula;
    XlStyle style;
};

// row and col are the 1-based cell at the chart's top left corner. type, row and col have no
// defaults, so whoever makes an XlChart must set them, as AddChart does.
struct XlChart {
    int type, row, col;
    int width = 480, height = 288;
    QString title;
    struct Series {
        QString name, values, categories;
    };
    std::vector<Series> series;
};

// The content of one sheet, kept sparse: only cells that were written or formatted have an entry.
// Formats of whole rows and columns are kept apart in rowStyle and colStyle, and autofit lists the
// columns whose width SaveTo computes. The facade is the Worksheet object handed to callers, and
// it points back to this sheet.
struct XlSheet {
    XlBook* book = nullptr;
    QString name;
    std::map<std::pair<int, int>, XlCell> cells; // (row, col), 1-based
    std::map<int, XlStyle> rowStyle, colStyle;
    std::map<int, double> colWidth, rowHeight;
    std::set<int> autofit;
    struct Merged {
        int r1, c1, r2, c2;
    };
    std::vector<Merged> merged;
    std::vector<XlChart> charts;
    std::unique_ptr<Worksheet> facade;

    // Finds a cell or makes it, so it is for writing. Value and Formula use find instead, and
    // reading adds no cells.
    XlCell& Cell(int r, int c) {
        auto it = cells.find({r, c});
        if (it != cells.end()) return it->second;
        XlCell& cell = cells[{r, c}];
        // A new cell takes the format of its row, else of its column.
        if (auto rs = rowStyle.find(r); rs != rowStyle.end())
            cell.style = rs->second;
        else if (auto cs = colStyle.find(c); cs != colStyle.end())
            cell.style = cs->second;
        return cell;
    }
};

// fullName stays empty until the first save. dirty means changed since then, and shown means that
// the desktop has already been asked to open it.
struct XlBook {
    XlApp* app = nullptr;
    QString name, fullName;
    bool dirty = true;
    bool shown = false;
    std::vector<std::unique_ptr<XlSheet>> sheets;

    XlSheet* AddSheet() {
        auto s = std::make_unique<XlSheet>();
        s->book = this;
        // The search starts at the number of sheets plus one and goes on while the name is taken
        // in any case: with a single sheet renamed "foglio2", the new one becomes "Foglio3".
        for (int n = static_cast<int>(sheets.size()) + 1;; ++n) {
            const QString candidate = QStringLiteral("Foglio%1").arg(n);
            bool taken = false;
            for (auto& other : sheets)
                if (other->name.compare(candidate, Qt::CaseInsensitive) == 0) taken = true;
            if (!taken) {
                s->name = candidate;
                break;
            }
        }
        // The facade keeps a plain pointer to the sheet. The sheet is on the heap, so the pointer
        // stays good when the vector of sheets grows.
        s->facade.reset(new Worksheet(s.get()));
        sheets.push_back(std::move(s));
        dirty = true;
        return sheets.back().get();
    }
    void SaveTo(const QString& path);
};

// Owns the open workbooks in the order they were added. Each XlBook points back here through app,
// which Close uses to remove its workbook from the list.
struct XlApp {
    std::vector<std::unique_ptr<Workbook>> books;
    int nextName = 1;
    bool visible = false;
    QString tempFolder;
    QString Temp() const { return tempFolder.isEmpty() ? QDir::temp().filePath("kyklo-office") : tempFolder; }
    void Show(XlBook* b);
};

namespace {

// What a cell shows, for the width it needs.
QString DisplayText(const XlCell& cell) {
    const QVariant& v = cell.value;
    const QString fmt = cell.style.numFmt.value_or(QString());
    // No formula is evaluated here, so its result is taken to be ten characters wide.
    if (!cell.formula.isEmpty()) return QString(10, 'x');
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        // The format's own text stands for the date, as both are about equally long: "dd/mm/yyyy"
        // counts ten characters. Quotes, backslashes and brackets are markup and are taken out
        // first.
        QString f = fmt;
        f.remove(QRegularExpression(QStringLiteral("[\"\\\\\\[\\]]")));
        return f.isEmpty() ? QStringLiteral("00/00/0000") : f;
    }
    default: break;
    }
    if (!v.isValid()) return {};
    double x = v.toDouble();
    if (fmt.isEmpty() || fmt.compare("General", Qt::CaseInsensitive) == 0) return QString::number(x, 'g', 11);
    const bool percent = fmt.contains('%');
    // A percent format shows a hundred times the value: 0.125 with "0.0%" becomes 12.5, has one
    // decimal and gives "12.5%", five characters.
    if (percent) x *= 100;
    const int dot = fmt.indexOf('.');
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < fmt.size() && (fmt[i] == '0' || fmt[i] == '#'); ++i) ++decimals;
    QString s = QString::number(x, 'f', decimals);
    if (fmt.contains(',')) {
        const int intDigits = static_cast<int>(QString::number(std::floor(std::fabs(x)), 'f', 0).size());
        // Only the length matters, so the thousands separators are added at the end rather than in
        // place: 1234567.5 with "#,##0.00" has seven integer digits, (7 - 1) / 3 = 2 separators,
        // and counts 12 characters.
        s += QString((intDigits - 1) / 3, '.');
    }
    return percent ? s + '%' : s;
}

// The line style is looked at first. The weight counts for dashed and continuous lines only, so a
// double or dotted line is the same at any weight, and an unknown weight gives a thin line.
int LxwBorder(int lineStyle, int weight) {
    if (lineStyle == xlLineStyleNone) return LXW_BORDER_NONE;
    if (lineStyle == xlDouble) return LXW_BORDER_DOUBLE;
    if (lineStyle == xlDash) return weight == xlMedium ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    if (lineStyle == xlDot) return LXW_BORDER_DOTTED;
    switch (weight) {
    case xlHairline: return LXW_BORDER_HAIR;
    case xlMedium: return LXW_BORDER_MEDIUM;
    case xlThick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_THIN;
    }
}

// Turns a style into a libxlsxwriter format that belongs to wb and is freed with it, so neither
// the result nor the cache may outlive that workbook. An empty style gives null, which the library
// takes as its default format.
lxw_format* MakeFormat(lxw_workbook* wb, const XlStyle& st, std::map<QString, lxw_format*>& cache,
                       std::vector<std::string>& keep) {
    if (st.Empty()) return nullptr;
    const QString key = st.Key();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    lxw_format* f = workbook_add_format(wb);
    if (st.bold.value_or(false)) format_set_bold(f);
    if (st.italic.value_or(false)) format_set_italic(f);
    if (st.wrap.value_or(false)) format_set_text_wrap(f);
    if (st.size) format_set_font_size(f, *st.size);
    if (st.fontName) {
        keep.push_back(st.fontName->toStdString());
        format_set_font_name(f, keep.back().c_str());
    }
    if (st.fontColor) format_set_font_color(f, *st.fontColor);
    // A fill needs the solid pattern as well as the colour, or the cell would show none.
    if (st.fill) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, *st.fill);
    }
    if (st.numFmt) {
        keep.push_back(st.numFmt->toStdString());
        format_set_num_format(f, keep.back().c_str());
    }
    if (st.hAlign) {
        const int h = *st.hAlign;
        format_set_align(f, h == xlCenter  ? LXW_ALIGN_CENTER
                            : h == xlRight ? LXW_ALIGN_RIGHT
                            : h == xlLeft  ? LXW_ALIGN_LEFT
                                           : LXW_ALIGN_NONE);
    }
    if (st.vAlign) {
        const int v = *st.vAlign;
        format_set_align(f, v == xlCenter ? LXW_ALIGN_VERTICAL_CENTER
                            : v == xlTop  ? LXW_ALIGN_VERTICAL_TOP
                                          : LXW_ALIGN_VERTICAL_BOTTOM);
    }
    if (st.border[0]) format_set_top(f, static_cast<uint8_t>(*st.border[0]));
    if (st.border[1]) format_set_left(f, static_cast<uint8_t>(*st.border[1]));
    if (st.border[2]) format_set_bottom(f, static_cast<uint8_t>(*st.border[2]));
    if (st.border[3]) format_set_right(f, static_cast<uint8_t>(*st.border[3]));
    if (st.borderColor[0]) format_set_top_color(f, *st.borderColor[0]);
    if (st.borderColor[1]) format_set_left_color(f, *st.borderColor[1]);
    if (st.borderColor[2]) format_set_bottom_color(f, *st.borderColor[2]);
    if (st.borderColor[3]) format_set_right_color(f, *st.borderColor[3]);
    cache[key] = f;
    return f;
}

// Days since 1899-12-30, the day fraction for the time.
double Serial(const QVariant& v) {
    // Day 0 is 30 December 1899, which makes the numbers agree with Excel's from 1 March 1900 (61)
    // on. A time alone gives only the fraction, 12:00 being 0.5, and 2 January 1900 at 06:00 gives
    // 3.25.
    static const QDate epoch(1899, 12, 30);
    if (v.typeId() == QMetaType::QDate) return static_cast<double>(epoch.daysTo(v.toDate()));
    if (v.typeId() == QMetaType::QTime) return QTime(0, 0).msecsTo(v.toTime()) / 86400000.0;
    const QDateTime dt = v.toDateTime();
    return static_cast<double>(epoch.daysTo(dt.date())) + QTime(0, 0).msecsTo(dt.time()) / 86400000.0;
}

// Used when the cell has no number format of its own; without one a date would appear as its
// serial number.
QString DefaultDateFormat(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return QStringLiteral("dd/mm/yyyy");
    if (v.typeId() == QMetaType::QTime) return QStringLiteral("hh:mm:ss");
    return QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

const char* Err(lxw_error e) { return lxw_strerror(e); }

// A file with no name in the given folder, reached by the library through
// /proc; one with a name that is removed at once where the file system has
// no nameless files.
class AnonymousFile {
public:
    ~AnonymousFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Open(const QString& folder) {
        const QByteArray dir = QFile::encodeName(folder);
        // O_TMPFILE makes a file without a directory entry, which the kernel frees when the last
        // descriptor is closed. Not every file system offers it, hence the second way below.
        fd_ = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            QByteArray name = dir + "/.kyklo-xlsx-XXXXXX";
            // mkstemp writes the chosen name into the buffer, and unlink then needs that same
            // name. The file stays usable through fd_ after its name is gone.
            fd_ = ::mkstemp(name.data());
            if (fd_ >= 0) ::unlink(name.constData());
        }
        return fd_ >= 0;
    }
    // Opening this path reaches the same file as fd_, so what the library writes there can be read
    // back through fd_. It is valid only while this object lives and after Open has succeeded.
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    // Reads from the start whatever the position was. A read broken off by a signal is repeated, 0
    // bytes mean the end, and on any other error the function returns false with errno telling
    // why.
    bool ReadAll(QByteArray* out) const {
        out->clear();
        if (::lseek(fd_, 0, SEEK_SET) != 0) return false;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) return true;
            out->append(buf, n);
        }
    }

private:
    int fd_ = -1;
};

// The library does not tell when writing one of its parts failed: each part
// of what it made is read again, and a part cut short is a failed write.
bool PackageWhole(const QByteArray& bytes) {
    OoxmlPackage pkg;
    QString error;
    // A package that cannot be loaded, or lacks the list of content types, is already broken.
    if (!pkg.LoadBytes(bytes, &error) || !pkg.Has(QStringLiteral("[Content_Types].xml"))) return false;
    for (const QString& name : pkg.Names()) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) continue;
        const QByteArray part = pkg.Get(name);
        // Only XML parts are parsed. One cut short leaves elements open, which the parser reports
        // as an error even with its minimal options.
        pugi::xml_document doc;
        if (!doc.load_buffer(part.constData(), size_t(part.size()), pugi::parse_minimal)) return false;
    }
    return true;
}

// Why a part came out short: past the size a process may write, a disk
// without room, or else the disk itself.
int CutPartReason(const QString& folder) {
    // A guess made after the fact, since the library gives no reason. Any finite limit on file
    // size is taken as the cause without comparing sizes; next comes free space under 4 MiB, and
    // EIO is what remains.
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) return EFBIG;
    struct statvfs fs {};
    constexpr unsigned long long kLittleRoom = 4ull << 20;
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kLittleRoom)
        return ENOSPC;
    return EIO;
}

} // namespace

// Writes the whole model anew each time: folder, nameless file, sheets, close, check, then the
// target. Every failure raises before name, fullName and dirty are changed, so a workbook that
// could not be saved still counts as unsaved under its old name.
void XlBook::SaveTo(const QString& target) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile salvare la cartella di lavoro %1: la cartella non può essere creata.")
                 .arg(target));
    // The workbook and the library's own temporary files are made beside
    // the target, on its disk (a full temporary folder elsewhere does not
    // matter), in files without a name (gone with the process, whatever
    // happens); the workbook is then read again whole and written to the
    // target as every file is.
    AnonymousFile temp;
    if (!temp.Open(folder))
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile salvare la cartella di lavoro %1: %2").arg(target, SystemErrorText(errno)));
    const std::string tempName = temp.Path();
    QByteArray tmpdir = QFile::encodeName(folder);
    lxw_workbook_options options = {};
    options.tmpdir = tmpdir.data();
    lxw_workbook* wb = workbook_new_opt(tempName.c_str(), &options);
    if (!wb) {
        Fail(kXlErrApplication, QStringLiteral("Impossibile salvare la cartella di lavoro %1.").arg(target));
    }
    std::map<QString, lxw_format*> formats;
    std::vector<std::string> keep; // texts libxlsxwriter refers to until it closes
    lxw_error failure = LXW_NO_ERROR;
    // Keeps the first error and lets the writing go on. One refused cell, row or chart is enough
    // to make the whole save fail after the close.
    auto check = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR) failure = e;
    };

    for (auto& sp : sheets) {
        XlSheet& s = *sp;
        const std::string sheetName = s.name.toStdString();
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.c_str());
        if (!ws) {
            failure = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }

        // Widths: fixed ones, and those computed from the texts.
        std::map<int, double> widths = s.colWidth;
        for (int c : s.autofit) {
            double best = 0;
            for (auto& [rc, cell] : s.cells) {
                if (rc.second != c) continue;
                bool spans = false;
                // A cell merged across several columns has more room than this column and must not
                // widen it. One merged only downwards still counts.
                for (auto& m : s.merged)
                    if (rc.first >= m.r1 && rc.first <= m.r2 && c >= m.c1 && c <= m.c2 && m.c1 != m.c2) spans = true;
                if (spans) continue;
                double chars = 0;
                for (const QString& line : DisplayText(cell).split('\n'))
                    chars = std::max(chars, static_cast<double>(line.size()));
                // The default column width is measured in 11 point characters, so larger and bold
                // text counts for more: "Totale" in bold 22 point needs 6 * 2 * 1.1 = 13.2 and,
                // with one more for the margin, gets 14.2.
                const double scale =
                    cell.style.size.value_or(11.0) / 11.0 * (cell.style.bold.value_or(false) ? 1.1 : 1.0);
                best = std::max(best, chars * scale);
            }
            // 255 is the widest column Excel allows. A column without any text gets the default
            // width.
            widths[c] = best > 0 ? std::min(255.0, best + 1.0) : LXW_DEF_COL_WIDTH;
        }
        // worksheet_set_column sets width and format in one go, and a second call would replace
        // the first. Columns with either one are therefore gathered and each is written once with
        // both.
        std::set<int> cols;
        for (auto& [c, w] : widths) cols.insert(c);
        for (auto& [c, st] : s.colStyle) cols.insert(c);
        for (int c : cols) {
            const double w = widths.count(c) ? widths[c] : LXW_DEF_COL_WIDTH;
            lxw_format* f = s.colStyle.count(c) ? MakeFormat(wb, s.colStyle[c], formats, keep) : nullptr;
            check(worksheet_set_column(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), w, f));
        }
        // Rows are handled like the columns: one call sets height and format together, with the
        // default height where only a format is known.
        std::set<int> rows;
        for (auto& [r, h] : s.rowHeight) rows.insert(r);
        for (auto& [r, st] : s.rowStyle) rows.insert(r);
        for (int r : rows) {
            const double h = s.rowHeight.count(r) ? s.rowHeight[r] : LXW_DEF_ROW_HEIGHT;
            lxw_format* f = s.rowStyle.count(r) ? MakeFormat(wb, s.rowStyle[r], formats, keep) : nullptr;
            check(worksheet_set_row(ws, static_cast<lxw_row_t>(r - 1), h, f));
        }
        for (auto& m : s.merged) {
            // Cell makes the first cell if it is missing, and this cell's style serves for the
            // whole merged area.
            XlCell& head = s.Cell(m.r1, m.c1);
            check(worksheet_merge_range(ws, static_cast<lxw_row_t>(m.r1 - 1), static_cast<lxw_col_t>(m.c1 - 1),
                                        static_cast<lxw_row_t>(m.r2 - 1), static_cast<lxw_col_t>(m.c2 - 1), "",
                                        MakeFormat(wb, head.style, formats, keep)));
        }
        // This must come after the merging, which writes an empty text into the first cell; here
        // the real value takes its place. The library counts rows and columns from 0, the model
        // from 1.
        for (auto& [rc, cell] : s.cells) {
            const lxw_row_t r = static_cast<lxw_row_t>(rc.first - 1);
            const lxw_col_t c = static_cast<lxw_col_t>(rc.second - 1);
            const QVariant& v = cell.value;
            // The style is copied so that the default date format goes to the file only and the
            // cell in the model keeps none.
            XlStyle st = cell.style;
            const bool isDate =
                v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QTime || v.typeId() == QMetaType::QDateTime;
            if (isDate && !st.numFmt) st.numFmt = DefaultDateFormat(v);
            lxw_format* f = MakeFormat(wb, st, formats, keep);
            // The formula is tested first because the value of such a cell is empty, and it would
            // otherwise be written as a blank.
            if (!cell.formula.isEmpty()) {
                keep.push_back(cell.formula.toStdString());
                check(worksheet_write_formula(ws, r, c, keep.back().c_str(), f));
            } else if (isDate) {
                check(worksheet_write_number(ws, r, c, Serial(v), f));
            } else if (v.typeId() == QMetaType::QString) {
                const std::string text = v.toString().toStdString();
                check(text.empty() ? worksheet_write_blank(ws, r, c, f)
                                   : worksheet_write_string(ws, r, c, text.c_str(), f));
            } else if (v.typeId() == QMetaType::Bool) {
                check(worksheet_write_boolean(ws, r, c, v.toBool(), f));
            } else if (v.isValid() && v.canConvert<double>()) {
                check(worksheet_write_number(ws, r, c, v.toDouble(), f));
            } else if (f) {
                check(worksheet_write_blank(ws, r, c, f));
            }
        }
        for (XlChart& ch : s.charts) {
            // Any type not listed here is drawn as a column chart.
            const uint8_t type = ch.type == xlBarClustered     ? LXW_CHART_BAR
                                 : ch.type == xlLine           ? LXW_CHART_LINE
                                 : ch.type == xlPie            ? LXW_CHART_PIE
                                 : ch.type == xlXYScatterLines ? LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS
                                                               : LXW_CHART_COLUMN;
            lxw_chart* chart = workbook_add_chart(wb, type);
            if (!chart) {
                failure = LXW_ERROR_MEMORY_MALLOC_FAILED;
                break;
            }
            if (!ch.title.isEmpty()) {
                keep.push_back(ch.title.toStdString());
                chart_title_set_name(chart, keep.back().c_str());
            }
            for (auto& se : ch.series) {
                keep.push_back(se.categories.toStdString());
                const char* cats = se.categories.isEmpty() ? nullptr : keep.back().c_str();
                keep.push_back(se.values.toStdString());
                lxw_chart_series* series = chart_add_series(chart, cats, keep.back().c_str());
                if (series && !se.name.isEmpty()) {
                    keep.push_back(se.name.toStdString());
                    chart_series_set_name(series, keep.back().c_str());
                }
            }
            lxw_chart_options opt = {};
            // The library takes a scale rather than a size, and its charts measure 480 by 288
            // pixels: a width of 960 gives 2.0.
            opt.x_scale = ch.width / 480.0;
            opt.y_scale = ch.height / 288.0;
            check(worksheet_insert_chart_opt(ws, static_cast<lxw_row_t>(ch.row - 1), static_cast<lxw_col_t>(ch.col - 1),
                                             chart, &opt));
        }
    }
    // The close below assembles the file and may fail for reasons of the system. Clearing errno
    // first means that a value found afterwards comes from the close and not from an earlier call.
    errno = 0;
    // Closing is done even after an earlier failure, because it also frees wb and the formats,
    // sheets and charts made from it.
    const lxw_error closed = workbook_close(wb);
    if (failure == LXW_NO_ERROR) failure = closed;
    if (failure != LXW_NO_ERROR) {
        // The library's own words for a failed write say nothing to a user.
        const QString why = errno != 0 ? SystemErrorText(errno) : QString::fromUtf8(Err(failure));
        Fail(kXlErrApplication, QStringLiteral("Impossibile salvare la cartella di lavoro %1: %2").arg(target, why));
    }
    QByteArray bytes;
    if (!temp.ReadAll(&bytes))
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile salvare la cartella di lavoro %1: %2").arg(target, SystemErrorText(errno)));
    if (!PackageWhole(bytes))
        Fail(kXlErrApplication, QStringLiteral("Impossibile salvare la cartella di lavoro %1: %2")
                                    .arg(target, SystemErrorText(CutPartReason(folder))));
    QString error;
    if (!WriteFileAtomic(target, bytes, &error))
        Fail(kXlErrApplication, QStringLiteral("Impossibile salvare la cartella di lavoro. %1").arg(error));
    // Reached only when the target is written. shown is cleared, so the next Show opens the new
    // file.
    fullName = info.absoluteFilePath();
    name = info.fileName();
    dirty = false;
    shown = false;
}

// Opens the workbook with the desktop's program, at most once until it is saved again. A saved
// file without changes is opened as it is; otherwise the present state is first written to the
// temporary folder.
void XlApp::Show(XlBook* b) {
    if (b->shown) return;
    QString path = b->fullName;
    if (path.isEmpty() || b->dirty) {
        // UniqueFileName adds a number to base: an unsaved "Cartel1" becomes Cartel11.xlsx, and a
        // changed Conti.xlsx becomes Conti_1.xlsx.
        const QString base = b->fullName.isEmpty() ? b->name : QFileInfo(b->fullName).completeBaseName() + "_";
        const QString keepFull = b->fullName, keepName = b->name;
        path = UniqueFileName(Temp(), base, ".xlsx");
        b->SaveTo(path);
        // SaveTo has just put the copy's name in the workbook and marked it saved. Both are
        // undone, or a later Save would go to the copy. A workbook that never had a file keeps the
        // new one as its own.
        if (!keepFull.isEmpty()) { // a copy: the workbook keeps its own file
            b->fullName = keepFull;
            b->name = keepName;
            b->dirty = true;
        }
    }
    if (!OpenWithDesktop(path))
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile aprire la cartella di lavoro %1 con il programma associato.").arg(path));
    b->shown = true;
}

} // namespace detail

using namespace detail;

// ------------------------------------------------------------------ Range

void Range::Apply(const XlStyle& change) const {
    s_->book->dirty = true;
    if (rows_) {
        for (int r = r1_; r <= r2_; ++r) {
            s_->rowStyle[r].Merge(change);
            for (auto& [rc, cell] : s_->cells)
                if (rc.first == r) cell.style.Merge(change);
        }
        return;
    }
    if (cols_) {
        for (int c = c1_; c <= c2_; ++c) {
            s_->colStyle[c].Merge(change);
            for (auto& [rc, cell] : s_->cells)
                if (rc.second == c) cell.style.Merge(change);
        }
        return;
    }
    for (int r = r1_; r <= r2_; ++r)
        for (int c = c1_; c <= c2_; ++c) s_->Cell(r, c).style.Merge(change);
}

// Puts the same value in every cell of the range and removes their formulas. Whole rows and
// columns are refused: a single row would already need 16384 cells.
void Range::SetValue(const QVariant& value) {
    if (rows_ || cols_)
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile assegnare un valore a righe o colonne intere (%1).").arg(Address()));
    s_->book->dirty = true;
    for (int r = r1_; r <= r2_; ++r)
        for (int c = c1_; c <= c2_; ++c) {
            XlCell& cell = s_->Cell(r, c);
            cell.formula.clear();
            cell.value = value;
        }
}

QVariant Range::Value() const {
    // For a range of several cells the first one, at the top left, answers. A cell never written
    // gives an empty value.
    auto it = s_->cells.find({r1_, c1_});
    return it == s_->cells.end() ? QVariant() : it->second.value;
}

void Range::SetFormula(const QString& formula) {
    if (rows_ || cols_)
        Fail(kXlErrApplication,
             QStringLiteral("Impossibile assegnare una formula a righe o colonne intere (%1).").arg(Address()));
    s_->book->dirty = true;
    for (int r = r1_; r <= r2_; ++r)
        for (int c = c1_; c <= c2_; ++c) {
            XlCell& cell = s_->Cell(r, c);
            cell.value = QVariant();
            cell.formula = formula;
        }
}

QString Range::Formula() const {
    auto it = s_->cells.find({r1_, c1_});
    return it == s_->cells.end() ? QString() : it->second.formula;
}

void Range::SetNumberFormat(const QString& format) {
    XlStyle st;
    st.numFmt = format;
    Apply(st);
}
void Range::SetHorizontalAlignment(int a) {
    XlStyle st;
    st.hAlign = a;
    Apply(st);
}
void Range::SetVerticalAlignment(int a) {
    XlStyle st;
    st.vAlign = a;
    Apply(st);
}
void Range::SetWrapText(bool on) {
    XlStyle st;
    st.wrap = on;
    Apply(st);
}

void Range::Merge() {
    // A single cell needs no merging, and the library would refuse it at the save; whole rows and
    // columns are passed over as well.
    if (rows_ || cols_ || (r1_ == r2_ && c1_ == c2_)) return;
    for (auto& m : s_->merged)
        if (!(m.r2 < r1_ || m.r1 > r2_ || m.c2 < c1_ || m.c1 > c2_))
            Fail(kXlErrApplication, QStringLiteral("L'intervallo %1 si sovrappone a celle già unite.").arg(Address()));
    s_->merged.push_back({r1_, c1_, r2_, c2_});
    s_->book->dirty = true;
}

// The last two arguments mark whole rows and whole columns. With the mark set, Apply works on the
// row or column formats rather than cell by cell.
excel::Range Range::EntireColumn() const { return excel::Range(s_, 1, c1_, kMaxRows, c2_, false, true); }
excel::Range Range::EntireRow() const { return excel::Range(s_, r1_, 1, r2_, kMaxCols, true, false); }

void Range::AutoFit() {
    if (rows_) return; // row heights follow their text by themselves
    for (int c = c1_; c <= c2_; ++c) {
        // A column either has a fixed width or is fitted to its text. AutoFit and SetColumnWidth
        // each erase the other's entry, so the last call decides.
        s_->autofit.insert(c);
        s_->colWidth.erase(c);
    }
    s_->book->dirty = true;
}

void Range::SetColumnWidth(double characters) {
    for (int c = c1_; c <= c2_; ++c) {
        s_->colWidth[c] = characters;
        s_->autofit.erase(c);
    }
    s_->book->dirty = true;
}

void Range::SetRowHeight(double points) {
    // At most 65536 rows from the first get an entry, so on a range of whole columns the heights
    // stop at row 65536.
    for (int r = r1_; r <= r2_ && r - r1_ < 65536; ++r) s_->rowHeight[r] = points;
    s_->book->dirty = true;
}

// Gives absolute references in four shapes: "$1:$3" for rows, "$A:$C" for columns, "$B$2" for one
// cell and "$A$1:$C$5" for an area. Chart series use it in their formulas, so the form must stay
// one that Excel reads.
QString Range::Address() const {
    if (rows_) return QStringLiteral("$%1:$%2").arg(r1_).arg(r2_);
    if (cols_) return QStringLiteral("$%1:$%2").arg(ColumnLetters(c1_), ColumnLetters(c2_));
    const QString a = QStringLiteral("$%1$%2").arg(ColumnLetters(c1_)).arg(r1_);
    if (r1_ == r2_ && c1_ == c2_) return a;
    return a + QStringLiteral(":$%1$%2").arg(ColumnLetters(c2_)).arg(r2_);
}

// As in the other setters, a style with just this member set is merged into the range, and the
// rest of each cell's format stays as it was.
void RangeFont::SetBold(bool on) {
    XlStyle st;
    st.bold = on;
    r_->Apply(st);
}
void RangeFont::SetItalic(bool on) {
    XlStyle st;
    st.italic = on;
    r_->Apply(st);
}
void RangeFont::SetSize(double points) {
    XlStyle st;
    st.size = points;
    r_->Apply(st);
}
void RangeFont::SetName(const QString& name) {
    XlStyle st;
    st.fontName = name;
    r_->Apply(st);
}
void RangeFont::SetColor(long vbColor) {
    XlStyle st;
    st.fontColor = VbToRgb(vbColor);
    r_->Apply(st);
}
void RangeFont::SetColorIndex(int index) {
    XlStyle st;
    st.fontColor = ExcelColorIndexRgb(index);
    r_->Apply(st);
}

void Interior::SetColorIndex(int index) {
    XlStyle st;
    st.fill = ExcelColorIndexRgb(index);
    r_->Apply(st);
}
void Interior::SetColor(long vbColor) {
    XlStyle st;
    st.fill = VbToRgb(vbColor);
    r_->Apply(st);
}

namespace {
// Which cell sides an edge of the range means, cell by cell.
void ApplyBorder(XlSheet* s, int r1, int c1, int r2, int c2, int edge,
                 const std::function<void(XlStyle&, size_t side)>& set) {
    // Edge 0 means all four sides of every cell. The outer edges touch only the cells along that
    // side of the range, and the inner ones only the lines between its cells.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            XlStyle st;
            bool any = false;
            auto side = [&](size_t i, bool on) {
                if (on) {
                    set(st, i);
                    any = true;
                }
            };
            const bool all = edge == 0;
            // An inner line is set on both cells that share it. For rows 1 to 3 and
            // xlInsideHorizontal, rows 2 and 3 get a top border and rows 1 and 2 a bottom one; the
            // outline is left alone.
            side(0, (all || edge == xlEdgeTop) ? (all || r == r1) : (edge == xlInsideHorizontal && r > r1));
            side(1, (all || edge == xlEdgeLeft) ? (all || c == c1) : (edge == xlInsideVertical && c > c1));
            side(2, (all || edge == xlEdgeBottom) ? (all || r == r2) : (edge == xlInsideHorizontal && r < r2));
            side(3, (all || edge == xlEdgeRight) ? (all || c == c2) : (edge == xlInsideVertical && c < c2));
            // Cells the edge does not concern are not created.
            if (any) s->Cell(r, c).style.Merge(st);
        }
    s->book->dirty = true;
}
} // namespace

void Border::SetLineStyle(int style) {
    if (r_->rows_ || r_->cols_) return;
    ApplyBorder(r_->s_, r_->r1_, r_->c1_, r_->r2_, r_->c2_, edge_,
                [&](XlStyle& st, size_t i) { st.border[i] = LxwBorder(style, xlThin); });
}

void Border::SetWeight(int weight) {
    if (r_->rows_ || r_->cols_) return;
    // A weight is stored as a continuous line of that thickness and replaces the style set before
    // on the same sides.
    ApplyBorder(r_->s_, r_->r1_, r_->c1_, r_->r2_, r_->c2_, edge_,
                [&](XlStyle& st, size_t i) { st.border[i] = LxwBorder(xlContinuous, weight); });
}

void Border::SetColor(long vbColor) {
    if (r_->rows_ || r_->cols_) return;
    ApplyBorder(r_->s_, r_->r1_, r_->c1_, r_->r2_, r_->c2_, edge_,
                [&](XlStyle& st, size_t i) { st.borderColor[i] = VbToRgb(vbColor); });
}

// ------------------------------------------------------------------ Chart

void Chart::SetTitle(const QString& title) {
    // A Chart holds an index rather than a pointer, because adding another chart may move the
    // whole vector.
    s_->charts[index_].title = title;
    s_->book->dirty = true;
}

void Chart::AddSeries(const QString& name, const Range& values, const Range& categories) {
    auto ref = [](const Range& r) {
        // Gives ='Sheet'!$A$1:$A$5, with apostrophes in the sheet's name doubled: L'anno becomes
        // 'L''anno'. The text is fixed now, so a sheet has to get its final name before its ranges
        // are used in a series.
        return QStringLiteral("='%1'!%2").arg(QString(r.s_->name).replace('\'', "''"), r.Address());
    };
    // A Range without a sheet stands for "no categories".
    s_->charts[index_].series.push_back({name, ref(values), categories.s_ ? ref(categories) : QString()});
    s_->book->dirty = true;
}

void Chart::SetSize(int widthPx, int heightPx) {
    s_->charts[index_].width = std::max(16, widthPx);
    s_->charts[index_].height = std::max(16, heightPx);
}

// -------------------------------------------------------------- Worksheet

QString Worksheet::Name() const { return s_->name; }

void Worksheet::SetName(const QString& name) {
    // Refuses what Excel refuses in a sheet name: the characters [ ] : * ? / and the backslash,
    // more than 31 characters, and an apostrophe at either end.
    static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
    if (name.isEmpty() || name.size() > 31 || name.contains(bad) || name.startsWith('\'') || name.endsWith('\''))
        Fail(kXlErrApplication, QStringLiteral("Nome di foglio non valido: \"%1\".").arg(name));
    // Names are compared without regard to case. The sheet itself is left out, so "dati" may be
    // renamed to "Dati".
    for (auto& other : s_->book->sheets)
        if (other.get() != s_ && other->name.compare(name, Qt::CaseInsensitive) == 0)
            Fail(kXlErrApplication, QStringLiteral("Esiste già un foglio di nome \"%1\".").arg(name));
    s_->name = name;
    s_->book->dirty = true;
}

// The return type is written excel::Range because inside Worksheet the plain name Range means the
// member function.
excel::Range Worksheet::Cells(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxCols)
        Fail(kXlErrApplication, QStringLiteral("La cella (%1, %2) è fuori dal foglio.").arg(row).arg(column));
    return excel::Range(s_, row, column, row, column, false, false);
}

// Accepts one cell or two joined by a colon, with or without $ and blanks. Each end must match the
// pattern and lie within the sheet, so "A0", "XFE1" and "A:C" raise; whole columns are read by
// Columns.
excel::Range Worksheet::Range(const QString& address) {
    static const QRegularExpression cell(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})$"));
    const QStringList parts = QString(address).remove(' ').split(':');
    std::vector<std::pair<int, int>> ends;
    for (const QString& p : parts) {
        const QRegularExpressionMatch m = cell.match(p);
        const int c = m.hasMatch() ? ColumnNumber(m.captured(1)) : 0;
        const int r = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (!c || r < 1 || r > kMaxRows)
            Fail(kXlErrApplication, QStringLiteral("Riferimento non valido: \"%1\".").arg(address));
        ends.push_back({r, c});
    }
    if (ends.empty() || ends.size() > 2)
        Fail(kXlErrApplication, QStringLiteral("Riferimento non valido: \"%1\".").arg(address));
    const auto [ra, ca] = ends.front();
    const auto [rb, cb] = ends.back();
    // The ends may come in any order: "C1:A5" becomes the area from A1 to C5.
    return excel::Range(s_, std::min(ra, rb), std::min(ca, cb), std::max(ra, rb), std::max(ca, cb), false, false);
}

excel::Range Worksheet::Range(const excel::Range& first, const excel::Range& last) {
    // The smallest area holding both ranges. Only their coordinates are used and the sheet is this
    // one. The marks for whole rows or columns are not carried over, so the result is handled cell
    // by cell.
    return excel::Range(s_, std::min(first.r1_, last.r1_), std::min(first.c1_, last.c1_), std::max(first.r2_, last.r2_),
                        std::max(first.c2_, last.c2_), false, false);
}

excel::Range Worksheet::Rows(const QString& rows) {
    const QStringList parts = QString(rows).remove(' ').remove('$').split(':');
    bool ok1 = false, ok2 = false;
    const int a = parts.value(0).toInt(&ok1);
    // A single number stands for both ends, and the comma expression copies its success into ok2
    // for the common test below. "3" gives 3 to 3 and "$5:$2" gives 2 to 5.
    const int b = parts.size() == 2 ? parts[1].toInt(&ok2) : (ok2 = ok1, a);
    if (!ok1 || !ok2 || parts.size() > 2 || a < 1 || b < 1 || a > kMaxRows || b > kMaxRows)
        Fail(kXlErrApplication, QStringLiteral("Righe non valide: \"%1\".").arg(rows));
    return excel::Range(s_, std::min(a, b), 1, std::max(a, b), kMaxCols, true, false);
}

excel::Range Worksheet::Rows(int row) { return Rows(QString::number(row)); }

excel::Range Worksheet::Columns(const QString& columns) {
    const QStringList parts = QString(columns).remove(' ').remove('$').split(':');
    // ColumnNumber returns 0 for an empty or wrong text, so one test catches ":", "A:" and "A1:B2"
    // alike.
    const int a = ColumnNumber(parts.value(0));
    const int b = parts.size() == 2 ? ColumnNumber(parts[1]) : a;
    if (!a || !b || parts.size() > 2)
        Fail(kXlErrApplication, QStringLiteral("Colonne non valide: \"%1\".").arg(columns));
    return excel::Range(s_, 1, std::min(a, b), kMaxRows, std::max(a, b), false, true);
}

excel::Range Worksheet::Columns(int column) {
    if (column < 1 || column > kMaxCols) Fail(kXlErrApplication, QStringLiteral("Colonna %1 non valida.").arg(column));
    return excel::Range(s_, 1, column, kMaxRows, column, false, true);
}

Chart Worksheet::AddChart(int type, int row, int column) {
    XlChart chart;
    chart.type = type;
    // A position before the first cell is moved to it, since SaveTo subtracts 1 for the library's
    // unsigned indexes.
    chart.row = std::max(1, row);
    chart.col = std::max(1, column);
    s_->charts.push_back(chart);
    s_->book->dirty = true;
    return Chart(s_->charts.size() - 1, s_);
}

// ----------------------------------------------------- Sheets, Workbook(s)

int Sheets::Count() const { return static_cast<int>(b_->sheets.size()); }

Worksheet& Sheets::Item(int index) {
    if (index < 1 || index > Count()) Fail(kXlErrSubscript, QStringLiteral("Il foglio %1 non esiste.").arg(index));
    // The reference stays valid while sheets are added, as each facade is on the heap and belongs
    // to its sheet.
    return *b_->sheets[static_cast<size_t>(index - 1)]->facade;
}

Worksheet& Sheets::Item(const QString& name) {
    for (auto& s : b_->sheets)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0) return *s->facade;
    Fail(kXlErrSubscript, QStringLiteral("Il foglio \"%1\" non esiste.").arg(name));
}

Worksheet& Sheets::Add() { return *b_->AddSheet()->facade; }

// sheets_ takes its pointer from b_ and not from the parameter, which is empty after the move.
// This needs b_ to be initialised first, so it must be declared before sheets_.
Workbook::Workbook(std::unique_ptr<XlBook> b) : b_(std::move(b)), sheets_(b_.get()) {}
// Defined here, where XlBook is complete, as destroying a unique_ptr to it requires.
Workbook::~Workbook() = default;
QString Workbook::Name() const { return b_->name; }
QString Workbook::FullName() const { return b_->fullName; }
bool Workbook::Saved() const { return !b_->dirty; }

void Workbook::SaveAs(const QString& fileName) {
    if (fileName.trimmed().isEmpty())
        Fail(kXlErrApplication, QStringLiteral("Nome di file non valido: \"%1\".").arg(fileName));
    // An ".xls" name is turned into ".xlsx", because that is the format written. FullName
    // therefore can differ from the name passed in.
    b_->SaveTo(ModernExcelName(fileName));
}

void Workbook::Save() {
    if (b_->fullName.isEmpty())
        Fail(kXlErrApplication,
             QStringLiteral("La cartella di lavoro %1 non ha ancora un nome di file.").arg(b_->name));
    b_->SaveTo(b_->fullName);
}

void Workbook::Close(bool saveChanges) {
    // For a workbook that never had a file name Save raises, and the workbook then stays open.
    // With saveChanges false the changes are dropped.
    if (saveChanges && b_->dirty) Save();
    auto& books = b_->app->books;
    for (size_t i = 0; i < books.size(); ++i)
        if (books[i].get() == this) {
            // The list owns this object, so no member may be touched after the erase. References
            // to the workbook and its sheets are dead from here on.
            books.erase(books.begin() + static_cast<long>(i)); // deletes this
            return;
        }
}

int Workbooks::Count() const { return static_cast<int>(a_->books.size()); }

Workbook& Workbooks::Item(int index) {
    if (index < 1 || index > Count())
        Fail(kXlErrSubscript, QStringLiteral("La cartella di lavoro %1 non esiste.").arg(index));
    return *a_->books[static_cast<size_t>(index - 1)];
}

Workbook& Workbooks::Add() {
    auto b = std::make_unique<XlBook>();
    b->app = a_;
    // The number keeps counting up and is not used again after a workbook is closed. A new
    // workbook starts with one sheet.
    b->name = QStringLiteral("Cartel%1").arg(a_->nextName++);
    b->AddSheet();
    a_->books.emplace_back(new Workbook(std::move(b)));
    return *a_->books.back();
}

ExcelApplication::ExcelApplication() : a_(std::make_unique<XlApp>()), workbooks_(a_.get()) {}
ExcelApplication::~ExcelApplication() = default;

Workbook& ExcelApplication::ActiveWorkbook() {
    if (a_->books.empty()) Fail(kXlErrApplication, QStringLiteral("Nessuna cartella di lavoro aperta."));
    // The one added last among those still open.
    return *a_->books.back();
}

bool ExcelApplication::Visible() const { return a_->visible; }

void ExcelApplication::SetVisible(bool visible) {
    a_->visible = visible;
    // A workbook shown before and not saved since is passed over by Show. If one fails, the error
    // leaves the loop, with visible already true and the later workbooks not opened.
    if (visible)
        for (auto& b : a_->books) a_->Show(b->b_.get());
}

void ExcelApplication::Quit() {
    // Drops all workbooks without saving or asking. The object itself stays usable and new
    // workbooks can be added.
    a_->books.clear();
    a_->visible = false;
}

void ExcelApplication::SetTempFolder(const QString& folder) { a_->tempFolder = folder; }
QString ExcelApplication::TempFolder() const { return a_->Temp(); }

} // namespace office::excel
