#include "cad/legs/beta/KykloCADVerificaBETA.h"

#include "cad/session/KykloCAD_Stato.h"

namespace kyklocad {

forms::FormRef<KykloCADVerificaBETA> FormKykloCADVerificaBETA;

KykloCADVerificaBETA::KykloCADVerificaBETA() : Form(QStringLiteral("KykloCADVerificaBETA")) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetClientSize(8400, 4200);
    GRID = new forms::MSFlexGrid(this, QStringLiteral("GRID"));
    GRID->Move(120, 120, 8160, 3960);
}

void KykloCADVerificaBETA::SetUpGrid(int16_t& condizione) {
    SetCaption(condizione == 1 ? QStringLiteral(" KykloCAD - Verifica singola deflessione")
                               : QStringLiteral(" KykloCAD - Verifica totale deflessione"));
    if (condizione == 3 || condizione == 4) return;

    const int n = NumRami;
    GRID->SetCols(5);
    GRID->SetRows(condizione == 1 ? n + 1 : n * (n - 1) + 1);
    GRID->SetRowHeight(-1, 400);
    static constexpr int kLarghezze[] = {500, 2500, 2000, 800, 2000};
    for (int c = 0; c < 5; ++c) GRID->SetColWidth(c, kLarghezze[c]);

    const long intestazione = forms::RGB(200, 100, 100), bianco = forms::RGB(255, 255, 255);
    for (int r = 0; r < GRID->Rows(); ++r) {
        for (int c = 0; c < GRID->Cols(); ++c) {
            GRID->SetRow(r);
            GRID->SetCol(c);
            GRID->SetCellBackColor(r == 0 || c == 0 ? intestazione : bianco);
        }
    }
    GRID->SetTextMatrix(0, 1, QStringLiteral("Inizio manovra"));
    GRID->SetTextMatrix(0, 2, QStringLiteral("Fine manovra"));
    GRID->SetTextMatrix(0, 3, QStringLiteral("'Beta'"));
    GRID->SetTextMatrix(0, 4, QStringLiteral("Note"));
    GRID->SetRow(0);
    GRID->SetCol(0);
}

} // namespace kyklocad
