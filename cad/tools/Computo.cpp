/*
 * Builds the bill of quantities for road signs: blocks go in one at a time, and equal ones gather
 * in a single row. Conta decides whether a block takes part, splits its library name into
 * description and reference, finds its area and then adds to a matching row or opens a new one.
 * TabellaEsportata picks the columns that leave the program, and TestoComputo lays such a table
 * out as padded text. The rows keep their numbers as text, so each addition parses the old
 * quantity and writes the new one back.
 */
#include "cad/tools/Computo.h"

#include "cad/tools/modBLOCCHI.h"

#include "common/vbdate.h"
#include "common/vbnum.h"

#include <cmath>

namespace kyklocad {

namespace {

bool TitoloContiene(const QString& titolo, std::initializer_list<const char*> parole) {
    for (const char* p : parole)
        if (titolo.contains(QString::fromLatin1(p), Qt::CaseInsensitive)) return true;
    return false;
}

// Where the description would have no valid length.
int PosizioneTrattino(const QString& nome) { return int(nome.indexOf(u'-')) + 1; }

QString SenzaCifra(const QString& nome) { return !nome.isEmpty() && nome[0].isDigit() ? nome.mid(1) : nome; }

bool Numero(const QString& testo, double& v) { return !testo.isEmpty() && vb::TryParse(testo, v); }

} // namespace

QString EstraiDescrizione(const QString& nome) {
    const int p = PosizioneTrattino(nome);
    // Position 0 means no dash, and below 3 the length p - 3 would be negative, which mid reads as
    // "up to the end".
    if (p < 3) return SenzaCifra(nome);
    // p counts from 1, so p - 3 leaves out the digit, the space and the dash: in "1Stop - Fig.II"
    // p is 7 and the four characters after the digit, "Stop", remain.
    return nome.mid(1, p - 3);
}

QString EstraiRiferimento(const QString& nome) {
    const int p = PosizioneTrattino(nome);
    if (p < 3) return QString();
    // Counting from 0, p is the character after the dash, so p + 1 also skips the space.
    return nome.mid(p + 1);
}

bool DisegnatoConRamo(const QStringList& xdata) {
    return xdata.size() >= 2 && xdata[0].startsWith(QStringLiteral("KykloCAD - ")) &&
           xdata[1].startsWith(QStringLiteral("Ramo"));
}

QString FiguraDi(const QString& riferimento) {
    const qsizetype articolo = riferimento.indexOf(QStringLiteral(" Art."));
    return articolo < 0 ? riferimento.trimmed() : riferimento.left(articolo).trimmed();
}

QStringList TabellaComputo::Intestazioni() {
    return {QStringLiteral("NOME BLOCCO"), QStringLiteral("RIFERIMENTO"), QStringLiteral("DESCRIZIONE"),
            QStringLiteral("QUANTITA'"),   QStringLiteral("U.M."),        QStringLiteral("CONTEGGI")};
}

bool TabellaComputo::Conta(const BloccoComputo& b, const QString& titolo, ModoComputo modo) {
    if (b.objectName != u"AcDbBlockReference" || b.xdata.isEmpty()) return false;
    // The sign marking is tested first, so a block whose first value is that marking is never
    // treated as part of a leg.
    const bool diRamo = b.xdata[0] != kAppSegnaletica && DisegnatoConRamo(b.xdata);
    if (b.xdata[0] != kAppSegnaletica && !diRamo) return false;
    const bool vecchio = TitoloContiene(titolo, {"2004", "2005", "2006"});
    // The name that is parsed and the one shown in column 0 can differ: in a whole-drawing count
    // under a "bricscad" title the first is name, the second effectiveName.
    QString nomeDati, nomeColonna0;
    if (modo == ModoComputo::InteroDisegno) {
        nomeDati = vecchio || TitoloContiene(titolo, {"bricscad"}) ? b.name : b.effectiveName;
        nomeColonna0 = vecchio ? b.name : b.effectiveName;
    } else {
        nomeDati = nomeColonna0 = vecchio ? b.name : b.effectiveName;
    }
    // Every value is the block's own: nothing is kept from the block before.
    const QString marca = b.xdata.value(1);
    QString riferimento, descrizione;
    double area = 0;
    // This crossing has a fixed reference and its whole name as description; its second data value
    // is read as the area.
    if (b.name.contains(QStringLiteral("Pass-Pedonale-Obliquo"), Qt::CaseInsensitive)) {
        riferimento = QStringLiteral("01");
        descrizione = nomeDati;
        if (!Numero(marca, area)) area = 0;
    } else {
        riferimento = EstraiRiferimento(nomeDati);
        descrizione = EstraiDescrizione(nomeDati);
        if (diRamo)
            area = std::isfinite(b.areaDisegnata) && b.areaDisegnata > 0 ? b.areaDisegnata : 0;
        else if (marca != kMarcaSegnaletica && !Numero(marca, area))
            area = 0;
    }
    // A floor marking and the sign on its pole may share a description:
    // the figure tells them apart, and pieces never add up with areas.
    const QString figura = FiguraDi(riferimento);
    // Decided before rounding, so an area of 0.004 still belongs to an mq row although it adds 0.
    const bool inMq = area != 0;
    for (RigaComputo& r : righe_) {
        if (r.descrizione != descrizione || FiguraDi(r.riferimento) != figura || (r.um == u"mq") != inMq) continue;
        const int n = r.conteggi.toInt() + 1;
        r.conteggi = QString::number(n);
        if (area != 0) {
            // Each area is rounded before it is added, so three blocks of 0.333 total 0.99 and not
            // 1.
            double prima = 0;
            vb::TryParse(r.quantita, prima);
            r.quantita = vb::CStr(vb::Round(area, 2) + prima);
            r.um = QStringLiteral("mq");
        } else {
            r.quantita = vb::CStr(double(n));
            r.um = QStringLiteral("pz.");
        }
        return true;
    }
    // The row keeps the block name and reference of the first block counted; later ones with
    // another article but the same figure join it unseen.
    RigaComputo r{nomeColonna0, riferimento, descrizione, QString(), QString(), QStringLiteral("1")};
    if (area != 0) {
        r.quantita = vb::CStr(vb::Round(area, 2));
        r.um = QStringLiteral("mq");
    } else {
        r.quantita = QStringLiteral("1");
        r.um = QStringLiteral("pz.");
    }
    righe_.push_back(r);
    return true;
}

std::vector<QStringList> TabellaComputo::TabellaEsportata(bool conIntestazione) const {
    std::vector<QStringList> t;
    // Columns 0 and 5, the block name and the count, stay out of the export, as they do in the
    // rows below.
    if (conIntestazione) t.push_back(Intestazioni().mid(1, 4));
    for (const RigaComputo& r : righe_) t.push_back({r.riferimento, r.descrizione, r.quantita, r.um});
    return t;
}

QByteArray TestoComputo(const std::vector<QStringList>& tabella, const QString& nomeDisegno, const QDateTime& quando) {
    // Widths come from the longest cell, headings included. With a longest text of 9, cells in
    // that column take 11 characters and then a tab.
    std::vector<int> larghezze(4, 0);
    for (const QStringList& riga : tabella)
        for (int c = 0; c < 4; ++c) larghezze[c] = std::max(larghezze[c], int(riga.value(c).size()));
    QString t;
    const QString fine = QStringLiteral("\r\n");
    t += QStringLiteral("NOME FILE  : ") + nomeDisegno + fine;
    t += QStringLiteral("DATA       : ") + vb::FormatDate(quando.date()) + fine;
    t += QStringLiteral("ORA        : ") + vb::FormatTime(quando.time()) + fine;
    t += QStringLiteral("--------------") + fine;
    t += QStringLiteral(" ") + fine;
    for (const QStringList& riga : tabella) {
        for (int c = 0; c < 4; ++c) t += riga.value(c).leftJustified(larghezze[c] + 2, u' ') + u'\t';
        t += fine;
    }
    t += QStringLiteral("--------------") + fine;
    return t.toUtf8();
}

} // namespace kyklocad
