#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace {

// Everything a folder holds, as text: kind, permissions, content or target.
std::map<QString, QString> Contenuto(const QString& root) {
    std::map<QString, QString> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(p).constData(), &st);
        QString v = QString::number(st.st_mode, 8);
        if (S_ISREG(st.st_mode)) {
            QFile f(p);
            if (f.open(QIODevice::ReadOnly)) v += u' ' + QString::fromUtf8(f.readAll());
        } else if (S_ISLNK(st.st_mode)) {
            v += QStringLiteral(" -> ") + QFileInfo(p).symLinkTarget();
        }
        out[p.mid(root.size())] = v;
    }
    return out;
}

void Scrivi(const QString& p, const QByteArray& testo) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

bool Presa(const QString& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray n = QFile::encodeName(p);
    std::memcpy(a.sun_path, n.constData(), size_t(n.size()));
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// What a test does to a state folder, every way it can, is undone.
TEST(FolderSnapshot, RestoreUndoesAdditionsChangesRemovalsAndPermissions) {
    testsupport::TempDir t;
    const QString r = t.path() + QStringLiteral("/stato");
    QDir().mkpath(r + QStringLiteral("/kyklo/recupero"));
    QDir().mkpath(r + QStringLiteral("/vuota"));
    Scrivi(r + QStringLiteral("/HKEY_CURRENT_USER.reg"), "REGEDIT4\r\n[A]\r\n");
    Scrivi(r + QStringLiteral("/kyklo/kyklo.log"), "uno");
    Scrivi(r + QStringLiteral("/kyklo/sola-lettura"), "fisso");
    ::chmod(QFile::encodeName(r + QStringLiteral("/kyklo/sola-lettura")).constData(), 0444);
    ::chmod(QFile::encodeName(r + QStringLiteral("/vuota")).constData(), 0750);
    ASSERT_EQ(::symlink("kyklo/kyklo.log", QFile::encodeName(r + QStringLiteral("/collegamento")).constData()), 0);
    const auto prima = Contenuto(r);

    const testsupport::FolderSnapshot s(r);
    // Added: a recovery file, a folder with a file, a socket, an unreadable folder.
    Scrivi(r + QStringLiteral("/kyklo/recupero/senza nome.recupero.kyk"), "<rotonda/>");
    QDir().mkpath(r + QStringLiteral("/nuova/sotto"));
    Scrivi(r + QStringLiteral("/nuova/sotto/f"), "x");
    ASSERT_TRUE(Presa(r + QStringLiteral("/kyklodraw.sock")));
    QDir().mkpath(r + QStringLiteral("/chiusa"));
    Scrivi(r + QStringLiteral("/chiusa/dentro"), "x");
    ::chmod(QFile::encodeName(r + QStringLiteral("/chiusa")).constData(), 0);
    // Changed: in place with the same size and the time put back, by
    // replacement, by permissions; a folder made a file, a link pointed away.
    {
        struct stat st {};
        ::lstat(QFile::encodeName(r + QStringLiteral("/kyklo/kyklo.log")).constData(), &st);
        QFile f(r + QStringLiteral("/kyklo/kyklo.log"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("due");
        f.close();
        const timespec tempi[2] = {st.st_atim, st.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(f.fileName()).constData(), tempi, 0);
    }
    QFile::remove(r + QStringLiteral("/HKEY_CURRENT_USER.reg"));
    Scrivi(r + QStringLiteral("/HKEY_CURRENT_USER.reg"), "REGEDIT4\r\n[B]\r\n");
    ::chmod(QFile::encodeName(r + QStringLiteral("/kyklo/sola-lettura")).constData(), 0600);
    ::rmdir(QFile::encodeName(r + QStringLiteral("/vuota")).constData());
    Scrivi(r + QStringLiteral("/vuota"), "ora un file");
    QFile::remove(r + QStringLiteral("/collegamento"));
    ASSERT_EQ(::symlink("altrove", QFile::encodeName(r + QStringLiteral("/collegamento")).constData()), 0);
    // Removed: a whole folder.
    ::chmod(QFile::encodeName(r + QStringLiteral("/kyklo/sola-lettura")).constData(), 0600);
    QDir(r + QStringLiteral("/kyklo")).removeRecursively();

    s.Restore();
    EXPECT_EQ(Contenuto(r), prima);
    // And again: nothing more to do.
    s.Restore();
    EXPECT_EQ(Contenuto(r), prima);
}

// An untouched file is left alone: same inode, same times (readers that cache
// a file by them keep their copy).
TEST(FolderSnapshot, AnUntouchedFileKeepsItsInode) {
    testsupport::TempDir t;
    const QString f = t.Write(QStringLiteral("s/a.reg"), "REGEDIT4");
    struct stat prima {
    }, dopo{};
    ::lstat(QFile::encodeName(f).constData(), &prima);
    const testsupport::FolderSnapshot s(t.path() + QStringLiteral("/s"));
    s.Restore();
    ::lstat(QFile::encodeName(f).constData(), &dopo);
    EXPECT_EQ(prima.st_ino, dopo.st_ino);
    EXPECT_EQ(prima.st_mtim.tv_nsec, dopo.st_mtim.tv_nsec);
}
