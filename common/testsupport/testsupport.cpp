#include "common/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace testsupport {

QString ProcessRoot() { return QString::fromLocal8Bit(qgetenv("KYKLO_TEST_ROOT")); }

TempDir::TempDir() : dir_(ProcessRoot() + QStringLiteral("/tmp-XXXXXX")) {}

QString TempDir::Write(const QString& relative, const QByteArray& content) const {
    const QString p = dir_.path() + '/' + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return p;
}

QString TempDir::Mkdir(const QString& relative) const {
    const QString p = dir_.path() + '/' + relative;
    QDir().mkpath(p);
    return p;
}

int RunPython(const QString& script, const QStringList& args, QString* output, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        if (output) *output = QStringLiteral("timeout");
        return -1;
    }
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

FullDisk::FullDisk() {
    if (::geteuid() != 0) return;
    QDir().mkpath(path());
    mounted_ = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                          QStringLiteral("size=256k"), QStringLiteral("tmpfs"), path()}) == 0;
}

FullDisk::~FullDisk() {
    if (mounted_) QProcess::execute(QStringLiteral("umount"), {path()});
}

void FullDisk::Prepare(const QString& relative, const QByteArray& content) {
    QFile f(path() + u'/' + relative);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

void FullDisk::Fill() {
    QFile f(path() + QStringLiteral("/.riempimento"));
    if (!f.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
    const QByteArray byte(1, 'x');
    while (f.write(byte) == 1 && f.flush()) {
    }
}

} // namespace testsupport
