#include "common/project/clsIniFile.h"

#include "common/atomicfile.h"
#include "common/encoding.h"
#include "common/logger.h"
#include "common/paths.h"
#include "common/vbnum.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace {

struct Riga {
    enum Tipo { Altro, Sezione, Chiave } tipo = Altro;
    QString nome; // section or key name, trimmed
    QString valore;
};

Riga Analizza(const QString& testo) {
    Riga r;
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) return r;
    if (t.startsWith('[')) {
        const int fine = t.indexOf(']');
        if (fine > 0) {
            r.tipo = Riga::Sezione;
            r.nome = t.mid(1, fine - 1).trimmed();
        }
        return r;
    }
    const int uguale = t.indexOf('=');
    if (uguale <= 0) return r;
    r.tipo = Riga::Chiave;
    r.nome = t.left(uguale).trimmed();
    QString v = t.mid(uguale + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    r.valore = v;
    return r;
}

// A line as the file holds it: its bytes and its own line end ("" for a
// last line without one). A rewrite puts back every line it did not change
// byte for byte.
struct Linea {
    QByteArray byte;
    QByteArray fine;
    QString testo; // decoded, for reading only
};

struct FileIni {
    QByteArray bom;
    std::vector<Linea> linee;
    QByteArray fineRiga = "\r\n"; // the file's usual line end, for new lines
};

// False with `errore` empty for a missing file, with a reason for one that
// cannot be read as text (UTF-16, binary): never taken as empty.
bool LeggiFile(const QString& file, FileIni& ini, QString& errore) {
    errore.clear();
    QFile f(file);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) {
        errore = QStringLiteral("Impossibile leggere il file %1: %2").arg(file, f.errorString());
        return false;
    }
    QByteArray dati = f.readAll();
    if (dati.startsWith("\xFF\xFE") || dati.startsWith("\xFE\xFF") || dati.contains('\0')) {
        errore = QStringLiteral("Il file %1 non è un file di testo leggibile (UTF-16 o binario).").arg(file);
        return false;
    }
    if (dati.startsWith("\xEF\xBB\xBF")) {
        ini.bom = dati.left(3);
        dati.remove(0, 3);
    }
    int crlf = 0, lf = 0, cr = 0;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < dati.size(); ++i) {
        const char c = dati[i];
        if (c != '\n' && c != '\r') continue;
        const qsizetype lung = (c == '\r' && i + 1 < dati.size() && dati[i + 1] == '\n') ? 2 : 1;
        Linea l;
        l.byte = dati.mid(inizio, i - inizio);
        l.fine = dati.mid(i, lung);
        (lung == 2 ? crlf : c == '\n' ? lf : cr)++;
        ini.linee.push_back(std::move(l));
        i += lung - 1;
        inizio = i + 1;
    }
    if (inizio < dati.size()) ini.linee.push_back(Linea{dati.mid(inizio), QByteArray(), QString()});
    // Written by us the file is UTF-8; one edited on an older system may be
    // in a single-byte code page, read as such rather than garbled.
    for (Linea& l : ini.linee) l.testo = DecodeUtf8Or1252(l.byte);
    if (lf > crlf && lf >= cr)
        ini.fineRiga = "\n";
    else if (cr > crlf && cr > lf)
        ini.fineRiga = "\r";
    return true;
}

QByteArray Testo(const FileIni& ini) {
    QByteArray out = ini.bom;
    for (const Linea& l : ini.linee) out += l.byte + l.fine;
    return out;
}

bool NomeValido(const QString& nome) {
    return !nome.trimmed().isEmpty() && !nome.contains('\n') && !nome.contains('\r') && !nome.contains(']') &&
           !nome.contains('=') && !nome.trimmed().startsWith(';') && !nome.trimmed().startsWith('#') &&
           !nome.trimmed().startsWith('[');
}

} // namespace

QString clsIniFile::LeggiValore(const QString& sezione, const QString& chiave, const QString& file) const {
    FileIni ini;
    if (!LeggiFile(file, ini, errore_)) {
        if (!errore_.isEmpty()) traceLog(errore_);
        return {};
    }
    bool dentro = false;
    for (const Linea& l : ini.linee) {
        const Riga r = Analizza(l.testo);
        if (r.tipo == Riga::Sezione)
            dentro = r.nome.compare(sezione.trimmed(), Qt::CaseInsensitive) == 0;
        else if (dentro && r.tipo == Riga::Chiave && r.nome.compare(chiave.trimmed(), Qt::CaseInsensitive) == 0)
            return r.valore;
    }
    return {};
}

bool clsIniFile::ScriviValore(const QString& file, const QString& sezione, const QString& chiave,
                              const QString& valore) const {
    errore_.clear();
    if (!NomeValido(sezione) || !NomeValido(chiave)) {
        errore_ = QStringLiteral("Nome di sezione o di chiave non valido: [%1] %2").arg(sezione, chiave);
        return false;
    }
    // One line per value: a line end in the value would make a key of its own.
    QString v = valore;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\r', ' ').replace('\n', ' ');
    FileIni ini;
    // A file that is there but cannot be read is not replaced by one key.
    if (!LeggiFile(file, ini, errore_) && !errore_.isEmpty()) {
        traceLog(errore_);
        return false;
    }
    auto nuova = [&](const QString& testo, const QByteArray& fine) { return Linea{testo.toUtf8(), fine, testo}; };
    auto scrivi = [&] { return WriteFileAtomic(file, Testo(ini), &errore_); };

    int inizioSezione = -1;
    int ultimaDellaSezione = -1; // last non-blank line of the section
    bool dentro = false;
    for (int i = 0; i < int(ini.linee.size()); ++i) {
        Linea& l = ini.linee[size_t(i)];
        const Riga r = Analizza(l.testo);
        if (r.tipo == Riga::Sezione) {
            if (dentro) break;
            dentro = r.nome.compare(sezione.trimmed(), Qt::CaseInsensitive) == 0;
            if (dentro) {
                inizioSezione = i;
                ultimaDellaSezione = i;
            }
            continue;
        }
        if (!dentro) continue;
        if (!l.testo.trimmed().isEmpty()) ultimaDellaSezione = i;
        if (r.tipo == Riga::Chiave && r.nome.compare(chiave.trimmed(), Qt::CaseInsensitive) == 0) {
            l = nuova(r.nome + '=' + v, l.fine);
            return scrivi();
        }
    }
    // A new line after the last one of the file gives that line an end of
    // its own and takes over its lack of one.
    auto inserisci = [&](size_t dopo, const QString& testo) {
        QByteArray fine = ini.fineRiga;
        if (dopo < ini.linee.size() && ini.linee[dopo].fine.isEmpty()) std::swap(fine, ini.linee[dopo].fine);
        ini.linee.insert(ini.linee.begin() + qsizetype(dopo + 1), nuova(testo, fine));
    };
    if (inizioSezione >= 0) {
        inserisci(size_t(ultimaDellaSezione), chiave.trimmed() + '=' + v);
    } else {
        if (!ini.linee.empty() && !ini.linee.back().testo.trimmed().isEmpty())
            inserisci(ini.linee.size() - 1, QString());
        const size_t dopo = ini.linee.empty() ? size_t(-1) : ini.linee.size() - 1;
        if (ini.linee.empty()) {
            ini.linee.push_back(nuova('[' + sezione.trimmed() + ']', ini.fineRiga));
        } else {
            inserisci(dopo, '[' + sezione.trimmed() + ']');
        }
        inserisci(ini.linee.size() - 1, chiave.trimmed() + '=' + v);
    }
    return scrivi();
}

QString clsIniFile::CartellaRisultati() const {
    QString c = WritableFolder(ProgramFolder(), QStringLiteral("Kyklo 2014"));
    if (!c.endsWith('/')) c += '/';
    return c;
}

float clsIniFile::SingleDaTesto(const QString& testo) {
    double v = 0;
    if (testo.trimmed().isEmpty() || !vb::TryParse(testo.trimmed(), v, vb::ParseMode::DotOrComma))
        throw vb::Error(vb::kErrTypeMismatch, QStringLiteral("Tipo non corrispondente"));
    return vb::CSng(testo.trimmed(), vb::ParseMode::DotOrComma);
}
