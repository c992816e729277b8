#pragma once
// The comparison chart report: the chart the comparison page shows, with the
// quantity and the instant above it, in a document made from the chart
// template, saved where the user says. The page saves its chart through a
// callback, so the report runs the same from the page and from a test.

#include "traffic/results/modStampaGrafico.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace confronti {

inline QString NomeImmagineConfronto() { return QStringLiteral("Grafico.PNG"); }

// "Analizzatore_" + project + "_" + dd-mm-yyyy + "--" + hh-mm + ".docx".
QString NomeRelazioneConfronto(const QString& nomeProgetto, const QDateTime& quando);

// The comparison report: one picture, written to cartellaImmagini.
struct StampaConfronto : risultati::RelazioneGrafico {
    QString variabile; // the quantity label
    QString istante; // the instant "HH:NN"
    // Saves the chart as drawn to the path; raises vb::Error when it cannot.
    std::function<void(const QString&)> salvaGrafico;
};

// Runs the report: hourglass while the document is built, the save dialog,
// the question whether to open it. An error is logged under
// "modStampaGrafico" and shown; the document is then discarded. Nothing here
// ends a process.
risultati::EsitoStampaGrafici EseguiStampaConfronto(const StampaConfronto& s, QString* salvato = nullptr);

} // namespace confronti
