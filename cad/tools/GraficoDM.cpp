/*
 * Paints a chart of recommended roundabout dimensions against outer diameter, from one table of
 * bands. Righe derives the rows from the table, while X and Fascia turn diameters and row numbers
 * into pixels. TestiFasceGraficoDM uses the same geometry to fit each text into its band, and
 * GraficoDM paints scales, bands, texts and guide lines in that order. A change to the table
 * therefore reaches the layout without other edits, as long as the diameters stay within the
 * scale.
 */
#include "cad/tools/GraficoDM.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kyklocad {

// Bands with the same row name must stay next to each other: Righe compares a name with the
// previous one only, so a split group would give two rows, each drawn with all its bands.
const std::vector<FasciaDM>& FasceGraficoDM() {
    static const std::vector<FasciaDM> f = {
        {QStringLiteral("ROTATORIA"), 14, 25, QStringLiteral("MINI")},
        {QStringLiteral("ROTATORIA"), 25, 40, QStringLiteral("COMPATTE")},
        {QStringLiteral("ROTATORIA"), 40, 50, QStringLiteral("CONVENZIONALI")},
        {QStringLiteral("ISOLA CENTRALE"), 14, 18, QStringLiteral("Completamente valicabile")},
        {QStringLiteral("ISOLA CENTRALE"), 18, 25, QStringLiteral("Fascia valicabile")},
        {QStringLiteral("ISOLA CENTRALE"), 25, 50, QStringLiteral("Invalicabile (cordolo)")},
        {QStringLiteral("Larghezza USCITA"), 14, 25, QStringLiteral("4,00 m")},
        {QStringLiteral("Larghezza USCITA"), 25, 50, QStringLiteral("4,50 m")},
        {QStringLiteral("CORSIA ANULARE - N°1 corsia in ingresso"), 14, 25, QStringLiteral("7,00 - 8,00 m")},
        {QStringLiteral("CORSIA ANULARE - N°1 corsia in ingresso"), 25, 40, QStringLiteral("7,00 m")},
        {QStringLiteral("CORSIA ANULARE - N°1 corsia in ingresso"), 40, 50, QStringLiteral("6,00 m")},
        {QStringLiteral("CORSIA ANULARE - N°2 corsie in ingresso"), 14, 40, QStringLiteral("8,50 - 9,00 m")},
        {QStringLiteral("CORSIA ANULARE - N°2 corsie in ingresso"), 40, 50, QStringLiteral("9,00 m")},
        {QStringLiteral("Larghezza ENTRATA - N°1 corsia"), 14, 50, QStringLiteral("3,50 m")},
        {QStringLiteral("Larghezza ENTRATA - N°2 corsie"), 14, 50, QStringLiteral("6,00 m")},
    };
    return f;
}

namespace {

const int kLarghezza = 1276, kAltezza = 1022;
const double kX0 = 330, kX1 = kLarghezza - 40; // the diameter scale, 14 to 50 m
const double kCima = 100;

// Linear from 14 m at 330 to 50 m at 1236, about 25.2 pixels a metre; 32 m, halfway, falls at 783.
double X(double d) { return kX0 + (d - 14) / (50 - 14) * (kX1 - kX0); }

QFont Carattere(int punti) { return QFont(QStringLiteral("DejaVu Sans"), punti); }

// One line per distinct row name, its bands side by side.
std::vector<QString> Righe() {
    std::vector<QString> righe;
    for (const auto& b : FasceGraficoDM())
        if (righe.empty() || righe.back() != b.voce) righe.push_back(b.voce);
    return righe;
}

// The 200 pixels left out are 100 above the rows and 100 below for the two scales. Seven rows
// share the other 822, about 117 each.
double Passo() { return (kAltezza - 200.0) / double(Righe().size()); }

// The band of `b` on row `r`.
QRectF Fascia(const FasciaDM& b, std::size_t r) {
    const double y = kCima + double(r) * Passo();
    // Two pixels off each side leave a gap of four between neighbours. The band from 14 to 18 m is
    // thus about 97 pixels wide, which puts it under the 140 limit for the smaller type.
    return QRectF(X(b.da) + 2, y + 6, X(b.a) - X(b.da) - 4, Passo() - 16);
}

bool Entra(const QFont& f, const QRectF& riquadro, const QString& testo) {
    static const QImage misura(1, 1, QImage::Format_RGB32); // the chart's resolution
    const QFontMetricsF fm(f, &misura);
    // Wrapping happens between words, so a single long word can still stick out sideways; width
    // has to be checked as well as height.
    const QRectF serve = fm.boundingRect(riquadro, Qt::AlignCenter | Qt::TextWordWrap, testo);
    return serve.width() <= riquadro.width() && serve.height() <= riquadro.height();
}

} // namespace

std::vector<TestoFascia> TestiFasceGraficoDM() {
    std::vector<TestoFascia> out;
    const std::vector<QString> righe = Righe();
    for (std::size_t r = 0; r < righe.size(); ++r)
        for (const auto& b : FasceGraficoDM()) {
            if (b.voce != righe[r]) continue;
            // The margin keeps text off the rounded border, and the fit is tested against this
            // smaller box.
            const QRectF dentro = Fascia(b, r).adjusted(4, 2, -4, -2);
            // A narrow band takes a smaller type; a word still too long for
            // it, smaller again.
            int punti = Fascia(b, r).width() < 140 ? 9 : 13;
            while (punti > 6 && !Entra(Carattere(punti), dentro, b.valore)) --punti;
            // The search stops at 6 points, and the text is kept at that size even if it still
            // does not fit.
            out.push_back({dentro, Carattere(punti), b.valore});
        }
    return out;
}

QImage GraficoDM() {
    const int w = kLarghezza, h = kAltezza;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = Carattere(13);
    p.setFont(f);
    // Called for the top and the bottom of the chart, so both scales have the same ticks, at the
    // diameters where bands begin or end.
    const auto scala = [&](int y) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(kX0, y), QPointF(kX1, y));
        for (double d : {14.0, 18.0, 25.0, 40.0, 50.0}) {
            p.drawLine(QPointF(X(d), y - 8), QPointF(X(d), y + 8));
            p.drawText(QRectF(X(d) - 40, y - 34, 80, 24), Qt::AlignCenter, QStringLiteral("%1 m").arg(d));
        }
        p.drawText(QRectF(20, y - 14, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Diametro esterno"));
    };
    scala(60);
    const std::vector<QString> righe = Righe();
    const double passo = Passo();
    static const QColor colori[] = {QColor(255, 230, 153), QColor(189, 215, 238), QColor(198, 239, 206)};
    // Runs on across rows instead of starting again, so two bands drawn one after the other never
    // share a colour.
    int k = 0;
    for (std::size_t r = 0; r < righe.size(); ++r) {
        const double y = kCima + double(r) * passo;
        // A copy, so that the bold face of the row names does not alter f.
        QFont fb = f;
        fb.setBold(true);
        fb.setPointSize(11);
        p.setFont(fb);
        p.setPen(Qt::black);
        p.drawText(QRectF(20, y, kX0 - 30, passo - 8), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, righe[r]);
        for (const auto& b : FasceGraficoDM()) {
            if (b.voce != righe[r]) continue;
            p.setPen(QPen(QColor(90, 90, 90), 1.5));
            p.setBrush(colori[k++ % 3]);
            p.drawRoundedRect(Fascia(b, r), 8, 8);
        }
    }
    p.setPen(Qt::black);
    // Texts come after all the bands, whose fill would otherwise cover them.
    for (const TestoFascia& t : TestiFasceGraficoDM()) {
        p.setFont(t.carattere);
        p.drawText(t.riquadro, Qt::AlignCenter | Qt::TextWordWrap, t.testo);
    }
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    // 14 and 50 need no guide, being the ends of the scale. The lines run between the two scales
    // and over the bands that span these diameters.
    for (double d : {18.0, 25.0, 40.0}) p.drawLine(QPointF(X(d), 70), QPointF(X(d), h - 70));
    scala(h - 50);
    return img;
}

} // namespace kyklocad
