// Writes, at build time, the suite's documents as PDF from their Markdown
// sources: the user guide, our summary of the decree's rules and the suite
// leaflet. The pictures are the committed ones beside the sources (taken
// from the programs by support/documenti/immagini/rigenera) and the
// decree's table, drawn here from the program's own description.
//   GeneraDocumenti <sources> <out>
//
// The pages are laid out here: A4 (in the guide each chapter, a level-2
// heading, on a page of its own), a footer with the title and "Pagina x di y",
// and in place of a paragraph "[[INDICE]]" the chapters and sections with
// their pages; no heading or caption is left alone at the foot of a page,
// nor a short table cut or a single line of a paragraph.

#include "cad/tools/GraficoDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>

#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

const QString kSegnapostoIndice = QStringLiteral("[[INDICE]]");

// A picture at the size a screen shows it (96 pixels an inch), never wider
// than the page nor taller than most of it; its proportions kept.
void AdattaImmagini(QTextDocument& doc, const QString& base, double dpi, const QSizeF& pagina) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat()) continue;
            QTextImageFormat f = fr.charFormat().toImageFormat();
            const QImage img(base + QLatin1Char('/') + f.name());
            if (img.isNull()) continue;
            doc.addResource(QTextDocument::ImageResource, QUrl(f.name()), img);
            // Image sizes are in screen pixels, scaled by the layout to the device's.
            const double schermo = dpi / 96.0;
            const double k = std::min(
                {1.0, pagina.width() / schermo / img.width(), 0.75 * pagina.height() / schermo / img.height()});
            f.setWidth(img.width() * k);
            f.setHeight(img.height() * k);
            QTextCursor c(&doc);
            c.setPosition(fr.position());
            c.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    }
}

// Each picture centred, with its text (the Markdown's alternative text)
// under it as a caption.
void Didascalie(QTextDocument& doc) {
    struct Figura {
        int fine;
        QString testo;
    };
    std::vector<Figura> figure;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            QTextBlockFormat centro = b.blockFormat();
            centro.setAlignment(Qt::AlignHCenter);
            centro.setTopMargin(6);
            QTextCursor(b).setBlockFormat(centro);
            figure.push_back({b.position() + b.length() - 1, f.stringProperty(QTextFormat::ImageAltText)});
            break;
        }
    // From the end, so that the positions still to come stay where they are.
    for (auto it = figure.rbegin(); it != figure.rend(); ++it) {
        if (it->testo.isEmpty()) continue;
        QTextCursor c(&doc);
        c.setPosition(it->fine);
        QTextBlockFormat bf;
        bf.setAlignment(Qt::AlignHCenter);
        bf.setBottomMargin(8);
        QTextCharFormat cf;
        cf.setFontItalic(true);
        cf.setFontPointSize(9);
        cf.setForeground(QColor(80, 80, 80));
        c.insertBlock(bf, cf);
        c.insertText(it->testo, cf);
    }
}

struct Larghezze {
    double parola = 0; // the widest word
    double testo = 0; // the widest paragraph on one line
};

// The cell's text as the device measures it, each piece in its own font.
Larghezze Misura(const QTextTableCell& cella, const QFont& predefinito, QPaintDevice* dispositivo) {
    Larghezze l;
    for (QTextFrame::iterator it = cella.begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid()) continue;
        double riga = 0;
        for (auto pezzo = b.begin(); !pezzo.atEnd(); ++pezzo) {
            const QTextFragment fr = pezzo.fragment();
            QFont font = fr.charFormat().font().resolve(cella.format().toCharFormat().font()).resolve(predefinito);
            if (cella.row() == 0) font.setBold(true);
            const QFontMetricsF fm(font, dispositivo);
            riga += fm.horizontalAdvance(fr.text());
            for (const QString& parola : fr.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                l.parola = std::max(l.parola, fm.horizontalAdvance(parola));
        }
        l.testo = std::max(l.testo, riga);
    }
    return l;
}

// Tables across the page with thin grey rules, some room in the cells and
// a shaded, bold header row repeated on each page.
void StileTabelle(QTextDocument& doc, QPaintDevice* dispositivo, double larghezza) {
    std::vector<QTextTable*> tabelle;
    std::vector<QTextFrame*> daVedere{doc.rootFrame()};
    while (!daVedere.empty()) {
        QTextFrame* f = daVedere.back();
        daVedere.pop_back();
        if (auto* t = qobject_cast<QTextTable*>(f)) tabelle.push_back(t);
        for (QTextFrame* c : f->childFrames()) daVedere.push_back(c);
    }
    for (QTextTable* t : tabelle) {
        QTextTableFormat f = t->format();
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setBorderBrush(QColor(165, 172, 180));
        f.setBorderCollapse(true);
        f.setCellSpacing(0);
        f.setCellPadding(3);
        f.setHeaderRowCount(1);
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // Each column gets at least its longest word and, as far as the page
        // allows, its longest value: short values and times stay on one line.
        const int n = t->columns();
        std::vector<double> minimo(size_t(n), 0), voluto(size_t(n), 0);
        // Padding and rules are in pixels of a 96 dpi screen.
        const double bordi = 2 * (f.cellPadding() + f.border()) * dispositivo->logicalDpiX() / 96.0 + 4;
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < n; ++c) {
                const Larghezze l = Misura(t->cellAt(r, c), doc.defaultFont(), dispositivo);
                minimo[size_t(c)] = std::max(minimo[size_t(c)], l.parola + bordi);
                // A header may go on two lines; the values should not.
                const double testo = r == 0 ? l.parola : std::min(l.testo, larghezza);
                voluto[size_t(c)] = std::max(voluto[size_t(c)], testo + bordi);
            }
        for (int c = 0; c < n; ++c) voluto[size_t(c)] = std::max(voluto[size_t(c)], minimo[size_t(c)]);
        // Short columns whole first; the long ones share what is left, each
        // beyond its longest word as far as it asks more.
        const auto corta = [&](int c) { return voluto[size_t(c)] <= 0.25 * larghezza; };
        double fissa = 0, sommaMin = 0, sommaVoluto = 0, tutto = 0;
        for (int c = 0; c < n; ++c) {
            tutto += voluto[size_t(c)];
            if (corta(c)) {
                fissa += voluto[size_t(c)];
            } else {
                sommaMin += minimo[size_t(c)];
                sommaVoluto += voluto[size_t(c)];
            }
        }
        const double resto = larghezza - fissa;
        const bool divisa = tutto > larghezza && sommaVoluto > 0 && sommaMin < resto;
        std::vector<double> quota(static_cast<size_t>(n), 0.0);
        for (int c = 0; c < n; ++c) {
            const double v = voluto[size_t(c)], m = minimo[size_t(c)];
            if (!divisa)
                quota[size_t(c)] = v / tutto;
            else if (corta(c))
                quota[size_t(c)] = v / larghezza;
            else
                quota[size_t(c)] = (m + (resto - sommaMin) * (v - m) / (sommaVoluto - sommaMin)) / larghezza;
        }
        QList<QTextLength> colonne;
        for (double q : quota) colonne.append(QTextLength(QTextLength::PercentageLength, 100 * q));
        f.setColumnWidthConstraints(colonne);
        t->setFormat(f);
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCell cella = t->cellAt(0, c);
            QTextCharFormat cf = cella.format();
            cf.setBackground(QColor(224, 231, 240));
            cella.setFormat(cf);
            QTextCursor cur = cella.firstCursorPosition();
            cur.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat grassetto;
            grassetto.setFontWeight(QFont::Bold);
            cur.mergeCharFormat(grassetto);
        }
    }
}

// Every chapter on a page of its own.
void SaltiPagina(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 2) continue;
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
    }
}

struct Voce {
    int livello;
    QString testo;
};

// The chapters and sections, and the blocks that hold them (valid until the
// document changes).
std::vector<QTextBlock> BlocchiTitoli(const QTextDocument& doc) {
    std::vector<QTextBlock> v;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int l = b.blockFormat().headingLevel();
        if (l == 2 || l == 3) v.push_back(b);
    }
    return v;
}

std::vector<Voce> Titoli(const QTextDocument& doc) {
    std::vector<Voce> v;
    for (const QTextBlock& b : BlocchiTitoli(doc)) v.push_back({b.blockFormat().headingLevel(), b.text()});
    return v;
}

// The table of contents in place of its paragraph; the page cells are
// filled once the document is laid out.
QTextTable* Indice(QTextDocument& doc, const std::vector<Voce>& voci) {
    QTextBlock segnaposto;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().trimmed() == kSegnapostoIndice) segnaposto = b;
    if (!segnaposto.isValid()) return nullptr;
    QTextCursor c(segnaposto);
    c.select(QTextCursor::BlockUnderCursor);
    c.removeSelectedText();
    c.insertBlock();
    QTextCharFormat titolo;
    titolo.setFontWeight(QFont::Bold);
    titolo.setFontPointSize(13);
    c.insertText(QStringLiteral("Indice"), titolo);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tf.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable* t = c.insertTable(int(voci.size()), 2, tf);
    for (int i = 0; i < int(voci.size()); ++i) {
        QTextCharFormat f;
        f.setFontWeight(voci[size_t(i)].livello == 2 ? QFont::Bold : QFont::Normal);
        QTextCursor cella = t->cellAt(i, 0).firstCursorPosition();
        QTextBlockFormat rientro;
        rientro.setIndent(voci[size_t(i)].livello == 2 ? 0 : 1);
        cella.setBlockFormat(rientro);
        cella.insertText(voci[size_t(i)].testo, f);
        QTextCursor pagina = t->cellAt(i, 1).firstCursorPosition();
        QTextBlockFormat destra;
        destra.setAlignment(Qt::AlignRight);
        pagina.setBlockFormat(destra);
        pagina.insertText(QStringLiteral("000"), f);
    }
    return t;
}

// A short paragraph all in bold, or one that ends with a colon, heads what
// follows it.
bool Sottotitolo(const QTextBlock& b) {
    if (b.text().trimmed().endsWith(QLatin1Char(':'))) return true;
    if (b.text().isEmpty() || b.text().size() > 80) return false;
    for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() < QFont::Bold) return false;
    return true;
}

// The page of the block's first line (a block the page cannot hold begins
// on one page and has its lines pushed to the next).
int PaginaDi(const QTextDocument& doc, const QTextBlock& b) {
    double y = doc.documentLayout()->blockBoundingRect(b).top();
    if (const QTextLayout* righe = b.layout(); righe && righe->lineCount() > 0)
        y += righe->lineAt(0).rect().center().y();
    return int(y / doc.pageSize().height()) + 1;
}

std::vector<int> PagineTitoli(const QTextDocument& doc) {
    std::vector<int> pagine;
    for (const QTextBlock& b : BlocchiTitoli(doc)) pagine.push_back(PaginaDi(doc, b));
    return pagine;
}

void NumeriIndice(QTextDocument& doc, QTextTable* t, const std::vector<int>& pagine) {
    for (int i = 0; i < int(pagine.size()) && i < t->rows(); ++i) {
        QTextCursor c = t->cellAt(i, 1).firstCursorPosition();
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(QString::number(pagine[size_t(i)]));
    }
}

// `capitoli`: every chapter on a page of its own.
bool Pdf(const QString& sorgente, const QString& base, const QString& uscita, const QString& titolo, bool capitoli) {
    QFile f(sorgente);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QPdfWriter pdf(uscita);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    pdf.setResolution(144);
    pdf.setTitle(titolo);
    pdf.setCreator(QStringLiteral("Kyklo Suite 2014"));
    const double dpi = pdf.resolution();
    const QSizeF area(pdf.width(), pdf.height());
    const double piede = 0.5 * dpi; // room for the footer, half an inch

    const QSizeF pagina(area.width(), area.height() - piede);
    // Every change is made before the layout starts: a layout changed while
    // it lays out a long document leaves blocks unplaced.
    const auto prepara = [&](QTextDocument& d) {
        d.setBaseUrl(QUrl::fromLocalFile(base + QLatin1Char('/')));
        d.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        d.setDocumentMargin(0);
        AdattaImmagini(d, base, dpi, pagina);
        Didascalie(d);
        StileTabelle(d, &pdf, pagina.width());
        if (capitoli) SaltiPagina(d);
    };
    const auto impagina = [&](QTextDocument& d) {
        d.documentLayout()->setPaintDevice(&pdf);
        d.setPageSize(pagina);
    };
    const QString testo = QString::fromUtf8(f.readAll());
    std::vector<Voce> voci;
    {
        QTextDocument d;
        d.setMarkdown(testo);
        prepara(d);
        voci = Titoli(d);
    }
    // The whole document, the table of contents in place (its page numbers
    // still to come) and a page break before the blocks of `salti`.
    const auto costruisci = [&](QTextDocument& d, const std::set<int>& salti) {
        d.setMarkdown(testo);
        prepara(d);
        QTextTable* indice = Indice(d, voci);
        for (int n : salti) {
            const QTextBlock b = d.findBlockByNumber(n);
            if (QTextTable* t = QTextCursor(b).currentTable()) {
                QTextTableFormat tf = t->format();
                tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                t->setFormat(tf);
                continue;
            }
            QTextBlockFormat bf = b.blockFormat();
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(bf);
        }
        return indice;
    };
    // A heading or a table's caption that the page leaves at its foot goes
    // over to the next page with what it introduces, and so does a short
    // table the page would cut and a paragraph that would leave a single line
    // on either page, each with the headings and caption above it. One break
    // a round, the first in the text, as each break moves all that follows.
    std::set<int> salti;
    std::vector<int> pagineTitoli;
    const double h = pagina.height();
    const auto breve = [&](const QRectF& r) {
        return r.height() < 0.6 * h && int(r.top() / h) != int((r.bottom() - 1) / h);
    };
    for (int giro = 0, da = 0; giro < 400; ++giro) {
        QTextDocument prova;
        costruisci(prova, salti);
        impagina(prova);
        pagineTitoli = PagineTitoli(prova);
        QAbstractTextDocumentLayout* layout = prova.documentLayout();
        int salto = -1;
        for (QTextBlock b = prova.findBlockByNumber(da); b.isValid() && salto < 0; b = b.next()) {
            if (salti.count(b.blockNumber())) continue;
            if (QTextTable* t = QTextCursor(b).currentTable()) {
                if (t->cellAt(0, 0).firstCursorPosition().block() == b && breve(layout->frameBoundingRect(t)))
                    salto = b.blockNumber();
                continue;
            }
            const bool titolo = b.blockFormat().headingLevel() >= 2;
            const bool didascalia = b.text().startsWith(QStringLiteral("Tabella ")) || Sottotitolo(b);
            const QTextBlock dopo = b.next();
            if ((titolo || didascalia) && dopo.isValid() && PaginaDi(prova, dopo) != PaginaDi(prova, b)) {
                salto = b.blockNumber();
                continue;
            }
            const QRectF r = layout->blockBoundingRect(b);
            const QTextLayout* righe = b.layout();
            if (righe && righe->lineCount() >= 2 && breve(r)) {
                const int prima = int((r.top() + righe->lineAt(0).rect().center().y()) / h);
                int sullaPrima = 0;
                for (int i = 0; i < righe->lineCount(); ++i)
                    if (int((r.top() + righe->lineAt(i).rect().center().y()) / h) == prima) ++sullaPrima;
                if (sullaPrima == 1 || sullaPrima == righe->lineCount() - 1) salto = b.blockNumber();
            }
        }
        if (salto < 0) break;
        // What heads the block goes over with it.
        for (QTextBlock prima = prova.findBlockByNumber(salto).previous();
             prima.isValid() && !salti.count(prima.blockNumber()) && !QTextCursor(prima).currentTable() &&
             (prima.blockFormat().headingLevel() >= 2 || prima.text().startsWith(QStringLiteral("Tabella ")) ||
              Sottotitolo(prima));
             prima = prima.previous())
            salto = prima.blockNumber();
        salti.insert(salto);
        da = salto;
    }
    QTextDocument doc;
    if (QTextTable* indice = costruisci(doc, salti)) NumeriIndice(doc, indice, pagineTitoli);
    impagina(doc);

    QPainter p(&pdf);
    const int pagine = doc.pageCount();
    QFont fp(QStringLiteral("DejaVu Sans"), 8);
    for (int n = 0; n < pagine; ++n) {
        if (n > 0) pdf.newPage();
        p.save();
        p.translate(0, -n * pagina.height());
        // The next page's first row of pixels stays off this one.
        doc.drawContents(&p, QRectF(0, n * pagina.height(), pagina.width(), pagina.height() - 2));
        p.restore();
        p.setFont(fp);
        p.setPen(QColor(110, 110, 110));
        const QRectF riga(0, area.height() - piede * 0.6, area.width(), piede * 0.6);
        p.drawLine(QPointF(0, riga.top()), QPointF(area.width(), riga.top()));
        p.drawText(riga, Qt::AlignLeft | Qt::AlignVCenter, titolo);
        p.drawText(riga, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pagina %1 di %2").arg(n + 1).arg(pagine));
    }
    p.end();
    return QFileInfo(uscita).size() > 0;
}

// The pictures beside the sources go with the documents.
bool CopiaImmagini(const QString& da, const QString& a) {
    bool ok = true;
    for (const QString& nome : QDir(da).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        QFile::remove(a + QLatin1Char('/') + nome);
        ok &= QFile::copy(da + QLatin1Char('/') + nome, a + QLatin1Char('/') + nome);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: GeneraDocumenti <sorgenti> <uscita>\n");
        return 2;
    }
    const QString sorgenti = QString::fromLocal8Bit(argv[1]);
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    const QString immagini = uscita + QStringLiteral("/immagini");
    QDir().mkpath(immagini);
    bool ok = CopiaImmagini(sorgenti + QStringLiteral("/immagini"), immagini);
    ok &= kyklocad::GraficoDM().save(immagini + QStringLiteral("/tabella_dm.png"));
    ok &= Pdf(sorgenti + QStringLiteral("/UserGuide.md"), uscita, uscita + QStringLiteral("/UserGuide.pdf"),
              QStringLiteral("Kyklo Suite 2014 - Guida dell'utente"), true);
    ok &= Pdf(sorgenti + QStringLiteral("/DM19-04-06.md"), uscita, uscita + QStringLiteral("/DM19-04-06.pdf"),
              QStringLiteral("D.M. 19.04.2006 - sintesi delle regole applicate da Kyklo Suite"), false);
    ok &= Pdf(sorgenti + QStringLiteral("/SW_Kyklo_2010.md"), uscita, uscita + QStringLiteral("/SW_Kyklo_2010.pdf"),
              QStringLiteral("Kyklo Suite 2014"), false);
    if (!ok) {
        std::fprintf(stderr, "documenti non scritti\n");
        return 1;
    }
    QFile stamp(uscita + QStringLiteral("/.generati"));
    return stamp.open(QIODevice::WriteOnly) ? 0 : 1;
}
