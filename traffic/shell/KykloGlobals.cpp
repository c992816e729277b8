/*
 * Holds the program's one project and one current leg in function-local statics, each made when
 * first asked for. Swapping or dropping the project also drops the current leg, so no leg of an
 * old project stays current under a new one. AzzeraGlobali() resets the listed variables first and
 * these two after.
 */
#include "traffic/shell/KykloGlobals.h"

#include "common/paths.h"
#include "common/version.h"
#include "platform/forms/form.h"

namespace {
std::unique_ptr<clsRotonda>& Rotonda() {
    static std::unique_ptr<clsRotonda> r;
    return r;
}
std::shared_ptr<clsRamo>& Ramo() {
    static std::shared_ptr<clsRamo> r;
    return r;
}
} // namespace

clsRamo& pubObjRamo() {
    if (!Ramo()) Ramo() = std::make_shared<clsRamo>();
    return *Ramo();
}
void ImpostaObjRamo(std::shared_ptr<clsRamo> ramo) { Ramo() = std::move(ramo); }
void RilasciaObjRamo() { Ramo().reset(); }

clsRotonda& ObjRotonda() {
    // A reference taken from here ends with the next SostituisciRotonda() or RilasciaRotonda();
    // fetch it again after either.
    if (!Rotonda()) Rotonda() = std::make_unique<clsRotonda>();
    return *Rotonda();
}

// The current leg belongs to the project it came from.
void SostituisciRotonda(std::unique_ptr<clsRotonda> nuova) {
    Rotonda() = std::move(nuova);
    Ramo().reset();
}
void RilasciaRotonda() {
    Rotonda().reset();
    Ramo().reset();
}

bool pubErroreValidazione() { return forms::ValidationError(); }
void pubErroreValidazione(bool on) { forms::SetValidationError(on); }

QString TitoloProgramma() { return QStringLiteral("KYKLO ") + QString::number(KYKLO_VERSION_MAJOR); }
QString NomeEseguibileProgramma() { return QStringLiteral("Kyklo ") + QString::number(KYKLO_VERSION_MAJOR); }
QString PercorsoKykloIni() { return JoinProgramPath(ProgramFolder(), QStringLiteral("Kyklo.ini")); }

void AzzeraGlobali() {
// Plain assignment keeps each variable's storage, so the reference aliases stay bound.
#define GLOBALE_KYKLO(T, nome, ...) nome = T{__VA_ARGS__};
#include "traffic/shell/KykloGlobaliElenco.h"
#undef GLOBALE_KYKLO
    RilasciaRotonda();
    pubErroreValidazione(false);
}
