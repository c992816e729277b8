#pragma once
// The pictures of the traffic program's tree and toolbar, drawn by the
// program itself: a coloured badge with a sign for each key.

#include <QPixmap>
#include <QStringList>

// The keys of the tree's image list, in the list's order.
const QStringList& ChiaviImageList1();
// The tree's 16 x 16 picture of a key.
QPixmap ImmagineAlbero(const QString& key);
// The toolbar's 32 x 32 pictures, 1-based as the buttons name them (1..12),
// and their greyed twins.
QPixmap ImmagineToolbar(int indice);
QPixmap ImmagineToolbarDisabilitata(int indice);
