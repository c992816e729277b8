#pragma once
// The program's own number format: decimal and thousands separators, a
// setting of the suite. It starts from the user's locale; where the programs
// "check or change the regional settings" they act on this, never on the
// system's or the desktop's settings.

#include <QChar>

class QLocale;
#include <functional>

struct NumberSeparators {
    QChar decimal = ',';
    QChar thousands = '.';
    bool operator==(const NumberSeparators&) const = default;
};

// The separators in force (loaded on first use).
NumberSeparators ProgramSeparators();
// Changes them and stores them through the installed store.
void SetProgramSeparators(const NumberSeparators& seps);
// The separators of the user's locale, the initial value of the setting.
// The C locale gives the program's own (",", ".").
NumberSeparators LocaleSeparators();
NumberSeparators SeparatorsOfLocale(const QLocale& loc);
// True when the decimal separator is "," and the thousands separator ".",
// which is what the programs expect.
bool SeparatorsAreItalian();

// Persistence: the registry layer installs a store; without one the setting
// lives in memory, initialised from the locale.
struct RegionalStore {
    std::function<bool(NumberSeparators&)> load; // false: nothing stored
    std::function<void(const NumberSeparators&)> save;
};
void SetRegionalStore(RegionalStore store);
// Forgets the cached value so that the next read loads it again.
void ReloadProgramSeparators();
