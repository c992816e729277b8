#pragma once
// Bringing an older project file up to format 2.0.2: the identity transform
// that re-indents a document, the reading of the four elements that tell a
// project file, and the conversion into the copy "<name>_2010_2.kyk".
//
// The conversion edits the document, not its text: the version elements get
// "2.0.2" and every leg-visibility element gets the point elements it lacks
// (PT1X, PT1Y, PT2X, PT2Y = 0) as its first children, whatever its form
// (empty, on one line, with attributes). The indenting serialisation then
// gives the lines of the re-indented file with the version line replaced and
// the four point lines right after each visibility start tag. The output is
// read back before success is reported and written through a temporary file,
// so a failed conversion leaves no partial copy.

#include "platform/xml/xmldocument.h"

#include <QString>

namespace kfu {

inline const QString kVersioneCorrente = QStringLiteral("2.0.2");
inline const QString kSuffissoUscita = QStringLiteral("_2010_2.kyk");
inline const QString kTitolo = QStringLiteral("Informazione");

// The stylesheet text did not parse.
inline constexpr int kErrFoglioStile = 1006;
// The temporary file or the converted copy could not be read, checked or written.
inline constexpr int kErrFileNonTrovato = 53;
inline constexpr int kErrAccessoFile = 75;
inline constexpr int kErrDocumento = 1008;

// The identity stylesheet, nine lines joined by CR LF; `indent` is "no"
// when unindenting.
QString FoglioIdentita(bool unindent);

namespace modIndentXML {
// Re-serialises `doc` in place through the identity transform, indented or
// not. Raises vb::Error(kErrFoglioStile) when the stylesheet does not parse.
void IndentaXML(xml::DOMDocument& doc, bool unindent);

// Writes the converted copy of the re-indented file `temporaneo` beside
// `scelto`; shows its own messages (success, failures, the question before
// replacing a copy that exists) and answers true once the copy is written.
bool ConvertiFile(const QString& temporaneo, const QString& scelto);
} // namespace modIndentXML

// Versions compared number by number ("2.0.10" is above "2.0.2", "12.0.2"
// above too); a text that is not a dotted number is older than any.
int ConfrontaVersioni(const QString& a, const QString& b);
bool FormatoCorrenteOSuperiore(const QString& versione);

// What the opening reads of a project file.
struct DatiProgetto {
    QString versione, titolo, numeroRami, data;
};
enum class EsitoLettura {
    Convertibile, // an older project file
    FormatoCorrente, // already at 2.0.2 or above
    NonProgetto, // no root, a document type, or one of the four elements missing
};
// Reads the first VERSIONE_DLL, NUMERO_RAMI, TITOLO and DATA of the root.
EsitoLettura LeggiDati(const xml::DOMDocument& doc, DatiProgetto& dati);

// The converted copy's path: the chosen file's name less its extension (the
// part from its last dot, if any) followed by "_2010_2.kyk", in its folder.
QString PercorsoUscita(const QString& scelto);

// The document edited to format 2.0.2 (see above). False when it has no
// version element.
bool PortaA202(xml::DOMDocument& doc);
// A converted document: every version element reads 2.0.2 and every
// visibility element holds the four points.
bool ConversioneCompleta(const xml::DOMDocument& doc);

} // namespace kfu
