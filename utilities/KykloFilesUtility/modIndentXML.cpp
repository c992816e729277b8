/*
 * Converts an older project document to format 2.0.2 and writes the result as a new file beside
 * the chosen one. LeggiDati classifies a document when it is opened; ConvertiFile later loads the
 * re-indented temporary file, checks its versions again, edits it with PortaA202 and lays it out
 * with IndentaXML. ConversioneCompleta then judges the result twice, once in memory before the
 * write and once from the disk after it. The temporary file is deleted only after both checks
 * pass, so a failed or declined conversion can be repeated.
 */
#include "utilities/KykloFilesUtility/modIndentXML.h"

#include "common/atomicfile.h"
#include "common/msgbox.h"
#include "common/vbnum.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <vector>

namespace kfu {

namespace {

// PortaA202 inserts missing points in this order, and ConversioneCompleta requires the same four
// names.
const QString kPunti[] = {QStringLiteral("PT1X"), QStringLiteral("PT1Y"), QStringLiteral("PT2X"),
                          QStringLiteral("PT2Y")};

// Splits a dotted version into its numbers: "2.0.10" gives 2, 0, 10. An empty part, a letter or a
// number too large for long long makes the whole text unreadable, and the caller gets nullopt
// instead of a partial list.
std::optional<std::vector<long long>> Numeri(const QString& versione) {
    const QStringList parti = versione.trimmed().split(u'.');
    std::vector<long long> out;
    for (const QString& p : parti) {
        bool ok = false;
        const long long n = p.toLongLong(&ok);
        // toLongLong accepts a sign, so "+2" would pass as 2 and "-0" as 0; the sign tests refuse
        // both.
        if (!ok || n < 0 || p.startsWith(u'+') || p.startsWith(u'-')) return std::nullopt;
        out.push_back(n);
    }
    return out;
}

void Fallimento(int numero, const QString& descrizione) {
    MsgBox(QString::number(numero) + QStringLiteral(" Conversione file non riuscita: ") + descrizione, vbOKOnly);
}

} // namespace

// The template copies every attribute and node unchanged, so the indent setting is the one thing
// that differs between the two uses.
QString FoglioIdentita(bool unindent) {
    const QString q = QStringLiteral("\"");
    auto v = [&q](const char* s) { return q + QString::fromLatin1(s) + q; };
    const QStringList righe{
        QStringLiteral("<?xml version=") + v("1.0") + QStringLiteral(" encoding=") + v("UTF-8") + QStringLiteral("?>"),
        QStringLiteral("<xsl:stylesheet version=") + v("1.0") + QStringLiteral(" xmlns:xsl=") +
            v("http://www.w3.org/1999/XSL/Transform") + QStringLiteral(">"),
        QString(5, u' ') + QStringLiteral("<xsl:output method=") + v("xml") + QStringLiteral(" version=") + v("1.0") +
            QStringLiteral(" encoding=") + v("UTF-8") + QStringLiteral(" indent=") + (unindent ? v("no") : v("yes")) +
            QStringLiteral("/>"),
        QString(5, u' ') + QStringLiteral("<xsl:template match=") + v("@* | node()") + QStringLiteral(">"),
        QString(10, u' ') + QStringLiteral("<xsl:copy>"),
        QString(15, u' ') + QStringLiteral("<xsl:apply-templates select=") + v("@* | node()") + QStringLiteral(" />"),
        QString(10, u' ') + QStringLiteral("</xsl:copy>"),
        QString(5, u' ') + QStringLiteral("</xsl:template>"),
        QStringLiteral("</xsl:stylesheet>"),
    };
    return righe.join(QStringLiteral("\r\n"));
}

// The transform yields text, which is then loaded back into the same document. A failure in either
// the stylesheet or the reload is thrown, so a normal return means that doc holds the new layout.
void modIndentXML::IndentaXML(xml::DOMDocument& doc, bool unindent) {
    doc.setAsync(false);
    xml::DOMDocument foglio;
    foglio.setAsync(false);
    foglio.loadXML(FoglioIdentita(unindent));
    const xml::ParseError& e = foglio.parseError();
    if (e.errorCode != 0)
        throw vb::Error(kErrFoglioStile, e.reason + QStringLiteral("\r\nLine: ") + QString::number(e.line) +
                                             QStringLiteral("\r\nXML: ") + e.srcText);
    QString testo = doc.transformNode(foglio.documentElement());
    // A declaration naming UTF-16 would not fit the UTF-8 bytes that ConvertiFile writes later.
    // When there is none, the call changes nothing.
    testo.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), Qt::CaseInsensitive);
    // The new layout is the document's now: keep its whitespace this once.
    const bool conserva = doc.preserveWhiteSpace();
    doc.setPreserveWhiteSpace(true);
    const bool ok = doc.loadXML(testo);
    // Put back before the result is tested, so the throw below also leaves the setting as it was
    // found.
    doc.setPreserveWhiteSpace(conserva);
    if (!ok) throw vb::Error(kErrDocumento, doc.parseError().reason);
}

// Answers -1, 0 or 1. Two unreadable versions count as equal, and one alone ranks below any
// readable one.
int ConfrontaVersioni(const QString& a, const QString& b) {
    const auto na = Numeri(a), nb = Numeri(b);
    if (!na || !nb) return !na && !nb ? 0 : (!na ? -1 : 1);
    const size_t n = std::max(na->size(), nb->size());
    for (size_t i = 0; i < n; ++i) {
        const long long x = i < na->size() ? (*na)[i] : 0, y = i < nb->size() ? (*nb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// An unreadable version such as "2.0.2a" compares as older, so the file is offered for conversion
// and not refused.
bool FormatoCorrenteOSuperiore(const QString& versione) { return ConfrontaVersioni(versione, kVersioneCorrente) >= 0; }

EsitoLettura LeggiDati(const xml::DOMDocument& doc, DatiProgetto& dati) {
    dati = {};
    const xml::Node root = doc.documentElement();
    // A project file declares no document type (the project reader refuses one).
    if (root.isNull() || doc.hasDocumentType()) return EsitoLettura::NonProgetto;
    // A bare name selects only direct children of the root and is case-sensitive, so a version
    // element inside a leg is not seen here.
    const xml::Node v = root.selectSingleNode(QStringLiteral("VERSIONE_DLL"));
    const xml::Node n = root.selectSingleNode(QStringLiteral("NUMERO_RAMI"));
    const xml::Node t = root.selectSingleNode(QStringLiteral("TITOLO"));
    const xml::Node d = root.selectSingleNode(QStringLiteral("DATA"));
    // The elements must exist but may be empty. Nothing is stored in dati until all four are
    // found.
    if (v.isNull() || n.isNull() || t.isNull() || d.isNull()) return EsitoLettura::NonProgetto;
    dati.versione = v.text();
    dati.numeroRami = n.text();
    dati.titolo = t.text();
    dati.data = d.text();
    return FormatoCorrenteOSuperiore(dati.versione) ? EsitoLettura::FormatoCorrente : EsitoLettura::Convertibile;
}

QString PercorsoUscita(const QString& scelto) {
    const QFileInfo fi(scelto);
    QString nome = fi.fileName();
    const int punto = nome.lastIndexOf(u'.');
    // A dot in first place is part of the name, not the start of an extension: ".kyk" becomes
    // ".kyk_2010_2.kyk".
    if (punto > 0) nome.truncate(punto);
    // The folder is cut from the chosen text itself and keeps its final separator: "/p/x/k" loses
    // one character and leaves "/p/x/".
    const QString cartella = scelto.left(scelto.size() - fi.fileName().size());
    return cartella + nome + kSuffissoUscita;
}

bool PortaA202(xml::DOMDocument& doc) {
    const xml::Node root = doc.documentElement();
    if (root.isNull()) return false;
    std::vector<xml::Node> versioni = root.getElementsByTagName(QStringLiteral("VERSIONE_DLL"));
    if (versioni.empty()) return false;
    // Covers version elements at every depth, as ConversioneCompleta will demand.
    for (xml::Node& v : versioni) v.setText(kVersioneCorrente);
    for (xml::Node vis : root.getElementsByTagName(QStringLiteral("RAMO_VISIBILITA"))) {
        // Blanks between the children (an element written empty, or kept by
        // hand) would put the points on one line.
        for (xml::Node c = vis.firstChild(); !c.isNull();) {
            // Fetched before the removal, because a removed node no longer leads to its siblings.
            const xml::Node prossimo = c.nextSibling();
            if (c.isText() && c.text().trimmed().isEmpty()) vis.removeChild(c);
            c = prossimo;
        }
        // Taken once, after the blanks are gone. Each missing point goes in front of this same
        // node, which keeps them in kPunti order: an element holding only PT1Y ends up as PT1X,
        // PT2X, PT2Y, PT1Y. In an element with no children the node is null and the points are
        // simply added in turn.
        const xml::Node primo = vis.firstChild();
        for (const QString& p : kPunti) {
            if (!vis.selectSingleNode(p).isNull()) continue;
            xml::Node punto = doc.createElement(p);
            punto.setText(QStringLiteral("0"));
            vis.insertBefore(punto, primo);
        }
    }
    return true;
}

bool ConversioneCompleta(const xml::DOMDocument& doc) {
    const xml::Node root = doc.documentElement();
    if (root.isNull()) return false;
    const std::vector<xml::Node> versioni = root.getElementsByTagName(QStringLiteral("VERSIONE_DLL"));
    if (versioni.empty()) return false;
    for (const xml::Node& v : versioni)
        if (v.text() != kVersioneCorrente) return false;
    for (const xml::Node& vis : root.getElementsByTagName(QStringLiteral("RAMO_VISIBILITA")))
        for (const QString& p : kPunti)
            if (vis.selectSingleNode(p).isNull()) return false;
    return true;
}

// Each step that can fail returns false after its own message, and the exceptions are turned into
// messages at the end, so the caller has nothing to report. Up to the write, no step touches the
// output path.
bool modIndentXML::ConvertiFile(const QString& temporaneo, const QString& scelto) {
    try {
        if (!QFileInfo(temporaneo).isFile()) {
            Fallimento(kErrFileNonTrovato, QStringLiteral("File non trovato: ") + temporaneo);
            return false;
        }
        xml::DOMDocument doc;
        doc.setAsync(false);
        if (!doc.load(temporaneo)) {
            Fallimento(kErrDocumento, doc.parseError().reason);
            return false;
        }
        const xml::Node root = doc.documentElement();
        // The opening looked only at the root's own version. This search takes in every depth, and
        // one element at 2.0.2 or above stops the conversion before PortaA202 would overwrite it.
        for (const xml::Node& v : root.getElementsByTagName(QStringLiteral("VERSIONE_DLL")))
            if (FormatoCorrenteOSuperiore(v.text())) {
                MsgBox(QStringLiteral("Attenzione!\rIl file selezionato è già in formato 2010.2 o superiore"),
                       vbCritical, kTitolo);
                return false;
            }
        if (!PortaA202(doc)) {
            Fallimento(kErrDocumento, QStringLiteral("Il file non contiene la versione del formato (VERSIONE_DLL)."));
            return false;
        }
        // Runs after the edits so that the inserted points get lines of their own.
        IndentaXML(doc, false);

        // Every line, the last one too, ends with CR LF.
        QStringList righe = doc.xml().split(u'\n');
        while (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
        // A carriage return left on a line would become CR CR LF in the join below.
        for (QString& r : righe)
            if (r.endsWith(u'\r')) r.chop(1);
        const QByteArray testo = (righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();

        // Parses the very text about to be written, so a bad result is caught while the output
        // path is still untouched.
        xml::DOMDocument verifica;
        if (!verifica.loadXML(QString::fromUtf8(testo)) || !ConversioneCompleta(verifica)) {
            Fallimento(kErrDocumento, QStringLiteral("Il file convertito non è corretto."));
            return false;
        }

        // The question covers anything that stands at the path, a folder included. The second
        // button, No, is the default, and any answer but Yes leaves both the old copy and the
        // temporary file in place.
        const QString uscita = PercorsoUscita(scelto);
        if (QFileInfo::exists(uscita) && MsgBox(QStringLiteral("Il file ") + uscita +
                                                    QStringLiteral(" esiste già.\rSostituirlo con il file convertito?"),
                                                vbQuestion | vbYesNo | vbDefaultButton2, kTitolo) != vbYes)
            return false;
        QString errore;
        if (!WriteFileAtomic(uscita, testo, &errore)) {
            Fallimento(kErrAccessoFile, errore);
            return false;
        }
        // What reached the disk is read back before anyone is told it worked.
        xml::DOMDocument scritto;
        if (!scritto.load(uscita) || !ConversioneCompleta(scritto)) {
            QFile::remove(uscita);
            Fallimento(kErrAccessoFile, QStringLiteral("Il file scritto non si rilegge: ") + uscita);
            return false;
        }
        MsgBox(QStringLiteral("Conversione file riuscita con successo.\rFile salvato nella versione 2010.2 nella "
                              "posizione: \r") +
                   uscita,
               vbExclamation | vbSystemModal, kTitolo);
        // The last step on purpose: every earlier return keeps this file, which a new attempt
        // needs.
        QFile::remove(temporaneo);
        return true;
    } catch (const vb::Error& e) {
        Fallimento(e.Number(), e.Description());
    } catch (const std::exception& e) {
        Fallimento(kErrDocumento, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace kfu
