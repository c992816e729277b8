#include "common/regional.h"

#include <QLocale>

namespace {
struct State {
    bool loaded = false;
    NumberSeparators seps;
    RegionalStore store;
};
State& S() {
    static State s;
    return s;
}
} // namespace

NumberSeparators SeparatorsOfLocale(const QLocale& loc) {
    // The C/POSIX locale is no one's choice (a bare session, a service):
    // the programs keep their own format there.
    if (loc.language() == QLocale::C) return NumberSeparators{};
    NumberSeparators s;
    const QString d = loc.decimalPoint();
    const QString g = loc.groupSeparator();
    s.decimal = d.isEmpty() ? QChar('.') : d[0];
    s.thousands = g.isEmpty() ? QChar(s.decimal == ',' ? '.' : ',') : g[0];
    // A non-breaking space groups digits in some locales; keep it.
    return s;
}

NumberSeparators LocaleSeparators() { return SeparatorsOfLocale(QLocale::system()); }

NumberSeparators ProgramSeparators() {
    State& st = S();
    if (!st.loaded) {
        NumberSeparators s;
        if (!(st.store.load && st.store.load(s))) s = LocaleSeparators();
        st.seps = s;
        st.loaded = true;
    }
    return st.seps;
}

void SetProgramSeparators(const NumberSeparators& seps) {
    State& st = S();
    st.seps = seps;
    st.loaded = true;
    if (st.store.save) st.store.save(seps);
}

bool SeparatorsAreItalian() {
    const NumberSeparators s = ProgramSeparators();
    return s.decimal == ',' && s.thousands == '.';
}

void SetRegionalStore(RegionalStore store) {
    S().store = std::move(store);
    S().loaded = false;
}

void ReloadProgramSeparators() { S().loaded = false; }
