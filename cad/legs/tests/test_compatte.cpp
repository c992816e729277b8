// Compact and conventional roundabouts of the decree's sizes (D 25 to 50 m,
// splitter islands of 4 to 10 m, 3 to 7 legs), drawn leg by leg as the
// wizard draws them: each is either drawn whole (every leg with its island
// and a measured conflict angle, the values the program changed itself told)
// or ends with a message that names the value to change and the value to
// give it; and that value, given, draws it whole. The compact ones drawn
// side by side, for a look with our renderer and with another CAD program.

#include "ramitest.h"

#include "cad/legs/DisegnoRamo.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cadhost/automation/server.h"
#include "cadhost/render/cadpainter.h"
#include "cadhost/render/drawingrenderer.h"

#include "common/vbnum.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>

using namespace kyklocad;

namespace {

// A leg as the decree has it for one entry lane: entry 3,50 m, exit 4,50 m,
// with the program's flare, radii, offset and island fillet.
DatiRamo Ramo(double isola, double offset) { return {3.5, 3, 20, 15, 4.5, 3.5, 15, offset, 1, isola}; }
// The ring lane of one entry lane: 7 m up to D 40, 6 m beyond.
double Corsia(double d) { return d <= 40 ? 7 : 6; }

// Draws roundabouts over a grid of diameters, island widths and leg counts and reduces each to an
// outcome: whole or not, and the distinct messages shown. DisegnaRotatoria produces that outcome,
// the first test compares it with the table, and Rimedio reads from the messages the value to
// change before the next drawing. The second test sets sixteen of them side by side in one drawing
// and saves it. The legs' data, handles and results live in the session's global state, so a
// drawing that is to stand alone must clear both the entities and that state first.
struct Esito {
    bool intero = true;
    QStringList messaggi; // distinct, without the leg's "[Ramo n]: "
};

// What the user changes, as the messages name it.
struct Valori {
    // All in metres. A round of correction changes one of the three and leaves the other two as
    // they were.
    double isola, offset, corsia;
};

// One row serves every leg count from 3 to 7, because the messages are kept without leg numbers
// and without repeats. Their order counts: the text must equal the messages joined in the order in
// which they first appeared.
struct Atteso {
    double d, isola;
    bool intero;
    const char* messaggi; // " | " between them
};

// The outcome with the program's leg data (entry 3,50, exit 4,50, offset 1,
// island fillet 1).
const Atteso kAttesi[] = {
    {25, 4, false,
     "Il raggio smusso isola era troppo grande ed è stato modificato da m. 1 a m. 0,2 | Intersezione non "
     "trovata!\nImpossibile calcolare l'angolo di conflitto per il Ramo: N\nPremere OK per riprovare | Impossibile "
     "calcolare l'angolo di conflitto per il Ramo: N\nAsse accesso troppo tangente o diametro rotatoria "
     "insufficiente\nValore angolo di coflitto assegnato = 0,1\nPer misurarlo ridurre la larghezza della corsia anello "
     "da m. 7 a m. 5,9."},
    {25, 6, false,
     "Il raggio uscita era troppo piccolo ed è stato modificato da m. 15 a m. 44,2 | Impossibile trovare un raggio di "
     "uscita con questi parametri\rRidurre la larghezza dell'isola spartitraffico da m. 6 a m. 5,5."},
    {25, 8, false,
     "Il raggio ingresso era troppo piccolo ed è stato modificato da m. 15 a m. 37,8 | Impossibile trovare un raggio "
     "di ingresso con questi parametri\rRidurre la larghezza dell'isola spartitraffico da m. 8 a m. 7,5."},
    {25, 10, false,
     "Impossibile trovare un raggio di ingresso con questi parametri\rRidurre la larghezza dell'isola spartitraffico "
     "da m. 10 a m. 7,5."},
    {30, 4, false,
     "Il raggio smusso isola era troppo grande ed è stato modificato da m. 1 a m. 0,1 | Intersezione non "
     "trovata!\nImpossibile calcolare l'angolo di conflitto per il Ramo: N\nPremere OK per riprovare | Impossibile "
     "calcolare l'angolo di conflitto per il Ramo: N\nAsse accesso troppo tangente o diametro rotatoria "
     "insufficiente\nValore angolo di coflitto assegnato = 0,1\nPer misurarlo ridurre la larghezza della corsia anello "
     "da m. 7 a m. 6,45."},
    {30, 6, false,
     "Il raggio uscita era troppo piccolo ed è stato modificato da m. 15 a m. 22,2 | Il raggio smusso isola era troppo "
     "grande ed è stato modificato da m. 1 a m. 0,8 | Intersezione non trovata!\nImpossibile calcolare l'angolo di "
     "conflitto per il Ramo: N\nPremere OK per riprovare | Impossibile calcolare l'angolo di conflitto per il Ramo: "
     "N\nAsse accesso troppo tangente o diametro rotatoria insufficiente\nValore angolo di coflitto assegnato = "
     "0,1\nPer misurarlo ridurre la larghezza della corsia anello da m. 7 a m. 6,45."},
    {30, 8, false,
     "Il raggio ingresso era troppo piccolo ed è stato modificato da m. 15 a m. 22 | Il raggio uscita era troppo "
     "piccolo ed è stato modificato da m. 15 a m. 29,4 | Impossibile trovare un raggio di uscita con questi "
     "parametri\rRidurre la larghezza dell'isola spartitraffico da m. 8 a m. 7."},
    {30, 10, false,
     "Il raggio ingresso era troppo piccolo ed è stato modificato da m. 15 a m. 26,3 | Impossibile trovare un raggio "
     "di ingresso con questi parametri\rRidurre la larghezza dell'isola spartitraffico da m. 10 a m. 8,5."},
    {35, 4, false,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 13,5 | Impossibile eseguire i raccordi, "
     "l'isola spartitraffico non verrà disegnata.\rRidurre l'offset isola da m. 1 a m. 0,2."},
    {35, 6, false,
     "Il raggio smusso isola era troppo grande ed è stato modificato da m. 1 a m. 0,75 | Intersezione non "
     "trovata!\nImpossibile calcolare l'angolo di conflitto per il Ramo: N\nPremere OK per riprovare | Impossibile "
     "calcolare l'angolo di conflitto per il Ramo: N\nAsse accesso troppo tangente o diametro rotatoria "
     "insufficiente\nValore angolo di coflitto assegnato = 0,1\nPer misurarlo ridurre la larghezza della corsia anello "
     "da m. 7 a m. 6,95."},
    {35, 8, false,
     "Il raggio uscita era troppo piccolo ed è stato modificato da m. 39,4 a m. 38,6 | Intersezione non "
     "trovata!\nImpossibile calcolare l'angolo di conflitto per il Ramo: N\nPremere OK per riprovare | Impossibile "
     "calcolare l'angolo di conflitto per il Ramo: N\nAsse accesso troppo tangente o diametro rotatoria "
     "insufficiente\nValore angolo di coflitto assegnato = 0,1\nPer misurarlo ridurre la larghezza della corsia anello "
     "da m. 7 a m. 6,95."},
    {35, 10, false,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 38 | Il raggio ingresso era troppo "
     "piccolo ed è stato modificato da m. 38 a m. 37,6 | Il raggio uscita era troppo piccolo ed è stato modificato da "
     "m. 15 a m. 21,4 | Impossibile trovare un raggio di uscita con questi parametri\rRidurre la larghezza dell'isola "
     "spartitraffico da m. 10 a m. 8."},
    {40, 4, false,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 12,2 | Impossibile eseguire i raccordi, "
     "l'isola spartitraffico non verrà disegnata.\rRidurre l'offset isola da m. 1 a m. 0,15."},
    {40, 6, true, "Il raggio smusso isola era troppo grande ed è stato modificato da m. 1 a m. 0,65"},
    {40, 8, true, "Il raggio uscita era troppo piccolo ed è stato modificato da m. 15 a m. 23,2"},
    {40, 10, false,
     "Il raggio ingresso era troppo piccolo ed è stato modificato da m. 15 a m. 21,8 | Il raggio uscita era troppo "
     "piccolo ed è stato modificato da m. 15 a m. 27,1 | Impossibile trovare un raggio di uscita con questi "
     "parametri\rRidurre la larghezza dell'isola spartitraffico da m. 10 a m. 8,5."},
    {45, 4, false,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 11,3 | Impossibile eseguire i raccordi, "
     "l'isola spartitraffico non verrà disegnata.\rRidurre l'offset isola da m. 1 a m. 0,1."},
    {45, 6, true, "Il raggio smusso isola era troppo grande ed è stato modificato da m. 1 a m. 0,6"},
    {45, 8, true, "Il raggio uscita era troppo piccolo ed è stato modificato da m. 15 a m. 17,3"},
    {45, 10, false,
     "Il raggio ingresso era troppo piccolo ed è stato modificato da m. 15 a m. 16,1 | Il raggio uscita era troppo "
     "piccolo ed è stato modificato da m. 15 a m. 31,7 | Impossibile trovare un raggio di uscita con questi "
     "parametri\rRidurre la larghezza dell'isola spartitraffico da m. 10 a m. 9,5."},
    {50, 4, false,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 10,6 | Impossibile eseguire i raccordi, "
     "l'isola spartitraffico non verrà disegnata.\rRidurre l'offset isola da m. 1 a m. 0,1."},
    {50, 6, true,
     "Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 14,7 | Il raggio smusso isola era "
     "troppo grande ed è stato modificato da m. 1 a m. 0,55"},
    {50, 8, true, ""},
    {50, 10, true, "Il raggio uscita era troppo piccolo ed è stato modificato da m. 15 a m. 28,7"},
};

// The last roundabout drawn stays on the drawing and in the global state when DisegnaRotatoria
// returns, so a test can save or audit it before the next call.
class Compatte : public RamiTest {
protected:
    // The roundabout drawn on the drawing as it is (a clean one unless
    // `accanto`), its legs evenly around it from 10°.
    Esito DisegnaRotatoria(double d, int rami, const Valori& v, double cx = 0, double cy = 0, bool accanto = false) {
        // A fresh start needs both halves: the entities erased and the state that refers to them
        // reset. DocCAD and AppCAD come last, so that the reset cannot undo them. With accanto
        // nothing is cleared, and the new ring and leg data are written over the previous ones
        // while the earlier entities stay.
        if (!accanto) {
            for (const cad::AcadEntity& e : Entita()) e.Delete();
            AzzeraStato();
            DocCAD = DocumentoSu(doc);
            AppCAD = ApplicazioneDaAutomazione(app);
        }
        Anello(d, rami, cx, cy, v.corsia, 1.5);
        Esito esito;
        // One digit is enough for the leg number, as no roundabout here has more than seven legs.
        // With ten or more the prefix would no longer match and would stay in the text.
        static const QRegularExpression ramo(QStringLiteral("^\\[Ramo \\d\\]: "));
        static const QRegularExpression numero(QStringLiteral("Ramo: \\d"));
        for (int n = 1; n <= rami; ++n) {
            Dati(n, Ramo(v.isola, v.offset));
            // Four legs stand at 10, 100, 190 and 280 degrees. A leg whose axis cannot be placed
            // makes the outcome not whole, but the remaining legs are still drawn and their
            // messages still collected.
            if (!AsseRadiale(n, 10 + 360.0 / rami * (n - 1))) {
                esito.intero = false;
                continue;
            }
            // Cleared after the axis and before the leg, so that the list read below holds just
            // what drawing this leg has shown.
            risposte->Clear();
            DisegnoRamo r;
            Disegna(n, r);
            const bool isola = !r.ArcoIsolaEsterno.IsNothing();
            // Three separate ways to fall short. The drawing can succeed without an island, when
            // its fillets do not fit, and it can succeed with a conflict angle that was assigned
            // and not measured: 0.1 is the value the message announces in that case.
            if (DisegnoFallito != 0 || !isola || AngoloConflitto.leg(n) == 0.1) esito.intero = false;
            for (const MsgBoxRequest& m : risposte->Shown()) {
                QString p = m.prompt;
                // "[Ramo 3]: " is cut from the front and "per il Ramo: 3" becomes "per il Ramo:
                // N". The same message from several legs then compares equal and is kept once, at
                // its first place.
                p.remove(ramo);
                p.replace(numero, QStringLiteral("Ramo: N"));
                if (!esito.messaggi.contains(p)) esito.messaggi << p;
            }
        }
        return esito;
    }
};

// The values a message tells to change, given as it says.
bool Rimedio(const QStringList& messaggi, Valori& v) {
    // Captures the name of the value and the new number, and passes over the old one: "larghezza
    // dell'isola spartitraffico da m. 6 a m. 5,5." gives 5,5. Messages about radii the program has
    // already changed do not match, since their names are not among the three. The wording must
    // follow that of the messages, or no correction is found.
    static const QRegularExpression valore(
        QStringLiteral("(larghezza dell'isola spartitraffico|offset isola|larghezza della corsia anello) da m\\. "
                       "[0-9,]+ a m\\. ([0-9,]+)\\."));
    for (const QString& m : messaggi) {
        const QRegularExpressionMatch x = valore.match(m);
        if (!x.hasMatch()) continue;
        // The captured number has a decimal comma, as in "5,9", and must be read as 5.9.
        const double nuovo = vb::CDbl(x.captured(2));
        // The pattern lets through three names, so whatever is neither the island width nor the
        // offset is the ring lane width.
        if (x.captured(1).startsWith(QStringLiteral("larghezza dell'isola")))
            v.isola = nuovo;
        else if (x.captured(1) == u"offset isola")
            v.offset = nuovo;
        else
            v.corsia = nuovo;
        // Stops at the first message that names a value, so one call changes one value. When none
        // does, v is left untouched and the result is false.
        return true;
    }
    return false;
}

// The 24 rows with five leg counts make 120 drawings, before those that try the corrections.
TEST_F(Compatte, OgniRotatoriaSiDisegnaInteraOIlMessaggioDiceCosaCambiare) {
    QStringList tabella;
    for (const Atteso& a : kAttesi) {
        for (int rami = 3; rami <= 7; ++rami) {
            SCOPED_TRACE(testing::Message() << "D " << a.d << " island " << a.isola << " legs " << rami);
            const Valori dati{a.isola, 1, Corsia(a.d)};
            const Esito e = DisegnaRotatoria(a.d, rami, dati);
            // These checks do not stop the test, so one run reports all the rows that differ.
            EXPECT_EQ(e.intero, a.intero);
            EXPECT_EQ(e.messaggi.join(QStringLiteral(" | ")).toStdString(), std::string(a.messaggi));
            if (rami == 4)
                tabella << QStringLiteral("D %1 m, isola %2 m: %3")
                               .arg(a.d)
                               .arg(a.isola)
                               .arg(e.intero ? QStringLiteral("disegnata intera") +
                                                   (e.messaggi.isEmpty() ? QString()
                                                                         : QStringLiteral("; ") + e.messaggi.join("; "))
                                             : e.messaggi.join(QStringLiteral("; ")));
            // The correction is tried with four legs alone and just for rows that are not whole.
            // The other leg counts have already been compared with the table.
            if (e.intero || rami != 4) continue;
            // The value the message names, given as it says, draws it whole
            // (one more message may name the next one).
            Valori v = dati;
            Esito dopo = e;
            // The corrections build on each other: v keeps what earlier rounds changed, and each
            // round draws again on a cleared drawing. For D 25 with an island of 4 the first round
            // takes the lane from 7 to 5.9. Three rounds are the limit, so values that never
            // settle end in a failed check and not in an endless loop.
            for (int volta = 0; volta < 3 && !dopo.intero; ++volta) {
                // Ends the test when a drawing falls short and no message names a value to change,
                // which is the very promise being tested.
                ASSERT_TRUE(Rimedio(dopo.messaggi, v)) << dopo.messaggi.join(" | ").toStdString();
                dopo = DisegnaRotatoria(a.d, rami, v);
            }
            EXPECT_TRUE(dopo.intero) << dopo.messaggi.join(" | ").toStdString();
        }
    }
    // The folder has to exist before the file is opened, since QFile does not create it.
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    QFile f(QStringLiteral(KYKLO_BINARY_ROOT "/looks/rotatorie-compatte.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The messages contain carriage returns and line feeds of their own. Turned into spaces, they
    // leave one line of the file for each roundabout.
    for (QString& riga : tabella) riga.replace(QChar(13), u' ').replace(QChar(10), u' ');
    f.write(tabella.join(QStringLiteral("\n")).toUtf8() + "\n");
}

// The compact ones, four legs each, side by side in one drawing: D 25 to
// 40 down, islands 4 to 10 across.
TEST_F(Compatte, LeCompatteAffiancateInUnDisegno) {
    const double ds[] = {25, 30, 35, 40}, isole[] = {4, 6, 8, 10};
    // Only the first roundabout clears the drawing and the state; the other fifteen are added
    // beside it.
    bool primo = true;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Columns follow the island width and rows the diameter, going down. Centres 110 apart
            // leave 70 between the edges of two rings of 40, for the legs that reach out from
            // them.
            const double cx = 110 * j, cy = -110 * i;
            DisegnaRotatoria(ds[i], 4, {isole[j], 1, Corsia(ds[i])}, cx, cy, !primo);
            primo = false;
            // The caption's insertion point is 30 to the left of the centre and 48 above it, so it
            // moves with its roundabout.
            doc.ModelSpace()
                .AddText(QStringLiteral("D %1 m - isola %2 m").arg(ds[i]).arg(isole[j]), {cx - 30, cy + 48, 0}, 4)
                .SetLayer(QStringLiteral("KYKLO_CAD_TESTO"));
        }
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    const QString dxf = QStringLiteral(KYKLO_BINARY_ROOT "/looks/rotatorie-compatte.dxf");
    server->SaveDocument(server->ActiveDatabase(), dxf);
    EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(2000, 2000)),
                                QStringLiteral(KYKLO_BINARY_ROOT "/looks/rotatorie-compatte.png")));
    // The audit and the two files above must come before the next DisegnaRotatoria, which is
    // called without accanto and erases all sixteen.
    const QString out = Audit(QStringLiteral("compatte.dxf"));
    EXPECT_TRUE(out.contains(QStringLiteral("errors 0\n"))) << out.toStdString();
    // The decree's compact roundabout on its own, islands and all.
    EXPECT_TRUE(DisegnaRotatoria(40, 4, {6, 1, Corsia(40)}).intero);
    // This file therefore holds a single roundabout, centred on the origin, with the values of the
    // row for D 40 and an island of 6.
    server->SaveDocument(server->ActiveDatabase(), QStringLiteral(KYKLO_BINARY_ROOT "/looks/rotatoria-40-6.dxf"));
    EXPECT_TRUE(render::SavePng(render::RenderDrawing(server->ActiveDatabase(), QSize(1600, 1600)),
                                QStringLiteral(KYKLO_BINARY_ROOT "/looks/rotatoria-40-6.png")));
}

} // namespace
