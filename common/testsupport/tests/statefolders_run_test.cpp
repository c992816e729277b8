#include <gtest/gtest.h>
#include <QProcess>

// A test program's tests in one process, in their order: what the first one
// leaves in the state folders is gone before the second starts.
TEST(StateFolders, WhatATestLeavesIsGoneBeforeTheNextOneStarts) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(STATEFOLDERS_PROBE), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 2 tests."))) << out.toStdString();
}
