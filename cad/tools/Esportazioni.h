#pragma once
// Where the CAD tools' exports go and what they say of the project: the
// project file's folder and name, its commune and designer; without a project
// file, the drawing's folder and name (or the suite's project folder).

#include <QString>

namespace kyklocad {

struct ProgettoEsportazioni {
    QString cartella; // where the exported files are written
    QString nome; // the project's name, the first part of every file name
    QString comune, progettista;
};

ProgettoEsportazioni ProgettoDelleEsportazioni();

// The file `nome` + `suffisso` ("_Computo.xlsx") in the project's folder, a
// file there asked about before it is replaced; "" when the user cancels.
QString FileEsportazione(const ProgettoEsportazioni& p, const QString& suffisso);

} // namespace kyklocad
