// Two tests run in this order by the state folders' own test: the first
// leaves something in every state folder, the second finds them as the
// process started them, empty.

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

QStringList Cartelle() {
    QStringList c;
    for (const char* v : {"KYKLO_REGISTRY_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME",
                          "XDG_RUNTIME_DIR"})
        c << qEnvironmentVariable(v);
    return c;
}

} // namespace

TEST(Sonda, 1LasciaQualcosaInOgniCartella) {
    for (const QString& c : Cartelle()) {
        ASSERT_FALSE(c.isEmpty());
        QDir().mkpath(c + QStringLiteral("/kyklo/recupero"));
        QFile f(c + QStringLiteral("/kyklo/recupero/senza nome.recupero.kyk"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<rotonda/>");
    }
}

TEST(Sonda, 2TrovaLeCartelleComeAllAvvio) {
    for (const QString& c : Cartelle()) {
        QStringList dentro;
        QDirIterator it(c, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) dentro << it.next();
        EXPECT_EQ(dentro, QStringList()) << c.toStdString();
    }
}
