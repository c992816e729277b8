#include "common/regional.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
    // Private folders for this process, set before anything reads them.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/kyklo-test-XXXXXX"));
    const QByteArray r = root.path().toLocal8Bit();
    const auto sub = [&](const char* name) {
        const QByteArray p = r + '/' + name;
        QDir().mkpath(QString::fromLocal8Bit(p));
        return p;
    };
    qputenv("KYKLO_TEST_ROOT", r);
    qputenv("KYKLO_REGISTRY_DIR", sub("registry"));
    qputenv("XDG_CONFIG_HOME", sub("config"));
    qputenv("XDG_DATA_HOME", sub("data"));
    qputenv("XDG_STATE_HOME", sub("state"));
    qputenv("XDG_CACHE_HOME", sub("cache"));
    const QByteArray run = sub("runtime");
    QFile::setPermissions(QString::fromLocal8Bit(run),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", run);
    qputenv("KYKLO_FAST_WAITS", "1");
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // The programs expect Italian separators; tests start from them.
    SetProgramSeparators(NumberSeparators{',', '.'});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
