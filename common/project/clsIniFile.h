#pragma once
// The settings object of the traffic program: reads and writes keys of a
// settings file of sections and keys (Kyklo.ini) and names the folder for
// working and result files.
//
// Aliases (argument orders as each caller has them):
//   LeggiValore(section, key, file) = Leggi(section, key, file)
//   ScriviValore(file, section, key, value) = Scrivi(file, section, key, value)
//   CartellaRisultati = CartellaLavoro = Percorso
//
// Section and key names match without regard to case. A rewrite changes only
// the line of the key (or adds it), keeping every other line byte for byte
// (comments, blank lines, order, line ends, a byte-order mark, the lack of
// a final line end, text in another code page), writes its own line in
// UTF-8 with the file's line end, and replaces the file atomically.

#include <QString>

class clsIniFile {
public:
    // The value text of the key, "" when the key or the file is missing.
    QString LeggiValore(const QString& sezione, const QString& chiave, const QString& file) const;
    void LeggiValore(const QString& sezione, const QString& chiave, const QString& file, QString& valore) const {
        valore = LeggiValore(sezione, chiave, file);
    }
    QString Leggi(const QString& sezione, const QString& chiave, const QString& file) const {
        return LeggiValore(sezione, chiave, file);
    }

    // Stores the value at once; false (and the file unchanged) when it
    // cannot be written or a name is not a valid section or key name.
    bool ScriviValore(const QString& file, const QString& sezione, const QString& chiave, const QString& valore) const;
    bool Scrivi(const QString& file, const QString& sezione, const QString& chiave, const QString& valore) const {
        return ScriviValore(file, sezione, chiave, valore);
    }

    // A folder in which the program may create its files, ending with a
    // path separator: the program folder when writable, else a folder of the
    // user's data. Created when missing.
    QString CartellaRisultati() const;
    QString CartellaLavoro() const { return CartellaRisultati(); }
    QString Percorso() const { return CartellaRisultati(); }

    // A settings value as a single: "," or "." as the decimal separator, no
    // grouping; vb::Error 13 when the text is empty or no number, 6 past a single.
    static float SingleDaTesto(const QString& testo);

    // Why the last read or write failed (a file that is not text, a full
    // disk...), naming the file; "" when it did not.
    QString UltimoErrore() const { return errore_; }

private:
    mutable QString errore_;
};
