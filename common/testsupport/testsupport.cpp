#include "common/testsupport/testsupport.h"

#include "common/testsupport/errorof.h"
#include "common/vbnum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace testsupport {

int ErrorOf(const std::function<void()>& f, QString* text) {
    try {
        f();
    } catch (const vb::Error& e) {
        if (text) *text = e.Description();
        return e.Number();
    }
    return 0;
}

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

bool PuoImpaginare() { return QFile::exists("/usr/bin/soffice") && QFile::exists("/usr/bin/pdftotext"); }

QString Impagina(const QString& documento, const QString& lavoro) {
    QDir().mkpath(lavoro);
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start(
        QStringLiteral("/usr/bin/soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + lavoro + QStringLiteral("/lo"), QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), lavoro, documento});
    if (!soffice.waitForFinished(180000)) {
        soffice.kill();
        soffice.waitForFinished();
        return {};
    }
    const QString pdf = lavoro + u'/' + QFileInfo(documento).completeBaseName() + QStringLiteral(".pdf");
    return QFile::exists(pdf) ? pdf : QString();
}

QString TestoPdf(const QString& pdf, bool riquadri) {
    QProcess p;
    QStringList args;
    if (riquadri) args << QStringLiteral("-bbox");
    p.start(QStringLiteral("/usr/bin/pdftotext"), args << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

FullDisk::FullDisk() {
    if (::geteuid() != 0) return;
    QDir().mkpath(path());
    mounted_ =
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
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

QByteArray Mutate(const QByteArray& seed, std::mt19937& rng) {
    QByteArray d = seed;
    auto pick = [&](qsizetype n) { return n <= 0 ? qsizetype(0) : qsizetype(rng() % quint32(n)); };
    static const char* const kNumbers[] = {"2147483647", "-2147483648", "1e30",  "-1e30",
                                           "nan",        "inf",         "-0",    "99999999999999999999",
                                           "0",          "-1",          "32768", "4294967296"};
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 9) {
        case 0: // a flipped byte
            if (!d.isEmpty()) d[pick(d.size())] = char(rng());
            break;
        case 1: // bytes inserted
            d.insert(pick(d.size() + 1), QByteArray(1 + pick(8), char(rng())));
            break;
        case 2: // bytes deleted
            if (!d.isEmpty()) d.remove(pick(d.size()), 1 + pick(16));
            break;
        case 3: { // a piece repeated
            if (d.isEmpty()) break;
            const qsizetype at = pick(d.size());
            d.insert(pick(d.size()), d.mid(at, 1 + pick(64)));
            break;
        }
        case 4: // cut
            d.truncate(pick(d.size() + 1));
            break;
        case 5: { // two lines swapped
            QList<QByteArray> lines = d.split('\n');
            if (lines.size() > 2) {
                std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
                d = lines.join('\n');
            }
            break;
        }
        case 6: { // a number made extreme
            qsizetype at = pick(d.size());
            while (at < d.size() && !(d[at] >= '0' && d[at] <= '9')) ++at;
            qsizetype end = at;
            while (end < d.size() && ((d[end] >= '0' && d[end] <= '9') || d[end] == '.')) ++end;
            if (at < d.size()) d.replace(at, end - at, kNumbers[rng() % std::size(kNumbers)]);
            break;
        }
        case 7: // a byte that is not UTF-8
            d.insert(pick(d.size() + 1), char(0x80 + rng() % 0x80));
            break;
        case 8: { // a line dropped
            QList<QByteArray> lines = d.split('\n');
            if (lines.size() > 1) {
                lines.removeAt(pick(lines.size()));
                d = lines.join('\n');
            }
            break;
        }
        }
    }
    return d;
}

int Fuzz(const std::vector<QByteArray>& seeds, int count, double seconds, unsigned seedValue,
         const std::function<void(const QByteArray&)>& step) {
    if (seeds.empty()) return 0;
    std::mt19937 rng(seedValue);
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    for (; done < count && clock.elapsed() < seconds * 1000; ++done)
        step(Mutate(seeds[size_t(done) % seeds.size()], rng));
    return done;
}

} // namespace testsupport
