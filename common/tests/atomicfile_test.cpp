#include "common/atomicfile.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

static QByteArray ReadAll(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(AtomicFile, ReplacesAndCreatesFolders) {
    testsupport::TempDir t;
    const QString p = t.path() + "/new/folder/file.kyk";
    QString err;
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
    EXPECT_FALSE(WriteFileAtomic("/proc/kyklo-cannot/x", "x", &err));
}

TEST(AtomicFile, AppendKeepsContent) {
    testsupport::TempDir t;
    const QString p = t.path() + "/log.txt";
    ASSERT_TRUE(AppendToFile(p, "a"));
    ASSERT_TRUE(AppendToFile(p, "b"));
    EXPECT_EQ(ReadAll(p), "ab");
}
