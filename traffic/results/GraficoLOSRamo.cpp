/*
 * Turns a leg's level-of-service letters into numeric codes, summary letters and a configured
 * chart. CalcolaGraficoLOS produces the data, and ImpostaGraficoLOS plots its testoDati without
 * looking at the letters again. The axis there is laid out for codes 0 to 30 in steps of 5, so a
 * change to the code scale has to reach it too.
 */
#include "traffic/results/GraficoLOSRamo.h"

#include "common/vbdate.h"
#include "common/vbnum.h"
#include "platform/chart/chartmodel.h"
#include "traffic/results/TabellaRisultatiRamo.h"
#include "traffic/results/modLivelloServizio.h"

#include <algorithm>

namespace risultati {

QString NotaLOS() { return QStringLiteral("(*) L.O.S. (Level of service) - HCM Americano"); }

DatiGraficoLOS CalcolaGraficoLOS(const QStringList& lettere) {
    // An empty list would leave basso at its start value 100 and divide by a size of zero further
    // down.
    if (lettere.isEmpty())
        throw vb::Error(9,
                        QStringLiteral("Il ramo non ha segmenti di tempo: nessun livello di servizio da disegnare."));
    DatiGraficoLOS d;
    int alto = 0, basso = 100, somma = 0;
    QStringList testi;
    for (const QString& l : lettere) {
        const int c = CodiceGraficoLOS(l);
        d.codici.push_back(c);
        testi << QString::number(c);
        alto = std::max(alto, c);
        basso = std::min(basso, c);
        somma += c;
    }
    d.testoDati = testi.join(QLatin1Char('*'));
    d.minimo = basso;
    d.massimo = alto;
    // The mean is a whole code but need not be a multiple of 5: codes 5 and 10 average 7.5, which
    // becomes 8.
    d.medio = vb::CInt(static_cast<double>(somma) / static_cast<double>(lettere.size()));
    d.letteraMinimo = LetteraLOS(basso, RegolaLOS::Grafico);
    d.letteraMassimo = LetteraLOS(alto, RegolaLOS::Grafico);
    d.letteraMedio = LetteraLOS(d.medio, RegolaLOS::Grafico);
    return d;
}

QStringList EtichetteOrarieLOS(int inizio, int fine) {
    const int m = fine - inizio;
    // u is the index of the last label, counted from 0. A window of 60 minutes gives 0, so one
    // label; 90 minutes gives 0.5 + 1 = 1.5, rounded to 2, so three labels; 150 minutes gives 2.5,
    // also rounded to 2.
    double u = m / 60.0 - 1;
    if (m % 60 != 0) u += 1;
    const int ultimo = static_cast<int>(vb::Round(u));
    QStringList e;
    for (int k = 0; k <= ultimo; ++k) e << vb::FormatTimeHHNN(((inizio + 60 * k) % 1440 + 1440) % 1440);
    return e;
}

void ImpostaGraficoLOS(chart::Chart& c, const DatiGraficoLOS& d, const QStringList& etichette, int minutiSegmento,
                       bool barre) {
    c.Clear();
    c.width = 600;
    c.height = 300;
    c.backColor = chart::Rgb::FromHex(QStringLiteral("F5F5F5"));
    chart::Region& reg = c.AddRegion(chart::Insets::All(5));
    reg.footer = NotaLOS();
    reg.SetGrid(chart::Rgb::FromHex(QStringLiteral("E6E6FA")));
    const chart::Rgb testo = chart::Rgb::FromHex(QStringLiteral("191970"));
    const chart::Rgb linee = chart::Rgb::FromHex(QStringLiteral("C0C0C0"));
    chart::ValueAxis& ay = reg.AddValueAxis(chart::AxisSide::Left);
    ay.SetRange(0, 30);
    // Seven ticks over 0 to 30 fall every 5, exactly on the codes, so the seven labels below must
    // keep their number and order.
    ay.tickCount = 7;
    ay.SetTickLabels(QStringLiteral("0*A*B*C*D*E*F"));
    ay.title = QStringLiteral("L.O.S. (*)");
    ay.text.color = testo;
    ay.lineColor = linee;
    chart::LabelAxis& ax = reg.AddLabelAxis(chart::AxisSide::Bottom);
    ax.labels = etichette;
    ax.valuesPerLabel = ValoriPerEtichetta(minutiSegmento);
    ax.title = QStringLiteral("ora");
    ax.text.color = testo;
    ax.lineColor = linee;
    chart::Series& s = reg.AddSeries(barre ? chart::SeriesKind::Bar : chart::SeriesKind::Line);
    s.color = barre ? chart::Rgb{255, 102, 51} : chart::colors::Red;
    s.valueLabels = chart::ValueLabels::None;
    s.SetData(d.testoDati);
}

} // namespace risultati
