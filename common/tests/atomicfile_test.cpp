/*
 * Exercises whole-file replacement, the variant that takes its content in pieces from a producer
 * callback, and plain appending. Each test works in its own temporary folder, reads the result
 * back from disk, and where replacement is concerned also checks that a failure leaves the earlier
 * content in place.
 */
#include "common/atomicfile.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <stdexcept>

static QByteArray ReadAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(AtomicFile, ReplacesAndCreatesFolders) {
    testsupport::TempDir t;
    const QString p = t.path() + "/new/folder/file.kyk";
    QString err;
    // Neither `new` nor `folder` exists yet, so this call has to create both; the next one
    // replaces a file that is already there.
    ASSERT_TRUE(WriteFileAtomic(p, "one", &err)) << err.toStdString();
    ASSERT_TRUE(WriteFileAtomic(p, "two", &err));
    EXPECT_EQ(ReadAll(p), "two");
    EXPECT_EQ(QDir(t.path() + "/new/folder").entryList(QDir::Files).size(), 1); // no temporary left
}

TEST(AtomicFile, FailureKeepsTheOldFile) {
    testsupport::TempDir t;
    const QString p = t.Write("keep.kyk", "old");
    // A folder where the file should go cannot be replaced.
    const QString dirAsFile = t.Mkdir("adir");
    QString err;
    EXPECT_FALSE(WriteFileAtomic(dirAsFile, "x", &err));
    EXPECT_TRUE(err.contains("adir"));
    EXPECT_EQ(ReadAll(p), "old");
    // Not even root can create a folder under /proc, so this fails whoever runs the tests.
    EXPECT_FALSE(WriteFileAtomic("/proc/kyklo-cannot/x", "x", &err));
}

// Content made piece by piece: the pieces in order; a producer that stops
// half way with an exception, or a write that fails, leaves the old file and
// nothing beside it.
TEST(AtomicFile, PiecesMakeTheFileAndAStoppedProducerKeepsTheOld) {
    testsupport::TempDir t;
    const QString p = t.Write("disegno.dxf", "old");
    QString err;
    ASSERT_TRUE(WriteFileAtomicFrom(
        p,
        [](const AtomicFileAppend& append) {
            EXPECT_TRUE(append("one ", 4));
            // An empty piece counts as a success and adds nothing: "one " + "" + "two" gives "one
            // two".
            EXPECT_TRUE(append("", 0));
            EXPECT_TRUE(append("two", 3));
        },
        &err))
        << err.toStdString();
    EXPECT_EQ(ReadAll(p), "one two");
    // The producer's exception must reach the caller unchanged, not be turned into a false result.
    EXPECT_THROW(WriteFileAtomicFrom(p,
                                     [](const AtomicFileAppend& append) {
                                         append("half", 4);
                                         throw std::runtime_error("stop");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(p), "one two");
    // The simulated failure stays on until it is switched off, so the check in between is an
    // EXPECT: an ASSERT would return early and leave it on for later tests.
    SimulateAtomicWriteFailureForTests(true);
    // The producer ignores what append returns, and the call must still report the failure.
    EXPECT_FALSE(WriteFileAtomicFrom(
        p, [](const AtomicFileAppend& append) { append("new", 3); }, &err));
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_TRUE(err.contains("disegno.dxf")) << err.toStdString();
    EXPECT_EQ(ReadAll(p), "one two");
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

TEST(AtomicFile, AppendKeepsContent) {
    testsupport::TempDir t;
    const QString p = t.path() + "/log.txt";
    ASSERT_TRUE(AppendToFile(p, "a"));
    ASSERT_TRUE(AppendToFile(p, "b"));
    EXPECT_EQ(ReadAll(p), "ab");
}
