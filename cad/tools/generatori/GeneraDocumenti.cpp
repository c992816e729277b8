// Writes, at build time, the suite's documents as PDF from their Markdown
// sources: the user guide (with pictures of the forms taken here), our
// summary of the decree's rules and the suite leaflet.
//   GeneraDocumenti <sources> <sign library folder> <wizard pictures> <out>

#include "cad/session/KykloCAD_Stato.h"
#include "cad/tools/GraficoDM.h"
#include "cad/tools/KykloCADBLOCCHI.h"
#include "cad/tools/KykloCADSEGNALI.h"

#include "common/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <cstdio>

namespace {

bool Foto(QWidget& w, const QString& file) {
    w.show();
    QApplication::processEvents();
    return w.grab().save(file);
}

// Pictures no wider than the page, their proportions kept.
void AdattaImmagini(QTextDocument& doc, const QString& base, double larghezza) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            QTextImageFormat f = fr.charFormat().toImageFormat();
            const QImage img(base + QLatin1Char('/') + f.name());
            if (img.isNull()) continue;
            doc.addResource(QTextDocument::ImageResource, QUrl(f.name()), img);
            const QSize s = img.size();
            const double w = std::min(larghezza, double(s.width()));
            f.setWidth(w);
            f.setHeight(w * s.height() / s.width());
            QTextCursor c(&doc);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    }
}

bool Pdf(const QString& sorgente, const QString& base, const QString& uscita, const QString& titolo) {
    QFile f(sorgente);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(base + QLatin1Char('/')));
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMarkdown(QString::fromUtf8(f.readAll()));
    QPdfWriter pdf(uscita);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setResolution(144);
    pdf.setTitle(titolo);
    pdf.setCreator(QStringLiteral("Kyklo Suite 2014"));
    AdattaImmagini(doc, base, 480);
    doc.print(&pdf);
    return QFileInfo(uscita).size() > 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir registro;
    qputenv("KYKLO_REGISTRY_DIR", registro.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "uso: GeneraDocumenti <sorgenti> <libreria> <immagini> <uscita>\n");
        return 2;
    }
    const QString sorgenti = QString::fromLocal8Bit(argv[1]);
    const QString uscita = QString::fromLocal8Bit(argv[4]);
    const QString immagini = uscita + QStringLiteral("/immagini");
    QDir().mkpath(immagini);
    ScopedMsgBoxAnswerer silenzio;
    kyklocad::PercorsoProgramma = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    bool ok = true;
    {
        kyklocad::KykloCADSEGNALI& s = kyklocad::FormKykloCADSEGNALI.Get();
        s.TabStrip1->SetSelectedItem(2);
        s.listDWG->SetListIndex(7);
        s.cmdCDS->Click();
        ok &= Foto(s, immagini + QStringLiteral("/KykloCADSEGNALI.png"));
        s.Unload();
        kyklocad::KykloCADBLOCCHI& b = kyklocad::FormKykloCADBLOCCHI.Get();
        b.FileDWG->SetListIndex(4);
        ok &= Foto(b, immagini + QStringLiteral("/KykloCADBLOCCHI.png"));
        b.Unload();
        QApplication::processEvents();
    }
    ok &= kyklocad::GraficoDM().save(immagini + QStringLiteral("/tabella_dm.png"));
    QFile::remove(immagini + QStringLiteral("/_4_.png"));
    ok &= QFile::copy(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/_4_.png"),
                      immagini + QStringLiteral("/_4_.png"));
    ok &= Pdf(sorgenti + QStringLiteral("/UserGuide.md"), uscita, uscita + QStringLiteral("/UserGuide.pdf"),
              QStringLiteral("Kyklo Suite 2014 - Guida dell'utente"));
    ok &= Pdf(sorgenti + QStringLiteral("/DM19-04-06.md"), uscita, uscita + QStringLiteral("/DM19-04-06.pdf"),
              QStringLiteral("D.M. 19.04.2006 - sintesi delle regole applicate da Kyklo Suite"));
    ok &= Pdf(sorgenti + QStringLiteral("/SW_Kyklo_2010.md"), uscita, uscita + QStringLiteral("/SW_Kyklo_2010.pdf"),
              QStringLiteral("Kyklo Suite 2014"));
    if (!ok) {
        std::fprintf(stderr, "documenti non scritti\n");
        return 1;
    }
    QFile stamp(uscita + QStringLiteral("/.generati"));
    return stamp.open(QIODevice::WriteOnly) ? 0 : 1;
}
