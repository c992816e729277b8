/*
 * Registers load and save callbacks that keep the two number separators as registry strings;
 * loading is all or nothing, so a missing or unusable pair leaves the caller's separators as they
 * were.
 */
#include "platform/registry/regionalstore.h"

#include "common/regional.h"
#include "platform/registry/registry.h"

namespace {
const QString kKey = QStringLiteral("Control Panel\\International");

bool ReadSeparator(const QString& name, QChar* out) {
    QString v;
    // A separator is exactly one UTF-16 unit: an empty string or a two-character one such as ", "
    // is refused, which makes the whole load fail.
    if (!winreg::ReadStringValue(winreg::HKEY_CURRENT_USER, kKey, name, &v) || v.size() != 1) return false;
    *out = v[0];
    return true;
}
} // namespace

void InstallRegionalStore() {
    RegionalStore store;
    store.load = [](NumberSeparators& s) {
        NumberSeparators r;
        if (!ReadSeparator(QStringLiteral("sDecimal"), &r.decimal)) return false;
        if (!ReadSeparator(QStringLiteral("sThousand"), &r.thousands)) return false;
        // The same character for both cannot be read back; ignore it.
        if (r.decimal == r.thousands) return false;
        s = r;
        return true;
    };
    store.save = [](const NumberSeparators& s) {
        winreg::WriteStringValue(winreg::HKEY_CURRENT_USER, kKey, QStringLiteral("sDecimal"), QString(s.decimal));
        winreg::WriteStringValue(winreg::HKEY_CURRENT_USER, kKey, QStringLiteral("sThousand"), QString(s.thousands));
    };
    SetRegionalStore(std::move(store));
}
