#include "cad/wizard/ufKykGen.h"

#include "cad/session/KykloCAD_Progetto.h"

namespace kyklocad {

forms::FormRef<ufKykGen> FormufKykGen;
forms::FormRef<ufKykGen_MODIFICA> FormufKykGen_MODIFICA;

ufKykGen::ufKykGen() : ufKykGen(QStringLiteral("ufKykGen")) {
    inserimento_ = true;
    connect(tbNumRami, &forms::Control::Change, this, [this] {
        const QString t = tbNumRami->Text().trimmed();
        if (t.size() == 1 && t[0] >= u'3' && t[0] <= u'7') InizializzaNuovoProgetto();
    });
}

void ufKykGen::OnInitialize() {
    if (inserimento_) InizializzaNuovoProgetto();
}

ufKykGen::ufKykGen(const QString& name) : Form(name) {
    SetClientSize(7200, 6600);
    auto campo = [this](const char* nome, int top) {
        auto* t = new forms::TextBox(this, QString::fromUtf8(nome));
        t->Move(2400, top, 4500, 315);
        return t;
    };
    tbNumRami = campo("tbNumRami", 240);
    tbNumRami->SetText(QStringLiteral("3"));
    tbLocalità = campo("tbLocalità", 660);
    tbComune = campo("tbComune", 1080);
    tbNomeProg = campo("tbNomeProg", 1500);
    tbDescrRamo1 = campo("tbDescrRamo1", 2100);
    tbDescrRamo2 = campo("tbDescrRamo2", 2520);
    tbDescrRamo3 = campo("tbDescrRamo3", 2940);
    tbDescrRamo4 = campo("tbDescrRamo4", 3360);
    tbDescrRamo5 = campo("tbDescrRamo5", 3780);
    tbDescrRamo6 = campo("tbDescrRamo6", 4200);
    tbDescrRamo7 = campo("tbDescrRamo7", 4620);
}

forms::TextBox* ufKykGen::tbDescrRamo(int n) const {
    const std::array<forms::TextBox*, 7> t = {tbDescrRamo1, tbDescrRamo2, tbDescrRamo3, tbDescrRamo4,
                                              tbDescrRamo5, tbDescrRamo6, tbDescrRamo7};
    return n >= 1 && n <= 7 ? t[std::size_t(n - 1)] : nullptr;
}

ufKykGen_MODIFICA::ufKykGen_MODIFICA() : ufKykGen(QStringLiteral("ufKykGen_MODIFICA")) {}

} // namespace kyklocad
