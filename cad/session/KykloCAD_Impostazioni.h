#pragma once
// Every setting of the program ("KykloCAD 2014" in the settings store) with
// its section and the default it reads as when it is missing. Keys that the
// program only writes, for reference, read as empty.

#include <QString>

#include <vector>

namespace kyklocad {

struct Impostazione {
    QString sezione;
    QString chiave;
    QString predefinito;
    bool soloScritta = false; // written for reference; no code reads it
};

const std::vector<Impostazione>& ImpostazioniProgramma();
// The documented default of a key ("" for a key the table does not know).
QString PredefinitoImpostazione(const QString& chiave, const QString& sezione = QStringLiteral("StartUp"));
// The setting, or its documented default when it is missing.
QString LeggiImpostazioneDocumentata(const QString& chiave, const QString& sezione = QStringLiteral("StartUp"));

} // namespace kyklocad
