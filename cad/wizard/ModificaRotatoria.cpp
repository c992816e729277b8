/*
 * Reads a drawn roundabout back from the data attached to its outer circle, writes it to a working
 * copy on disk and lets the modify wizard work from that copy. The modify and recover commands
 * share the same pick loop; the recover command and a cancelled modification also share a replay
 * that presses the wizard's own Next buttons. Control passes through shared flags in which -1
 * means yes and 0 means no, so the order in which they are set and cleared matters. What a cancel
 * needs is held in one file-level record, filled only after a successful pick and emptied when the
 * wizard ends.
 */
#include "cad/wizard/ModificaRotatoria.h"

#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "cad/ring/KykloCAD_Backup.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ProgettoWizard.h"
#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/cad/errors.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace kyklocad {

namespace {

// The project's legs are looked up by a text key counted from 1: leg 3 is "Ramo3".
QString Chiave(int n) { return QStringLiteral("Ramo") + QString::number(n); }

constexpr StatoLayer kLayerRidisegno[] = {
    {"KYKLO_CAD_ANGOLOBETA", true, true},   {"KYKLO_CAD_ANGOLOCONFLITTO", true, true},
    {"KYKLO_CAD_ASSI", true, true},         {"KYKLO_CAD_BANCHINA", true, true},
    {"KYKLO_CAD_CORSIE", true, true},       {"KYKLO_CAD_DISEGNO", true, true},
    {"KYKLO_CAD_QUOTE", true, true},        {"KYKLO_CAD_TESTO", true, true},
    {"KYKLO_CAD_COSTRUZIONI", false, true},
};

// A housekeeping statement on the drawing: a failure is traced and passed over.
template <class F>
void Passo(const char* cosa, F&& f) {
    // Only vb::Error is absorbed; any other exception still reaches the caller. A statement that
    // fails inside `f` also skips the rest of `f`, so steps that must be independent need a Passo
    // of their own.
    try {
        f();
    } catch (const vb::Error& e) {
        // The prefix is the same for every caller in this file, so `cosa` is what tells the steps
        // apart in the trace.
        traceLog(QStringLiteral("ContrLayerZentrik ") + QLatin1String(cosa) + QStringLiteral(": ") + e.Description());
    }
}

} // namespace

QString PercorsoCopiaLavoro() { return JoinProgramPath(PercorsoProgramma, QStringLiteral("tmp\\TEMP_.kyk")); }

bool LeggiDatiFileKYK_MODIFICA() {
    // Without a working copy (the form opened by no modify command) there is
    // nothing to read and the forms keep what they hold.
    if (!EsisteFile(PercorsoCopiaLavoro())) {
        traceLog(QStringLiteral("LeggiDatiFileKYK_MODIFICA: no working copy ") + PercorsoCopiaLavoro());
        return false;
    }
    clsRotonda& p = RotondaCAD();
    // The leg count is looked at only once the load has succeeded. The file is loaded straight
    // into the shared project object, so a file with 8 legs is refused before the forms are
    // touched, but the project object has already taken it in.
    if (!p.Carica(PercorsoCopiaLavoro(), 0) || p.NumeroRami() < 3 || p.NumeroRami() > 7) {
        MsgBox(QStringLiteral("Il file selezionato non è corretto!") + QStringLiteral("\r\r") + PercorsoCopiaLavoro(),
               vbCritical | vbSystemModal, kTitoloInformazione);
        return false;
    }
    const DatiRotatoria d = DatiDalProgetto(p);
    // The modify wizard redraws each leg on its own axis.
    for (int n = 1; n <= NumRami; ++n) {
        const clsRamo& ramo = p.Ramo(Chiave(n));
        // The project numbers the axis coordinates x1, x2, y1, y2 while the shared data goes point
        // by point, hence 1, 3, 2, 4 here. CaricaRecordNelProgetto crosses them in the same way;
        // changing one side alone would swap the y of the first point with the x of the second.
        AsseX1Rami.leg(n) = ramo.CoordinataAsse1();
        AsseY1Rami.leg(n) = ramo.CoordinataAsse3();
        AsseX2Rami.leg(n) = ramo.CoordinataAsse2();
        AsseY2Rami.leg(n) = ramo.CoordinataAsse4();
    }
    MostraDatiProgetto(true, d);
    return true;
}

// The document and the layer table are each fetched inside a Passo, so a failed call leaves the
// empty object declared before it, and the IsNothing test after it ends the routine without a
// message.
void ContrLayerZentrik() {
    if (!DocCAD) return;
    cad::AcadDocument doc;
    Passo("Automazione", [&] { doc = DocCAD->Automazione(); });
    if (doc.IsNothing()) return;
    cad::AcadLayers tabella;
    Passo("Layers", [&] { tabella = doc.Layers(); });
    if (tabella.IsNothing()) return;
    // Add gives back the layer "0" the drawing has.
    Passo("ActiveLayer", [&] { doc.SetActiveLayer(tabella.Add(QStringLiteral("0"))); });
    ImpostaLayer(tabella, kLayerRidisegno, QStringLiteral("ContrLayerZentrik"));
}

namespace {

const QString kApp = QStringLiteral("KykloCAD - ");
// Switched off during a pick and on again afterwards. A layer missing from both this list and
// kLayerScelta keeps its state during the pick, and what lies on it can still be picked.
const char* const kLayerNascosti[] = {
    "KYKLO_CAD_ANGOLOBETA", "KYKLO_CAD_ANGOLOCONFLITTO", "KYKLO_CAD_CORSIE",    "KYKLO_CAD_DISEGNO", "KYKLO_CAD_QUOTE",
    "KYKLO_CAD_TESTO",      "KYKLO_CAD_RETINO",          "KYKLO_CAD_RETINO_FV", "_zentrik_segnale",  "_zentrik_colore"};
const char* const kLayerScelta[] = {"KYKLO_CAD_ASSI", "KYKLO_CAD_BANCHINA", "KYKLO_CAD_COSTRUZIONI"};

// A layer the drawing has (missing layers are left alone).
void SuLayer(const cad::AcadDocument& doc, const char* nome, const std::function<void(cad::AcadLayer&)>& f) {
    // The try covers the callback as well as the lookup. When a callback makes two changes and the
    // first one fails, the second is not made, and the caller is not told.
    try {
        cad::AcadLayer l = doc.Layers().Item(QString::fromLatin1(nome));
        if (!l.IsNothing()) f(l);
    } catch (const vb::Error& e) {
        traceLog(QStringLiteral("ModificaRotatoria layer ") + QLatin1String(nome) + QStringLiteral(": ") +
                 e.Description());
    }
}

// Only the record circles can be picked: the drawing's other layers off,
// the backups off and frozen.
void LayerPerLaScelta(const cad::AcadDocument& doc) {
    for (const char* n : kLayerScelta) SuLayer(doc, n, [](cad::AcadLayer& l) { l.SetLayerOn(true); });
    for (const char* n : kLayerNascosti) SuLayer(doc, n, [](cad::AcadLayer& l) { l.SetLayerOn(false); });
    // Frozen as well as off, so that a modify command cannot pick a backup circle, which carries a
    // record of its own. The recover command needs the opposite and therefore does not come
    // through here.
    SuLayer(doc, "KYKLO_CAD_BAK", [](cad::AcadLayer& l) {
        l.SetLayerOn(false);
        l.SetFreeze(true);
    });
    Passo("Regen", [&] { doc.Regen(0); });
}

// This does not bring back the user's own layer states: every listed layer the drawing has is
// switched on, even one that was off before the pick. The earlier states survive only in the list
// ComandoModifica takes beforehand. The backup layer ends thawed but off.
void LayerDopoLaScelta(const cad::AcadDocument& doc) {
    for (const char* n : kLayerScelta) SuLayer(doc, n, [](cad::AcadLayer& l) { l.SetLayerOn(true); });
    for (const char* n : kLayerNascosti) SuLayer(doc, n, [](cad::AcadLayer& l) { l.SetLayerOn(true); });
    SuLayer(doc, "KYKLO_CAD_BAK", [](cad::AcadLayer& l) {
        l.SetFreeze(false);
        l.SetLayerOn(false);
    });
    Passo("Regen", [&] { doc.Regen(0); });
}

// An item that the record holds as text or as a number, as the project's text.
QString TestoVoce(const QVariant& v) {
    // Text is returned untouched, so "12.50" keeps its final zero; only a value of another type
    // goes through a number and is formatted again.
    if (v.typeId() == QMetaType::QString) return v.toString();
    return vb::CStr(NumeroVoce(v));
}

void MessaggioSelezioneNonCorretta() {
    MsgBox(QStringLiteral("Attenzione! Entità grafica selezionata non corretta"), vbCritical | vbSystemModal);
}

// The backup the last reading made: the picked circle and its text (handles).
struct BackupFatto {
    QString cerchio, testo;
};
// Cleared at the start of each reading and filled only when that reading made a new backup. Empty
// handles therefore mean that a cancel has no backup to delete.
BackupFatto gBackupFatto;

struct StatoLayer {
    QString nome;
    // On, frozen, locked: StatiLayer fills these by position, so their order must match the list
    // it builds.
    bool acceso, congelato, bloccato;
};

// What a modify command found, kept while its wizard is open.
struct ModificaAperta {
    // Stays false until the reading has succeeded; RipristinaModificaAnnullata does nothing
    // without it. The record, centre and name beside it are copies, because the shared ones may
    // have changed by the time a cancel needs them.
    bool aperta = false;
    std::vector<int16_t> tipi;
    std::vector<QVariant> valori;
    std::array<double, 3> centro{};
    QString nome;
    BackupFatto backup;
    QString layerCorrente;
    std::vector<StatoLayer> layer;
};
ModificaAperta gModifica;

std::vector<StatoLayer> StatiLayer(const cad::AcadDocument& doc) {
    std::vector<StatoLayer> out;
    // One Passo surrounds the whole loop: if a layer cannot be read, those collected so far are
    // kept and the later ones are missing from the list, so they will not be restored.
    Passo("StatiLayer", [&] {
        const cad::AcadLayers tabella = doc.Layers();
        const int n = tabella.Count();
        for (int i = 0; i < n; ++i) {
            const cad::AcadLayer l = tabella.Item(i);
            out.push_back({l.Name(), l.LayerOn(), l.Freeze(), l.Lock()});
        }
    });
    return out;
}

void RipristinaLayer(const cad::AcadDocument& doc, const ModificaAperta& m) {
    // The current layer is set first because the CAD refuses to freeze whichever layer is current:
    // the wizard may have left current a layer that has to be frozen again.
    if (!m.layerCorrente.isEmpty())
        Passo("ActiveLayer", [&] { doc.SetActiveLayer(doc.Layers().Item(m.layerCorrente)); });
    // Each layer has its own Passo, so one deleted in the meantime does not stop the others.
    // Freezing is not touched on the current layer, and names are compared without regard to case,
    // as the CAD itself treats them.
    for (const StatoLayer& s : m.layer)
        Passo("Layer", [&] {
            const cad::AcadLayer l = doc.Layers().Item(s.nome);
            l.SetLayerOn(s.acceso);
            if (s.nome.compare(m.layerCorrente, Qt::CaseInsensitive) != 0) l.SetFreeze(s.congelato);
            l.SetLock(s.bloccato);
        });
}

} // namespace

bool TrovaRecordRotatoria(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori,
                          std::vector<int16_t>& tipiRecord, std::vector<QVariant>& valoriRecord) {
    // The two lists run in parallel, a type and its value at the same index; any surplus in the
    // longer one is ignored.
    const std::size_t n = std::min(tipi.size(), valori.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Type 1001 marks an application name and so opens that application's block. With types
        // 1001, 1000, 1070, 1001, 1000 the blocks are items 0 to 2 and items 3 to 4, and each is
        // tested by itself.
        if (tipi[i] != 1001) continue;
        std::size_t fine = i + 1;
        while (fine < n && tipi[fine] != 1001) ++fine;
        std::vector<int16_t> t(tipi.begin() + i, tipi.begin() + fine);
        std::vector<QVariant> v(valori.begin() + i, valori.begin() + fine);
        // The size test must stand before v[6] is read. A block named "KykloCAD - Incrocio" passes
        // only if its item 6 is "Incrocio" and NumeroRamiRecord finds a leg count for it;
        // otherwise the search goes on with the next block.
        if (v[0].toString().startsWith(kApp) && v.size() > 6 && v[0].toString() == kApp + v[6].toString() &&
            NumeroRamiRecord(t, v) > 0) {
            tipiRecord = std::move(t);
            valoriRecord = std::move(v);
            return true;
        }
        // The loop's own increment then lands exactly on the next 1001, or past the end when there
        // is none.
        i = fine - 1;
    }
    return false;
}

// Expects a record that TrovaRecordRotatoria has accepted: the items are read by fixed position
// with no length check here. The circle's centre is not set by this routine, so callers set
// CentroCerchio themselves.
void CaricaRecordNelProgetto(const std::vector<int16_t>& tipi, const std::vector<QVariant>& valori) {
    const int n = NumeroRamiRecord(tipi, valori);
    ValoriXDataRotatoria = valori;
    TipiXDataRotatoria = tipi;
    NumRami = int16_t(n);
    clsRotonda& p = RotondaCAD();
    const QString predefinito = JoinProgramPath(
        PercorsoProgramma, QStringLiteral("Support\\default") + QString::number(n) + QStringLiteral(".kyk"));
    // A failed load is only traced. The record's items are still written below, but members the
    // record does not hold then keep whatever the project object had.
    if (!p.Carica(predefinito, 0))
        traceLog(QStringLiteral("ModificaRotatoria: default project not loaded ") + predefinito);
    p.NumeroRami(int16_t(n));
    p.Localita(valori[4].toString());
    p.Comune(valori[5].toString());
    p.NomeProgetto(valori[6].toString());
    p.ParametroAnello1(TestoVoce(valori[7]));
    p.ParametroAnello2(TestoVoce(valori[8]));
    p.ParametroAnello3(TestoVoce(valori[9]));
    p.ParametroAnello4(TestoVoce(valori[10]));
    p.Ramo(Chiave(1)).MisuraRamo06(float(NumeroVoce(valori[11])));
    // No leg of this roundabout has been picked again yet.
    RamiModificati.Fill(0);
    for (int r = 1; r <= n; ++r) {
        clsRamo& ramo = p.Ramo(Chiave(r));
        // Leg names start at item 12: leg 1 is item 12, leg 4 is item 15.
        ramo.NomeRamo(valori[std::size_t(11 + r)].toString());
        const std::size_t base = std::size_t(BaseRamo(r));
        // From `base` on, a leg has 17 consecutive items: 13 measures, numbered from 1 in the
        // project, then the axis as x1, y1, x2, y2 at offsets 13 to 16.
        for (int k = 0; k < 13; ++k) ramo.MisuraRamo(k + 1, float(NumeroVoce(valori[base + std::size_t(k)])));
        ramo.CoordinataAsse1(NumeroVoce(valori[base + 13]));
        ramo.CoordinataAsse3(NumeroVoce(valori[base + 14]));
        ramo.CoordinataAsse2(NumeroVoce(valori[base + 15]));
        ramo.CoordinataAsse4(NumeroVoce(valori[base + 16]));
        // One lane where an older drawing's record holds no count.
        ramo.CorsieIngresso(CorsieIngressoDaVoce(valori[2], r));
    }
    // The index of the last item, not the number of items: a record of 80 items gives 79.
    UltimaVoceXData = int(valori.size()) - 1;
}

bool ModificaRotatoria() {
    SelezioneFallita = 0;
    gBackupFatto = {};
    const cad::AcadDocument doc = DocCAD->Automazione();
    const cad::AcadUtility u = doc.Utility();
    int errori = 0;
    for (;;) {
        // In recover mode the caller has already left only the backups visible; setting the layers
        // here would hide them. In modify mode the layers are set again before each attempt.
        if (ModalitaRecupero != -1) LayerPerLaScelta(doc);
        cad::AcadEntity scelto;
        cad::Point3 punto;
        bool letto = false;
        bool rinunciare = false;
        try {
            u.GetEntity(scelto, punto,
                        QStringLiteral("Seleziona la circonferenza più esterna della rotatoria che si intende "
                                       "modificare."));
            if (scelto.ObjectName() == u"AcDbCircle") {
                // The record of the circle picked, never of what else lies there.
                std::vector<int16_t> tipi, tipiRecord;
                std::vector<QVariant> valori, valoriRecord;
                LeggiXData(scelto, QString(), tipi, valori);
                if (TrovaRecordRotatoria(tipi, valori, tipiRecord, valoriRecord)) {
                    LayerDopoLaScelta(doc);
                    CaricaRecordNelProgetto(tipiRecord, valoriRecord);
                    // Set last, so a vb::Error raised while the layers are set or the record is
                    // loaded counts as a failed attempt and is handled like a bad pick.
                    letto = true;
                } else {
                    MessaggioSelezioneNonCorretta();
                }
            }
        } catch (const vb::Error& e) {
            traceLog(QStringLiteral("ModificaRotatoria pick: ") + e.Description());
            // Only a user's cancel asks again; a lost host or an empty
            // answer queue ends the command.
            if (e.Number() != cad::err::kUserCancel) rinunciare = true;
        }
        if (letto) {
            const cad::AcadCircle cerchio = scelto.As<cad::AcadCircle>();
            CerchioEsterno = RifDi(scelto);
            const cad::Point3 c = cerchio.Center();
            CentroCerchio = {c.x, c.y, c.z};
            cad::AcadText testo;
            // Zero means that a backup has just been made. Any other result means the picked
            // circle is itself a backup, and then no handles are kept, so a later cancel cannot
            // delete it.
            ModificaDaBackup = CreaBackupRotatoria(doc, cerchio, RotondaCAD().NomeProgetto(), &testo);
            if (ModificaDaBackup == 0) {
                // Both handles are read before the assignment takes place; if either read fails,
                // the pair stays empty rather than half filled.
                Passo("Handle", [&] { gBackupFatto = {scelto.Handle(), testo.Handle()}; });
            } else {
                gBackupFatto = {};
            }
            SuLayer(doc, "KYKLO_CAD_BAK", [](cad::AcadLayer& l) { l.SetLayerOn(false); });
            const QString copia = PercorsoCopiaLavoro();
            // The folder has to exist before the save, and on a first use it may not.
            QDir().mkpath(QFileInfo(copia).absolutePath());
            QFile::remove(copia); // never a stale copy of another project
            QString motivo;
            if (!RotondaCAD().Salva(copia, motivo)) {
                MsgBox(QStringLiteral("Errore durante il salvataggio dei dati!") + QStringLiteral("\r\r") + motivo,
                       vbCritical | vbSystemModal, kTitoloInformazione);
                return false;
            }
            return true;
        }
        // Four failed attempts ask again and the fifth ends the command; a lost host or an empty
        // answer queue ends it at the first. A pick that is not a circle counts too, though it
        // shows no message.
        if (rinunciare || ++errori >= 5) {
            // Tells the callers why they got false: with -1 they report the repeated selection
            // error, while a working copy that could not be saved leaves 0 because its own message
            // has already been shown.
            SelezioneFallita = -1;
            LayerDopoLaScelta(doc);
            return false;
        }
    }
}

void ComandoModifica() {
    if (WizardAperto()) {
        MsgBox(QStringLiteral("Attenzione! Una rotatoria è già in fase di inserimento o di modifica.") +
                   QStringLiteral("\r\r") +
                   QStringLiteral("Completare o chiudere la procedura in corso prima di iniziarne una nuova."),
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        return;
    }
    ModalitaRecupero = 0;
    RotatoriaModificaCancellata = 0;
    // Forgets what an earlier command found, so a pick that fails now leaves no old record for a
    // cancel to restore.
    gModifica = {};
    if (AppCAD || hWndCAD) AttivaCAD();
    Passo("SendCommand", [] { DocCAD->SendCommand(QString(QChar(27)) + QChar(27)); });
    Passo("ActiveLayer", [] { LayerAttivoIniziale = DocCAD->ActiveLayer(); });
    // The layers as the user left them, before the pick changes them.
    ModificaAperta trovata;
    trovata.layerCorrente = LayerAttivoIniziale;
    trovata.layer = StatiLayer(DocCAD->Automazione());
    const bool letto = ModificaRotatoria();
    if (!letto) {
        if (SelezioneFallita == -1)
            MsgBox(QStringLiteral("Attenzione! Errore ripetuto nella selezione: comando terminato."),
                   vbCritical | vbSystemModal, kTitoloInformazione);
        AbilitaFinestraCAD(true);
        return;
    }
    // Everything is gathered in a local and moved into gModifica only now. The move comes before
    // the form is shown, so a cancel from the wizard's first moment finds the complete record.
    trovata.aperta = true;
    trovata.tipi = TipiXDataRotatoria;
    trovata.valori = ValoriXDataRotatoria;
    trovata.centro = CentroCerchio;
    trovata.nome = RotondaCAD().NomeProgetto();
    trovata.backup = gBackupFatto;
    gModifica = std::move(trovata);
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    g.SetOnTop(true);
    g.Show(forms::vbModeless);
}

// With the record emptied, a later RipristinaModificaAnnullata returns false and leaves the
// drawing alone.
void ConcludiModifica() {
    gModifica = {};
    RotatoriaModificaCancellata = 0;
}

bool RipristinaModificaAnnullata(const QString& nomeInUso) {
    // Taken out of the shared variable before anything else: if closing the wizard during the
    // replay leads back here, the inner call finds nothing open and returns at once.
    ModificaAperta m = std::exchange(gModifica, {});
    if (!m.aperta) return false;
    // A finish ends the wizard through its close too: nothing to give back.
    if (FineModifica == -1 || ModalitaRecupero == -1 || !DocCAD) {
        RotatoriaModificaCancellata = 0;
        return true;
    }
    const cad::AcadDocument doc = DocCAD->Automazione();
    // Only when the wizard has erased the roundabout is it drawn again; otherwise the original is
    // still there, and removing the backup and restoring the layers is enough.
    if (RotatoriaModificaCancellata == -1) {
        RotatoriaModificaCancellata = 0;
        CancellaTesti = -1;
        // What the wizard drew under a name of its own goes too.
        if (nomeInUso != m.nome) Passo("Cancella", [&] { CancellaRotatoria(nomeInUso, 9, 0); });
        // The working copy from the record the command read, the ring where it was.
        CaricaRecordNelProgetto(m.tipi, m.valori);
        // Needed besides the record, which does not bring back the centre: a ring moved in the
        // wizard would otherwise be redrawn at its new place.
        CentroCerchio = m.centro;
        QString motivo;
        if (!RotondaCAD().Salva(PercorsoCopiaLavoro(), motivo)) {
            MsgBox(QStringLiteral("Errore durante il salvataggio dei dati!") + QStringLiteral("\r\r") + motivo,
                   vbCritical | vbSystemModal, kTitoloInformazione);
            // True says that a modify wizard was open, not that the drawing was restored. Leaving
            // here also keeps the backup, which the recover command can still use.
            return true;
        }
        // Replayed as the recover replays it: no click asked, no cancel of
        // its own given back again.
        const int16_t daBackup = ModificaDaBackup;
        ModificaDaBackup = -1;
        ModalitaRecupero = -1;
        const bool ridisegnata = RidisegnaDaCopiaDiLavoro();
        // Plain 0 is the right value to go back to, since the test at the top has already excluded
        // -1; ModificaDaBackup can hold either value and is therefore saved and put back.
        ModalitaRecupero = 0;
        ModificaDaBackup = daBackup;
        if (!ridisegnata) return true;
    }
    // The backup goes before the layers are restored, because the CAD does not delete entities on
    // a locked layer and the saved states may lock it again. Each handle has its own Passo, so a
    // missing text does not keep the circle.
    for (const QString& h : {m.backup.cerchio, m.backup.testo})
        if (!h.isEmpty())
            Passo("Backup", [&] {
                const cad::AcadEntity e = doc.HandleToObject(h).As<cad::AcadEntity>();
                e.Delete();
                DimenticaEntita(e);
            });
    RipristinaLayer(doc, m);
    Passo("Regen", [&] { doc.Regen(1); });
    return true;
}

namespace {

const char* const kLayerRecupero[] = {
    "KYKLO_CAD_ANGOLOBETA",  "KYKLO_CAD_ANGOLOCONFLITTO", "KYKLO_CAD_ASSI",  "KYKLO_CAD_BANCHINA", "KYKLO_CAD_CORSIE",
    "KYKLO_CAD_COSTRUZIONI", "KYKLO_CAD_DISEGNO",         "KYKLO_CAD_QUOTE", "KYKLO_CAD_TESTO",    "KYKLO_CAD_RETINO",
    "KYKLO_CAD_RETINO_FV",   "_zentrik_segnale",          "_zentrik_colore"};

// The drawing as it is after a recover, or after one that could not start.
void LayerDopoIlRecupero(const cad::AcadDocument& doc) {
    for (const char* n : kLayerRecupero) {
        const bool beta = QLatin1String(n) == QLatin1String("KYKLO_CAD_ANGOLOBETA") ||
                          QLatin1String(n) == QLatin1String("KYKLO_CAD_ANGOLOCONFLITTO");
        const bool zentrik = n[0] == '_';
        // These layers are already on: LayerDopoLaScelta switches them on both after a good pick
        // and when the pick is given up.
        if (zentrik) continue;
        // The two angle layers end off and the rest of the list on: KYKLO_CAD_ASSI on,
        // KYKLO_CAD_ANGOLOBETA off.
        SuLayer(doc, n, [beta](cad::AcadLayer& l) { l.SetLayerOn(!beta); });
    }
    SuLayer(doc, "KYKLO_CAD_BAK", [](cad::AcadLayer& l) { l.SetLayerOn(false); });
}

// Always answers false, so that a failing step can report and return in one statement.
bool RecuperoFallito(const QString& passo) {
    MsgBox(QStringLiteral("Attenzione! Il recupero della rotatoria non è riuscito (") + passo +
               QStringLiteral("): correggere i dati nella finestra aperta o annullare."),
           vbExclamation | vbSystemModal, kTitoloInformazione);
    return false;
}

} // namespace

// Drives the real forms instead of drawing by itself, so the wizard's own checks apply. The Next
// routines' results are not read here: a step counts as passed when the following form has become
// visible. The working copy must be written beforehand.
bool RidisegnaDaCopiaDiLavoro() {
    ufKykGen& g = FormufKykGen_MODIFICA.Get();
    g.Show(forms::vbModeless);
    g.cbAvanti_Click();
    ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
    if (!r.Visible()) return RecuperoFallito(QStringLiteral("dati generali"));
    r.cbAvanti_Click();
    const FaseRami& rami = CollegamentoFaseRami(true);
    forms::Form* formRami = rami.form ? rami.form() : nullptr;
    // The ring step has passed only if its form has gone and the leg form is showing; a leg step
    // that has not registered its form counts as a failure too.
    if (r.Visible() || !formRami || !formRami->Visible()) return RecuperoFallito(QStringLiteral("anello"));
    if (!AnteprimaTotaleModifica || !AnteprimaTotaleModifica()) return RecuperoFallito(QStringLiteral("rami"));
    // The wizard ends as its Cancel ends it: its forms unloaded, the CAD
    // window usable.
    AnnullaWizard(3, true);
    return true;
}

bool ComandoRecupera() {
    if (WizardAperto()) {
        MsgBox(QStringLiteral("Attenzione! Una rotatoria è già in fase di inserimento o di modifica.") +
                   QStringLiteral("\r\r") +
                   QStringLiteral("Completare o chiudere la procedura in corso prima di iniziarne una nuova."),
               vbExclamation | vbSystemModal, kTitoloAttenzione);
        return false;
    }
    if (MsgBox(QStringLiteral("Attenzione!") + u'\n' +
                   QStringLiteral("Il comando 'recupera rotatoria' consente l'annullamento di tutte le modifiche "
                                  "apportate all'intersezione.") +
                   u'\n' + u'\n' + QStringLiteral("Procedere con il recupero della rotatoria iniziale?"),
               vbYesNo | vbExclamation | vbSystemModal, kTitoloInformazione) != vbYes)
        return false;
    Passo("SendCommand", [] { DocCAD->SendCommand(QString(QChar(27)) + QChar(27)); });
    if (!EsisteBackupRotatoria()) return false;
    // Must be set before the pick, because ModificaRotatoria reads it to leave the layers alone.
    ModalitaRecupero = -1;
    // The destructor clears the mode on every way out, exceptions included. Left at -1, it would
    // make a later cancel of a modification give nothing back.
    struct FineRecupero {
        ~FineRecupero() { ModalitaRecupero = 0; }
    } fine;
    const cad::AcadDocument doc = DocCAD->Automazione();
    // Only the backups can be picked.
    for (const char* n : kLayerRecupero) SuLayer(doc, n, [](cad::AcadLayer& l) { l.SetLayerOn(false); });
    SuLayer(doc, "KYKLO_CAD_BAK", [](cad::AcadLayer& l) {
        l.SetFreeze(false);
        l.SetLayerOn(true);
    });
    AbilitaFinestraCAD(true);
    Passo("ActiveLayer", [] { LayerAttivoIniziale = DocCAD->ActiveLayer(); });
    if (AppCAD || hWndCAD) AttivaCAD();
    if (!ModificaRotatoria()) {
        if (SelezioneFallita == -1)
            MsgBox(QStringLiteral("Attenzione! Errore ripetuto nella selezione: comando terminato."),
                   vbCritical | vbSystemModal, kTitoloInformazione);
        LayerDopoIlRecupero(doc);
        AbilitaFinestraCAD(true);
        return false;
    }
    // The modify wizard's redraw replayed from the working copy; the erase
    // it runs spares the backups.
    if (!RidisegnaDaCopiaDiLavoro()) return false;
    LayerDopoIlRecupero(doc);
    Passo("Regen", [&] { doc.Regen(1); });
    MsgBox(QStringLiteral("Rotatoria recuperata correttamente!"), vbExclamation | vbSystemModal, kTitoloInformazione);
    return true;
}

} // namespace kyklocad
