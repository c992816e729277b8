#pragma once
// Keeps the program's number separators in the registry store, as the values
// "sDecimal" and "sThousand" of HKEY_CURRENT_USER\Control Panel\International
// (the store is the suite's own; the desktop's settings are never touched).
// Every program calls this once at start, before it formats a number.

void InstallRegionalStore();
