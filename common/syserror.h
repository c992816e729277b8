#pragma once
// The operating system's reason for a failed file operation, in Italian.

#include <QString>

// The reason for `errnum` (an errno value): "spazio su disco esaurito" for
// ENOSPC and the like; the system's own text for the rare others.
QString SystemErrorText(int errnum);
