/*
 * Finds a radius by trial: the kerb test limits it from above, the width test from below. Each
 * pass has the GeometriaRicerca object build and judge the current value, and a rejected value is
 * erased before r moves by the current step. Crossing a limit steps back and goes on with a finer
 * step. Step, stages and flags live in StatoRicerca, so a second call with the same object resumes
 * from what the first left.
 */
#include "cad/legs/RicercaRaggio.h"

#include "platform/forms/textbox.h"

#include "common/msgbox.h"
#include "common/vbnum.h"

#include <cmath>
#include <set>
#include <tuple>

namespace kyklocad {

namespace {

constexpr int kMaxPassate = 2000;

} // namespace

void GeometriaRicerca::Comunica(int ramo, const QString& testo) {
    MsgBox(QStringLiteral("[Ramo %1]: ").arg(ramo) + testo, vbExclamation | vbOKOnly | vbSystemModal,
           kTitoloInformazione);
}

QString TestoRaggio(double r) { return vb::CStr(r); }

EsitoRicerca CercaRaggio(StatoRicerca& s, double& r, GeometriaRicerca& g, bool ingresso, int ramo,
                         forms::TextBox* casella) {
    const QString lato = ingresso ? QStringLiteral("ingresso") : QStringLiteral("uscita");
    // Radius and step count in whole hundredths, so states compare exactly; a state met twice
    // would send the search round the same loop.
    std::set<std::tuple<long long, long long, int, int, bool, bool>> visti;
    bool riduzioneComunicata = false;
    const auto metti = [&] {
        if (casella) casella->SetText(TestoRaggio(r));
    };
    // What the leg's radius was before the search changed it: the field may
    // show another leg's while every leg is drawn. A change that comes back
    // to where it began is none to tell.
    double prima = r;
    const auto comunica = [&](const QString& testo) {
        if (TestoRaggio(prima) != TestoRaggio(r))
            g.Comunica(ramo, testo + TestoRaggio(prima) + QStringLiteral(" a m. ") + TestoRaggio(r));
        prima = r;
    };
    for (int passata = 0;; ++passata) {
        // Negated so that a NaN radius ends here too, before llround.
        if (!(r > 0)) return EsitoRicerca::SottoIlMinimo;
        if (r > kRaggioMassimo || passata >= kMaxPassate) return EsitoRicerca::Impossibile;
        if (!visti
                 .emplace(std::llround(r * 100), std::llround(s.PassoRaggio * 100), s.StatoRiduzione, s.StatoAumento,
                          s.RaggioModificato, s.RaggioAumentato)
                 .second)
            return EsitoRicerca::Impossibile;

        double b = 0;
        if (!g.Prova(r, b)) return EsitoRicerca::Impossibile;

        // Too large for the kerb. A radius equal to b has no flare either.
        if (r > b || std::abs(r - b) < 1e-9) {
            // With b steady at 17.3 and the initial steps, 23 goes to 18, 13, 18, 17, 18, then by
            // 0.1 down to 17.2, as 17.3 itself counts as too large.
            r = vb::Round(r - s.PassoRaggio, 2);
            s.RaggioModificato = true;
            g.ScartaProva();
            if (r < kRaggioMinimo) return EsitoRicerca::SottoIlMinimo;
            g.Scrivi(r);
            continue;
        }

        if (s.RaggioModificato) {
            if (s.StatoRiduzione < 2) {
                // Goes back by the step that brought r down, hence before the finer one is set.
                r = vb::Round(r + s.PassoRaggio, 2);
                s.PassoRaggio = s.StatoRiduzione == 0 ? s.PassoMedio : s.PassoFine;
                g.Scrivi(r);
                ++s.StatoRiduzione;
                g.ScartaProva();
                continue;
            }
            if (riduzioneComunicata) {
                g.ScartaProva();
                return EsitoRicerca::Impossibile;
            }
            riduzioneComunicata = true;
            // The exit's reduction is not told, but the baseline moves, so a later enlargement
            // message starts from the reduced radius.
            if (ingresso)
                comunica(QStringLiteral("Il raggio ingresso era troppo grande ed è stato modificato da m. "));
            else
                prima = r;
            metti();
            s.RaggioModificato = false;
        }
        if (ingresso && s.StatoAumento == 0) s.PassoRaggio = s.PassoGrosso;

        if (!g.Svasatura()) return EsitoRicerca::Impossibile;

        if (g.Larghezza()) {
            if (!s.RaggioAumentato) return EsitoRicerca::Trovato;
            if (s.StatoAumento < 2) {
                const bool prima = s.StatoAumento == 0;
                // If the width is met from 12.3 up, 10 goes to 15, 10, 11, 12, 13, 12, then by 0.1
                // to 12.3.
                r = vb::Round(r - s.PassoRaggio, 2);
                s.PassoRaggio = prima ? s.PassoMedio : s.PassoFine;
                g.ScartaLarghezza();
                ++s.StatoAumento;
                // A start of 3 that meets the width at 8 comes back to 3 and ends here.
                if (prima && r < kRaggioMinimo) return EsitoRicerca::SottoIlMinimo;
                g.Scrivi(r);
                continue;
            }
            comunica(QStringLiteral("Il raggio %1 era troppo piccolo ed è stato modificato da m. ").arg(lato));
            metti();
            s.RaggioAumentato = false;
            return EsitoRicerca::Trovato;
        }

        r = vb::Round(r + s.PassoRaggio, 2);
        s.RaggioAumentato = true;
        g.ScartaLarghezza();
        g.Scrivi(r);
    }
}

} // namespace kyklocad
