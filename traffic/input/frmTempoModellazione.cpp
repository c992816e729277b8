/*
 * Edits the modelling window, that is its start, segment length and end, and keeps the legs'
 * segment counts and traffic curves in step with it. ReadData fills the controls from the open
 * project; the end list depends on the start and the segment, so it is rebuilt after those two are
 * set. SaveData checks the input and asks its questions before it writes anything to the
 * roundabout. When the number of segments changes, the curves are reset; when only the start
 * moves, they can be shifted instead. Times are whole minutes from midnight, so 08:00 is 480.
 */
#include "traffic/input/frmTempoModellazione.h"

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/vbdate.h"
#include "platform/forms/containers.h"

#include <QGroupBox>
#include "platform/forms/dtpicker.h"
#include "platform/forms/lists.h"
#include "traffic/input/BackUpComposizioneST.h"
#include "traffic/input/ControlliDati.h"
#include "traffic/shell/KykloGlobals.h"

frmTempoModellazione::frmTempoModellazione()
    : PaginaDati(QStringLiteral("frmTempoModellazione"), QStringLiteral("Tempi di modellazione"), 9900, 5400) {
    auto* frame = new forms::Frame(this, QStringLiteral("Frame1"), QStringLiteral("Parametri di modellazione"));
    frame->Move(240, kTopContenuto + 120, 9420, 2760);
    QWidget* b = frame->Box();
    struct Riga {
        const char* nome;
        const char* testo;
        const char* unita;
    };
    const Riga righe[3] = {{"Label1", "Ora di inizio", "[ore]:[min]"},
                           {"Label2", "Segmento di tempo", "[min]"},
                           {"Label3", "Ora di fine", "[ore]:[min]"}};
    // Rows are 720 units apart: the labels sit at 480, 1200 and 1920, and the input boxes created
    // below at 420, 1140 and 1860. A change of pitch has to be made in both places.
    for (int i = 0; i < 3; ++i) {
        auto* l = new forms::Label(b, QString::fromLatin1(righe[i].nome), QString::fromUtf8(righe[i].testo));
        l->Move(360, 480 + i * 720, 2400, 255);
        // The unit labels continue the numbering of the caption labels, as Label4 to Label6.
        auto* u = new forms::Label(b, QStringLiteral("Label%1").arg(4 + i), QString::fromUtf8(righe[i].unita));
        u->Move(4440, 480 + i * 720, 1400, 255);
    }
    txtTempoIniziale = new forms::DTPicker(b, QStringLiteral("txtTempoIniziale"), forms::dtpCustom);
    txtTempoIniziale->SetCustomFormat(QStringLiteral("HH:mm"));
    txtTempoIniziale->Move(2880, 420, 1440, 360);
    txtSegmentoTempo = new forms::ComboBox(b, QStringLiteral("txtSegmentoTempo"), forms::vbComboDropdownList);
    txtSegmentoTempo->Move(2880, 1140, 1440, 360);
    txtTempoFinale = new forms::ComboBox(b, QStringLiteral("txtTempoFinale"), forms::vbComboDropdownList);
    txtTempoFinale->Move(2880, 1860, 1440, 360);
    RiempiSegmenti();

    connect(txtSegmentoTempo, &forms::Control::Validate, this, [this](bool& c) { txtSegmentoTempo_Validate(c); });
    connect(txtTempoFinale, &forms::Control::Validate, this, [this](bool& c) { txtTempoFinale_Validate(c); });
    connect(txtTempoIniziale, &forms::Control::Validate, this, [this](bool& c) { txtTempoIniziale_Validate(c); });
}

// Starts from an empty list, so it can run again at each activation without doubling the entries.
// The blank first entry lets index 0 stand for no choice.
void frmTempoModellazione::RiempiSegmenti() {
    txtSegmentoTempo->Clear();
    txtSegmentoTempo->AddItem(QString());
    for (int s : ControlliDati::kSegmentiAmmessi) txtSegmentoTempo->AddItem(QString::number(s));
}

void frmTempoModellazione::Attiva() {
    // The lengths must be listed before ReadData looks up the stored one among them.
    RiempiSegmenti();
    ReadData();
}

void frmTempoModellazione::ReadData() {
    const clsRotonda& r = ObjRotonda();
    txtTempoIniziale->SetMinutes(r.MinutiInizio());
    // Deselected first, so a stored length missing from the list shows as no choice and not as the
    // previous one.
    txtSegmentoTempo->SetListIndex(-1);
    const QString seg = QString::number(r.MinutiCampoSegmento());
    for (int i = 0; i < txtSegmentoTempo->ListCount(); ++i)
        if (txtSegmentoTempo->List(i) == seg) txtSegmentoTempo->SetListIndex(i);
    // Reads the start and segment controls, hence its place after both have been set and before
    // the stored end is looked up.
    FillTempoFinale();
    txtTempoFinale->SetListIndex(-1);
    // The end is matched by its text, formed in the same way as the entries of FillTempoFinale:
    // 570 is looked up as 09:30.
    const QString fine = vb::FormatTimeHHNN(r.MinutiFine() % 1440);
    for (int i = 0; i < txtTempoFinale->ListCount(); ++i)
        if (txtTempoFinale->List(i) == fine) {
            txtTempoFinale->SetListIndex(i);
            break;
        }
}

// Rebuilds the possible ends from the start and segment now in the controls. Clearing the list
// loses the current choice, so callers have to select an entry afterwards. Without a segment the
// list stays empty, lacking even the blank entry.
void frmTempoModellazione::FillTempoFinale() {
    const QString seg = txtSegmentoTempo->Text();
    txtTempoFinale->Clear();
    if (seg.isEmpty()) return;
    txtTempoFinale->AddItem(QString());
    for (int t : ControlliDati::TempiFinali(txtTempoIniziale->Minutes(), seg.toInt()))
        txtTempoFinale->AddItem(vb::FormatTimeHHNN(t % 1440));
}

// Reads the three controls as minutes and gives false when a choice is missing or the end does not
// parse. In the latter case inizio and segmento are already written, so the outputs mean something
// only on true.
bool frmTempoModellazione::Valori(int& inizio, int& segmento, int& fine) const {
    if (txtSegmentoTempo->Text().isEmpty() || txtTempoFinale->Text().isEmpty()) return false;
    inizio = txtTempoIniziale->Minutes();
    segmento = txtSegmentoTempo->Text().toInt();
    return vb::ParseTimeOfDay(txtTempoFinale->Text(), fine);
}

void frmTempoModellazione::txtSegmentoTempo_Validate(bool& Cancel) {
    if (txtSegmentoTempo->Text().isEmpty()) {
        forms::SetValidationError(true);
        return;
    }
    // A new length: the end has to be chosen again.
    FillTempoFinale();
    // Index 0 is the blank entry, which exists here because the segment is not empty. Valori then
    // refuses to save until an end is picked.
    txtTempoFinale->SetListIndex(0);
}

// Keeps the focus on the end box while its value is blank, unreadable or not later than the start;
// an end equal to the start is refused too.
void frmTempoModellazione::txtTempoFinale_Validate(bool& Cancel) {
    int fine = 0;
    if (txtTempoFinale->Text().isEmpty() || !vb::ParseTimeOfDay(txtTempoFinale->Text(), fine) ||
        fine <= txtTempoIniziale->Minutes()) {
        forms::SetValidationError(true);
        Cancel = true;
    }
}

void frmTempoModellazione::txtTempoIniziale_Validate(bool& Cancel) {
    if (txtTempoIniziale->Minutes() != ObjRotonda().MinutiInizio()) FillTempoFinale();
}

// Works in stages: read, check, align the end, ask, and only then write. Each early return
// therefore leaves the project as it was. The order of the writes matters as well, since the
// backup needs the old counts and the curves are reset for the new window.
void frmTempoModellazione::SaveData() {
    try {
        int inizio = 0, segmento = 0, fine = 0;
        if (!Valori(inizio, segmento, fine)) {
            Accetta({QStringLiteral("Completare tutti i campi visualizzati")}, vbExclamation, TitoloAttenzione());
            return;
        }
        // A window that ends before it starts, or is shorter than an hour or
        // longer than six, would give the legs no sound segment count.
        if (!ControlliDati::SegmentoAmmesso(segmento) || !ControlliDati::FinestraAmmessa(inizio, fine)) {
            Accetta({QStringLiteral("Attenzione, l'ora di fine deve seguire l'ora di inizio di almeno 60 e al massimo "
                                    "360 minuti (nello stesso giorno)")},
                    vbExclamation, TitoloAttenzione());
            return;
        }
        // The window has to hold a whole number of segments: 08:00 to 09:10 is 70 minutes, which
        // segments of 15 do not divide.
        const int allineata = ControlliDati::FineAllineata(inizio, fine, segmento);
        if (allineata != fine) {
            fine = allineata;
            const QString testo = vb::FormatTimeHHNN(fine % 1440);
            // When the aligned end is not listed, the loop stops with i equal to ListCount;
            // appending the text then makes i the index of the new entry.
            int i = 0;
            for (; i < txtTempoFinale->ListCount(); ++i)
                if (txtTempoFinale->List(i) == testo) break;
            if (i == txtTempoFinale->ListCount()) txtTempoFinale->AddItem(testo);
            txtTempoFinale->SetListIndex(i);
            MsgBox(QStringLiteral("Attenzione, il parametro 'Tempo Finale' è stato aggiornato a <") +
                       vb::FormatTimeHHNNSS(fine % 1440) +
                       QStringLiteral("> per ottenere gli intervalli di tempo omogenei"),
                   vbInformation | vbOKOnly, TitoloAttenzione());
        }
        // For example 480 to 570 with segments of 15 gives 90 / 15 = 6.
        const int N = (fine - inizio) / segmento;
        clsRotonda& r = ObjRotonda();
        // A single leg with another count is enough to treat the window as changed. Moving
        // 08:00-09:00 to 10:00-11:00 with segments of 15 keeps 4 segments and is handled as a
        // shift.
        bool cambia = false;
        for (int L = 1; L <= r.Rami().Count(); ++L)
            if (r.Rami().Item(L).theDatiTraffico().NumSegmentiTempo() != N) cambia = true;
        if (cambia) {
            const int risposta = MsgBox(
                QStringLiteral("Attenzione, i parametri di modellazione sono stati modificati.") + QLatin1Char('\n') +
                    QStringLiteral("I dati di traffico dovranno essere nuovamente inseriti") + QLatin1Char('\n') +
                    QStringLiteral("Continuare?"),
                vbExclamation | vbYesNo, TitoloAttenzione());
            if (risposta != vbYes) {
                // Nothing changes: the page shows the window as it is stored.
                ReadData();
                return;
            }
        }
        // The same count at another start: the curves, given in times of day,
        // would stay where they were, outside the window; the user says.
        const int spostamento = inizio - r.MinutiInizio();
        // The shift is measured from the stored start, so it has to be worked out before
        // MinutiInizio is overwritten below. The conditions are tested left to right, and the
        // question appears only when the count is unchanged, the start has moved and the traffic
        // mode is 1.
        const bool sposta = !cambia && spostamento != 0 && r.ModoTraffico() == 1 &&
                            MsgBox(QStringLiteral("Spostare anche le curve di traffico con la finestra?"),
                                   vbQuestion | vbYesNo, TitoloAttenzione()) == vbYes;
        r.MinutiSegmento(segmento);
        r.MinutiFine(fine);
        r.MinutiInizio(inizio);
        if (sposta) SpostaCurveTraffico(spostamento);
        for (int L = 1; L <= r.Rami().Count(); ++L) {
            clsComposizioneTraffico& c = r.Rami().Item(L).ComposizioneTraffico();
            // With the window's count unchanged, a leg's traffic composition may still hold
            // another number of segments; it is brought to N here.
            if (!cambia && c.NumeroSegmenti() != N) c.NumeroSegmenti(static_cast<int16_t>(N));
        }
        if (!cambia) return;
        // Taken while the legs still carry their old counts, which the loop below overwrites.
        BackUpComposizioneST::Crea(r, N);
        for (int L = 1; L <= r.Rami().Count(); ++L) {
            clsRamo& ramo = r.Rami().Item(L);
            // Both counts of a leg are set together; the next save compares the first with N and
            // then finds no change.
            ramo.theDatiTraffico().NumSegmentiTempo(static_cast<int16_t>(N));
            ramo.ComposizioneTraffico().NumeroSegmenti(static_cast<int16_t>(N));
        }
        AzzeraCurveTraffico(inizio, fine, segmento);
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("frmTempoModellazione:SaveData"), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("frmTempoModellazione:SaveData"), QString::fromUtf8(e.what()), true);
    }
}

// Clears the flows of each leg and spreads its three curve times over the new window: start, a
// segment boundary in between, and end. It divides by segmento, so it relies on the checks made in
// SaveData.
void frmTempoModellazione::AzzeraCurveTraffico(int inizio, int fine, int segmento) {
    clsRotonda& r = ObjRotonda();
    const int n = (fine - inizio) / segmento;
    const int m = ControlliDati::SegmentoMedio(n);
    for (int L = 1; L <= r.NumeroRami(); ++L) {
        clsDatiTraffico& dt = r.Rami().Item(L).theDatiTraffico();
        dt.FlussoTempo1(0);
        dt.FlussoTempo2(0);
        dt.FlussoTempo3(0);
        dt.FlussoTotale(0);
        dt.FlussoMedio(0);
        dt.FlussoOrario(0);
        dt.MinutiTempo(0, inizio);
        // The middle time falls on a segment boundary: with start 480, segments of 15 and m = 3 it
        // is 480 + 45 = 525.
        dt.MinutiTempo(1, inizio + m * segmento);
        dt.MinutiTempo(2, fine);
    }
}

// Moves the three times of each leg's curve by a signed number of minutes and leaves the flows
// alone. With 30, the times 480, 525 and 570 become 510, 555 and 600.
void frmTempoModellazione::SpostaCurveTraffico(int minuti) {
    clsRotonda& r = ObjRotonda();
    for (int L = 1; L <= r.NumeroRami(); ++L) {
        clsDatiTraffico& dt = r.Rami().Item(L).theDatiTraffico();
        // The new times are collected and tested before any is stored, so a curve moves as a whole
        // or not at all. A time of 1420 moved by 30 gives 1450, beyond 1440, and holds back the
        // other two as well.
        int t[3];
        bool nelGiorno = true;
        for (int c = 0; c < 3; ++c) {
            t[c] = dt.MinutiTempo(c) + minuti;
            nelGiorno = nelGiorno && t[c] >= 0 && t[c] <= 1440;
        }
        // A curve that would leave the day stays as it is (the computation names it).
        if (!nelGiorno) continue;
        for (int c = 0; c < 3; ++c) dt.MinutiTempo(c, t[c]);
    }
}
