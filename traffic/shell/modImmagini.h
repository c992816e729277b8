#pragma once
// The pictures of the traffic program's tree and toolbar, drawn by the
// program itself: a coloured badge with a sign for each key.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QStringList>

// The keys of the tree's image list, in the list's order.
const QStringList& ChiaviImageList1();
// The tree's 16 x 16 picture of a key.
QPixmap ImmagineAlbero(const QString& key);
// The toolbar's 32 x 32 pictures, 1-based as the buttons name them (1..12),
// and their greyed twins.
QPixmap ImmagineToolbar(int indice);
QPixmap ImmagineToolbarDisabilitata(int indice);

// The start-up, promotional, title and maker's pictures, at the size given (pixels).
QPixmap ImmagineSplash(const QSize& size);
QPixmap ImmaginePromozionale(const QSize& size);
QPixmap ImmagineTitolo(const QSize& size);
QPixmap ImmagineLogo(const QSize& size);
// The program's icon, on every window and box of the program.
QIcon IconaProgramma();
// Where the promotional picture writes its title and subtitle.
struct TestiPromozionale {
    QString titolo, sottotitolo;
    QFont fontTitolo, fontSottotitolo;
    QRect rettTitolo, rettSottotitolo;
};
TestiPromozionale ImpaginaPromozionale(const QSize& size);
// The close and message pictures of the small windows (32 x 32).
QPixmap ImmagineChiudi();
QPixmap ImmagineLegenda();
