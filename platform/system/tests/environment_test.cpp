/*
 * Checks how Windows-style variable names resolve on Linux, singly through Environ and inside
 * longer text through ExpandEnvironmentStrings; folder expectations are taken from Qt and the
 * process environment at run time, so the tests hold for whichever user runs them.
 */
#include "platform/system/environment.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {

TEST(Environment, WindowsNamesMapToTheirLinuxEquivalents) {
    EXPECT_EQ(Environ(QStringLiteral("USERPROFILE")), QDir::homePath());
    EXPECT_EQ(Environ(QStringLiteral("userprofile")), QDir::homePath());
    EXPECT_EQ(Environ(QStringLiteral("TEMP")), QDir::tempPath());
    EXPECT_EQ(Environ(QStringLiteral("APPDATA")), qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_TRUE(Environ(QStringLiteral("HOMEDRIVE")).isEmpty());
    EXPECT_TRUE(Environ(QStringLiteral("KYKLO_NO_SUCH_NAME_AT_ALL")).isEmpty());
    qputenv("KYKLO_TEST_NAME", "valore");
    EXPECT_EQ(Environ(QStringLiteral("KYKLO_TEST_NAME")), QStringLiteral("valore"));
    qunsetenv("KYKLO_TEST_NAME");
}

TEST(Environment, ExpandsKnownNamesAndKeepsTheRest) {
    const QString home = QDir::homePath();
    struct Case {
        const char* in;
        QString out;
    };
    // A name is replaced only when it stands between two percent signs and is known. In
    // "%%USERPROFILE%" the first sign stays as text and the second opens the name, which gives "%"
    // and the home folder.
    const Case cases[] = {
        {"%USERPROFILE%\\AppData\\Roaming", home + QStringLiteral("\\AppData\\Roaming")},
        {"%UserProfile%", home},
        {"a%KYKLO_NO_SUCH_NAME%b", QStringLiteral("a%KYKLO_NO_SUCH_NAME%b")},
        {"100% sicuro", QStringLiteral("100% sicuro")},
        {"%%USERPROFILE%", QStringLiteral("%") + home},
        {"%", QStringLiteral("%")},
        {"", QString()},
        {"x %KYKLO_NO_SUCH% %USERPROFILE% y", QStringLiteral("x %KYKLO_NO_SUCH% ") + home + QStringLiteral(" y")},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandEnvironmentStrings(QString::fromUtf8(c.in)), c.out) << c.in;
}

} // namespace
