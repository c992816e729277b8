#include "cad/legs/KykloCAD_Rami.h"
#include "cad/legs/KykloCAD_TestiQuote.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/legs/KykloCAD_AsseRamo.h"
#include "cad/legs/beta/KykloCAD_AngoloConflitto.h"
#include "cad/legs/beta/KykloCAD_CompletaRamo.h"
#include "cad/legs/beta/KykloCAD_CostruzioneBeta.h"
#include "cad/legs/corsie/KykloCAD_Corsie.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/legs/isola/KykloCAD_Isola.h"
#include "cad/legs/visibilita/KykloCAD_Visibilita.h"
#include "cad/ring/KykloCAD_Geometria.h"
#include "cad/session/Classe_Eventi.h"
#include "cad/session/KykloCAD_Stato.h"
#include "platform/cad/errors.h"
#include "platform/forms/containers.h"

#include "common/msgbox.h"

#include <cmath>

namespace kyklocad {

namespace {

const QString kTesto = QStringLiteral("KYKLO_CAD_TESTO");
const QString kQuote = QStringLiteral("KYKLO_CAD_QUOTE");
const QString kCostruzioni = QStringLiteral("KYKLO_CAD_COSTRUZIONI");
const QString kDisegno = QStringLiteral("KYKLO_CAD_DISEGNO");

void NascondiOpzioni(FormRami& f) {
    if (f.frmOpzioni) f.frmOpzioni->SetVisible(false);
}

} // namespace

std::vector<cad::Point3> PuntiDi(const std::vector<double>& v) {
    std::vector<cad::Point3> p;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) p.emplace_back(v[i], v[i + 1], 0);
    return p;
}

bool DisegnoRamo::Fallisci(const QString& testo, int icona) const {
    MsgBox(QStringLiteral("[Ramo %1]: ").arg(n) + testo, icona | vbOKOnly | vbSystemModal,
           icona == vbCritical ? kTitoloInformazione : kTitoloAttenzione);
    DisegnoFallito = -1;
    if (!LineaCentroIngresso.IsNothing()) {
        try {
            LineaCentroIngresso.Delete();
        } catch (const vb::Error& e) {
            if (e.Number() == cad::err::kHostLost) throw;
        }
    }
    if (form) NascondiOpzioni(*form);
    return false;
}

bool TelaioRamo(DisegnoRamo& r) {
    const int n = r.n;
    // 1: the search starts afresh with every leg.
    r.ricerca = StatoRicerca();
    if (AnteprimaInCorso) DisegnoFallito = 0;

    r.O = {CentroRotatoria.x, CentroRotatoria.y, CentroRotatoria.z};
    r.R = RaggioEsterno;
    r.asse = cad::AcadLine(EntitaDi(AssiRami.leg(n)));
    if (r.asse.IsNothing()) throw vb::Error(91, QStringLiteral("L'asse del ramo non è disegnato"));
    r.PuntoInizioAsse = r.asse.StartPoint();
    r.AngoloAsse = r.asse.Angle();
    const double novanta = GradiInRadianti(90), centottanta = GradiInRadianti(180);

    // 2: the axis keeps its start and direction and gets the flare length.
    r.PuntoFineAsse = r.Polare(r.PuntoInizioAsse, r.AngoloAsse, LungSvasatura.leg(n));
    r.asse.SetEndPoint(r.PuntoFineAsse);

    // 3-6: the labels beyond the axis end, upright, the arrow at the axis.
    r.PuntoEtichetta = r.Polare(r.PuntoFineAsse, r.AngoloAsse, 20);
    const bool destra = AssePuntaADestra(r.AngoloAsse);
    r.PuntoDescrizione = r.Polare(r.PuntoEtichetta, r.AngoloAsse + (destra ? novanta : -novanta), 2);
    const cad::AcadText etichetta(EntitaDi(EtichetteRami.leg(n))), descrizione(EntitaDi(EtichetteDescrRami.leg(n)));
    for (const cad::AcadText& t : {etichetta, descrizione}) {
        t.SetAlignment(9);
        t.SetStyleName(QStringLiteral("KykloCAD"));
    }
    etichetta.SetHeight(2.0);
    descrizione.SetHeight(1.0);
    const QString ramo = QStringLiteral("Ramo %1").arg(n);
    if (!destra) {
        for (const cad::AcadText& t : {etichetta, descrizione}) t.SetRotation(r.AngoloAsse + centottanta);
        etichetta.SetTextString(ramo + QStringLiteral(" : >"));
        descrizione.SetTextString(DescrRami.leg(n));
    } else {
        for (const cad::AcadText& t : {etichetta, descrizione}) {
            t.SetRotation(r.AngoloAsse + centottanta + centottanta);
            t.SetAlignment(11);
        }
        etichetta.SetTextString(QStringLiteral("< : ") + ramo);
        descrizione.SetTextString(DescrRami.leg(n));
    }
    etichetta.SetLayer(kTesto);
    descrizione.SetLayer(kTesto);
    etichetta.SetTextAlignmentPoint(r.PuntoEtichetta);
    descrizione.SetTextAlignmentPoint(r.PuntoDescrizione);
    r.d.doc.Regen(0);

    // 7: the axis dimension, on the exit side beyond the island.
    r.Marca(r.d.ms.AddDimAligned(
                r.PuntoInizioAsse, r.PuntoFineAsse,
                r.Polare(r.PuntoInizioAsse, r.AngoloAsse - novanta, LargIngresso.leg(n) + 2 + LargIsola.leg(n))),
            kQuote);

    // 8-9: the approach and the exit road at the flare's end, each with its
    // dimension 2 beyond it along the axis.
    r.LineaAccesso =
        r.Marca(r.d.ms.AddLine(r.PuntoFineAsse, r.Polare(r.PuntoFineAsse, r.AngoloAsse + novanta, LargAccesso.leg(n))),
                kCostruzioni);
    {
        const cad::Point3 a = r.LineaAccesso.StartPoint(), b = r.LineaAccesso.EndPoint();
        r.Marca(r.d.ms.AddDimAligned(a, b, r.Polare(a, r.LineaAccesso.Angle() - novanta, 2)), kQuote);
    }
    r.LineaStradaUscita = r.Marca(
        r.d.ms.AddLine(r.PuntoFineAsse, r.Polare(r.PuntoFineAsse, r.AngoloAsse - novanta, LargStradaUscita.leg(n))),
        kCostruzioni);
    {
        const cad::Point3 a = r.LineaStradaUscita.StartPoint(), b = r.LineaStradaUscita.EndPoint();
        r.Marca(r.d.ms.AddDimAligned(a, b, r.Polare(a, r.LineaStradaUscita.Angle() + novanta, 2)), kQuote);
    }

    // 10: the island base, a chord of the outer circle across the leg's
    // radial line. A chord as long as the diameter or longer does not exist.
    const double meta = LargIsola.leg(n) / 2;
    if (!(meta > 0) || !(meta < r.R))
        return r.Fallisci(QStringLiteral("La larghezza dell'isola spartitraffico deve essere maggiore di 0 e minore "
                                         "del diametro inscritto della rotatoria."),
                          vbExclamation);
    r.AngoloRadiale = cad::AcadLine(EntitaDi(RadialiRami.leg(n))).Angle();
    r.DistanzaCorda = std::sqrt(r.R * r.R - meta * meta);
    r.PuntoMedioCorda = r.Polare(r.O, r.AngoloRadiale, r.DistanzaCorda);
    r.PuntoIsolaIngresso = r.Polare(r.PuntoMedioCorda, r.AngoloRadiale + novanta, meta);
    r.PuntoIsolaUscita = r.Polare(r.PuntoMedioCorda, r.AngoloRadiale - novanta, meta);
    r.AngoloIsolaUscita = r.Angolo(r.O, r.PuntoIsolaUscita);
    r.AngoloIsolaIngresso = r.Angolo(r.O, r.PuntoIsolaIngresso);

    // 11-12: the base on the outer circle and the island's side facing the ring.
    r.ArcoIsolaAnello = r.Marca(r.d.ms.AddArc(r.O, r.R, r.AngoloIsolaUscita, r.AngoloIsolaIngresso), kDisegno);
    r.ArcoIsolaEsterno = r.Marca(
        r.d.ms.AddArc(r.O, OffsetIsola.leg(n) + OffsetIsola.leg(n) + r.R, r.AngoloIsolaUscita, r.AngoloIsolaIngresso),
        kDisegno);
    return true;
}

void DisegnaRami(int16_t& NumRamo, FormRami& FormRami) {
    DisegnoRamo r;
    DisegnaRamoIn(r, NumRamo, FormRami);
}

void DisegnaRamoIn(DisegnoRamo& r, int16_t NumRamo, FormRami& FormRami) {
    r.n = NumRamo;
    LungSvasatura.leg(r.n); // a leg outside 1..7 raises before anything is drawn
    r.form = &FormRami;
    r.d = CadDisegno::Attivo();
    // What this leg adds comes after what model space holds now.
    const int primo = r.d.ms.Count();
    if (!TelaioRamo(r) || !IngressoRamo(r) || !UscitaRamo(r)) return;
    // An island whose corners cannot be rounded is told and left out; the
    // leg goes on without it.
    IsolaRamo(r);
    // The shoulders end the entry's centre line.
    BanchineRamo(r);
    // The visibility area is a check drawn over the leg. On a wide flared
    // entry its construction can find no point: that is told and the area
    // left out, and the leg goes on, so that its lanes, conflict angle and
    // record are still drawn.
    try {
        VisibilitaRamo(r);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) throw;
        MsgBox(QStringLiteral("[Ramo %1]: ").arg(r.n) + e.Description(), vbExclamation | vbOKOnly | vbSystemModal,
               kTitoloAttenzione);
    }
    CorsieRamo(r);
    AngoloConflittoRamo(r);
    CostruzioneBetaRamo(r);
    // The leg's dimension texts off every text already there.
    Ignora([&] { SistemaTestiQuote(r.d, primo); });
    CompletaDisegnoRamo(r);
}

bool DisegnaRamiProtetto(int16_t NumRamo, FormRami& FormRami) {
    const int16_t prima = DisegnoFallito;
    DisegnoFallito = 0;
    // An earlier leg's failure stays told outside a preview.
    struct Ripristina {
        int16_t prima;
        ~Ripristina() {
            if (!AnteprimaInCorso && prima == -1) DisegnoFallito = -1;
        }
    };
    bool riuscito = false;
    Ripristina ripristina{prima};
    try {
        DisegnaRami(NumRamo, FormRami);
    } catch (const vb::Error& e) {
        if (e.Number() == cad::err::kHostLost) SessioneCADPersa();
        MsgBox(QStringLiteral("[Ramo %1]: ").arg(NumRamo) + e.Description(), vbCritical | vbOKOnly | vbSystemModal,
               kTitoloInformazione);
        DisegnoFallito = -1;
        NascondiOpzioni(FormRami);
        return false;
    }
    riuscito = DisegnoFallito != -1;
    return riuscito;
}

} // namespace kyklocad
