/*
 * Attaches the wizard's input rules to the boxes of a form: tables say what to attach, and two
 * loops look the controls up by name and connect handlers to their events. A typed key passes
 * through FiltraTastoNumerico, leaving the box replaces an empty value by its default, a mouse
 * press shows the explaining picture, and a measure button overwrites the text with a picked
 * distance. Names that a form lacks are skipped silently, so a misspelt table entry shows up only
 * as a missing behaviour.
 */
#include "cad/wizard/RegoleCampi.h"

#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/InterazioneCAD.h"
#include "cad/wizard/modCONTROLLO.h"

#include "common/msgbox.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/vbnum.h"
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace kyklocad {

namespace {
// Only this value in cifreIntere leaves a box without a key filter, as for tbAngoloConflitto; a 0
// would still connect one.
constexpr int kSenzaFiltro = -1;
}

const std::vector<RegolaCampo>& RegoleAnello() {
    static const std::vector<RegolaCampo> r = {
        {"tbDi", 3, 2, RegolaVuoto::Testo, "70", "50", "0c.gif", "ImageRami3"},
        {"tbLargCorsiaAnello", 2, 2, RegolaVuoto::Testo, "7", "6", "1c.gif", "ImageRami3"},
        {"tbLargFasciaVal", 2, 2, RegolaVuoto::Testo, "2", "1", "2c.gif", "ImageRami3"},
        {"tbLargBanchina", 2, 2, RegolaVuoto::Testo, "2", "1", "3c.gif", "ImageRami3"},
        {"tbNumeroCorsie", 1, 0, RegolaVuoto::Nessuna, "", "", "", ""},
    };
    return r;
}

const std::vector<RegolaCampo>& RegoleRami() {
    static const std::vector<RegolaCampo> r = {
        {"tbLargIngresso", 2, 2, RegolaVuoto::Testo, "4,5", "4,5", "1.gif", "ImageRami1"},
        {"tbLargAccesso", 2, 2, RegolaVuoto::Testo, "3,5", "3,5", "2.gif", "ImageRami1"},
        {"tbRaggioIngresso", 3, 2, RegolaVuoto::Testo, "12", "12", "3.gif", "ImageRami1"},
        {"tbLungSvasatura", 3, 2, RegolaVuoto::Testo, "25", "25", "4.gif", "ImageRami1"},
        {"tbAngoloConflitto", kSenzaFiltro, 0, RegolaVuoto::Nessuna, "", "", "7.gif", "ImageRami1"},
        {"tbLargUscita", 2, 2, RegolaVuoto::Testo, "4,5", "4,5", "4a.gif", "ImageRami2"},
        {"tbLargStradaUscita", 2, 2, RegolaVuoto::Numero, "3.5", "3.5", "6a.gif", "ImageRami2"},
        {"tbRaggioUscita", 3, 2, RegolaVuoto::Numero, "12", "12", "5a.gif", "ImageRami2"},
        {"tbOffsetIsola", 1, 2, RegolaVuoto::Numero, "0.8", "0.8", "2a.gif", "ImageRami2"},
        {"tbRaggioSmussoIsola", 1, 2, RegolaVuoto::Numero, "0.5", "0.5", "3a.gif", "ImageRami2"},
        {"tbLargIsola", 2, 2, RegolaVuoto::Numero, "5", "5", "1a.gif", "ImageRami2"},
        {"tbCorsieIngresso", 1, 0, RegolaVuoto::Nessuna, "", "", "", ""},
        {"tbCorsieUscita", 1, 0, RegolaVuoto::Nessuna, "", "", "", ""},
    };
    return r;
}

QString PercorsoImmagineWizard(const QString& nome) {
    QString file = nome;
    // The pictures are installed as PNG under the names the forms know.
    if (file.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        file = file.left(file.size() - 4) + QStringLiteral(".png");
    return JoinProgramPath(PercorsoProgramma, QStringLiteral("Image\\") + file);
}

bool CaricaImmagineWizard(forms::Image& controllo, const QString& nome) {
    const QString percorso = PercorsoImmagineWizard(nome);
    return EsisteFile(percorso) && controllo.LoadPicture(percorso);
}

// Call it once per form: the connections add up, so a second call would run every handler twice.
// The box is also the context object of each connection, so Qt drops the handler together with the
// box it captures. Digits and defaults are captured by value and do not refer back to the table.
void ApplicaRegoleCampi(forms::Form& form, const std::vector<RegolaCampo>& regole, bool modifica) {
    for (const RegolaCampo& r : regole) {
        auto* t = form.Find<forms::TextBox>(QString::fromLatin1(r.casella));
        if (!t) continue;
        if (r.cifreIntere != kSenzaFiltro) {
            const int i = r.cifreIntere, d = r.cifreDecimali;
            QObject::connect(t, &forms::Control::KeyPress, t,
                             [t, i, d](int& KeyAscii) { FiltraTastoNumerico(*t, KeyAscii, i, d); });
        }
        const QString predefinito = QString::fromUtf8(modifica ? r.predefinitoModifica : r.predefinito);
        if (r.vuoto == RegolaVuoto::Testo) {
            QObject::connect(t, &forms::Control::Exit, t,
                             [t, predefinito](bool&) { ControllaCampoVuoto(*t, predefinito); });
        } else if (r.vuoto == RegolaVuoto::Numero) {
            const double n = predefinito.toDouble();
            QObject::connect(t, &forms::Control::Exit, t, [t, n](bool&) { ControllaCampoVuotoNumero(*t, n); });
        }
        // Tests the first character, so a rule without a picture must hold "" and not a null
        // pointer.
        if (*r.immagine) {
            auto* img = form.Find<forms::Image>(QString::fromLatin1(r.controlloImmagine));
            const QString nome = QString::fromLatin1(r.immagine);
            if (img)
                QObject::connect(t, &forms::Control::MouseDown, t,
                                 [img, nome](int, int, float, float) { CaricaImmagineWizard(*img, nome); });
        }
    }
}

const std::vector<MisuraCampo>& MisureAnello() {
    static const std::vector<MisuraCampo> m = {
        {"cbDiametroInscritto", "tbDi",
         "Specificare diametro rotatoria (Primo punto): ", "Specificare diametro rotatoria (Secondo punto): "},
        {"cbLargCorsiaAnello", "tbLargCorsiaAnello", "Specificare larghezza corsia anello (Primo punto): ",
         "Specificare larghezza corsia anello (Secondo punto): "},
        {"cbLargFasciaVal", "tbLargFasciaVal", "Specificare larghezza fascia valicabile (Primo punto): ",
         "Specificare larghezza fascia valicabile (Secondo punto): "},
        {"cbLargBanchina", "tbLargBanchina", "Specificare larghezza banchina stradale (Primo punto): ",
         "Specificare larghezza banchina stradale (Secondo punto): "},
    };
    return m;
}

const std::vector<MisuraCampo>& MisureRami() {
    static const std::vector<MisuraCampo> m = {
        {"cbLargIngresso", "tbLargIngresso", "Specificare la larghezza di ingresso (Primo punto): ",
         "Specificare la larghezza di ingresso (Secondo punto): "},
        {"cbLargAccesso", "tbLargAccesso", "Specificare la semi larghezza accesso (Primo punto): ",
         "Specificare la semi larghezza accesso (Secondo punto): "},
        {"cbLungSvasatura", "tbLungSvasatura",
         "Specificare la lunghezza svasatura (Primo punto): ", "Specificare la lunghezza svasatura (Secondo punto): "},
        {"cbRaggioIngresso", "tbRaggioIngresso", "Specificare il raggio di curvatura ingresso (Primo punto): ",
         "Specificare il raggio di curvatura ingresso (Secondo punto): "},
        {"cbLargUscita", "tbLargUscita",
         "Specificare larghezza uscita (Primo punto): ", "Specificare larghezza uscita (Secondo punto): "},
        {"cbLargStradaUscita", "tbLargStradaUscita",
         "Specificare semi larghezza uscita (Primo punto): ", "Specificare semi larghezza uscita (Secondo punto): "},
        {"cbRaggioUscita", "tbRaggioUscita", "Specificare raggio curvatura uscita (Primo punto): ",
         "Specificare raggio curvatura uscita (Secondo punto): "},
        {"cbOffsetIsola", "tbOffsetIsola",
         "Specificare offset isola (Primo punto): ", "Specificare offset isola (Secondo punto): "},
        {"cbLargIsola", "tbLargIsola", "Specificare larghezza isola spartitraffico (Primo punto): ",
         "Specificare larghezza isola spartitraffico (Secondo punto): "},
        {"cbRaggioSmussoIsola", "tbRaggioSmussoIsola", "Specificare raggio smusso isola spartitraffico (Primo punto): ",
         "Specificare raggio smusso isola spartitraffico (Secondo punto): "},
    };
    return m;
}

// Rounding comes first, then TestoNumero drops trailing zeros: 7.5 is shown with one decimal, not
// as 7.50.
QString TestoMisura(double distanza) { return TestoNumero(vb::Round(distanza, 2)); }

void ApplicaMisure(forms::Form& form, const std::vector<MisuraCampo>& misure) {
    for (const MisuraCampo& m : misure) {
        auto* b = form.Find<forms::CommandButton>(QString::fromLatin1(m.pulsante));
        auto* t = form.Find<forms::TextBox>(QString::fromLatin1(m.casella));
        if (!b || !t) continue;
        const QString p1 = QString::fromUtf8(m.primoPunto), p2 = QString::fromUtf8(m.secondoPunto);
        forms::Form* f = &form;
        QObject::connect(b, &forms::Control::Click, b, [f, t, p1, p2] {
            double d = 0;
            // The box is written only when the interaction reports success; otherwise it keeps its
            // old text. The picking must finish inside the call, since d is captured by reference
            // and read right after it.
            if (InterazioneCAD(*f, true, true, [&] { d = ChiediDistanza(p1, p2); })) t->SetText(TestoMisura(d));
        });
    }
}

void FiltraTastoNumerico(forms::TextBox& casella, int& KeyAscii, int cifreIntere, int cifreDecimali) {
    // The program's number format gives the separator, found again at every key.
    const QChar separatore = ProgramSeparators().decimal == QChar(u'.') ? QChar(u'.') : QChar(u',');
    const QChar errato = separatore == QChar(u'.') ? QChar(u',') : QChar(u'.');
    SeparatoreTasto = int16_t(separatore.unicode());

    // Control codes, such as 8 for backspace and 13 for return, pass through unfiltered.
    if (KeyAscii < 32) return;
    if (KeyAscii == errato.unicode()) KeyAscii = separatore.unicode();
    // The selection as the user left it (setting the length may drop it).
    const bool selezione = casella.SelLength() > 0;
    // One more place is counted for the separator when decimals are allowed: 3 and 2 digits give
    // 6, enough for "100,25", while 1 and 0 give 1.
    casella.SetMaxLength(cifreIntere + cifreDecimali + (cifreDecimali > 0 ? 1 : 0));

    const auto rifiuta = [&] {
        KeyAscii = 0;
        Beep();
    };
    const bool eSeparatore = KeyAscii == separatore.unicode();
    if (eSeparatore && cifreDecimali == 0) return rifiuta();

    // l is the length of the text and p the position of its separator counted from 1, with 0 for
    // none (indexOf gives -1).
    int l = 0, p = 0;
    if (selezione) {
        // Typing over a selection starts the box afresh: the whole text goes, l and p stay 0, and
        // the length checks below do not refuse the key.
        casella.SetText(QString());
    } else {
        const QString t = casella.Text();
        l = int(t.size());
        p = int(t.indexOf(separatore)) + 1;
    }

    if (p == 0) {
        // The integer part is full. With 2 and 2 digits and "12" in the box, a typed 3 first turns
        // the text into "12,", the caret moves to the end, and the key then makes it "12,3". A box
        // without decimals goes to the other branch, where a second digit for one place is refused
        // (1 + 1 > 1).
        if (l == cifreIntere && !eSeparatore && cifreDecimali > 0) {
            casella.SetText(casella.Text() + separatore);
            casella.SetSelStart(int(casella.Text().size()));
        } else if (l + 1 > cifreIntere && !eSeparatore && !selezione) {
            return rifiuta();
        }
    } else if (!selezione) {
        if (eSeparatore) return rifiuta();
        // p + cifreDecimali is the longest text allowed with the separator where it stands. With 2
        // decimals, "12,5" has p = 3 and takes another digit (5 > 5 is false); "12,50" refuses one
        // (6 > 5), wherever the caret is.
        if (l + 1 > p + cifreDecimali) return rifiuta();
    }

    // Signs, letters and blanks are refused below. A separator passes even in an empty box, so a
    // lone "," can remain; both Exit rules treat that as empty.
    if (eSeparatore || (KeyAscii >= '0' && KeyAscii <= '9')) return;
    rifiuta();
}

} // namespace kyklocad
