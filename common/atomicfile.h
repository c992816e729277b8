#pragma once
// The one way a program writes a file it must not lose: the content goes to
// a temporary file in the same folder, which then replaces the old one. A
// failed write leaves the old file as it was and no partial file beside it.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>

// Creates the folder when missing. On failure returns false and, when
// `error` is given, a message that names the path.
bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// The same for content made piece by piece: `produce` hands each piece to
// the function it is given, which answers false once writing has failed
// (what follows is dropped). An exception from `produce` leaves the old file
// as it was and goes on to the caller.
using AtomicFileAppend = std::function<bool(const char* data, std::size_t size)>;
bool WriteFileAtomicFrom(const QString& path, const std::function<void(const AtomicFileAppend&)>& produce,
                         QString* error = nullptr);

// Text with the given line ending ("\r\n" where the programs' files fix CR LF),
// encoded as UTF-8.
bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error = nullptr);

// The end on a signal has little time and the disk may be busy: while one
// of these lives, atomic writes do not wait for their data to reach the disk
// (the system writes its cache back before it goes down). The replacement
// stays whole: the rename still comes after the data.
class AtomicWritesWithoutDiskWait {
public:
    AtomicWritesWithoutDiskWait();
    ~AtomicWritesWithoutDiskWait();
    AtomicWritesWithoutDiskWait(const AtomicWritesWithoutDiskWait&) = delete;
    AtomicWritesWithoutDiskWait& operator=(const AtomicWritesWithoutDiskWait&) = delete;
};
// Tests: how many atomic writes have waited for the disk so far.
int AtomicDiskWaitsForTests();

// Tests: while on, every atomic write fails after the data is written and
// before the rename, as a crash or a full disk would.
void SimulateAtomicWriteFailureForTests(bool on);

// Appends to a log-like file (created when missing). Appending never loses
// what the file held.
bool AppendToFile(const QString& path, const QByteArray& data, QString* error = nullptr);
