// The link to the CAD program: the project is saved, the legs' inscribed
// diameters are compared with leg 1's, and the CAD program is started on
// the saved file, one argument, no shell.

#include "common/logger.h"
#include "common/msgbox.h"
#include "common/paths.h"
#include "common/vbnum.h"
#include "platform/system/processes.h"
#include "traffic/shell/KykloGlobals.h"
#include "traffic/shell/MDI_Form.h"

#include <QFileInfo>

namespace {

// The launcher lives in a static so that ImpostaAvvioKykloCAD() can replace it; while it is empty,
// LinkKYKLOCAD() uses AvvioPredefinito().
AvviaProgramma& Avvio() {
    static AvviaProgramma a;
    return a;
}

int AvvioPredefinito(const QString& programma, const QStringList& argomenti) {
    const StartResult r = StartProgram(programma, argomenti, ShowStyle::Normal);
    // 0 means started. A failed start that carries no error number becomes 53, which
    // LinkKYKLOCAD() reports as an executable that was not found.
    return r.started ? 0 : (r.error ? r.error : 53);
}

const QString kSuffissoLink = QStringLiteral(" - Attenzione");

} // namespace

void ImpostaAvvioKykloCAD(AvviaProgramma avvio) { Avvio() = std::move(avvio); }

QString PercorsoKykloCAD() {
    const QString suite = ParentFolder(ProgramFolder());
    // The installed name carries no extension; one copied from elsewhere may.
    for (const char* nome : {"KYKLOCAD 2014\\KykloCAD 2014", "KYKLOCAD 2014\\KykloCAD 2014.exe"}) {
        const QString p = JoinProgramPath(suite, QString::fromLatin1(nome));
        if (QFileInfo(p).isFile()) return p;
    }
    // With neither file present the first name is returned all the same, so the caller has a path
    // to test; LinkKYKLOCAD() then turns it into error 53.
    return JoinProgramPath(suite, QStringLiteral("KYKLOCAD 2014\\KykloCAD 2014"));
}

bool MDI_Form::ControllaDATIexportKCAD() {
    try {
        const clsRotonda& r = ObjRotonda();
        const int n = r.NumeroRami();
        // d has room for legs 1 to 7, with slot 0 unused. An eighth leg would write past its end,
        // so it is refused here; the catch below logs the error and the export stops.
        if (n > 7) throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo"));
        float d[8] = {};
        QString elenco;
        for (int i = 1; i <= n; ++i) {
            d[i] = r.Ramo(i).MisuraRamo06();
            elenco += QStringLiteral("      Ramo ") + QString::number(i) + QStringLiteral(" = ") + vb::CStr(d[i]) +
                      QStringLiteral("\n");
        }
        // Without legs there is no diameter to compare and d[1] was never filled, so the export
        // goes on without a question.
        if (n < 1) return true;
        elenco += QStringLiteral("KykloCAD utilizzerà il valore D=") + vb::CStr(d[1]) +
                  QStringLiteral("m per il diametro della rotatoria.\nProcedere con questo valore?");
        // Every leg against leg 1, exactly: the drawing takes leg 1's ring.
        bool uguali = true;
        // There is no tolerance: diameters 40, 40 and 42 bring up the question, and so would 40
        // and 40.001. With a single leg the loop does not run and the answer is true.
        for (int i = 2; i <= n; ++i) uguali = uguali && d[i] == d[1];
        if (uguali) return true;
        return MsgBox(QStringLiteral("Attenzione! Rilevati differenti valori del diametro relativo agli ingressi:\n") +
                          elenco,
                      vbYesNo, TitoloProgramma() + kSuffissoLink) == vbYes;
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("ControllaDATIexportKCAD:Salva nome file kyk"), e.Description(),
                        true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("ControllaDATIexportKCAD:Salva nome file kyk"), QString::fromUtf8(e.what()),
                        true);
    }
    return false;
}

bool MDI_Form::LinkKYKLOCAD() {
    try {
        if (MsgBox(QStringLiteral("Attenzione! Per continuare è necessario salvare il progetto. Salvare adesso?"),
                   vbYesNo, TitoloProgramma() + kSuffissoLink) != vbYes) {
            // tastoESC is set when the user declines to save or the save does not go through; a No
            // to the diameter question leaves it false.
            tastoESC = true;
            return false;
        }
        tastoESC = false;
        // Asked before the save, so a No here leaves the file on disk as it was.
        if (!ControllaDATIexportKCAD()) return false;
        if (!SaveRotonda()) {
            tastoESC = true;
            return false;
        }
        // The file just written, as one argument whatever blanks it holds.
        const QString progetto = pubUltimoFileSalvato;
        const QString programma = PercorsoKykloCAD();
        const QFileInfo fi(programma);
        int errore = 0;
        // A missing file and one that cannot be executed share code 53, so one message covers both
        // and no start is tried.
        if (!fi.isFile() || !fi.isExecutable())
            errore = 53;
        else
            errore = (Avvio() ? Avvio() : AvviaProgramma(AvvioPredefinito))(programma, QStringList{progetto});
        if (errore == 53) {
            MsgBox(QStringLiteral("Attenzione!\nL'eseguibile di KykloCAD non è stato trovato.\n"
                                  "Non sarà possibile esportare la rotatoria in ambiente CAD."),
                   vbCritical | vbOKOnly, QStringLiteral("Kyklo 2014"));
            return false;
        }
        // Codes other than 53 mean the program was found but did not start; they go to the log
        // with its path.
        if (errore != 0) {
            ScriviLogErrore(errore, QStringLiteral("LinkKYKLOCAD: "),
                            QStringLiteral("Impossibile avviare ") + programma, true);
            return false;
        }
        return true;
    } catch (const vb::Error& e) {
        ScriviLogErrore(e.Number(), QStringLiteral("LinkKYKLOCAD: "), e.Description(), true);
    } catch (const std::exception& e) {
        ScriviLogErrore(5, QStringLiteral("LinkKYKLOCAD: "), QString::fromUtf8(e.what()), true);
    }
    return false;
}
