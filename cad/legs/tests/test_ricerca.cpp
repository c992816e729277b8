// The radius search on a geometry whose tests answer by threshold: the kerb
// test passes up to a radius, the width test meets from a radius. The
// values written on the command line, the messages and the form's field.

#include "cad/legs/RicercaRaggio.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/regional.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kyklocad;

namespace {

// Stands in for the drawn geometry: a radius is accepted when larghezza <= r < cordolo, so a pair
// such as 8.17 and 9.5 leaves no solution. Nothing is drawn, which is why both discard methods are
// empty.
class Soglie : public GeometriaRicerca {
public:
    Soglie(double cordolo, double larghezza) : cordolo_(cordolo), larghezza_(larghezza) {}
    bool Prova(double r, double& b) override {
        // Larghezza() takes no radius and answers for the one kept here, so a trial must come
        // before each width question.
        r_ = r;
        ++prove;
        // The limit goes back through b and the comparison is left to the search. With b = 10 a
        // radius of 10 is already too large and 9,9 is the first tenth that fits.
        b = cordolo_;
        return true;
    }
    void ScartaProva() override {}
    bool Svasatura() override { return true; }
    bool Larghezza() override { return r_ >= larghezza_; }
    void ScartaLarghezza() override {}
    // Kept as formatted text, so the expected lists depend on the separators in force when the
    // radius is written.
    void Scrivi(double r) override { scritti << TestoRaggio(r); }
    QStringList scritti;
    int prove = 0;

private:
    double cordolo_, larghezza_, r_ = 0;
};

// As the kerb limit it lets every finite radius through; as the width limit no finite radius
// reaches it.
constexpr double kSempre = std::numeric_limits<double>::infinity();

class Ricerca : public ::testing::Test {
protected:
    void SetUp() override {
        // Decimal separator first, then the other one. The expected texts use a decimal comma, so
        // this has to precede any call to TestoRaggio.
        SetProgramSeparators({QChar(u','), QChar(u'.')});
        form = std::make_unique<forms::Form>(QStringLiteral("Prova"));
        casella = new forms::TextBox(form.get(), QStringLiteral("tbRaggio"));
    }
    std::unique_ptr<forms::Form> form;
    // Not deleted by the fixture: the box is built with the form as its parent.
    forms::TextBox* casella = nullptr;
    ScopedMsgBoxAnswerer risposte;
};

TEST_F(Ricerca, RiduzioneEAumentoPassanoPerIValoriAttesi) {
    struct Caso {
        const char* nome;
        bool ingresso;
        double inizio, cordolo, larghezza;
        // The starting radius is not in the list; only the radii tried after it are written.
        QStringList scritti;
        QString casella; // the field afterwards
        QString messaggio; // empty: none
        double finale;
    };
    // The step shrinks from 5 to 1 to 0,1, going back one step before each refinement. For 15 with
    // the kerb at 8.17: 10 fails and 5 fits, back to 10; 9 fails and 8 fits, back to 9; then
    // tenths down to 8,1, since 8,2 is still over 8.17. Enlarging mirrors this: 6 with a width of
    // 13.42 passes 11, 16, back to 11, and ends on 13,5.
    const Caso casi[] = {
        {"fits at once", true, 15, 20, 10, {}, "15", "", 15},
        {"entry reduction",
         true,
         15,
         8.17,
         0,
         {"10", "5", "10", "9", "8", "9", "8,9", "8,8", "8,7", "8,6", "8,5", "8,4", "8,3", "8,2", "8,1"},
         "8,1",
         "[Ramo 2]: Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 8,1",
         8.1},
        {"exit reduction: no message",
         false,
         15,
         8.17,
         0,
         {"10", "5", "10", "9", "8", "9", "8,9", "8,8", "8,7", "8,6", "8,5", "8,4", "8,3", "8,2", "8,1"},
         "8,1",
         "",
         8.1},
        {"entry enlargement",
         true,
         6,
         kSempre,
         13.42,
         {"11", "16", "11", "12", "13", "14", "13", "13,1", "13,2", "13,3", "13,4", "13,5"},
         "13,5",
         "[Ramo 2]: Il raggio ingresso era troppo piccolo ed è stato modificato da m. 6 a m. 13,5",
         13.5},
        {"exit enlargement",
         false,
         6,
         kSempre,
         13.42,
         {"11", "16", "11", "12", "13", "14", "13", "13,1", "13,2", "13,3", "13,4", "13,5"},
         "13,5",
         "[Ramo 2]: Il raggio uscita era troppo piccolo ed è stato modificato da m. 6 a m. 13,5",
         13.5},
        {"a radius equal to b counts as too large",
         true,
         10,
         10,
         0,
         {"5", "10", "9", "10", "9,9"},
         "9,9",
         "[Ramo 2]: Il raggio ingresso era troppo grande ed è stato modificato da m. 10 a m. 9,9",
         9.9},
        {"a reduction landing on 4 is accepted",
         true,
         9,
         4.55,
         0,
         {"4", "9", "8", "7", "6", "5", "4", "5", "4,9", "4,8", "4,7", "4,6", "4,5"},
         "4,5",
         "[Ramo 2]: Il raggio ingresso era troppo grande ed è stato modificato da m. 9 a m. 4,5",
         4.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The answerer lives for the whole test, so without this the count would include messages
        // of earlier cases.
        risposte.Clear();
        // A search that fits at once writes nothing, so the first case can expect "15" only
        // because the field starts with it.
        casella->SetText(TestoRaggio(c.inizio));
        StatoRicerca s;
        Soglie g(c.cordolo, c.larghezza);
        // Passed as the starting radius and read back as the result.
        double r = c.inizio;
        EXPECT_EQ(CercaRaggio(s, r, g, c.ingresso, 2, casella), EsitoRicerca::Trovato);
        EXPECT_EQ(g.scritti, c.scritti);
        EXPECT_EQ(casella->Text(), c.casella);
        // Tolerates only a few units in the last place, so rounding error piled up over repeated
        // steps of 0.1 could show here.
        EXPECT_DOUBLE_EQ(r, c.finale);
        // A reduction at the exit is silent, while an enlargement is told at both entry and exit.
        if (QString(c.messaggio).isEmpty()) {
            EXPECT_TRUE(risposte.Shown().empty());
        } else {
            // Must stop the test on failure, because the next lines index the first message.
            ASSERT_EQ(risposte.Shown().size(), 1u);
            EXPECT_EQ(risposte.Shown()[0].prompt, c.messaggio);
            EXPECT_EQ(risposte.Shown()[0].title, kTitoloInformazione);
            EXPECT_EQ(risposte.Shown()[0].Icon(), vbExclamation);
        }
        // Both flags end clear after a search that found its radius.
        EXPECT_FALSE(s.RaggioModificato);
        EXPECT_FALSE(s.RaggioAumentato);
    }
}

// The message tells the leg's own radius before and after: the field may
// show another leg's (every leg drawn while one is on screen), or the value
// the search ends on.
TEST_F(Ricerca, IlMessaggioDiceIlRaggioDelRamoPrimaEDopo) {
    // Each text would give a different wrong message if the old radius were read from the field:
    // 21,7, then 8,1, then no number at all.
    for (const char* campo : {"21,7", "8,1", ""}) {
        SCOPED_TRACE(campo);
        risposte.Clear();
        casella->SetText(QString::fromLatin1(campo));
        StatoRicerca s;
        Soglie g(8.17, 0);
        double r = 15;
        EXPECT_EQ(CercaRaggio(s, r, g, true, 3, casella), EsitoRicerca::Trovato);
        ASSERT_EQ(risposte.Shown().size(), 1u);
        EXPECT_EQ(risposte.Shown()[0].prompt,
                  "[Ramo 3]: Il raggio ingresso era troppo grande ed è stato modificato da m. 15 a m. 8,1");
        // Whatever the field showed before, it ends on the radius found.
        EXPECT_EQ(casella->Text(), "8,1");
    }
    // Without a field the message is the same.
    risposte.Clear();
    StatoRicerca s;
    Soglie g(kSempre, 13.42);
    double r = 6;
    // A null field is accepted: the radii still go to the geometry and the message is still shown.
    EXPECT_EQ(CercaRaggio(s, r, g, false, 1, nullptr), EsitoRicerca::Trovato);
    ASSERT_EQ(risposte.Shown().size(), 1u);
    EXPECT_EQ(risposte.Shown()[0].prompt,
              "[Ramo 1]: Il raggio uscita era troppo piccolo ed è stato modificato da m. 6 a m. 13,5");
}

// A trial radius below 4 ends the search with SottoIlMinimo, while 4 itself is allowed, as the
// case landing on 4 in the first table shows. Impossibile is for limits that no radius within the
// range satisfies.
TEST_F(Ricerca, IlPavimentoDi4MetriEILimiteDellaRicerca) {
    struct Caso {
        const char* nome;
        bool ingresso;
        double inizio, cordolo, larghezza;
        EsitoRicerca esito;
        // Only the number of messages is compared, not their text.
        int messaggi;
    };
    const Caso casi[] = {
        {"6 - 5 = 1 is below the floor", true, 6, 3, 0, EsitoRicerca::SottoIlMinimo, 0},
        {"the exit too", false, 6, 3, 0, EsitoRicerca::SottoIlMinimo, 0},
        // Enlarged from 2 to 7, the first step back gives 2.
        {"first step back of the enlargement", true, 2, kSempre, 3, EsitoRicerca::SottoIlMinimo, 0},
        {"a radius of 0 cannot be drawn", false, 0, kSempre, 0, EsitoRicerca::SottoIlMinimo, 0},
        // The kerb allows up to 8.17, the width needs 9.5: they contradict.
        {"the two tests contradict", true, 15, 8.17, 9.5, EsitoRicerca::Impossibile, 1},
        {"the same at the exit", false, 15, 8.17, 9.5, EsitoRicerca::Impossibile, 0},
        // The width line is never met: the radius grows to the field's limit.
        {"never wide enough", true, 15, kSempre, kSempre, EsitoRicerca::Impossibile, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        risposte.Clear();
        casella->SetText(TestoRaggio(c.inizio));
        StatoRicerca s;
        Soglie g(c.cordolo, c.larghezza);
        double r = c.inizio;
        EXPECT_EQ(CercaRaggio(s, r, g, c.ingresso, 1, casella), c.esito);
        EXPECT_EQ(int(risposte.Shown().size()), c.messaggi);
        // Bounds the work of the searches that fail, above all the one that grows up to the
        // field's limit.
        EXPECT_LT(g.prove, 2100);
    }
}

TEST_F(Ricerca, NelFormatoConIlPuntoIRaggiSiScrivonoColPunto) {
    // Point as decimal separator, the reverse of what SetUp chose.
    SetProgramSeparators({QChar(u'.'), QChar(u',')});
    StatoRicerca s;
    Soglie g(8.17, 0);
    double r = 15;
    CercaRaggio(s, r, g, true, 1, nullptr);
    // The last radius written is the one the search settles on, here 8.1 under the kerb limit of
    // 8.17.
    EXPECT_EQ(g.scritti.back(), "8.1");
    // The separators outlive the fixture, so they are put back for tests that do not run this
    // SetUp.
    SetProgramSeparators({QChar(u','), QChar(u'.')});
}

} // namespace
