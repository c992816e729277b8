#pragma once
// The environment names the programs read, written as the programs write them
// (USERPROFILE, TEMP, APPDATA...), mapped to their Linux equivalents in this
// one place. Names are case-insensitive, as they were on Windows.

#include <QString>

// The value of an environment name; empty when it has none.
QString Environ(const QString& name);

// Replaces every %NAME% that has a value; unknown names and a lone "%" stay
// as they are.
QString ExpandEnvironmentStrings(const QString& text);
