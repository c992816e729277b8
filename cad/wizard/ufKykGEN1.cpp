#include "cad/wizard/ufKykGEN1.h"

namespace kyklocad {

forms::FormRef<ufKykGEN1> FormufKykGEN1;
forms::FormRef<ufKykGEN1_MODIFICA> FormufKykGEN1_MODIFICA;

ufKykGEN1::ufKykGEN1() : ufKykGEN1(QStringLiteral("ufKykGEN1")) {}

ufKykGEN1::ufKykGEN1(const QString& name) : Form(name) {
    SetClientSize(7200, 3000);
    auto campo = [this](const char* nome, int top) {
        auto* t = new forms::TextBox(this, QString::fromUtf8(nome));
        t->Move(4200, top, 1500, 315);
        return t;
    };
    tbDi = campo("tbDi", 240);
    tbLargCorsiaAnello = campo("tbLargCorsiaAnello", 660);
    tbLargFasciaVal = campo("tbLargFasciaVal", 1080);
    tbLargBanchina = campo("tbLargBanchina", 1500);
    tbNumeroCorsie = campo("tbNumeroCorsie", 1920);
}

ufKykGEN1_MODIFICA::ufKykGEN1_MODIFICA() : ufKykGEN1(QStringLiteral("ufKykGEN1_MODIFICA")) {}

} // namespace kyklocad
