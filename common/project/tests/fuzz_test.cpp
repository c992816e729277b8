// Damaged and hand-edited project and settings files, made by seeded
// mutations of real ones: every load either refuses with a reason and an
// empty project or gives a project that saves and loads again.

#include "common/project/clsIniFile.h"
#include "common/project/clsRotonda.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

std::vector<QByteArray> FilesIn(const QString& folder, const QString& pattern) {
    std::vector<QByteArray> out;
    for (const QFileInfo& fi : QDir(folder).entryInfoList({pattern}, QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) out.push_back(f.readAll());
    }
    return out;
}

} // namespace

TEST(Fuzz, ProjectFiles) {
    std::vector<QByteArray> seeds = FilesIn(QStringLiteral(KYKLO_TEST_DATA), QStringLiteral("*.kyk"));
    for (QByteArray& d : FilesIn(QStringLiteral(KYKLO_DEFAULT_PROJECTS), QStringLiteral("*.kyk"))) seeds.push_back(d);
    ASSERT_GE(seeds.size(), 4u);
    int accepted = 0;
    const int runs = testsupport::Fuzz(seeds, 4000, 6.0, 20261231, [&](const QByteArray& data) {
        clsRotonda r;
        QString errore;
        if (r.CaricaDaTesto(data, &errore)) {
            ++accepted;
            clsRotonda again;
            QString e2;
            ASSERT_TRUE(again.CaricaDaTesto(r.TestoXml(), &e2)) << e2.toStdString();
            EXPECT_EQ(again.TestoXml(), r.TestoXml());
        } else {
            EXPECT_FALSE(errore.isEmpty());
            EXPECT_EQ(r.NumeroRami(), 0);
        }
    });
    EXPECT_GT(runs, 10); // on a loaded machine the time runs out first
    EXPECT_GT(accepted, 0);
}

TEST(Fuzz, SettingsFiles) {
    const std::vector<QByteArray> seeds = {
        "; impostazioni\r\n[FILE_LOG]\r\nPathError=FileLogError.txt\r\n\r\n[VEICOLI EQUIVALENTI]\r\n"
        "Autoarticolati = 2,5\r\nAutovetture=\"1\"\r\n",
        "\xEF\xBB\xBF[A]\nk=perch\xE8\nx=1",
        "[A]\rk=1\r[B]\r\n",
    };
    testsupport::TempDir dir;
    const QString ini = dir.path() + QStringLiteral("/Kyklo.ini");
    clsIniFile f;
    const int runs = testsupport::Fuzz(seeds, 2000, 4.0, 31122026, [&](const QByteArray& data) {
        QFile out(ini);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
        out.close();
        f.LeggiValore(QStringLiteral("A"), QStringLiteral("k"), ini);
        if (f.ScriviValore(ini, QStringLiteral("VEICOLI EQUIVALENTI"), QStringLiteral("Pullman"),
                           QStringLiteral("1,8")))
            EXPECT_EQ(f.LeggiValore(QStringLiteral("veicoli equivalenti"), QStringLiteral("pullman"), ini), "1,8");
        else
            EXPECT_FALSE(f.UltimoErrore().isEmpty());
    });
    EXPECT_GT(runs, 10); // on a loaded machine the time runs out first
}
