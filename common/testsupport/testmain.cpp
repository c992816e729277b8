#include "common/regional.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Each test ends with the process's state folders as it found them: what one
// test leaves there (settings, recovery files, sockets, locks) is never what
// the next one starts from, in whatever order they run.
class StateFolders : public ::testing::EmptyTestEventListener {
public:
    explicit StateFolders(QStringList folders) : folders_(std::move(folders)) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        snapshots_.clear();
        for (const QString& f : folders_) snapshots_.emplace_back(f);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const testsupport::FolderSnapshot& s : snapshots_) s.Restore();
        snapshots_.clear();
    }

private:
    QStringList folders_;
    std::vector<testsupport::FolderSnapshot> snapshots_;
};

} // namespace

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
    QStringList state;
    for (const char* name : {"registry", "config", "data", "state", "cache", "runtime"})
        state << QString::fromLocal8Bit(r + '/' + name);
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateFolders(state));
    return RUN_ALL_TESTS();
}
