/*
 * Holds one leg's data behind range-checked, 1-based accessors and passes its project state on to
 * three sub-objects. The setters here store the value first and then call Modificato, which does
 * nothing until Collega has bound a state, so a leg can be filled before it joins a project.
 * Equality compares the leg's own data and then the sub-objects.
 */
#include "common/project/clsRamo.h"

#include "common/vbnum.h"

namespace {
// Defaults of a new leg: entry e, v, l', phi, r, D, then the exit widths,
// radius, island offset, nose radius and width, and one exit lane.
constexpr float kMisurePredefinite[clsRamo::kMisure] = {4, 3, 20, 10, 15, 100, 4, 3, 15, 1, 1, 10, 1};
} // namespace

// Writes the array directly, as no state is bound yet and there is no project to mark as changed.
clsRamo::clsRamo(int numero) : numero_(numero), nome_(NomePredefinito(numero)) {
    for (int i = 0; i < kMisure; ++i) misure_[i] = kMisurePredefinite[i];
}

QString clsRamo::IdRamo() const { return QStringLiteral("Ramo%1").arg(numero_); }

QString clsRamo::NomePredefinito(int numero) {
    // Leg 3 gives 'A' + 2, so "Ramo C"; 0, the leg outside a project, gets an empty name.
    if (numero < 1 || numero > 26) return {};
    return QStringLiteral("Ramo ") + QChar('A' + numero - 1);
}

float clsRamo::MisuraRamo(int indice) const {
    if (indice < 1 || indice > kMisure)
        throw vb::Error(9, QStringLiteral("Misura del ramo inesistente: %1").arg(indice));
    return misure_[indice - 1];
}

void clsRamo::MisuraRamo(int indice, float v) {
    if (indice < 1 || indice > kMisure)
        throw vb::Error(9, QStringLiteral("Misura del ramo inesistente: %1").arg(indice));
    // Measure 1 sits in element 0. The named setters of the header also come through here, so they
    // mark the project too.
    misure_[indice - 1] = v;
    Modificato();
}

double clsRamo::CoordinataAsse(int indice) const {
    if (indice < 1 || indice > 4)
        throw vb::Error(9, QStringLiteral("Coordinata dell'asse inesistente: %1").arg(indice));
    return asse_[indice - 1];
}

void clsRamo::CoordinataAsse(int indice, double v) {
    if (indice < 1 || indice > 4)
        throw vb::Error(9, QStringLiteral("Coordinata dell'asse inesistente: %1").arg(indice));
    asse_[indice - 1] = v;
    Modificato();
}

void clsRamo::Collega(StatoProgettoPtr stato) {
    stato_ = stato;
    datiTraffico_.Collega(stato);
    composizione_.Collega(stato);
    // The move must stay in the last call: made earlier, it would leave the following sub-objects
    // an empty pointer.
    analisiMarginale_.Collega(std::move(stato));
}

// The bound state is left out, so legs of two projects can be equal. Floats are compared exactly,
// without a tolerance.
bool clsRamo::operator==(const clsRamo& o) const {
    for (int i = 0; i < kMisure; ++i)
        if (misure_[i] != o.misure_[i]) return false;
    for (int i = 0; i < 4; ++i)
        if (asse_[i] != o.asse_[i] || visibilita_[i] != o.visibilita_[i]) return false;
    return numero_ == o.numero_ && nome_ == o.nome_ && corsieIngresso_ == o.corsieIngresso_ &&
           indiceRamo_ == o.indiceRamo_ && angoloBeta_ == o.angoloBeta_ &&
           attraversamentoPedonale_ == o.attraversamentoPedonale_ && coeffK_ == o.coeffK_ && coeffTD_ == o.coeffTD_ &&
           coeffS_ == o.coeffS_ && coeffX2_ == o.coeffX2_ && coeffF_ == o.coeffF_ && coeffFc_ == o.coeffFc_ &&
           capacitaUltima_ == o.capacitaUltima_ && datiTraffico_ == o.datiTraffico_ &&
           composizione_ == o.composizione_ && analisiMarginale_ == o.analisiMarginale_;
}
