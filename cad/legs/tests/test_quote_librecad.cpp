// The dimensions of whole roundabouts as another CAD program prints them:
// each dimension of the saved drawing, alone in a file with the drawing's
// header and styles, printed by LibreCAD and drawn by our renderer at the
// same scale; its text is as high in both pictures.
//
// The text is told apart from the rest of the dimension by a second picture
// of the same dimension with a blank text: what the first has and the second
// lacks is the text alone. Its height is measured in its own frame, so that
// dimension and extension lines never enter the measure.

#include "ramitest.h"

#include "cadhost/automation/server.h"
#include "cadhost/dxf/dimgraphics.h"
#include "cadhost/dxf/drawingcommon.h"
#include "cadhost/dxf/drawingfile.h"
#include "cadhost/engine/database.h"
#include "cadhost/render/drawingrenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace {

// LibreCAD prints 4 mm a drawing unit; the page is read at 254 dpi: 40
// pixels a unit, the same in our picture.
constexpr double kScala = 4;
constexpr int kDpi = 254;
constexpr double kPixelUnita = kScala * kDpi / 25.4;
// The square around the text that both pictures show, in drawing units: room
// for a text two and a half times too high.
constexpr double kMezzaFinestra = 12;
constexpr int kLatoFinestra = int(2 * kMezzaFinestra * kPixelUnita);

struct Quota {
    QString testo;
    double x = 0, y = 0; // the text's middle, in our picture
    double altezza = 0; // as the style gives it
    double rotazione = 0;
    // The printed files: as saved, with a blank text, and both without the
    // header's dimension variables.
    QString file, vuota, vecchio, vecchioVuota;
};

// A dimension text's inked pixels: those of the picture that the picture
// with a blank text lacks.
std::vector<QPoint> PixelDelTesto(const QImage& conTesto, const QImage& senzaTesto) {
    const QImage a = conTesto.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = senzaTesto.convertToFormat(QImage::Format_Grayscale8);
    std::vector<QPoint> out;
    if (a.size() != b.size()) return out;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] < 230 && rb[x] >= 230) out.emplace_back(x, y);
    }
    return out;
}

// The height of a text's glyphs, in pixels, in the text's own frame: the
// direction across which the ink is thinnest is across the line of text.
// Across it, the glyphs span from the cap line to the base line; a comma's
// tail or a degree sign, pieces of ink far smaller than a glyph, are left
// out. Only the glyphs' extremes count: LibreCAD prints the strokes in
// between crooked (a 0 as a lens, a 4 without the top of its stem).
double AltezzaGlifi(const std::vector<QPoint>& punti) {
    if (punti.size() < 20) return 0;
    const auto spessore = [&](double a) {
        const double s = std::sin(a), c = std::cos(a);
        double lo = 1e300, hi = -1e300;
        for (const QPoint& p : punti) {
            const double v = -p.x() * s + p.y() * c;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    };
    // Every 5 degrees, then to a quarter of a degree around the thinnest.
    double angolo = 0;
    for (int i = 1; i < 36; ++i)
        if (spessore(i * M_PI / 36) < spessore(angolo)) angolo = i * M_PI / 36;
    const double grezzo = angolo;
    for (int i = -20; i <= 20; ++i) {
        const double a = grezzo + i * M_PI / 720;
        if (spessore(a) < spessore(angolo)) angolo = a;
    }
    const double s = std::sin(angolo), c = std::cos(angolo);
    // The pieces of ink (8-connected), each with its span across the line.
    QRect box;
    for (const QPoint& p : punti) box |= QRect(p, QSize(1, 1));
    const int w = box.width() + 2, h = box.height() + 2;
    std::vector<char> inchiostro(size_t(w) * size_t(h), 0);
    const auto indice = [&](int x, int y) {
        return size_t(y - box.top() + 1) * size_t(w) + size_t(x - box.left() + 1);
    };
    for (const QPoint& p : punti) inchiostro[indice(p.x(), p.y())] = 1;
    struct Pezzo {
        double lo = 1e300, hi = -1e300;
    };
    std::vector<Pezzo> pezzi;
    std::vector<QPoint> coda;
    for (const QPoint& inizio : punti) {
        if (!inchiostro[indice(inizio.x(), inizio.y())]) continue;
        inchiostro[indice(inizio.x(), inizio.y())] = 0;
        coda.assign(1, inizio);
        Pezzo pz;
        while (!coda.empty()) {
            const QPoint q = coda.back();
            coda.pop_back();
            const double v = -q.x() * s + q.y() * c;
            pz.lo = std::min(pz.lo, v);
            pz.hi = std::max(pz.hi, v);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    char& k = inchiostro[indice(q.x() + dx, q.y() + dy)];
                    if (!k) continue;
                    k = 0;
                    coda.emplace_back(q.x() + dx, q.y() + dy);
                }
        }
        pezzi.push_back(pz);
    }
    double grande = 0;
    for (const Pezzo& pz : pezzi) grande = std::max(grande, pz.hi - pz.lo);
    double lo = 1e300, hi = -1e300;
    for (const Pezzo& pz : pezzi)
        if (pz.hi - pz.lo >= 0.5 * grande) {
            lo = std::min(lo, pz.lo);
            hi = std::max(hi, pz.hi);
        }
    return hi - lo + 1;
}

// The file without the header's dimension variables, as our files were
// written before they carried them.
QByteArray SenzaVariabiliDiQuota(const QByteArray& dxf) {
    const QList<QByteArray> righe = dxf.split('\n');
    QByteArray out;
    bool salta = false, intestazione = true;
    for (qsizetype i = 0; i + 1 < righe.size(); i += 2) {
        const QByteArray codice = righe[i].trimmed(), valore = righe[i + 1].trimmed();
        if (codice == "0" && valore == "ENDSEC") intestazione = false;
        if (intestazione && codice == "9")
            salta = valore.startsWith("$DIM");
        else if (codice == "0")
            salta = false;
        if (!salta) out += righe[i] + '\n' + righe[i + 1] + '\n';
    }
    return out;
}

bool Esegui(const QString& programma, const QStringList& argomenti, const QString& cartella,
            QString* uscita = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cartella);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argomenti);
    const bool ok = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (uscita) *uscita = QString::fromLocal8Bit(p.readAll());
    return ok;
}

class QuoteLibreCad : public RamiTest {
protected:
    // Each dimension of the saved drawing `salvato` in files of its own. A
    // frame centred on the text makes the text the middle of the printed
    // page.
    std::vector<Quota> FileDelleQuote(const QString& salvato, const QString& cartella, const QString& nome) {
        std::vector<Quota> out;
        const auto letto = dxf::ReadDrawingFile(salvato);
        const std::vector<cadhost::Entity*> tutte = letto->ModelSpaceEntities();
        for (size_t i = 0; i < tutte.size(); ++i) {
            // What a user of ours does not see; and LibreCAD leaves out an
            // angle through three points altogether.
            const cadhost::Layer* layer = letto->Layers().Find(tutte[i]->Layer());
            if (!tutte[i]->IsDimension() || tutte[i]->Type() == cadhost::EntityType::DimAngular || !layer ||
                !layer->LayerOn() || layer->Freeze())
                continue;
            auto db = dxf::ReadDrawingFile(salvato);
            const std::vector<cadhost::Entity*> entita = db->ModelSpaceEntities();
            auto& d = static_cast<cadhost::Dimension&>(*entita[i]);
            for (cadhost::Entity* e : entita)
                if (e != &d) db->Erase(*e);
            const dxf::DimPicture p = dxf::DimensionPicture(d);
            Quota q;
            q.testo = p.text;
            q.x = p.textX;
            q.y = p.textY;
            q.altezza = p.textHeight;
            q.rotazione = p.textRotation;
            cadhost::Point3 lo, hi;
            EXPECT_TRUE(d.GetBoundingBox(lo, hi));
            // Beyond whatever either program draws of the dimension, and
            // around the origin: LibreCAD counts a blank text there.
            const double w = std::max({std::abs(lo.x - q.x), std::abs(hi.x - q.x), std::abs(lo.y - q.y),
                                       std::abs(hi.y - q.y), std::abs(q.x), std::abs(q.y)}) +
                             20;
            const cadhost::Point3 a{q.x - w, q.y - w, 0}, b{q.x + w, q.y - w, 0}, c{q.x + w, q.y + w, 0},
                e{q.x - w, q.y + w, 0};
            db->ModelSpace().AddLine(a, b);
            db->ModelSpace().AddLine(b, c);
            db->ModelSpace().AddLine(c, e);
            db->ModelSpace().AddLine(e, a);
            const QString base = cartella + QStringLiteral("/%1-%2").arg(nome).arg(out.size(), 3, 10, QChar(u'0'));
            q.file = base + QStringLiteral(".dxf");
            dxf::WriteDrawingFile(*db, q.file);
            d.SetTextOverride(QStringLiteral(" "));
            q.vuota = base + QStringLiteral("-vuota.dxf");
            dxf::WriteDrawingFile(*db, q.vuota);
            q.vecchio = base + QStringLiteral("-vecchio.dxf");
            q.vecchioVuota = base + QStringLiteral("-vecchio-vuota.dxf");
            for (const auto& [da, a] : {std::pair(q.file, q.vecchio), std::pair(q.vuota, q.vecchioVuota)}) {
                QFile f(da), g(a);
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_TRUE(g.open(QIODevice::WriteOnly));
                const QByteArray testo = f.readAll();
                EXPECT_TRUE(testo.contains("$DIMTXT"));
                g.write(SenzaVariabiliDiQuota(testo));
            }
            out.push_back(q);
        }
        return out;
    }

    // Our picture of a file's middle square around (x, y).
    static QImage NostraFigura(const QString& file, double x, double y) {
        const auto db = dxf::ReadDrawingFile(file);
        QImage img(kLatoFinestra, kLatoFinestra, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        render::DrawModelSpace(painter, *db,
                               QRectF(x - kMezzaFinestra, y - kMezzaFinestra, 2 * kMezzaFinestra, 2 * kMezzaFinestra),
                               img.size());
        return img;
    }
};

} // namespace

// Whole roundabouts of 3, 4, 5 and 7 legs: LibreCAD prints every dimension
// text as high as our renderer draws it (within 10%); without the header's
// dimension variables it prints them at its own default height, and the
// measure tells.
TEST_F(QuoteLibreCad, LeQuoteStampateDaLibreCadAlteQuantoLeNostre) {
    if (QStandardPaths::findExecutable(QStringLiteral("librecad")).isEmpty())
        GTEST_SKIP() << "librecad is not installed (./setup installs it)";
    const std::vector<std::vector<double>> casi = {
        {0, 120, 240}, {20, 110, 200, 290}, {0, 72, 144, 216, 288}, {0, 51, 103, 154, 206, 257, 309}};
    const QString cartella = dir.path() + QStringLiteral("/quote");
    ASSERT_TRUE(QDir().mkpath(cartella));
    std::vector<Quota> quote;
    for (const auto& angoli : casi) {
        SCOPED_TRACE(testing::Message() << angoli.size() << " legs");
        ASSERT_NO_FATAL_FAILURE(RotatoriaIntera(angoli));
        const QString nome = QStringLiteral("rami%1").arg(angoli.size());
        const QString salvato = cartella + QLatin1Char('/') + nome + QStringLiteral(".dxf");
        server->SaveDocument(server->ActiveDatabase(), salvato);
        std::vector<Quota> q = FileDelleQuote(salvato, cartella, nome);
        ASSERT_FALSE(q.empty());
        quote.insert(quote.end(), q.begin(), q.end());
    }

    // Both kinds of text are measured: along the x axis and turned.
    const auto orizzontale = [](const Quota& q) { return std::abs(std::sin(q.rotazione)) < 1e-6; };
    EXPECT_GT(std::count_if(quote.begin(), quote.end(), orizzontale), 0);
    EXPECT_GT(std::count_if(quote.begin(), quote.end(), [&](const Quota& q) { return !orizzontale(q); }), 0);

    // Every file printed, by four LibreCADs side by side: a page each, beside
    // the file.
    QStringList files;
    for (const Quota& q : quote) files << q.file << q.vuota << q.vecchio << q.vecchioVuota;
    const int parti = 4;
    const qsizetype perParte = (files.size() + parti - 1) / parti;
    std::vector<std::unique_ptr<QProcess>> stampe;
    for (int k = 0; k < parti; ++k) {
        const QStringList mie = files.mid(k * perParte, perParte);
        if (mie.isEmpty()) break;
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(cartella);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral("librecad"), QStringList{QStringLiteral("dxf2pdf"), QStringLiteral("-c"),
                                                         QStringLiteral("-s"), QString::number(kScala)} +
                                                 mie);
        stampe.push_back(std::move(p));
    }
    std::vector<QStringList> pdfParti;
    for (size_t k = 0; k < stampe.size(); ++k) {
        QProcess& p = *stampe[k];
        ASSERT_TRUE(p.waitForFinished(180000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        QStringList pdf;
        for (const QString& f : files.mid(qsizetype(k) * perParte, perParte)) {
            pdf << f.chopped(4) + QStringLiteral(".pdf");
            ASSERT_TRUE(QFile::exists(pdf.back())) << pdf.back().toStdString();
        }
        pdfParti.push_back(pdf);
    }
    // The pages' middle squares: each part's pages bound in one file, every
    // page the same size, read at once.
    std::vector<std::unique_ptr<QProcess>> letture;
    for (size_t k = 0; k < pdfParti.size(); ++k) {
        const QString pdf = QStringLiteral("parte%1.pdf").arg(k);
        QString info;
        ASSERT_TRUE(Esegui(QStringLiteral("pdfunite"), pdfParti[k] + QStringList{pdf}, cartella, &info))
            << info.toStdString();
        ASSERT_TRUE(Esegui(
            QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pdfParti[k].size()), pdf},
            cartella, &info))
            << info.toStdString();
        QSet<QString> formati;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QStringLiteral("Page +\\d+ size: +([0-9.]+ x [0-9.]+) pts")).globalMatch(info))
            formati << m.captured(1);
        ASSERT_EQ(formati.size(), 1) << info.toStdString();
        const QStringList lati = formati.begin()->split(QStringLiteral(" x "));
        const int larghezza = int(std::lround(lati[0].toDouble() / 72 * kDpi));
        const int altezza = int(std::lround(lati[1].toDouble() / 72 * kDpi));
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(cartella);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Grey maps, not PNG: their compression would take most of the test's time.
        p->start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-aa"), QStringLiteral("no"),
                  QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-gray"), QStringLiteral("-x"),
                  QString::number((larghezza - kLatoFinestra) / 2), QStringLiteral("-y"),
                  QString::number((altezza - kLatoFinestra) / 2), QStringLiteral("-W"), QString::number(kLatoFinestra),
                  QStringLiteral("-H"), QString::number(kLatoFinestra), pdf, QStringLiteral("parte%1").arg(k)});
        letture.push_back(std::move(p));
    }
    std::vector<QImage> pagine;
    for (size_t k = 0; k < letture.size(); ++k) {
        QProcess& p = *letture[k];
        ASSERT_TRUE(p.waitForFinished(180000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        // pdftoppm pads the page numbers to one width: the names sort as the pages.
        for (const QString& f :
             QDir(cartella).entryList({QStringLiteral("parte%1-*.pgm").arg(k)}, QDir::Files, QDir::Name))
            pagine.push_back(QImage(cartella + QLatin1Char('/') + f));
    }
    ASSERT_EQ(pagine.size(), size_t(files.size()));

    // Beside each other, for a look: ours and LibreCAD's texts of the 4-leg roundabout.
    QImage foglio(5 * 2 * 240, 8 * 240, QImage::Format_RGB32);
    foglio.fill(Qt::white);
    QPainter pittore(&foglio);
    int vecchieUguali = 0, nelFoglio = 0;
    for (size_t i = 0; i < quote.size(); ++i) {
        const Quota& q = quote[i];
        SCOPED_TRACE(testing::Message() << QFileInfo(q.file).fileName().toStdString() << " \"" << q.testo.toStdString()
                                        << "\"");
        const QImage noi = NostraFigura(q.file, q.x, q.y);
        const double nostra = AltezzaGlifi(PixelDelTesto(noi, NostraFigura(q.vuota, q.x, q.y))) / kPixelUnita;
        const double libreCad = AltezzaGlifi(PixelDelTesto(pagine[4 * i], pagine[4 * i + 1])) / kPixelUnita;
        const double vecchia = AltezzaGlifi(PixelDelTesto(pagine[4 * i + 2], pagine[4 * i + 3])) / kPixelUnita;
        // Our picture draws the text at the style's height (its strokes add a little).
        EXPECT_NEAR(nostra, q.altezza, 0.1 * q.altezza);
        EXPECT_NEAR(libreCad, nostra, 0.1 * nostra);
        if (std::abs(vecchia - nostra) <= 0.1 * nostra) ++vecchieUguali;
        if (QFileInfo(q.file).fileName().startsWith(QStringLiteral("rami4-")) && nelFoglio < 40) {
            const QRect dove((nelFoglio % 5) * 480, (nelFoglio / 5) * 240, 240, 240);
            const QRect centro(kLatoFinestra / 4, kLatoFinestra / 4, kLatoFinestra / 2, kLatoFinestra / 2);
            pittore.drawImage(dove, noi, centro);
            pittore.drawImage(dove.translated(240, 0), pagine[4 * i], centro);
            pittore.drawRect(dove.united(dove.translated(240, 0)).adjusted(0, 0, -1, -1));
            ++nelFoglio;
        }
    }
    pittore.end();
    QDir().mkpath(QStringLiteral(KYKLO_BINARY_ROOT "/looks"));
    foglio.save(QStringLiteral(KYKLO_BINARY_ROOT "/looks/quote-librecad-rami4.png"));
    // The files of before, with LibreCAD's own default text: the measure sees it.
    EXPECT_EQ(vecchieUguali, 0);
}
