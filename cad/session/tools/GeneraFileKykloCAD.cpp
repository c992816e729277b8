// Makes, at build time, the files the CAD program brings to the CAD: the
// template, the system drawing and the toolbar icons.
//   GeneraFileKykloCAD <program folder>

#include "cad/session/KykloCAD_Modelli.h"

#include "cadhost/dxf/dxfstream.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>
#include <functional>

namespace {

using Disegno = std::function<void(QPainter&)>;

// Paints one icon and writes it as a BMP. The drawing function gets a 16 by 16 canvas already
// filled with the background, so whatever it leaves unpainted keeps the transparent colour. RGB32
// has no alpha channel, which is why transparency rests on that exact grey.
bool Icona(const QString& file, const Disegno& disegna) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192)); // the toolbars' face colour, the CAD's transparent one
    {
        // The inner block ends the painter's life before the image is saved, so painting on the
        // image is finished by then.
        QPainter p(&img);
        // Smoothing would mix the edge pixels with the grey background. The blended shades would
        // no longer equal the transparent colour and would show as a fringe.
        p.setRenderHint(QPainter::Antialiasing, false);
        disegna(p);
    }
    return img.save(file, "BMP");
}

// The two ellipses share the centre 7.5, 7.5 (1 + 13/2 and 5 + 5/2), so the second cuts an even
// hole in the first. Three icons use this ring, two of them as a base to draw over.
void Anello(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 160, 90));
    p.drawEllipse(1, 1, 13, 13);
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(5, 5, 5, 5);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, whose constructor picks the platform plugin. With
    // "offscreen" the build can run this on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the application object is built, because Qt takes the options it knows out of
    // argc and argv. Exactly one argument, the folder, must remain.
    if (argc != 2) {
        std::fprintf(stderr, "uso: GeneraFileKykloCAD <cartella del programma>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder is already there, so the program can run again over an
    // earlier result.
    out.mkpath(QStringLiteral("Dwt"));
    out.mkpath(QStringLiteral("support"));
    try {
        kyklocad::ScriviModello(out.filePath(QStringLiteral("Dwt/KykloCAD 2014.Dwt")));
        kyklocad::ScriviDisegnoSistema(out.filePath(QStringLiteral("support/_000_KykloCAD_sys.dwg")));
    } catch (const std::exception& e) {
        // Exit code 1 stands for a file that could not be written, 2 for wrong usage, so the build
        // can tell them apart.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    const QColor scuro(40, 40, 40), rosso(200, 30, 30), blu(30, 70, 170), giallo(240, 200, 40);
    // The functions capture the colours above by reference, so the table must not outlive them;
    // here both are locals of main. The numbers in the names are not positions: 07 follows 05.
    const std::pair<const char*, Disegno> icone[] = {
        {"Icona_01.bmp", [](QPainter& p) { Anello(p); }},
        {"Icona_02.bmp",
         [&](QPainter& p) { // a warning sign
             QPolygon t({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)});
             p.setPen(QPen(rosso, 2));
             p.setBrush(Qt::white);
             p.drawPolygon(t);
         }},
        {"Icona_03.bmp",
         [&](QPainter& p) { // a list of quantities
             p.setPen(scuro);
             p.setBrush(Qt::white);
             p.drawRect(2, 1, 11, 13);
             // Gives three lines, at y = 4, 7 and 10; the next step, 13, is past the limit.
             for (int y = 4; y <= 11; y += 3) p.drawLine(4, y, 11, y);
         }},
        {"Icona_04.bmp",
         [&](QPainter& p) { // a detail sheet
             p.setPen(scuro);
             p.setBrush(QColor(250, 240, 200));
             p.drawRect(1, 2, 13, 11);
             p.setPen(blu);
             p.drawLine(3, 11, 7, 5);
             p.drawLine(7, 5, 12, 11);
         }},
        {"Icona_05.bmp",
         [&](QPainter& p) { // a check
             p.setPen(QPen(QColor(20, 130, 40), 3));
             p.drawLine(2, 8, 6, 12);
             p.drawLine(6, 12, 14, 3);
         }},
        {"Icona_07.bmp",
         [&](QPainter& p) { // information
             p.setPen(Qt::NoPen);
             p.setBrush(blu);
             p.drawEllipse(1, 1, 14, 14);
             p.setBrush(Qt::white);
             p.drawRect(7, 7, 2, 6);
             p.drawRect(7, 3, 2, 2);
         }},
        {"Icona_08.bmp",
         [&](QPainter& p) { // the guide
             p.setPen(scuro);
             p.setBrush(rosso);
             p.drawRect(3, 1, 10, 14);
             p.setPen(Qt::white);
             p.drawLine(5, 4, 11, 4);
             p.drawLine(5, 6, 11, 6);
         }},
        {"Icona_09.bmp",
         [&](QPainter& p) { // options
             p.setPen(QPen(scuro, 3));
             p.drawLine(8, 1, 8, 15);
             p.drawLine(1, 8, 15, 8);
             p.drawLine(3, 3, 13, 13);
             p.drawLine(13, 3, 3, 13);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(120, 120, 120));
             p.drawEllipse(3, 3, 10, 10);
             // The same grey as the fill in Icona, so the middle of the wheel becomes transparent.
             // Change the two together.
             p.setBrush(QColor(192, 192, 192));
             p.drawEllipse(6, 6, 4, 4);
         }},
        {"Icona_10.bmp",
         [&](QPainter& p) { // modify: the ring and a pencil
             Anello(p);
             p.setPen(QPen(giallo, 3));
             p.drawLine(5, 14, 14, 5);
             p.setPen(scuro);
             p.drawPoint(4, 15);
         }},
        {"Icona_11.bmp",
         [&](QPainter& p) { // recover: the ring and an arrow back
             Anello(p);
             p.setPen(QPen(blu, 2));
             p.drawLine(2, 12, 9, 12);
             p.drawLine(2, 12, 5, 9);
             p.drawLine(2, 12, 5, 15);
         }},
    };
    // Stops at the first icon that fails; those written before it stay on disk.
    for (const auto& [nome, disegno] : icone)
        if (!Icona(out.filePath(QStringLiteral("support/") + QString::fromLatin1(nome)), disegno)) return 1;
    return 0;
}
