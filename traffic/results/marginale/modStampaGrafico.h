#pragma once
// The marginal-analysis chart report: a short Word document built from the
// template "Grafico_AM" with a title, three note lines, the result table, the
// chart and a footer.

#include "traffic/results/marginale/frmRisultatiAnalisiMarginale.h"

#include <QDate>
#include <functional>

namespace office {
class WordApplication;
}

struct DatiGraficoAM {
    QString nomeRamo;
    QString variabile; // txtY: "2", "4", "6" or "0"
    QString parametro; // txtX: "0" .. "5"
    CelleTabella celle;
    QString immagine; // the chart's PNG
    QString versione; // "2014.1.0"
    QDate data;
    QString nomeProgetto;
};

// The note lines of the chosen variable and parameter.
QString RigaVariabilePrestazionale(const QString& txtY);
QString RigaGrandezzaGeometrica(const QString& txtX);

// "Ottimizzazione_geometrica_<project>_dd-mm-yyyy--hh-mm.doc", with what
// cannot stand in a file name replaced by "_".
QString NomeRelazioneProposto(const QString& nomeProgetto, const QDateTime& quando);

// Adds a document from `modello` and writes the report into it; raises
// vb::Error (a missing template or bookmark, an unreadable picture).
void ScriviGraficoAM(office::WordApplication& app, const QString& modello, const DatiGraficoAM& dati,
                     const std::function<void(int)>& avanzamento = {});
