#pragma once
// The sign library, the construction details and the road-code page, as the
// program ships them: each sign described once here (category, name, figure,
// article, what it means, how it looks) and written at build time as a
// drawing file of its own under dwg\segnali, dwg\support and dwg\particolari,
// and as one anchor per article of Help\DPR_16-12-1992_n.495.htm.
//
// Drawing units are metres. A sign symbol is drawn about its centre with a
// radius of 0.6 (the insertion scale is the sign's text height); the pole is
// drawn about its foot with the plate along x and facing -y; a marking is
// drawn from its start point along +y at its real size; details are drawn in
// millimetres.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cadhost {
class Database;
class BlockRecord;
} // namespace cadhost

namespace kyklocad {

struct VoceLibreria {
    int categoria; // 1..7, 9 the pole
    QString nome; // in capitals
    QString figura; // "Fig.II 303"
    int articolo; // of the road-code regulation
    QString descrizione; // a short description, our own words
    std::function<void(cadhost::BlockRecord&)> disegna;
    // The file name: digit, name, " - ", figure, " Art." and the article in
    // three digits, ".dwg".
    QString NomeFile() const;
};

// Every sign and marking of dwg\segnali (the pole included).
const std::vector<VoceLibreria>& VociSegnali();
// The drawings inserted by fixed name from dwg\support.
const std::vector<VoceLibreria>& VociSupporto();

struct Particolare {
    QString file; // with ".dwg"
    std::function<void(cadhost::Database&)> disegna;
};
const std::vector<Particolare>& Particolari();

// The road-code page: one anchor "Art" + article per article named by the
// library, with the signs that cite it.
QString PaginaCodiceStrada();

// Writes the whole library under a program folder (dwg\segnali,
// dwg\support, dwg\particolari, Help); throws on a write failure.
void ScriviLibreria(const QString& cartellaProgramma);

inline const QString kFilePalina = QStringLiteral("9SOSTEGNO PALINA - 003.dwg");
inline const QString kFileTriangolo = QStringLiteral("6DARE PRECEDENZA - Fig.II 432C Art.144.dwg");
inline const QString kFileAttraversamento = QStringLiteral("4ATTRAVERSAMENTO PEDONALE - Fig.II 303 Art.135.dwg");
inline const QString kPaginaCodiceStrada = QStringLiteral("DPR_16-12-1992_n.495.htm");

} // namespace kyklocad
