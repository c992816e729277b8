#include "common/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
bool gSimulatedFailure = false;

bool Fail(QString* error, const QString& msg) {
    if (error) *error = msg;
    return false;
}
} // namespace

bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error) {
    const QFileInfo fi(path);
    if (!QDir().mkpath(fi.absolutePath()))
        return Fail(error, QStringLiteral("Impossibile creare la cartella %1").arg(fi.absolutePath()));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size() || gSimulatedFailure) {
        const QString e = gSimulatedFailure ? QStringLiteral("scrittura interrotta") : f.errorString();
        f.cancelWriting();
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, e));
    }
    if (!f.commit())
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    return true;
}

void SimulateAtomicWriteFailureForTests(bool on) { gSimulatedFailure = on; }

bool WriteTextFileAtomic(const QString& path, const QString& text, QString* error) {
    return WriteFileAtomic(path, text.toUtf8(), error);
}

bool AppendToFile(const QString& path, const QByteArray& data, QString* error) {
    const QFileInfo fi(path);
    QDir().mkpath(fi.absolutePath());
    QFile f(path);
    if (f.exists() && !fi.isWritable()) {
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size())
        return Fail(error, QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, f.errorString()));
    return true;
}
