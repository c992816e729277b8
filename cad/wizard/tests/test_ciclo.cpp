// A roundabout's whole life through the real wizard forms, against a drawing
// host in this process: drawn by the insert wizard, one leg changed by the
// modify wizard, recovered from its backup, saved and handed to the traffic
// program (a starter that records what it is asked), the saved file read
// back and compared with what was entered.

#include "ciclowizard.h"
#include "wizardtest.h"

#include "cad/legs/beta/KykloCADVerificaBETA.h"
#include "cad/legs/beta/StrumentiBeta.h"
#include "cad/legs/isola/KykloCAD_BanchineRamo.h"
#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/CadAutomazione.h"
#include "cad/session/KykloCAD_Main.h"
#include "cad/session/KykloCAD_Progetto.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/session/KykloCAD_XData.h"
#include "cad/tools/StrumentiCAD.h"
#include "cad/wizard/CollegamentoKyklo.h"
#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ModificaRotatoria.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"
#include "cad/wizard/ufKykRami.h"

#include "cadhost/render/drawingrenderer.h"
#include "common/msgbox.h"
#include "common/vbnum.h"
#include "platform/registry/vbsettings.h"
#include "platform/testsupport/formtestutil.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

using namespace kyklocad;
using namespace wizardciclo;

namespace {

bool VoceAsse(std::size_t i) { return i >= std::size_t(BaseRamo(1)) && (i - BaseRamo(1)) % kVociPerRamo >= vrAsseX1; }

// The distance of a point from leg n's axis line in a record.
double FuoriAsse(const std::vector<QVariant>& record, int n, double x, double y) {
    const std::size_t b = std::size_t(BaseRamo(n));
    const double x1 = NumeroVoce(record[b + vrAsseX1]), y1 = NumeroVoce(record[b + vrAsseY1]);
    const double dx = NumeroVoce(record[b + vrAsseX2]) - x1, dy = NumeroVoce(record[b + vrAsseY2]) - y1;
    return std::abs(dx * (y - y1) - dy * (x - x1)) / std::hypot(dx, dy);
}

// Items of two records compared one by one: numbers as numbers (the ring's
// texts may come back as numbers), texts as texts. A leg's axis points may
// move along the axis (its first point onto the ring when it is redrawn): both
// must lie on the other record's axis line.
void RecordUguali(const std::vector<QVariant>& atteso, const std::vector<QVariant>& letto,
                  std::vector<std::size_t> salvo = {}) {
    ASSERT_EQ(letto.size(), atteso.size());
    for (std::size_t i = 0; i < atteso.size(); ++i) {
        if (VoceAsse(i) || std::find(salvo.begin(), salvo.end(), i) != salvo.end()) continue;
        bool a = false, b = false;
        const double x = NumeroVoce(atteso[i], &a), y = NumeroVoce(letto[i], &b);
        if (i >= 7 && a && b)
            EXPECT_NEAR(x, y, 1e-9) << "item " << i;
        else
            EXPECT_EQ(atteso[i].toString(), letto[i].toString()) << "item " << i;
    }
    const int rami = atteso[3].toInt();
    for (int n = 1; n <= rami; ++n) {
        const std::size_t b = std::size_t(BaseRamo(n));
        if (std::find(salvo.begin(), salvo.end(), b + vrAsseX1) != salvo.end()) continue;
        for (const auto& [vx, vy] : {std::pair{vrAsseX1, vrAsseY1}, std::pair{vrAsseX2, vrAsseY2}})
            EXPECT_NEAR(FuoriAsse(atteso, n, NumeroVoce(letto[b + vx]), NumeroVoce(letto[b + vy])), 0, 1e-6)
                << "axis of leg " << n;
    }
}

TEST_F(Ciclo, DisegnoModificaRecuperoSalvataggioECollegamento) {
    // 1. Drawn by the insert wizard: the record holds what was entered.
    ASSERT_NO_FATAL_FAILURE(Disegna());
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    const std::vector<QVariant> originale = Record();
    ASSERT_EQ(originale.size(), 87u);
    EXPECT_EQ(originale[3].toString(), "4");
    EXPECT_EQ(originale[4].toString(), "Borgo Alto");
    EXPECT_EQ(originale[5].toString(), "Cremona");
    EXPECT_EQ(originale[6].toString(), kNome);
    EXPECT_DOUBLE_EQ(NumeroVoce(originale[7]), 7.5);
    EXPECT_DOUBLE_EQ(NumeroVoce(originale[11]), 100);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(ArchiDelRamo(i), 2);
        const DatiRamo& d = kRami[i - 1];
        const std::size_t b = std::size_t(BaseRamo(i));
        EXPECT_DOUBLE_EQ(NumeroVoce(originale[b + vrLargIngresso]), Numero(d.ingresso));
        EXPECT_DOUBLE_EQ(NumeroVoce(originale[b + vrLargIsola]), Numero(d.isola));
    }

    // 2. Modified: leg 2's entry widened, leg 3's axis turned, finished with
    // the leg step's "Fine".
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(m.tbLargIngresso->Text(), "4");
    Premi(m.cbSucc);
    EXPECT_EQ(m.lbRamoNum->Caption(), "2");
    EXPECT_EQ(m.tbLargIngresso->Text(), "4,5");
    m.tbLargIngresso->SetText(QStringLiteral("5,5"));
    Risposte(QStringLiteral("point 0,0\n")); // the preview's click
    Premi(m.cbAntTOT);
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    // Leg 2's fields show what was drawn: its conflict angle measured anew.
    EXPECT_NE(AngoloConflittoRami.leg(2), NumeroVoce(originale[std::size_t(BaseRamo(2) + vrAngoloConflitto)]));
    EXPECT_EQ(m.tbAngoloConflitto->Text(), TestoNumero(AngoloConflittoRami.leg(2)));
    EXPECT_EQ(m.tbRaggioIngresso->Text(), TestoNumero(RaggioIngressoRami.leg(2)));
    Premi(m.cbSucc);
    EXPECT_EQ(m.lbSelRamo->Caption(), "[Non modificato]");
    m.txtStepAngolo->SetText(QStringLiteral("5"));
    Risposte(QStringLiteral("point 0,0\n"));
    m.SpinButtonAngolo->ClickDown(); // "+"
    formtest::Pump();
    EXPECT_EQ(m.lbSelRamo->Caption(), "[Modificato]");
    // The turned axis may only make the drawing adapt leg 3's radii.
    for (const QString& t : Testi()) EXPECT_TRUE(t.startsWith(u"[Ramo 3]: Il raggio")) << t.toStdString();
    box.Clear();
    ASSERT_TRUE(m.cbAvanti->isEnabled()) << Testi().join(" | ").toStdString();
    Premi(m.cbAvanti);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGEN1_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    // The ring stays where it was drawn.
    QString h;
    const std::vector<QVariant> modificato = Record(&h);
    const cad::AcadCircle anello(doc.HandleToObject(h));
    EXPECT_NEAR(anello.Center().x, 100, 1e-9);
    EXPECT_NEAR(anello.Center().y, 50, 1e-9);
    // Legs 2 and 3 are drawn anew: the entry, the axis, and what the drawing
    // measures from them.
    const std::size_t b2 = std::size_t(BaseRamo(2)), b3 = std::size_t(BaseRamo(3));
    EXPECT_DOUBLE_EQ(NumeroVoce(modificato[b2 + vrLargIngresso]), 5.5);
    auto direzione = [](const std::vector<QVariant>& r, std::size_t b) {
        return std::atan2(NumeroVoce(r[b + vrAsseY2]) - NumeroVoce(r[b + vrAsseY1]),
                          NumeroVoce(r[b + vrAsseX2]) - NumeroVoce(r[b + vrAsseX1])) *
               180 / M_PI;
    };
    EXPECT_NEAR(std::remainder(direzione(modificato, b3) - direzione(originale, b3), 360), 5, 1e-6);
    std::vector<std::size_t> rifatti{b2 + vrLargIngresso};
    for (const std::size_t b : {b2, b3})
        for (const int k :
             {vrAngoloConflitto, vrRaggioIngresso, vrRaggioUscita, vrAsseX1, vrAsseY1, vrAsseX2, vrAsseY2})
            rifatti.push_back(b + std::size_t(k));
    RecordUguali(originale, modificato, rifatti);
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    EXPECT_EQ(Backups("AcDbCircle"), 1);
    EXPECT_EQ(Backups("AcDbText"), 1);

    // 3. Recovered from the backup: the drawing holds the original again.
    box.Clear();
    box.Push(vbYes);
    Risposte(QStringLiteral("entity ") + Backup() + QStringLiteral(" 150,50\n"));
    EXPECT_TRUE(ComandoRecupera());
    EXPECT_EQ(Testi().size(), 2) << Testi().join(" | ").toStdString();
    EXPECT_EQ(Testi().value(1), "Rotatoria recuperata correttamente!");
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    RecordUguali(originale, Record());
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    EXPECT_EQ(Backups("AcDbCircle"), 1);
    EXPECT_EQ(Backups("AcDbText"), 1);

    // 4. Opened again (no leg picked again yet), saved under another name,
    // then handed on.
    ufKykRami& s = ApriModifica();
    ASSERT_TRUE(s.isVisible());
    Premi(s.cbSucc);
    Premi(s.cbSucc);
    EXPECT_EQ(s.lbSelRamo->Caption(), "[Non modificato]");
    box.Clear();
    const QString copia = progetti + QStringLiteral("/Copia.kyk");
    const QString titolo = s.Caption(), primoFile = FileProgetto;
    box.PushFile({true, copia, QStringLiteral("Copia.kyk")});
    box.Push(vbOK);
    Premi(s.btSalva);
    EXPECT_TRUE(QFile::exists(copia)) << Testi().join(" | ").toStdString();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.Caption(), titolo);
    EXPECT_EQ(FileProgetto, primoFile);

    box.Clear();
    const QString percorso = progetti + QStringLiteral("/Via Roma.kyk");
    box.Push(vbYes); // save now
    box.PushFile({true, percorso, QStringLiteral("Via Roma.kyk")});
    box.Push(vbOK); // saved
    box.Push(vbYes); // erase the drawn roundabout
    Premi(s.cmdLinkKYKLO);
    ASSERT_EQ(avvii.size(), 1u) << Testi().join(" | ").toStdString();
    EXPECT_EQ(avvii[0].programma, EseguibileKyklo());
    EXPECT_EQ(avvii[0].argomenti, QStringList{percorso});
    EXPECT_EQ(FileProgetto, percorso);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    const QStringList t = Testi();
    EXPECT_EQ(t.size(), 3) << t.join(" | ").toStdString();
    for (const cad::AcadEntity& e : Entita())
        if (e.Layer() != u"KYKLO_CAD_BAK") {
            EXPECT_TRUE(TagDi(e, kNome).isEmpty())
                << e.ObjectName().toStdString() << " " << TagDi(e, kNome).toStdString();
        }
    EXPECT_EQ(Backups("AcDbCircle"), 2); // the backups stay

    // 5. Both files hold what was entered.
    for (const auto& [file, nome] : {std::pair{copia, kNome}, std::pair{percorso, QStringLiteral("Via Roma")}}) {
        SCOPED_TRACE(file.toStdString());
        clsRotonda p;
        ASSERT_TRUE(p.Carica(file));
        EXPECT_EQ(p.NomeProgetto(), nome);
        EXPECT_EQ(p.NumeroRami(), 4);
        EXPECT_LE(std::abs(p.DataProgetto().daysTo(QDate::currentDate())), 1); // saved today
        EXPECT_EQ(p.Localita(), "Borgo Alto");
        EXPECT_EQ(p.Comune(), "Cremona");
        EXPECT_EQ(p.ParametroAnello1(), "7,5");
        EXPECT_EQ(p.ParametroAnello2(), "1,5");
        EXPECT_EQ(p.ParametroAnello3(), "0,5");
        EXPECT_EQ(p.ParametroAnello4(), originale[10].toString());
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const clsRamo& r = p.Ramo(QStringLiteral("Ramo%1").arg(i));
            const DatiRamo& d = kRami[i - 1];
            const std::size_t b = std::size_t(BaseRamo(i));
            EXPECT_EQ(r.NomeRamo(), QStringLiteral("Via %1").arg(QChar(u'M' + i)));
            EXPECT_FLOAT_EQ(r.MisuraRamo01(), float(Numero(d.ingresso)));
            EXPECT_FLOAT_EQ(r.MisuraRamo02(), float(Numero(d.accesso)));
            EXPECT_FLOAT_EQ(r.MisuraRamo03(), float(Numero(d.svasatura)));
            EXPECT_FLOAT_EQ(r.MisuraRamo04(), float(NumeroVoce(originale[b + vrAngoloConflitto])));
            // The radii as the drawing may have recomputed them.
            EXPECT_FLOAT_EQ(r.MisuraRamo05(), float(NumeroVoce(originale[b + vrRaggioIngresso])));
            EXPECT_FLOAT_EQ(r.MisuraRamo06(), 100.0f);
            EXPECT_FLOAT_EQ(r.MisuraRamo07(), float(Numero(d.uscita)));
            EXPECT_FLOAT_EQ(r.MisuraRamo08(), float(Numero(d.stradaUscita)));
            EXPECT_FLOAT_EQ(r.MisuraRamo09(), float(NumeroVoce(originale[b + vrRaggioUscita])));
            EXPECT_FLOAT_EQ(r.MisuraRamo10(), float(Numero(d.offset)));
            EXPECT_FLOAT_EQ(r.MisuraRamo11(), float(Numero(d.smusso)));
            EXPECT_FLOAT_EQ(r.MisuraRamo12(), float(Numero(d.isola)));
            EXPECT_FLOAT_EQ(r.MisuraRamo13(), 1.0f);
            EXPECT_EQ(r.CorsieIngresso(), 1);
            EXPECT_NEAR(FuoriAsse(originale, i, r.CoordinataAsse1(), r.CoordinataAsse3()), 0, 1e-6);
            EXPECT_NEAR(FuoriAsse(originale, i, r.CoordinataAsse2(), r.CoordinataAsse4()), 0, 1e-6);
        }
    }

    // 6. Erased by the link, the roundabout still comes back from a backup.
    box.Clear();
    box.Push(vbYes);
    Risposte(QStringLiteral("entity ") + Backup() + QStringLiteral(" 150,50\n"));
    EXPECT_TRUE(ComandoRecupera()) << Testi().join(" | ").toStdString();
    RecordUguali(originale, Record());
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
}

// The recover replay through the real leg step: a leg that cannot be drawn
// from the backup's record is told, the leg step stays open on it, and the
// user can mend it there and finish.
TEST_F(Ciclo, UnRecuperoCheNonRiesceSiFermaSulRamoCheNonSiDisegna) {
    ASSERT_NO_FATAL_FAILURE(Disegna());
    // Modified (finished as it was): a backup to recover from.
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible());
    box.Clear();
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(m.cbAntTOT);
    Premi(m.cbAvanti);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    ASSERT_EQ(Backups("AcDbCircle"), 1);

    // The backup's record with leg 3's axis far from the ring.
    const cad::AcadEntity backup(doc.HandleToObject(Backup()));
    std::vector<int16_t> t;
    std::vector<QVariant> v;
    LeggiXData(backup, kApp, t, v);
    ASSERT_EQ(v.size(), 87u);
    const std::size_t b3 = std::size_t(BaseRamo(3));
    v[b3 + vrAsseX1] = 1000.0;
    v[b3 + vrAsseY1] = 1000.0;
    v[b3 + vrAsseX2] = 1010.0;
    v[b3 + vrAsseY2] = 1000.0;
    ScriviXData(backup, t, v);

    box.Clear();
    box.Push(vbYes);
    Risposte(QStringLiteral("entity ") + Backup() + QStringLiteral(" 150,50\n"));
    EXPECT_FALSE(ComandoRecupera());
    const QStringList testi = Testi();
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_TRUE(testi.contains(u"[Ramo 3]: Parametri errati!")) << testi.join(" | ").toStdString();
    EXPECT_TRUE(testi.back().startsWith(u"Attenzione! Il recupero della rotatoria non è riuscito"))
        << testi.back().toStdString();
    EXPECT_FALSE(testi.contains(u"Rotatoria recuperata correttamente!"));
    ASSERT_TRUE(FormufKykRami_MODIFICA.IsLoaded());
    ufKykRami& r = FormufKykRami_MODIFICA.Get();
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.lbRamoNum->Caption(), "3");
    EXPECT_FALSE(r.cbAvanti->isEnabled());
    EXPECT_GE(ArchiDelRamo(2), 2);
    EXPECT_EQ(ArchiDelRamo(3), 0);
    EXPECT_EQ(ModalitaRecupero, 0);

    // The user picks leg 3's axis again and finishes: the roundabout is whole.
    box.Clear();
    PrendiAsse(r, kAssi[2]);
    EXPECT_EQ(r.lbSelRamo->Caption(), "[Modificato]");
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(r.cbAntTOT);
    ASSERT_TRUE(r.cbAvanti->isEnabled()) << Testi().join(" | ").toStdString();
    Premi(r.cbAvanti);
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    const std::vector<QVariant> finito = Record();
    ASSERT_EQ(finito.size(), 87u);
    EXPECT_NEAR(
        FuoriAsse(finito, 3, 100 + 90 * std::cos(kAssi[2] * M_PI / 180), 50 + 90 * std::sin(kAssi[2] * M_PI / 180)), 0,
        1e-6);
}

// The link through the leg step's button: a save that cannot be written
// stops it before anything else changes.
TEST_F(Ciclo, UnSalvataggioFallitoFermaIlCollegamentoETieneIlDisegno) {
    ASSERT_NO_FATAL_FAILURE(AlPassoRami());
    ufKykRami& f = FormufKykRami.Get();
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(f.cbAntTOT);
    for (int i = 1; i <= 4; ++i) ASSERT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    const QString titolo = f.Caption();
    FileProgetto = QStringLiteral("prima.kyk");
    box.Clear();
    // A folder stands where the file should go: nothing can be written.
    const QString percorso = progetti + QStringLiteral("/Via Roma.kyk");
    ASSERT_TRUE(QDir(progetti).mkdir(QStringLiteral("Via Roma.kyk")));
    box.Push(vbYes);
    box.PushFile({true, percorso, QStringLiteral("Via Roma.kyk")});
    Premi(f.cmdLinkKYKLO);
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 2) << t.join(" | ").toStdString();
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("[Progetto Via Roma]: Errore durante il salvataggio dei dati!")))
        << t[1].toStdString();
    EXPECT_TRUE(QFileInfo(percorso).isDir());
    EXPECT_TRUE(avvii.empty());
    EXPECT_EQ(FileProgetto, "prima.kyk");
    ASSERT_TRUE(FormufKykRami.IsLoaded());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Caption(), titolo);
    EXPECT_EQ(FormufKykGen.Get().tbNomeProg->Text(), kNome);
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    EXPECT_EQ(Record().size(), 87u);

    // Another file: the link goes on, the drawing kept on request, and the
    // wizard ends.
    box.Clear();
    const QString altro = progetti + QStringLiteral("/Via Milano.kyk");
    box.Push(vbYes);
    box.PushFile({true, altro, QStringLiteral("Via Milano.kyk")});
    box.Push(vbOK);
    box.Push(vbNo); // keep the drawing
    Premi(f.cmdLinkKYKLO);
    ASSERT_EQ(avvii.size(), 1u) << Testi().join(" | ").toStdString();
    EXPECT_EQ(avvii[0].argomenti, QStringList{altro});
    EXPECT_EQ(FileProgetto, altro);
    EXPECT_FALSE(FormufKykRami.IsLoaded());
    EXPECT_FALSE(FormufKykGen.IsLoaded());
    EXPECT_EQ(Testi().size(), 3) << Testi().join(" | ").toStdString();
    clsRotonda p;
    ASSERT_TRUE(p.Carica(altro));
    EXPECT_EQ(p.NomeProgetto(), "Via Milano");
    // The kept drawing carries the name it was drawn under, and its record
    // the measured conflict angles the file holds.
    const std::vector<QVariant> r = Record();
    ASSERT_EQ(r.size(), 87u);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
        EXPECT_FLOAT_EQ(p.Ramo(QStringLiteral("Ramo%1").arg(i)).MisuraRamo04(),
                        float(NumeroVoce(r[std::size_t(BaseRamo(i) + vrAngoloConflitto)])))
            << "leg " << i;
    }
}

TEST_F(Ciclo, LaModificaNonMostraLeScelteDiUnaRotatoriaPrecedente) {
    ASSERT_NO_FATAL_FAILURE(Disegna());
    // What an earlier roundabout of this CAD session left in the leg data.
    for (int i = 1; i <= kMaxRami; ++i) {
        AngoloAsseRami.leg(i) = QStringLiteral("123");
        UscitaBetaRami.leg(i) = 3;
    }
    ufKykRami& m = ApriModifica();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.tbAsseRamo->Text(), "");
        EXPECT_EQ(m.cBoxBeta->ListIndex(), 0);
        Premi(m.cbSucc);
    }
}

// "Salva valori" of the deflection table opened from the modify wizard's
// total check: that wizard's project, with the data entered, goes to the
// chosen file; the wizard keeps what it holds and finishes as before.
TEST_F(Ciclo, LaTabellaDiDeflessioneDellaModificaSalvaIlProgettoDellaModifica) {
    // The tools as the program registers them; the give-way rows need the
    // sign library, which this drawing test has not.
    RegistraStrumentiCAD();
    DarePrecedenzaRami = nullptr;
    struct Registrazioni {
        ~Registrazioni() { StrumentiRegistrati() = {}; }
    } registrazioni;
    ASSERT_NO_FATAL_FAILURE(Disegna());
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible());
    Premi(m.cbSucc);
    m.tbLargIngresso->SetText(QStringLiteral("5,5"));
    m.CheckBoxDM->SetValue(1);
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(m.cbAntTOT);
    ASSERT_TRUE(m.tbControlloDMBETATot->isEnabled());
    box.Clear();

    const QString percorso = progetti + QStringLiteral("/Verifica.kyk");
    QString proposto;
    int salvataggi = 0;
    QTimer tabella;
    QObject::connect(&tabella, &QTimer::timeout, [&] {
        KykloCADVerificaBETA* t = FormKykloCADVerificaBETA.Peek();
        if (!t || !t->isVisible()) return;
        tabella.stop();
        box.PushFile({true, percorso, QStringLiteral("Verifica.kyk")});
        box.Push(vbOK);
        t->cmdSALVA->Click();
        ++salvataggi;
        if (!box.Dialogs().empty()) proposto = box.Dialogs().back().fileName;
        t->cmdCHIUDI->Click();
    });
    tabella.start(5);
    Premi(m.tbControlloDMBETATot);
    tabella.stop();
    FormKykloCADVerificaBETA.Unload();
    ASSERT_EQ(salvataggi, 1);
    EXPECT_EQ(proposto, kNome + QStringLiteral(".kyk"));
    const QStringList t = Testi();
    ASSERT_EQ(t.size(), 1) << t.join(" | ").toStdString();
    EXPECT_EQ(t[0], QStringLiteral("[Progetto ") + kNome + QStringLiteral("]: Dati rotonda salvati in: ") + percorso);
    clsRotonda p;
    ASSERT_TRUE(p.Carica(percorso));
    EXPECT_EQ(p.NomeProgetto(), kNome);
    EXPECT_EQ(p.NumeroRami(), 4);
    EXPECT_EQ(p.Comune(), "Cremona");
    EXPECT_FLOAT_EQ(p.Ramo(QStringLiteral("Ramo2")).MisuraRamo01(), 5.5f);
    EXPECT_FLOAT_EQ(p.Ramo(QStringLiteral("Ramo3")).MisuraRamo01(), float(Numero(kRami[2].ingresso)));
    EXPECT_FLOAT_EQ(p.Ramo(QStringLiteral("Ramo1")).MisuraRamo06(), 100.0f);

    // Nothing of the insert wizard was opened, nothing of the modify one changed.
    EXPECT_FALSE(FormufKykGen.IsLoaded());
    EXPECT_FALSE(FormufKykGEN1.IsLoaded());
    EXPECT_EQ(FormufKykGen_MODIFICA.Get().tbNomeProg->Text(), kNome);
    EXPECT_EQ(FormufKykGEN1_MODIFICA.Get().tbDi->Text(), "100");
    EXPECT_EQ(NumRami, 4);
    EXPECT_DOUBLE_EQ(LargIngressoRami.leg(2), 5.5);
    for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(LargIsolaRami.leg(i), Numero(kRami[i - 1].isola)) << i;
    EXPECT_EQ(m.lbRamoNum->Caption(), "2");
    EXPECT_EQ(m.tbLargIngresso->Text(), "5,5");

    // "Fine" draws the four legs as entered, and a new command may follow.
    box.Clear();
    Premi(m.cbAvanti);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded()) << Testi().join(" | ").toStdString();
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
    const std::vector<QVariant> r = Record();
    ASSERT_EQ(r.size(), 87u);
    EXPECT_DOUBLE_EQ(NumeroVoce(r[std::size_t(BaseRamo(2) + vrLargIngresso)]), 5.5);
    for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    EXPECT_FALSE(WizardAperto());
}

// A modify cancelled at any step, after whatever it erased and drew, leaves
// the drawing as the command found it: the roundabout with its record, the
// same entities on the same layers, no backup of the cancelled modify, every
// layer as the user had it. Cancelled again and again, the same.
TEST_F(Ciclo, UnaModificaAnnullataLasciaIlDisegnoComEraPrimaDellaModifica) {
    // Two entry lanes on two legs: their lane lines come back too.
    ASSERT_NO_FATAL_FAILURE(Disegna({1, 2, 1, 2}));
    // The layers as the user has them: the dimensions hidden, the beta
    // construction shown, the axes locked.
    Layer("KYKLO_CAD_QUOTE").SetLayerOn(false);
    Layer("KYKLO_CAD_ANGOLOBETA").SetLayerOn(true);
    Layer("KYKLO_CAD_ASSI").SetLock(true);
    Layer("KYKLO_CAD_TESTO").SetFreeze(true);
    doc.SetActiveLayer(Layer("KYKLO_CAD_DISEGNO"));
    const auto statoLayer = [&] {
        QStringList s;
        for (int i = 0; i < doc.Layers().Count(); ++i) {
            const cad::AcadLayer l = doc.Layers().Item(i);
            s << QStringLiteral("%1 %2%3%4").arg(l.Name()).arg(l.LayerOn()).arg(l.Freeze()).arg(l.Lock());
        }
        s.sort();
        return s << QStringLiteral("corrente ") + doc.ActiveLayer().Name();
    };
    const auto contenuto = [&] {
        std::map<QString, int> n;
        for (const cad::AcadEntity& e : Entita()) ++n[e.ObjectName() + u' ' + e.Layer()];
        return n;
    };
    const std::vector<QVariant> originale = Record();
    ASSERT_EQ(originale.size(), 87u);
    const QStringList layer = statoLayer();
    const std::map<QString, int> entita = contenuto();
    ASSERT_EQ(CorsieDisegnate(), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(Backups("AcDbCircle"), 0);

    struct Caso {
        const char* come;
        int passo;
        bool cambia; // the project's name, a ring width, a leg's entry
    } casi[] = {
        {"step 1, nothing erased", 1, false},
        {"step 2 after its preview", 2, true},
        {"step 3, unchanged", 3, false},
        {"step 3 after a total preview of changed data", 3, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.come);
        box.Clear();
        QString h;
        Record(&h);
        Risposte(QStringLiteral("entity ") + h + QStringLiteral(" 150,50\n"));
        ComandoModifica();
        ufKykGen& g = FormufKykGen_MODIFICA.Get();
        ASSERT_TRUE(g.isVisible()) << Testi().join(" | ").toStdString();
        if (c.cambia) g.tbNomeProg->SetText(QStringLiteral("Piazza Rinominata"));
        if (c.passo == 1) {
            Premi(g.cbAnnulla);
        } else {
            Premi(g.cbAvanti);
            ufKykGEN1& r = FormufKykGEN1_MODIFICA.Get();
            ASSERT_TRUE(r.isVisible());
            if (c.cambia) r.tbLargCorsiaAnello->SetText(QStringLiteral("8"));
            if (c.passo == 2) {
                Risposte(QStringLiteral("point 0,0\n"));
                Premi(r.cbAnteprima);
                Premi(r.cbAnnulla);
            } else {
                Premi(r.cbAvanti);
                ufKykRami& m = FormufKykRami_MODIFICA.Get();
                ASSERT_TRUE(m.isVisible());
                if (c.cambia) {
                    Premi(m.cbSucc);
                    m.tbLargIngresso->SetText(QStringLiteral("5,5"));
                    Risposte(QStringLiteral("point 0,0\n"));
                    Premi(m.cbAntTOT);
                }
                Premi(m.cbAnnulla);
            }
        }
        EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
        EXPECT_FALSE(FormufKykGEN1_MODIFICA.IsLoaded());
        EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded());
        EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ").toStdString();
        EXPECT_EQ(doc.Utility().AnswerCount(), 0);
        RecordUguali(originale, Record());
        EXPECT_EQ(contenuto(), entita);
        EXPECT_EQ(CorsieDisegnate(), (std::vector<int>{1, 2, 1, 2}));
        EXPECT_EQ(Backups("AcDbCircle"), 0);
        EXPECT_EQ(Backups("AcDbText"), 0);
        EXPECT_EQ(statoLayer(), layer);
        for (int i = 1; i <= 4; ++i) EXPECT_GE(ArchiDelRamo(i), 2) << "leg " << i;
    }
    if (const QByteArray out = qgetenv("KYKLOCAD_SCREENSHOTS"); !out.isEmpty())
        render::RenderDrawing(server->ActiveDatabase(), QSize(1000, 1000))
            .save(QString::fromLocal8Bit(out) + "/ciclo-modifica-annullata.png");

    // A modify finished after those keeps its backup, as before.
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible());
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(m.cbAntTOT);
    Premi(m.cbAvanti);
    EXPECT_FALSE(WizardAperto());
    EXPECT_EQ(Backups("AcDbCircle"), 1);
    EXPECT_EQ(Backups("AcDbText"), 1);
}

// The entry lanes the user chose stay what they are through the drawing:
// the modify wizard shows and redraws them, its save writes them, the recover
// draws them as they were before the modify. A drawing of an older version,
// whose record holds none, gives one lane on every leg.
TEST_F(Ciclo, LeCorsieDIngressoRestanoDopoModificaERecupero) {
    const std::vector<int> inserite{2, 1, 2, 1};
    ASSERT_NO_FATAL_FAILURE(Disegna(inserite));
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ");
    EXPECT_EQ(CorsieDisegnate(), inserite);

    // Modified: the wizard shows the drawn lanes; leg 4 gets a second one.
    ufKykRami& m = ApriModifica();
    ASSERT_TRUE(m.isVisible());
    EXPECT_EQ(CorsieNelForm(m), inserite);
    for (int n = 1; n < 4; ++n) Premi(m.cbSucc);
    ASSERT_EQ(m.lbRamoNum->Caption(), "4");
    m.SelCorsie->ClickUp();
    EXPECT_EQ(m.tbCorsieIngresso->Text(), "2");
    const std::vector<int> modificate{2, 1, 2, 2};
    box.Clear();
    const QString salvato = progetti + QStringLiteral("/Corsie.kyk");
    box.PushFile({true, salvato, QStringLiteral("Corsie.kyk")});
    box.Push(vbOK);
    Premi(m.btSalva);
    EXPECT_EQ(CorsieDelFile(salvato), modificate) << Testi().join(" | ");
    box.Clear();
    Risposte(QStringLiteral("point 0,0\n")); // the preview's click
    Premi(m.cbAntTOT);
    EXPECT_EQ(CorsieDisegnate(), modificate);
    ASSERT_TRUE(m.cbAvanti->isEnabled()) << Testi().join(" | ");
    Premi(m.cbAvanti);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded()) << Testi().join(" | ");
    EXPECT_TRUE(box.Shown().empty()) << Testi().join(" | ");
    EXPECT_EQ(CorsieDisegnate(), modificate);
    if (const QByteArray out = qgetenv("KYKLOCAD_SCREENSHOTS"); !out.isEmpty()) {
        const QString cartella = QString::fromLocal8Bit(out);
        render::RenderDrawing(server->ActiveDatabase(), QSize(1000, 1000))
            .save(cartella + "/ciclo-corsie-modificata.png");
        // Each leg's entry close up, legs 1..4 left to right.
        QImage ingressi(QSize(1600, 400), QImage::Format_RGB32);
        ingressi.fill(Qt::white);
        QPainter pittore(&ingressi);
        for (int n = 1; n <= 4; ++n) {
            const double a = kAssi[n - 1] * M_PI / 180;
            const QPointF c(100 + 65 * std::cos(a), 50 + 65 * std::sin(a));
            QImage ramo(QSize(400, 400), QImage::Format_RGB32);
            ramo.fill(Qt::white);
            QPainter p(&ramo);
            render::DrawModelSpace(p, server->ActiveDatabase(), QRectF(c - QPointF(25, 25), QSizeF(50, 50)),
                                   ramo.size());
            p.end();
            pittore.drawImage(400 * (n - 1), 0, ramo);
        }
        pittore.end();
        ingressi.save(cartella + "/ciclo-corsie-ingressi.png");
    }

    // Opened again, the modify wizard shows the lanes of the modify.
    ufKykRami& d = ApriModifica();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(CorsieNelForm(d), modificate);
    Premi(d.cbAnnulla);
    EXPECT_FALSE(FormufKykGen_MODIFICA.IsLoaded());
    EXPECT_EQ(CorsieDisegnate(), modificate);

    // Recovered from the backup of the first modify: the lanes as inserted.
    box.Clear();
    box.Push(vbYes);
    Risposte(QStringLiteral("entity ") + Backup() + QStringLiteral(" 150,50\n"));
    EXPECT_TRUE(ComandoRecupera()) << Testi().join(" | ");
    EXPECT_EQ(Testi().value(1), "Rotatoria recuperata correttamente!");
    EXPECT_EQ(CorsieDisegnate(), inserite);
    EXPECT_EQ(CorsieDelFile(PercorsoCopiaLavoro()), inserite);

    // A record as an older version wrote it, with an empty item 2: one entry
    // lane on every leg, drawn so by the finish and recorded from then on.
    QString h;
    Record(&h);
    const cad::AcadEntity anello(doc.HandleToObject(h));
    std::vector<int16_t> t;
    std::vector<QVariant> v;
    LeggiXData(anello, kApp, t, v);
    ASSERT_EQ(v.size(), 87u);
    v[2] = QString();
    ScriviXData(anello, t, v);
    box.Clear();
    ufKykRami& vecchia = ApriModifica();
    ASSERT_TRUE(vecchia.isVisible());
    const std::vector<int> una{1, 1, 1, 1};
    EXPECT_EQ(CorsieNelForm(vecchia), una);
    EXPECT_EQ(CorsieDelFile(PercorsoCopiaLavoro()), una);
    Risposte(QStringLiteral("point 0,0\n"));
    Premi(vecchia.cbAntTOT);
    ASSERT_TRUE(vecchia.cbAvanti->isEnabled()) << Testi().join(" | ");
    Premi(vecchia.cbAvanti);
    EXPECT_FALSE(FormufKykRami_MODIFICA.IsLoaded()) << Testi().join(" | ");
    EXPECT_EQ(CorsieDisegnate(), una);
    ufKykRami& poi = ApriModifica();
    EXPECT_EQ(CorsieNelForm(poi), una);
    Premi(poi.cbAnnulla);
}

} // namespace
