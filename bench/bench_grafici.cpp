// The per-leg chart report of a 7-leg project over 96 segments: for every
// leg the four result charts and the level-of-service chart, 600 × 300,
// drawn to PNG and put in a document made from the chart template. Beside
// it, one chart drawn to PNG, and the same document (35 pictures of that size
// under their captions) built by python-docx in the same run.
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/chart/chartmodel.h"
#include "platform/chart/chartrender.h"
#include "traffic/results/GraficoLOSRamo.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/results/modStampaGrafico.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr int kRami = 7, kSegmenti = 96, kDurata = 5, kInizio = 8 * 60;

// One of the four value charts as the results page sets it up: a value
// axis, the hour axis, 96 bars with their values written on top.
chart::Chart GraficoValori(int ramo, int colonna) {
    std::vector<double> valori;
    for (int s = 0; s < kSegmenti; ++s)
        valori.push_back(std::round((10.0 * colonna + 30.0 * std::sin(0.1 * s + ramo) + 40.0) * 100.0) / 100.0);
    chart::Chart c;
    risultati::ImpostaGraficoValori(c, valori, colonna == 3, QStringLiteral("veic/h"), kInizio,
                                    kInizio + kSegmenti * kDurata, kDurata, true, chart::Rgb{165, 42, 42}, true);
    return c;
}

chart::Chart GraficoLOS(int ramo) {
    QStringList lettere;
    for (int s = 0; s < kSegmenti; ++s) lettere << QString(QChar('A' + (s / 7 + ramo) % 6));
    chart::Chart c;
    risultati::ImpostaGraficoLOS(c, risultati::CalcolaGraficoLOS(lettere),
                                 risultati::EtichetteOrarieLOS(kInizio, kInizio + kSegmenti * kDurata), kDurata, true);
    return c;
}

void DisegnaRamo(int ramo, const std::array<QString, risultati::kGraficiRamo>& percorsi) {
    for (int k = 0; k < risultati::kGraficiRamo; ++k) {
        const chart::Chart c = k < 4 ? GraficoValori(ramo, k + 2) : GraficoLOS(ramo);
        QString errore;
        if (!chart::SaveChartPng(c, percorsi[size_t(k)], QSize(600, 300), &errore)) throw vb::Error(75, errore);
    }
}

// The capacity chart of one leg after another, as the results page shows
// them when the user goes from leg to leg: the same kind of chart, other data.
void BM_GraficoPng600x300(benchmark::State& state) {
    QTemporaryDir dir;
    std::vector<chart::Chart> rami;
    for (int ramo = 1; ramo <= kRami; ++ramo) rami.push_back(GraficoValori(ramo, 2));
    const QString png = dir.path() + QStringLiteral("/grafico.png");
    size_t i = 0;
    for (auto _ : state)
        if (!chart::SaveChartPng(rami[i++ % rami.size()], png, QSize(600, 300))) state.SkipWithError("PNG non scritto");
    state.counters["KB"] = double(QFile(png).size()) / 1024.0;
}
BENCHMARK(BM_GraficoPng600x300)->Unit(benchmark::kMillisecond);

risultati::StampaGrafici Stampa(const QString& cartella, bool disegna) {
    risultati::StampaGrafici s;
    s.modello = QStringLiteral(MODELLO_GRAFICO);
    s.cartellaImmagini = cartella + QStringLiteral("/lavoro");
    s.cartellaRelazioni = cartella + QStringLiteral("/Relazioni");
    s.nomeProgetto = QStringLiteral("Grande");
    s.quando = QDateTime(QDate(2026, 12, 26), QTime(9, 5));
    s.numeroRami = kRami;
    s.nomeRamo = [](int i) { return QStringLiteral("Via %1").arg(i); };
    QDir().mkpath(s.cartellaImmagini);
    if (disegna) {
        s.disegnaRamo = DisegnaRamo;
    } else {
        // The pictures of the first leg, drawn once: only the document is timed.
        const auto& nomi = risultati::NomiImmaginiGrafici();
        std::array<QString, risultati::kGraficiRamo> percorsi;
        for (int k = 0; k < risultati::kGraficiRamo; ++k)
            percorsi[size_t(k)] = s.cartellaImmagini + QLatin1Char('/') + nomi[size_t(k)];
        DisegnaRamo(1, percorsi);
        s.disegnaRamo = [](int, const std::array<QString, risultati::kGraficiRamo>&) {};
    }
    return s;
}

void Relazione(benchmark::State& state, bool disegna) {
    QTemporaryDir dir;
    const QString uscita = dir.path() + QStringLiteral("/Grafici.docx");
    SetFileDialogHandler([&](const FileDialogRequest&) { return FileDialogResult{true, uscita, QStringLiteral("G")}; });
    SetMsgBoxHandler([](const MsgBoxRequest&) { return vbNo; });
    const risultati::StampaGrafici s = Stampa(dir.path(), disegna);
    for (auto _ : state)
        if (risultati::EseguiStampaGrafici(s) != risultati::EsitoStampaGrafici::Salvato)
            state.SkipWithError("non salvata");
    state.counters["KB"] = double(QFile(uscita).size()) / 1024.0;
}

// 35 charts drawn, the document built and saved.
void BM_RelazioneGrafici7Rami(benchmark::State& state) { Relazione(state, true); }
BENCHMARK(BM_RelazioneGrafici7Rami)->Unit(benchmark::kMillisecond);

// The document alone, from pictures already drawn: the job python-docx does.
void BM_RelazioneGraficiDocumento7Rami(benchmark::State& state) { Relazione(state, false); }
BENCHMARK(BM_RelazioneGraficiDocumento7Rami)->Unit(benchmark::kMillisecond);

// python-docx: a title, then for each of the 7 legs five captions with a
// 600 × 300 picture under each (the same file our document holds), saved.
const char* kPythonDocx = R"(
import sys, time, docx
from docx.shared import Pt
t = time.perf_counter()
d = docx.Document()
d.add_heading('Grafici - Grande', 0)
titles = ['Capacita', 'Saturazione', 'Code', 'Ritardi', 'Livello di servizio (L.O.S.)']
for leg in range(1, 8):
    d.add_heading('Ingresso Via %d' % leg, 1)
    for k in range(5):
        d.add_paragraph('%s - Ingresso Via %d' % (titles[k], leg))
        d.add_picture(sys.argv[1], width=Pt(450))
    d.add_page_break()
d.save(sys.argv[2])
print(time.perf_counter() - t)
)";

void BM_PythonDocxGrafici7Rami(benchmark::State& state) {
    QTemporaryDir dir;
    const QString png = dir.path() + QStringLiteral("/grafico.png");
    if (!chart::SaveChartPng(GraficoValori(1, 2), png, QSize(600, 300))) {
        state.SkipWithError("PNG non scritto");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), QString::fromLatin1(kPythonDocx), png, dir.path() + QStringLiteral("/p.docx")});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("python-docx failed");
            break;
        }
        state.SetIterationTime(
            QString::fromUtf8(p.readAllStandardOutput()).trimmed().section(QLatin1Char('\n'), -1).toDouble());
    }
}
BENCHMARK(BM_PythonDocxGrafici7Rami)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
