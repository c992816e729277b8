#pragma once
// The panel's pictures, drawn rather than shipped.

#include <QPixmap>

namespace wizard::immagini {

QPixmap Ingranaggio(int pixel); // the gear emblem
QPixmap Fotografia(int larghezza, int altezza); // a roundabout seen from the air
QPixmap Tessera(int larghezza, int altezza, const QColor& colore);
QPixmap Piu(int pixel); // white plus sign
QPixmap Cartella(int pixel); // white folder sign
QPixmap Domanda(int pixel); // question mark
QPixmap Chiudi(int pixel); // close sign
QPixmap Logo(int pixel); // the maker's logo
QPixmap Indietro(int pixel); // left arrow
QPixmap Avanti(int pixel); // white play sign

} // namespace wizard::immagini
