#pragma once
// Side views of the seven vehicle categories for the composition pages, drawn
// from code (category order 0..6: articulated lorry, lorry with trailer, bus,
// camper, caravan, two-wheeler, car).

#include <QPixmap>

QPixmap PittogrammaVeicolo(int categoria, int larghezza = 64, int altezza = 32);
