#include "traffic/shell/KykloGlobals.h"

#include "common/paths.h"
#include "common/version.h"
#include "platform/forms/form.h"

namespace {
std::unique_ptr<clsRotonda>& Rotonda() {
    static std::unique_ptr<clsRotonda> r;
    return r;
}
}

clsRotonda& ObjRotonda() {
    if (!Rotonda()) Rotonda() = std::make_unique<clsRotonda>();
    return *Rotonda();
}

void SostituisciRotonda(std::unique_ptr<clsRotonda> nuova) { Rotonda() = std::move(nuova); }
void RilasciaRotonda() { Rotonda().reset(); }

bool pubErroreValidazione() { return forms::ValidationError(); }
void pubErroreValidazione(bool on) { forms::SetValidationError(on); }

QString TitoloProgramma() { return QStringLiteral("KYKLO ") + QString::number(KYKLO_VERSION_MAJOR); }
QString NomeEseguibileProgramma() { return QStringLiteral("Kyklo ") + QString::number(KYKLO_VERSION_MAJOR); }
QString PercorsoKykloIni() { return JoinProgramPath(ProgramFolder(), QStringLiteral("Kyklo.ini")); }
