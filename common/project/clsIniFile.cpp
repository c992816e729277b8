#include "common/project/clsIniFile.h"

#include "common/atomicfile.h"
#include "common/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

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

bool LeggiRighe(const QString& file, QStringList& righe, QString& fineRiga) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dati = f.readAll();
    // Written by us the file is UTF-8; one edited on an older system may be
    // in a single-byte code page, read as Latin-1 rather than garbled.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString testo = utf8(dati);
    if (utf8.hasError()) testo = QString::fromLatin1(dati);
    if (testo.startsWith(QChar(0xFEFF))) testo.remove(0, 1);
    fineRiga =
        testo.contains(QStringLiteral("\r\n")) || !testo.contains('\n') ? QStringLiteral("\r\n") : QStringLiteral("\n");
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    righe = testo.split('\n');
    // A final line end leaves one empty piece that is not a line.
    if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
    return true;
}

bool NomeValido(const QString& nome) {
    return !nome.trimmed().isEmpty() && !nome.contains('\n') && !nome.contains('\r') && !nome.contains(']') &&
           !nome.contains('=') && !nome.trimmed().startsWith(';') && !nome.trimmed().startsWith('#') &&
           !nome.trimmed().startsWith('[');
}

} // namespace

QString clsIniFile::LeggiValore(const QString& sezione, const QString& chiave, const QString& file) const {
    QStringList righe;
    QString fineRiga;
    if (!LeggiRighe(file, righe, fineRiga)) return {};
    bool dentro = false;
    for (const QString& testo : righe) {
        const Riga r = Analizza(testo);
        if (r.tipo == Riga::Sezione)
            dentro = r.nome.compare(sezione.trimmed(), Qt::CaseInsensitive) == 0;
        else if (dentro && r.tipo == Riga::Chiave && r.nome.compare(chiave.trimmed(), Qt::CaseInsensitive) == 0)
            return r.valore;
    }
    return {};
}

bool clsIniFile::ScriviValore(const QString& file, const QString& sezione, const QString& chiave,
                              const QString& valore) const {
    if (!NomeValido(sezione) || !NomeValido(chiave)) return false;
    // One line per value: a line end in the value would make a key of its own.
    QString v = valore;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\r', ' ').replace('\n', ' ');
    QStringList righe;
    QString fineRiga = QStringLiteral("\r\n");
    // A file that is there but cannot be read is not replaced by one key.
    if (!LeggiRighe(file, righe, fineRiga) && QFileInfo::exists(file)) return false;

    int inizioSezione = -1;
    int ultimaDellaSezione = -1; // last non-blank line of the section
    bool dentro = false;
    for (int i = 0; i < righe.size(); ++i) {
        const Riga r = Analizza(righe[i]);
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
        if (!righe[i].trimmed().isEmpty()) ultimaDellaSezione = i;
        if (r.tipo == Riga::Chiave && r.nome.compare(chiave.trimmed(), Qt::CaseInsensitive) == 0) {
            righe[i] = r.nome + '=' + v;
            return WriteTextFileAtomic(file, righe.join(fineRiga) + fineRiga);
        }
    }
    if (inizioSezione >= 0) {
        righe.insert(ultimaDellaSezione + 1, chiave.trimmed() + '=' + v);
    } else {
        if (!righe.isEmpty() && !righe.back().trimmed().isEmpty()) righe.append(QString());
        righe.append('[' + sezione.trimmed() + ']');
        righe.append(chiave.trimmed() + '=' + v);
    }
    return WriteTextFileAtomic(file, righe.join(fineRiga) + fineRiga);
}

QString clsIniFile::CartellaRisultati() const {
    QString c = WritableFolder(ProgramFolder(), QStringLiteral("Kyklo 2014"));
    if (!c.endsWith('/')) c += '/';
    return c;
}
