#include "platform/chart/chartrender.h"
#include "gallery.h"
#include "platform/chart/chartview.h"

#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <functional>

using namespace chart;

namespace {

// Set KYKLO_CHART_GALLERY to a folder to keep the drawn charts for a look.
void KeepForGallery(const QString& name, const QImage& img) {
    const QString dir = qEnvironmentVariable("KYKLO_CHART_GALLERY");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

int CountColor(const QImage& img, Rgb c, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.r) <= tolerance && std::abs(p.green() - c.g) <= tolerance &&
                std::abs(p.blue() - c.b) <= tolerance)
                ++n;
        }
    return n;
}

Rgb At(const QImage& img, int x, int y) {
    const QColor p = img.pixelColor(x, y);
    return {static_cast<uint8_t>(p.red()), static_cast<uint8_t>(p.green()), static_cast<uint8_t>(p.blue())};
}

// Draws the chart in a control, saves it as a PNG and reads the file back.
QImage DrawAndSave(ChartView& view, const QString& name) {
    view.Draw();
    testsupport::TempDir tmp;
    const QString path = tmp.path() + QStringLiteral("/") + name + QStringLiteral(".PNG");
    QString error;
    EXPECT_TRUE(view.SavePng(path, &error)) << error.toStdString();
    QImage img(path);
    EXPECT_FALSE(img.isNull()) << name.toStdString();
    KeepForGallery(name, img);
    return img;
}

// Blend of a translucent fill over a background, as the renderer draws it.
Rgb Over(Rgb fill, Rgb back, int alpha = 150) {
    const auto mix = [&](uint8_t f, uint8_t b) {
        return static_cast<uint8_t>((f * alpha + b * (255 - alpha) + 127) / 255);
    };
    return {mix(fill.r, back.r), mix(fill.g, back.g), mix(fill.b, back.b)};
}

} // namespace

// The charts of the forms, drawn and saved as the reports save them: the file
// has the control's size, the setup reads back from the model, and the
// colours the forms ask for are on the picture.
TEST(ChartGallery, FormChartsDrawWhatTheirSetupSays) {
    struct Case {
        QString name;
        std::function<void(Chart&)> setup;
        QSize size;
        int series;
        Range range; // of value axis 0
        Rgb back; // at the picture's corner
        std::vector<Rgb> present;
        std::vector<Rgb> absent;
    };
    const Rgb losBar{255, 102, 51};
    const std::vector<Case> cases = {
        {"GraficoCapacita",
         [](Chart& c) {
             gallery::TimeOfDay t;
             t.data = "987.60*912.35*850.00*801.20*760.40*744.10*790.00*845.75";
             t.hourLabels = "07:00*08:00";
             t.valuesPerLabel = 4;
             t.axisMax = 990;
             t.values = true;
             gallery::PerLegResult(c, t);
         },
         {600, 300},
         1,
         {0, 990},
         colors::WhiteSmoke,
         {colors::Brown, colors::Lavender},
         {colors::Red}},
        {"GraficoSaturazioneLinee",
         [](Chart& c) {
             gallery::TimeOfDay t;
             t.valueTitle = "Coeff. Saturazione";
             t.data = "0.412*0.533*0.687*0.951*0.874*0.702*0.655*0.590*0.512*0.488*0.430*0.401";
             t.hourLabels = "07:00*08:00*09:00";
             t.valuesPerLabel = 4;
             t.axisMax = 2;
             t.bars = false;
             gallery::PerLegResult(c, t);
         },
         {600, 300},
         1,
         {0, 2},
         colors::WhiteSmoke,
         {colors::Red},
         {colors::Brown}},
        {"GraficoRitardi72",
         [](Chart& c) {
             gallery::TimeOfDay t;
             t.valueTitle = "s/veic";
             t.barColor = colors::Khaki;
             QStringList v;
             for (int i = 0; i < 72; ++i) v << QString::number(4 + (i % 24) * 0.9 + (i / 24) * 2.5, 'f', 1);
             t.data = v.join('*');
             t.hourLabels = "07:00*08:00*09:00*10:00*11:00*12:00";
             t.valuesPerLabel = 12;
             t.axisMax = 30;
             gallery::PerLegResult(c, t);
         },
         {600, 300},
         1,
         {0, 30},
         colors::WhiteSmoke,
         {colors::Khaki},
         {}},
        {"GraficoLOS",
         [](Chart& c) { gallery::LevelOfService(c, "5*10*10*15*20*25*30*15", "07:00*08:00", 4, true); },
         {600, 300},
         1,
         {0, 30},
         colors::WhiteSmoke,
         {losBar},
         {colors::Red}},
        {"GraficoLOSLinee",
         [](Chart& c) { gallery::LevelOfService(c, "5*10*10*15*20", "07:00*08:00", 4, false); },
         {600, 300},
         1,
         {0, 30},
         colors::WhiteSmoke,
         {colors::Red},
         {losBar}},
        {"ComposizioneBarre",
         [](Chart& c) { gallery::CompositionBars(c, "20*5*5*5*5*10*50"); },
         {300, 200},
         1,
         {0, 100},
         colors::White,
         {Over({51, 102, 102}, colors::Lavender)},
         {{51, 102, 102}}},
        {"ComposizioneTorta",
         [](Chart& c) {
             gallery::CompositionPie(c,
                                     "Autoarticolati*Autotreni*Autobus*Camper*Roulotte*Veicoli a due ruote*Autovetture",
                                     "20*5*5*5*5*10*50");
         },
         {300, 200},
         1,
         {0, 0},
         colors::White,
         {colors::Maroon, colors::Firebrick, colors::IndianRed, colors::DarkGoldenrod, colors::Gold, colors::PaleGreen,
          colors::DarkGreen},
         {}},
        {"ComposizioneTortaSoloAuto",
         [](Chart& c) { gallery::CompositionPie(c, "Autovetture", "100"); },
         {300, 200},
         1,
         {0, 0},
         colors::White,
         {colors::Maroon},
         {colors::Firebrick, colors::DarkGreen}},
        {"AnalisiMarginale",
         [](Chart& c) {
             gallery::MarginalAnalysis(c, "Relazione tra Larghezza Ingresso e Capacità", 2.5, 5.5, "[m]", "[veic/h]",
                                       "2.50*3.00*3.50*4.00*4.50*5.00*5.50",
                                       "1012.40*1065.80*1113.20*1156.00*1194.90*1230.60*1263.50");
         },
         {600, 300},
         1,
         {2.5, 5.5},
         colors::WhiteSmoke,
         {colors::DarkSalmon, colors::Lavender},
         {}},
        {"AnalisiMarginaleVuota",
         [](Chart& c) {
             gallery::MarginalAnalysis(c, "SELEZIONARE UNA VARIABILE", 0, 0, "[m]", "", "0*0*0*0*0*0*0*",
                                       "0*0*0*0*0*0*0*");
         },
         {600, 300},
         1,
         {0, 6},
         colors::WhiteSmoke,
         {colors::Lavender},
         {}},
        {"GraficoConfronto",
         [](Chart& c) {
             gallery::Comparison k;
             k.title = "Grafico Confronto Rami:                                    Capacità [veic/h]";
             k.legs = "Via Roma*Via Garibaldi*SS 16 Nord*Viale Europa*SP 45";
             k.values = "630.00*512.40*75.00*880.10*402.00";
             k.axisMax = 925;
             gallery::LegComparison(c, k);
         },
         {760, 370},
         1,
         {0, 925},
         colors::Beige,
         {Over(colors::Brown, colors::Lavender)},
         {colors::Brown}},
        {"GraficoConfrontoSimulazione",
         [](Chart& c) {
             gallery::Comparison k;
             k.title = "Simulazione Confronto Rami:                                    Ritardo [s/veic]";
             k.legs = "Via Roma*Via Garibaldi*SS 16 Nord";
             k.values = "12.4*33.0*8.7";
             k.axisMax = 35;
             k.color = colors::SlateGray;
             k.labels = ValueLabels::Inside;
             gallery::LegComparison(c, k);
         },
         {760, 370},
         1,
         {0, 35},
         colors::Beige,
         {Over(colors::SlateGray, colors::Lavender)},
         {}},
        {"GraficoConfrontoLOS",
         [](Chart& c) {
             gallery::Comparison k;
             k.title = "Grafico Confronto Rami:                                    Livello di Servizio (L.O.S.)(*)";
             k.legs = "Via Roma*Via Garibaldi*SS 16 Nord*Viale Europa";
             k.values = "10*20*60*30";
             k.axisMax = 60;
             k.color = {255, 102, 51};
             k.levelOfService = true;
             gallery::LegComparison(c, k);
         },
         {760, 370},
         1,
         {0, 60},
         colors::Beige,
         {Over({255, 102, 51}, colors::Lavender)},
         {}},
        {"FlussiSegmenti",
         [](Chart& c) {
             c.height = 420;
             gallery::SegmentFlows(c, "07:00-07:15*07:15-07:30*07:30-07:45*07:45-08:00", "100*150*200*120", 205,
                                   "[veicoli]", true);
         },
         {640, 420},
         1,
         {0, 205},
         colors::White,
         {{153, 204, 51}},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name.toStdString());
        ChartView view;
        view.resize(k.size);
        k.setup(view.chart());
        const QImage img = DrawAndSave(view, k.name);
        EXPECT_EQ(img.size(), k.size);
        EXPECT_EQ(view.drawnChart().SeriesCount(), k.series);
        const Region& r = view.drawnChart().region(0);
        if (!r.valueAxes.empty()) {
            EXPECT_EQ(EffectiveRange(r, 0), k.range);
        }
        EXPECT_EQ(At(img, 1, 1), k.back);
        for (Rgb c : k.present) EXPECT_GT(CountColor(img, c, 1), 20) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        for (Rgb c : k.absent) EXPECT_LT(CountColor(img, c, 1), 5) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// The control shows and saves what it last drew: later changes to the setup
// wait for the next Draw; a chart without its own size takes the widget's.
TEST(ChartView, ShowsAndSavesTheLastDrawing) {
    ChartView view;
    view.resize(500, 260);
    gallery::LevelOfService(view.chart(), "5*10*15", "07:00", 4, true);
    view.chart().width = 0; // the widget's width, the height of its own
    view.Draw();
    EXPECT_EQ(view.chartSize(), QSize(500, 300));
    const QImage first = view.image();
    EXPECT_GT(CountColor(first, {255, 102, 51}), 100);

    // Changed but not drawn: the picture and the saved file stay as drawn.
    view.chart().region(0).seriesAt(0).color = colors::DarkGreen;
    testsupport::TempDir tmp;
    const QString path = tmp.path() + "/Grafico.PNG";
    ASSERT_TRUE(view.SavePng(path));
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(500, 300));
    // 96 dpi, so a document that sizes the picture by its resolution shows it pixel for pixel.
    EXPECT_EQ(saved.dotsPerMeterX(), 3780);
    EXPECT_EQ(saved.dotsPerMeterY(), 3780);
    EXPECT_GT(CountColor(saved, {255, 102, 51}), 100);
    EXPECT_EQ(CountColor(saved, colors::DarkGreen), 0);
    EXPECT_EQ(view.drawCount(), 1);

    // The widget paints the same picture.
    view.resize(500, 300);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.size(), QSize(500, 300));
    EXPECT_EQ(At(shown, 250, 150), At(first, 250, 150));
    EXPECT_GT(CountColor(shown, {255, 102, 51}), 100);

    // Draw again: now the change shows, and the file is replaced whole.
    view.Draw();
    ASSERT_TRUE(view.SavePng(path));
    EXPECT_GT(CountColor(QImage(path), colors::DarkGreen), 100);
    EXPECT_EQ(view.drawCount(), 2);

    // A folder that does not exist: an error, no crash.
    QString error;
    EXPECT_FALSE(view.SavePng(tmp.path() + "/manca/Grafico.PNG", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A chart takes the data of the next chart of its kind in place: every
// picture has the pixels of the same chart built anew, whatever was drawn
// before it.
TEST(ChartGallery, APictureIsTheSameWhateverWasDrawnBeforeIt) {
    const auto values = [](int n, double scale, int phase) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i) v.push_back(std::round(scale * (1.2 + std::sin(0.3 * i + phase)) * 100) / 100);
        return v;
    };
    // Each case makes three charts of one kind (k = 0, 1, 2) with other data.
    const std::vector<std::pair<const char*, std::function<Chart(int)>>> cases = {
        {"results bars with values",
         [&](int k) {
             Chart c;
             gallery::TimeOfDay t;
             std::vector<double> v = values(96, 100 + 150 * k, k);
             t.data = JoinDataText(v);
             t.hourLabels = "08:00*09:00*10:00*11:00*12:00*13:00*14:00*15:00";
             t.valuesPerLabel = 12;
             t.axisMax = k == 1 ? 1000 : 250 + 100 * k;
             t.values = true;
             gallery::PerLegResult(c, t);
             return c;
         }},
        {"lines fitted to their data",
         [&](int k) {
             Chart c;
             c.backColor = colors::WhiteSmoke;
             Region& r = c.AddRegion(Insets::All(5));
             r.SetGrid(colors::Lavender);
             ValueAxis& a = r.AddValueAxis(AxisSide::Left);
             a.decimals = 1;
             a.title = "s/veic";
             r.AddLabelAxis(AxisSide::Bottom).SetLabels("07:00*08:00*09:00");
             r.labelAxis->valuesPerLabel = 4;
             Series& s = r.AddSeries(SeriesKind::Line);
             s.color = colors::Red;
             s.markers = true;
             s.SetData(values(12, 3 + 20 * k, 2 * k));
             s.valueLabels = ValueLabels::Outside;
             return c;
         }},
        {"level of service",
         [](int k) {
             Chart c;
             gallery::LevelOfService(c,
                                     k == 0   ? "5*10*10*15*20*25*30*15"
                                     : k == 1 ? "30*25*20*15*10*5*5*5"
                                              : "0*0*0*0*0*0*0*0",
                                     "07:00*08:00", 4, true);
             return c;
         }},
        {"two bar series with a caption",
         [&](int k) {
             Chart c;
             Region& r = c.AddRegion(Insets::All(5));
             r.caption = "Flussi per ingresso";
             r.footer = "Finestra 07:00 - 08:00";
             ValueAxis& a = r.AddValueAxis(AxisSide::Left);
             a.decimals = 0;
             r.AddLabelAxis(AxisSide::Bottom).SetLabels("Ramo 1*Ramo 2*Ramo 3*Ramo 4");
             Series& s = r.AddSeries(SeriesKind::Bar);
             s.color = colors::Brown;
             s.valueLabels = ValueLabels::Inside;
             s.SetData(values(4, 200 + 300 * k, k));
             Series& t = r.AddSeries(SeriesKind::Bar);
             t.color = colors::Gold;
             t.valueLabels = ValueLabels::Outside;
             t.SetData(values(4, 50 + 10 * k, 3 - k));
             return c;
         }},
    };
    int n = 0;
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // A size of this case's own, so its first picture is built anew.
        const QSize size(611 + n++, 293);
        const QImage first = RenderChart(make(0), size);
        const QImage second = RenderChart(make(1), size);
        RenderChart(make(2), size);
        EXPECT_EQ(RenderChart(make(0), size), first);
        // The series' name shows nowhere without a legend, but makes another
        // kind of chart: one built anew.
        Chart again = make(1);
        again.region(0).seriesAt(0).name += "*";
        EXPECT_EQ(RenderChart(again, size), second);
        EXPECT_NE(first, second);
    }
}

// A picture written for a document reads back pixel for pixel, whatever its
// size and the format it was drawn in, with its resolution kept; one that is
// not opaque reads back as its colours without the alpha.
TEST(ChartPng, APictureReadsBackAsItWasDrawn) {
    struct Case {
        QSize size;
        QImage::Format format;
        int dpm;
        int alpha = 255; // of every third pixel
    };
    const Case cases[] = {
        {{600, 300}, QImage::Format_ARGB32_Premultiplied, 3780},
        {{1, 1}, QImage::Format_ARGB32_Premultiplied, 3780},
        {{1, 40}, QImage::Format_RGB32, 3780},
        {{40, 1}, QImage::Format_RGB888, 2835},
        {{997, 3}, QImage::Format_RGB32, 0},
        {{30, 20}, QImage::Format_ARGB32, 3780, 128},
        {{30, 20}, QImage::Format_ARGB32_Premultiplied, 3780, 128},
    };
    testsupport::TempDir tmp;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.size.width() << "x" << k.size.height() << " format " << int(k.format));
        QImage img(k.size, k.format);
        // Every byte value in every channel, and runs of one colour.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int v = (x / 7) % 3 == 0 ? 200 : x * 31 + y * 17;
                img.setPixelColor(x, y,
                                  QColor(v & 0xff, (v >> 2) & 0xff, (255 - v) & 0xff, (x + y) % 3 ? 255 : k.alpha));
            }
        if (k.dpm > 0) {
            img.setDotsPerMeterX(k.dpm);
            img.setDotsPerMeterY(k.dpm);
        }
        const QString path = tmp.path() + "/p.png";
        QString error;
        ASSERT_TRUE(SaveChartImagePng(img, path, &error)) << error.toStdString();
        QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), k.size);
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
                  img.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32));
        if (k.dpm > 0) {
            EXPECT_EQ(back.dotsPerMeterX(), k.dpm);
            EXPECT_EQ(back.dotsPerMeterY(), k.dpm);
        }
    }
    // Nothing to write: an error, no file.
    QString error;
    EXPECT_FALSE(SaveChartImagePng(QImage(), tmp.path() + "/vuoto.png", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(tmp.path() + "/vuoto.png"));
}

// Value labels: written when asked, in either style, and never for points
// off the axis; markup in labels is text, not layout.
TEST(ChartView, ValueLabelsAndTextsDrawAsAsked) {
    const auto draw = [](ValueLabels labels, const QString& legs) {
        Chart c;
        c.width = 600;
        c.height = 300;
        gallery::Comparison k;
        k.legs = legs;
        k.values = "630.00*512.40*75.00";
        k.axisMax = 700;
        k.labels = labels;
        k.color = colors::SlateGray;
        gallery::LegComparison(c, k);
        return RenderChart(c, QSize(600, 300));
    };
    const QString legs = "Via Roma*Via Garibaldi*SS 16 Nord";
    const int none = CountColor(draw(ValueLabels::None, legs), colors::MidnightBlue, 60);
    const int outside = CountColor(draw(ValueLabels::Outside, legs), colors::MidnightBlue, 60);
    const int inside = CountColor(draw(ValueLabels::Inside, legs), colors::MidnightBlue, 60);
    EXPECT_GT(outside, none + 40);
    EXPECT_GT(inside, none + 40);
    KeepForGallery("EtichetteMarkup", draw(ValueLabels::Outside, "A & B*<b>C</b>*D  E"));
    // Markup is drawn as its characters: more ink than the same names without it.
    EXPECT_GT(CountColor(draw(ValueLabels::None, "A & B*<b>C</b>*D  E"), colors::MidnightBlue, 60),
              CountColor(draw(ValueLabels::None, "A & B*C*D E"), colors::MidnightBlue, 60));
}

// Labels that do not fit across are written upwards: the value over a bar and
// the label under it take more height than width.
TEST(ChartView, LabelsWrittenUpwards) {
    const auto draw = [](int angle) {
        Chart c;
        c.backColor = colors::White;
        Region& r = c.AddRegion(Insets::All(5));
        ValueAxis& a = r.AddValueAxis(AxisSide::Left);
        a.SetRange(0, 100);
        a.text.color = colors::Black;
        LabelAxis& x = r.AddLabelAxis(AxisSide::Bottom);
        x.SetLabels("07:00 - 07:15*07:15 - 07:30");
        x.labelAngle = angle;
        x.text.color = colors::Red;
        Series& s = r.AddSeries(SeriesKind::Bar);
        s.color = colors::Silver;
        s.SetData("40.25*45.5");
        s.valueLabels = ValueLabels::Outside;
        s.labelAngle = angle;
        s.labelText.color = Rgb{0, 0, 255};
        return RenderChart(c, QSize(400, 300));
    };
    // The box of the pixels of mostly one primary colour (text is smoothed).
    const auto box = [](const QImage& img, Rgb c) {
        QRect b;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const Rgb p = At(img, x, y);
                const int forte = c.r ? p.r : p.b, deboli = c.r ? std::max(p.g, p.b) : std::max(p.r, p.g);
                if (forte > 150 && deboli < 110) b |= QRect(x, y, 1, 1);
            }
        return b;
    };
    const QImage across = draw(0), upwards = draw(-90);
    KeepForGallery("EtichetteInVerticale", upwards);
    const Rgb blu{0, 0, 255};
    const QRect valoriAcross = box(across, blu), valoriUp = box(upwards, blu);
    const QRect etichetteAcross = box(across, colors::Red), etichetteUp = box(upwards, colors::Red);
    ASSERT_FALSE(valoriAcross.isEmpty());
    ASSERT_FALSE(valoriUp.isEmpty());
    ASSERT_FALSE(etichetteUp.isEmpty());
    // Two values side by side: across, wider than high; upwards, each is tall.
    EXPECT_GT(valoriAcross.width(), 3 * valoriAcross.height());
    EXPECT_GT(valoriUp.height(), 2 * box(upwards.copy(0, 0, upwards.width() / 2, upwards.height()), blu).width());
    EXPECT_GT(etichetteUp.height(), etichetteAcross.height() + 20);
    EXPECT_LT(etichetteUp.width(), etichetteAcross.width());
}

// What the layer offers beyond the forms' own charts: stacked and grouped
// bars with a legend, areas, two regions on one chart, and an hourly axis
// whose last hour is cut short by the window.
TEST(ChartGallery, StackedGroupedAreaAndRegions) {
    Chart c;
    c.width = 640;
    c.height = 480;
    c.backColor = colors::WhiteSmoke;
    Region& top = c.AddRegion({5, 5, 5, 245});
    top.caption = "Flussi per ingresso";
    top.SetGrid(colors::Lavender);
    ValueAxis& v = top.AddValueAxis(AxisSide::Left);
    v.decimals = 0;
    v.title = "veic/h";
    LabelAxis& l = top.AddLabelAxis(AxisSide::Bottom);
    l.SetLabels("Ramo 1*Ramo 2*Ramo 3*Ramo 4");
    Series& a = top.AddSeries(SeriesKind::StackedBar);
    a.color = colors::Brown;
    a.SetData("320*280*150*410");
    Series& b = top.AddSeries(SeriesKind::StackedBar);
    b.color = colors::Khaki;
    b.valueLabels = ValueLabels::Inside;
    b.SetData("120*90*60*130");
    Series& line = top.AddSeries(SeriesKind::Line);
    line.color = colors::DarkGreen;
    line.markers = true;
    line.SetData("500*430*290*610");
    top.SetLegend("Autovetture*Pesanti*Capacità").side = LegendSide::Right;

    Region& bottom = c.AddRegion({5, 245, 5, 5});
    bottom.footer = "Finestra 07:00 - 08:15, segmenti di 15 minuti";
    bottom.SetGrid(colors::Lavender);
    ValueAxis& w = bottom.AddValueAxis(AxisSide::Left);
    w.decimals = 1;
    LabelAxis& h = bottom.AddLabelAxis(AxisSide::Bottom);
    h.SetLabels("07:00*08:00");
    h.valuesPerLabel = 4;
    h.title = "ora";
    Series& area = bottom.AddSeries(SeriesKind::Area);
    area.color = {102, 153, 255};
    area.translucent = true;
    area.SetData("3.5*6.2*9.8*7.1*4.0");
    Series& bars = bottom.AddSeries(SeriesKind::Bar);
    bars.color = colors::Firebrick;
    bars.SetData("2*4*6*5*3");
    Series& bars2 = bottom.AddSeries(SeriesKind::Bar);
    bars2.color = colors::Gold;
    bars2.valueLabels = ValueLabels::Outside;
    bars2.SetData("1*2*3*2*1");

    EXPECT_EQ(c.SeriesCount(), 6);
    EXPECT_EQ(EffectiveRange(top, 0), (Range{0, 750})); // the line's 610 over the stacked 410 + 130
    EXPECT_EQ(EffectiveRange(bottom, 0), (Range{0, 10}));
    const QImage img = RenderChart(c, QSize(640, 480));
    KeepForGallery("StratiGruppiAree", img);
    EXPECT_EQ(img.size(), QSize(640, 480));
    for (Rgb k : {colors::Brown, colors::Khaki, colors::Firebrick, colors::Gold, colors::DarkGreen})
        EXPECT_GT(CountColor(img, k, 1), 30) << int(k.r) << "," << int(k.g) << "," << int(k.b);
    EXPECT_GT(CountColor(img, Over({102, 153, 255}, colors::Lavender), 2), 100);
    // The regions keep to their rectangles: the gap between them is background.
    EXPECT_EQ(At(img, 320, 240), colors::WhiteSmoke);
}
