// Zips an unpacked OOXML folder (a template kept as readable XML in the
// sources) into the file Office and our layer open.
//   ooxmlpack <folder> <output file>

#include "common/atomicfile.h"
#include "platform/office/ooxmlpackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

// Reads each file under the folder into memory, keyed by its path relative to that folder, and
// writes the output only once all are read and packed. Exit code 2 means wrong usage, 1 a failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: ooxmlpack <cartella> <file>\n");
        return 2;
    }
    const QDir root(args[1]);
    if (!root.exists() || !QFile::exists(root.filePath("[Content_Types].xml"))) {
        std::fprintf(stderr, "ooxmlpack: %s non contiene [Content_Types].xml\n", qPrintable(args[1]));
        return 1;
    }
    QStringList files;
    // On Unix a leading dot hides a file, so without QDir::Hidden the part _rels/.rels would be
    // left out.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << root.relativeFilePath(it.next());
    // QDirIterator promises no order; sorting hands the parts over in the same sequence on each
    // run.
    files.sort();
    office::OoxmlPackage pkg;
    for (const QString& rel : files) {
        QFile f(root.filePath(rel));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "ooxmlpack: impossibile leggere %s\n", qPrintable(f.fileName()));
            return 1;
        }
        pkg.Set(rel, f.readAll());
    }
    QString error;
    const QByteArray bytes = pkg.Save(&error);
    // Empty bytes count as a failed Save, and the || then skips the write.
    if (bytes.isEmpty() || !WriteFileAtomic(args[2], bytes, &error)) {
        std::fprintf(stderr, "ooxmlpack: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
