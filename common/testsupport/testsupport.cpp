#include "common/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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

} // namespace testsupport
