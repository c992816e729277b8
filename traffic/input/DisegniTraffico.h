#pragma once
// The pictures of the traffic data pages, drawn by the program: the seven
// entry drawings (each parameter marked in red), the pedestrian crossing laid
// over them, the roundabouts with 3 to 7 legs and the turning movements.
#include <QList>
#include <QPixmap>
#include <QString>

class QObject;
namespace forms {
class ImageList;
}

namespace DisegniTraffico {

// The named pictures: "LARGHEZZA_INGRESSO", "LARGHEZZA_APPROCCIO",
// "LUNGHEZZA_SVASATURA", "ANGOLO_CONFLITTO", "RAGGIO_INGRESSO",
// "DIAMETRO_INSCRITTO", "VUOTA" (320 x 300) and "3RAMI" … "7RAMI"; a null
// picture for any other name.
QPixmap Risorsa(const QString& nome);
// The zebra crossing over the entry of the entry drawings (same size, transparent).
QPixmap Attraversamento();
// The movement from leg `da` to leg `a` (1-based) on the roundabout of `n` legs.
QPixmap Svolta(int n, int da, int a);
// The movement pictures of n legs, tagged with their two-digit codes, in the
// lists the program keeps them in: ImageListSVOLTE3, 4, 5, 6, and for seven
// legs ImageListSVOLTE71 (codes up to 41), 72 (42 to 72) and 73 (73 and above).
QList<forms::ImageList*> ListeSvolte(int n, QObject* parent);

} // namespace DisegniTraffico
