#include "common/regional.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QApplication>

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
    const testsupport::ProcessFolders folders;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // The programs expect Italian separators; tests start from them.
    SetProgramSeparators(NumberSeparators{',', '.'});
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateFolders(folders.State()));
    return RUN_ALL_TESTS();
}
