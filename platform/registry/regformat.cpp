/*
 * Keeps a tree of registry keys in memory, writes it as REGEDIT4 text and parses such text.
 * ParseRegText yields a flat list of entries in file order, deletions included, whereas FormatKey
 * walks RegKey objects. RegKey finds values and subkeys by folded name and builds two caches on
 * demand, the value index and the child order; code that changes a key must update them or clear
 * their flags. FileHeader's text has to precede the output of FormatKey, because the parser
 * rejects keys without it.
 */
#include "platform/registry/regformat.h"

#include "common/encoding.h"
#include "common/logger.h"

#include <QStringView>

namespace winreg::detail {

// Value and subkey lookups both go through this, which makes names case-insensitive. The spelling
// as given is kept in the name fields for output.
QString FoldName(const QString& n) { return n.toCaseFolded(); }

QStringList SplitPath(const QString& path) {
    // Empty parts are dropped, so doubled, leading and trailing backslashes have no effect, and an
    // empty path gives an empty list.
    QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    return parts;
}

// Builds the index on first use. The returned pointer refers into values, so adding or removing a
// value can invalidate it.
RegValue* RegKey::FindValue(const QString& n) {
    if (!indexValid_) {
        valueIndex_.clear();
        valueIndex_.reserve(qsizetype(values.size()));
        for (size_t i = 0; i < values.size(); ++i) valueIndex_.insert(FoldName(values[i].name), i);
        indexValid_ = true;
    }
    const auto it = valueIndex_.constFind(FoldName(n));
    return it == valueIndex_.constEnd() ? nullptr : &values[*it];
}

RegValue& RegKey::AddValue(RegValue v) {
    // Done before push_back, while size() is still the position the new element will get and v
    // still has its name. An existing value of the same name is not replaced.
    if (indexValid_) valueIndex_.insert(FoldName(v.name), values.size());
    values.push_back(std::move(v));
    return values.back();
}

bool RegKey::RemoveValue(const QString& n) {
    RegValue* v = FindValue(n);
    if (!v) return false;
    values.erase(values.begin() + (v - values.data()));
    // Erasing moves the later elements down by one, so their stored positions no longer fit.
    indexValid_ = false;
    return true;
}

void RegKey::ClearValues() {
    values.clear();
    indexValid_ = false;
}

RegKey* RegKey::Child(const QString& n) const {
    const auto it = subkeys.find(FoldName(n));
    return it == subkeys.end() ? nullptr : it->second.get();
}

// Gives access by number to the children in folded-name order. order_ holds plain pointers, so
// adding or removing a child must clear orderValid_, or freed keys could be returned. An index
// past the end gives null.
RegKey* RegKey::ChildAt(size_t index) const {
    if (!orderValid_) {
        order_.clear();
        order_.reserve(subkeys.size());
        for (const auto& [folded, child] : subkeys) order_.push_back(child.get());
        orderValid_ = true;
    }
    return index < order_.size() ? order_[index] : nullptr;
}

// The spelling of the first creation stays: "Foo" and then "FOO" give the same key, named "Foo".
// created may be null.
RegKey* RegKey::EnsureChild(const QString& n, bool* created) {
    auto& slot = subkeys[FoldName(n)];
    if (created) *created = !slot;
    if (!slot) {
        slot = std::make_unique<RegKey>();
        slot->name = n;
        orderValid_ = false;
    }
    return slot.get();
}

bool RegKey::RemoveChild(const QString& n) {
    orderValid_ = false;
    return subkeys.erase(FoldName(n)) > 0;
}

void RegKey::ClearChildren() {
    // Torn down level by level, so no depth of keys can exhaust the stack.
    std::vector<std::unique_ptr<RegKey>> pending;
    for (auto& [folded, child] : subkeys) pending.push_back(std::move(child));
    subkeys.clear();
    orderValid_ = false;
    while (!pending.empty()) {
        std::unique_ptr<RegKey> k = std::move(pending.back());
        pending.pop_back();
        // The children are moved out before k dies at the end of the round, so its destructor
        // finds nothing left to tear down and goes no deeper.
        for (auto& [folded, child] : k->subkeys) pending.push_back(std::move(child));
        k->subkeys.clear();
    }
}

RegKey::~RegKey() { ClearChildren(); }

// Both limits are inclusive: a path of exactly kMaxKeyDepth parts passes.
bool PathWithinLimits(const QStringList& parts) {
    if (parts.size() > kMaxKeyDepth) return false;
    for (const QString& p : parts)
        if (p.size() > kMaxKeyNameLength) return false;
    return true;
}

// ---- writing ----------------------------------------------------------------

namespace {

QByteArray Quote(const QString& s) {
    QString r = s;
    // Backslashes must be doubled first. In the other order, the backslash put before a quote
    // would itself be doubled, and the quote would end the string early.
    r.replace(u'\\', QStringLiteral("\\\\"));
    r.replace(u'"', QStringLiteral("\\\""));
    return '"' + r.toUtf8() + '"';
}

// A REG_SZ that reads back byte for byte from its quoted form.
bool PlainString(const RegValue& v, QString* text) {
    // The parser adds exactly one NUL to quoted text, so data without a final NUL has to go out as
    // hex to keep its bytes. The same holds for a NUL further inside.
    if (v.type != REG_SZ || v.data.isEmpty() || v.data.back() != '\0') return false;
    const QByteArray body = v.data.left(v.data.size() - 1);
    // The parser works line by line, so a line break would tear the quoted text apart.
    if (body.contains('\0') || body.contains('\r') || body.contains('\n')) return false;
    const QString s = QString::fromUtf8(body);
    // Bytes that are not valid UTF-8 change when decoded, which this comparison catches.
    if (s.toUtf8() != body) return false;
    *text = s;
    return true;
}

void AppendHex(QByteArray* line, const QByteArray& data) {
    // Wrapped as the registry editor does, so long values stay readable.
    int col = line->size();
    // col starts with what the line already holds. After "A"=hex: (8 characters) each byte and its
    // comma add 3, so the first break comes after 23 bytes, at 77, and later ones after 25.
    for (qsizetype i = 0; i < data.size(); ++i) {
        char buf[4];
        qsnprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(data[i]));
        *line += buf;
        col += 2;
        if (i + 1 < data.size()) {
            *line += ',';
            ++col;
            // Breaking only behind a comma keeps a byte's two digits together. The backslash at
            // the line end tells ParseRegText to join the next line.
            if (col > 76) {
                *line += "\\\r\n  ";
                col = 2;
            }
        }
    }
}

} // namespace

QByteArray FileHeader() { return QByteArrayLiteral("REGEDIT4\r\n\r\n"); }

namespace {
void FormatOneKey(const QString& headerPath, const RegKey& key, QByteArray* out) {
    *out += '[';
    *out += headerPath.toUtf8();
    *out += "]\r\n";
    for (const RegValue& v : key.values) {
        QByteArray line = v.name.isEmpty() ? QByteArray("@") : Quote(v.name);
        line += '=';
        QString text;
        // A REG_SZ that fails this test, or a REG_DWORD that is not 4 bytes long, falls through to
        // the hex(type) form, which keeps both type and bytes.
        if (PlainString(v, &text)) {
            line += Quote(text);
        } else if (v.type == REG_DWORD && v.data.size() == 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(v.data.constData());
            // The data is little-endian: 0a 00 00 00 gives dword:0000000a. The top byte is made
            // unsigned before the shift, since a set high bit would not fit in an int.
            const uint32_t d = b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
            char buf[16];
            qsnprintf(buf, sizeof buf, "dword:%08x", d);
            line += buf;
        } else {
            if (v.type == REG_BINARY) {
                line += "hex:";
            } else {
                char buf[16];
                qsnprintf(buf, sizeof buf, "hex(%x):", v.type);
                line += buf;
            }
            AppendHex(&line, v.data);
        }
        *out += line;
        *out += "\r\n";
    }
    *out += "\r\n";
}
} // namespace

void FormatKey(const QString& headerPath, const RegKey& key, QByteArray* out) {
    // Depth first, in name order, without recursion.
    std::vector<std::pair<QString, const RegKey*>> pending{{headerPath, &key}};
    while (!pending.empty()) {
        auto [path, k] = std::move(pending.back());
        pending.pop_back();
        FormatOneKey(path, *k, out);
        // Pushed in reverse, so the first child is popped first and its whole subtree is written
        // before its next sibling. With A (holding A1) and B, the order is A, A1, B.
        for (auto it = k->subkeys.rbegin(); it != k->subkeys.rend(); ++it)
            pending.emplace_back(path + u'\\' + it->second->name, it->second.get());
    }
}

// ---- reading ----------------------------------------------------------------

namespace {

// Undoes Quote: a backslash is dropped and the character behind it taken as it is. pos and out
// change only on success, and pos then stands just past the closing quote.
bool ParseQuoted(QStringView s, qsizetype* pos, QString* out) {
    if (*pos >= s.size() || s[*pos] != u'"') return false;
    QString r;
    for (qsizetype i = *pos + 1; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            r += s[++i];
        } else if (c == u'"') {
            *pos = i + 1;
            *out = r;
            return true;
        } else {
            r += c;
        }
    }
    return false;
}

bool ParseHexBytes(QStringView s, QByteArray* out) {
    out->clear();
    const QString t = s.toString().remove(u' ').remove(u'\t');
    // No digits at all is a valid value of zero length. A trailing comma is an error, because the
    // empty part behind it is not a number.
    if (t.isEmpty()) return true;
    for (const QString& part : t.split(u',')) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || b > 0xFF) return false;
        out->append(char(b));
    }
    return true;
}

bool ParseData(QStringView s, RegValue* v, bool* isDelete) {
    *isDelete = false;
    if (s == u"-") {
        *isDelete = true;
        return true;
    }
    if (s.startsWith(u'"')) {
        qsizetype pos = 0;
        QString text;
        if (!ParseQuoted(s, &pos, &text) || !s.mid(pos).trimmed().isEmpty()) return false;
        v->type = REG_SZ;
        v->data = text.toUtf8();
        // Puts back the terminator that PlainString strips before quoting.
        v->data.append('\0');
        return true;
    }
    if (s.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const QStringView d = s.mid(6).trimmed();
        bool ok = false;
        const uint32_t n = d.toString().toUInt(&ok, 16);
        if (!ok || d.size() > 8) return false;
        v->type = REG_DWORD;
        v->data = QByteArray(4, '\0');
        // Stores the low byte first on any machine, matching how FormatOneKey reads it:
        // dword:0000000a becomes 0a 00 00 00.
        for (int i = 0; i < 4; ++i) v->data[i] = char((n >> (8 * i)) & 0xFF);
        return true;
    }
    if (s.startsWith(u"hex:", Qt::CaseInsensitive)) {
        v->type = REG_BINARY;
        return ParseHexBytes(s.mid(4), &v->data);
    }
    if (s.startsWith(u"hex(", Qt::CaseInsensitive)) {
        const qsizetype close = s.indexOf(u"):");
        if (close < 0) return false;
        bool ok = false;
        const uint t = s.mid(4, close - 4).toString().toUInt(&ok, 16);
        if (!ok) return false;
        // The type number is taken as given, so the hex(1) and hex(4) forms that FormatOneKey uses
        // for irregular strings and numbers keep their type.
        v->type = t;
        return ParseHexBytes(s.mid(close + 2), &v->data);
    }
    return false;
}

} // namespace

// Entries are appended to out as lines are read, so after a failure it still holds those found
// before the bad line.
bool ParseRegText(const QByteArray& bytes, std::vector<RegEntry>* out, QString* error) {
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    // A hive edited by hand may hold Windows-1252 letters: kept, not replaced.
    bool cp1252 = false;
    const QString decoded = DecodeUtf8Or1252(text, &cp1252);
    if (cp1252) traceLog(QStringLiteral("Registro: testo non UTF-8 letto come Windows-1252"));
    const QStringList rawLines = decoded.split(u'\n');
    bool sawHeader = false;
    bool haveKey = false;
    HKEY root = 0;
    QStringList path;
    const auto fail = [&](int line, const QString& why) {
        if (error) *error = QStringLiteral("riga %1: %2").arg(line).arg(why);
        return false;
    };
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        // Taken before continuation lines advance i, so an error names the line where the value
        // begins.
        const int lineNo = int(i + 1);
        QString line = rawLines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        // Continued hex data.
        while (line.endsWith(u'\\') && !line.trimmed().startsWith(u'[') && i + 1 < rawLines.size()) {
            line.chop(1);
            QString next = rawLines[++i];
            if (next.endsWith(u'\r')) next.chop(1);
            line += next.trimmed();
        }
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u';')) continue;
        // Blank lines and ; comments may come before the header, but the first other line must be
        // it.
        if (!sawHeader) {
            if (t != u"REGEDIT4" && t != u"Windows Registry Editor Version 5.00")
                return fail(lineNo, QStringLiteral("intestazione REGEDIT4 mancante"));
            sawHeader = true;
            continue;
        }
        if (t.startsWith(u'[')) {
            // The last bracket is used, since a key name may contain "]" itself:
            // [HKEY_CURRENT_USER\a]b] ends in the key a]b.
            const qsizetype close = t.lastIndexOf(u']');
            if (close < 0) return fail(lineNo, QStringLiteral("chiave senza \"]\""));
            QString name = t.mid(1, close - 1);
            RegEntry e;
            e.kind = RegEntry::Key;
            if (name.startsWith(u'-')) {
                e.kind = RegEntry::DeleteKey;
                name.remove(0, 1);
            }
            QString p;
            if (!SplitKeyPath(name, &e.root, &p)) return fail(lineNo, QStringLiteral("radice sconosciuta"));
            e.path = SplitPath(p);
            if (!PathWithinLimits(e.path))
                return fail(lineNo, QStringLiteral("chiave oltre i limiti (%1 livelli, %2 caratteri per nome)")
                                        .arg(kMaxKeyDepth)
                                        .arg(kMaxKeyNameLength));
            e.line = lineNo;
            // Value lines that follow belong to this key. Root and path are copied before e is
            // moved into out.
            root = e.root;
            path = e.path;
            // After a key deletion, a value line is an error until another key is opened.
            haveKey = e.kind == RegEntry::Key;
            out->push_back(std::move(e));
            continue;
        }
        if (!haveKey) return fail(lineNo, QStringLiteral("valore fuori da una chiave"));
        RegEntry e;
        e.root = root;
        e.path = path;
        e.line = lineNo;
        qsizetype pos = 0;
        // The name stays empty for @, which is how FormatOneKey recognises the default value.
        if (t.startsWith(u'@')) {
            pos = 1;
        } else if (!ParseQuoted(t, &pos, &e.value.name)) {
            return fail(lineNo, QStringLiteral("nome del valore non valido"));
        }
        while (pos < t.size() && t[pos].isSpace()) ++pos;
        if (pos >= t.size() || t[pos] != u'=') return fail(lineNo, QStringLiteral("\"=\" mancante"));
        bool del = false;
        if (!ParseData(QStringView(t).mid(pos + 1).trimmed(), &e.value, &del))
            return fail(lineNo, QStringLiteral("dato non valido"));
        e.kind = del ? RegEntry::DeleteValue : RegEntry::Value;
        out->push_back(std::move(e));
    }
    // An empty file is an empty hive; anything else needs the header.
    if (!sawHeader && !decoded.trimmed().isEmpty()) return fail(1, QStringLiteral("intestazione REGEDIT4 mancante"));
    return true;
}

} // namespace winreg::detail
