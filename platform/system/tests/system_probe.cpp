// A small program the platform tests start, find, lock with and end.
//   system_probe sleep <ms>
//   system_probe ignore-term <ms>       prints "ready" once SIGTERM is ignored
//   system_probe lock <name> <ms>       prints "locked" or "busy"
//   system_probe graceful <ms>          asked to close, says "asked"; closes when asked again
//   system_probe args <file> [args...]  writes its arguments and KYKLO_SHOW_STYLE, one a line
//   system_probe shutdown <document|-> <unsaved 0/1> <busy ms> [program [content]]
//                                       ends on SIGTERM as the programs do; "-" an unnamed
//                                       document; busy: the main thread never gets to the loop;
//                                       nothing can be written under a folder "sola lettura"
//   system_probe crash <segv|bus|xfsz> <folder>
//                                       with unsaved work as the programs end on a signal:
//                                       a bad address, a file cut under its mapping, or a
//                                       save past a small file size limit (then "continua")
//   system_probe offer <program> <answer file>
//                                       offers the program's recovery files; each question
//                                       prints "asking <program>" and is answered No once the
//                                       answer file exists (which it then removes)
#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "platform/system/processes.h"
#include "platform/system/shutdown.h"
#include "platform/system/singleinstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* mode = argv[1];
    if (std::strcmp(mode, "sleep") == 0 && argc >= 3) {
        QThread::msleep(ulong(std::atol(argv[2])));
        return 0;
    }
    if (std::strcmp(mode, "ignore-term") == 0 && argc >= 3) {
        std::signal(SIGTERM, SIG_IGN);
        std::puts("ready");
        std::fflush(stdout);
        QThread::msleep(ulong(std::atol(argv[2])));
        return 0;
    }
    if (std::strcmp(mode, "lock") == 0 && argc >= 4) {
        QCoreApplication app(argc, argv);
        SingleInstanceLock lock(QString::fromLocal8Bit(argv[2]));
        std::puts(lock.Acquire() ? "locked" : "busy");
        std::fflush(stdout);
        QThread::msleep(ulong(std::atol(argv[3])));
        return 0;
    }
    if (std::strcmp(mode, "graceful") == 0 && argc >= 3) {
        QCoreApplication app(argc, argv);
        int requests = 0;
        HandleTerminateRequests([&] {
            std::puts("asked");
            std::fflush(stdout);
            if (++requests == 2) app.quit();
        });
        std::puts("ready");
        std::fflush(stdout);
        QTimer::singleShot(std::atoi(argv[2]), &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (std::strcmp(mode, "shutdown") == 0 && argc >= 5) {
        QCoreApplication app(argc, argv);
        const QString document = std::strcmp(argv[2], "-") == 0 ? QString() : QString::fromLocal8Bit(argv[2]);
        const bool unsaved = std::strcmp(argv[3], "1") == 0;
        const int busyMs = std::atoi(argv[4]);
        const QString program = argc >= 6 ? QString::fromLocal8Bit(argv[5]) : QStringLiteral("system_probe");
        const QByteArray content = argc >= 7 ? QByteArray(argv[6]) + '\n' : QByteArray("lavoro non salvato\n");
        TerminateHandling h;
        h.hasUnsavedWork = [unsaved] { return unsaved; };
        h.documentPath = [document] { return document; };
        h.writeRecovery = [content](const QString& path) {
            // A folder of that name stands for a read-only file system, which root would write to.
            if (path.contains(QStringLiteral("/sola lettura/"))) return false;
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(content) > 0;
        };
        h.beforeEnd = [] { std::puts("end"); };
        EndOnTerminate(program, QStringLiteral("txt"), h);
        if (busyMs > 0)
            QTimer::singleShot(0, &app, [busyMs] {
                std::puts("busy");
                std::fflush(stdout);
                QThread::msleep(ulong(busyMs));
            });
        else
            QTimer::singleShot(0, &app, [] {
                std::puts("ready");
                std::fflush(stdout);
            });
        QTimer::singleShot(30000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (std::strcmp(mode, "crash") == 0 && argc >= 4) {
        QCoreApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[3]);
        TerminateHandling h;
        h.hasUnsavedWork = [] { return true; };
        h.documentPath = [folder] { return folder + QStringLiteral("/Rotonda.txt"); };
        h.writeRecovery = [](const QString& path) {
            std::puts("recovery written");
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("lavoro non salvato\n") > 0;
        };
        EndOnTerminate(QStringLiteral("system_probe"), QStringLiteral("txt"), h);
        if (std::strcmp(argv[2], "segv") == 0) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        } else if (std::strcmp(argv[2], "bus") == 0) {
            const QByteArray name = QFile::encodeName(folder + QStringLiteral("/mappato"));
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::ftruncate(fd, 4096) != 0) return 4;
            void* map = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
            if (map == MAP_FAILED || ::ftruncate(fd, 0) != 0) return 4;
            std::printf("%d\n", int(static_cast<volatile const char*>(map)[100]));
        } else {
            struct rlimit small {};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 1024;
            ::setrlimit(RLIMIT_FSIZE, &small);
            QString error;
            const bool ok = WriteFileAtomic(folder + QStringLiteral("/Grande.txt"), QByteArray(64 * 1024, 'x'), &error);
            std::printf("%s %s\ncontinua\n", ok ? "scritto" : "non scritto", qPrintable(error));
        }
        std::fflush(stdout);
        return 0;
    }
    if (std::strcmp(mode, "offer") == 0 && argc >= 4) {
        QCoreApplication app(argc, argv);
        const QString program = QString::fromLocal8Bit(argv[2]);
        const QString answer = QString::fromLocal8Bit(argv[3]);
        SetMsgBoxHandler([&](const MsgBoxRequest&) {
            std::printf("asking %s\n", argv[2]);
            std::fflush(stdout);
            while (!QFile::exists(answer)) QThread::msleep(20);
            QFile::remove(answer);
            return int(vbNo);
        });
        const QStringList taken = OfferRecoveryFiles(program);
        std::printf("answered %s %d\n", argv[2], int(taken.size()));
        return 0;
    }
    if (std::strcmp(mode, "args") == 0 && argc >= 3) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (int i = 3; i < argc; ++i) out.write(QByteArray(argv[i]) + '\n');
        out.write("style=" + qgetenv("KYKLO_SHOW_STYLE") + '\n');
        return 0;
    }
    return 2;
}
