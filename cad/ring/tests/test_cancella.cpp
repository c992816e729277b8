// Erasing a drawn roundabout by mode and tag: a drawing holding the ring,
// legs, axes and their labels, backups, another project's entities, the
// CAD's own data before ours, and entities that are none of the program's;
// each mode leaves exactly the others.

#include "ringtest.h"

#include "cad/ring/KykloCAD_Cancella.h"
#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/ProgettoWizard.h"
#include "cad/wizard/ufKykGen.h"
#include "cadhost/automation/server.h"

#include "common/msgbox.h"

#include <QSet>

#include <map>

using namespace kyklocad;

namespace {

// Two projects share the drawing: "Prova" is the name in the insertion wizard and "Altro" the one
// in the modify wizard. Popola adds the entities and files each handle under a readable id, so a
// test can compare what is left as a set of names.
class Cancella : public RingTest {
protected:
    void SetUp() override {
        RingTest::SetUp();
        ApriDisegnoKyklo();
        FormufKykGen.Get().tbNomeProg->SetText(QStringLiteral("Prova"));
        FormufKykGen_MODIFICA.Get().tbNomeProg->SetText(QStringLiteral("Altro"));
        Popola();
    }

    // Gives the entity its layer and these XData, and files it under `id`.
    void Metti(const QString& id, const cad::AcadEntity& e, const QString& layer, std::vector<int> tipi,
               std::vector<cad::Variant> valori) {
        // An entity without data gets no SetXData call at all, which is how "senzaDati" stays
        // untagged.
        if (!tipi.empty()) e.SetXData(tipi, valori);
        e.SetLayer(layer);
        ids[e.Handle()] = id;
    }
    // Tags the entity in the program's way: code 1001 carries the application name with the
    // project, 1000 the part it belongs to. An empty project leaves the bare prefix "KykloCAD - ".
    void Nostro(const QString& id, const cad::AcadEntity& e, const QString& layer, const QString& tag,
                const QString& progetto = QStringLiteral("Prova")) {
        Metti(id, e, layer, {1001, 1000}, {QStringLiteral("KykloCAD - ") + progetto, tag});
    }

    void Popola() {
        const cad::AcadBlock ms = doc.ModelSpace();
        const cad::Point3 o{0, 0, 0}, p{10, 0, 0};
        const auto testo = [&](const QString& t) { return ms.AddText(t, {1, 1, 0}, 2.5); };
        Nostro("anello", ms.AddCircle(o, 50), "KYKLO_CAD_DISEGNO", "R");
        // The CAD's own data come first on a dimension read back from a file.
        Metti("quotaAnello", ms.AddDimAligned(o, p, {5, 2, 0}), "KYKLO_CAD_QUOTE", {1001, 1070, 1001, 1000},
              {QStringLiteral("ACAD"), 3, QStringLiteral("KykloCAD - Prova"), QStringLiteral("R")});
        Metti("quotaRamo1", ms.AddDimAligned(o, p, {5, 3, 0}), "KYKLO_CAD_QUOTE", {1001, 1070, 1001, 1000},
              {QStringLiteral("ACAD"), 3, QStringLiteral("KykloCAD - Prova"), QStringLiteral("Ramo1")});
        Nostro("bordoRamo1", ms.AddLine(o, p), "KYKLO_CAD_DISEGNO", "Ramo1");
        Nostro("asseRamo1", ms.AddLine(o, {0, 60, 0}), "KYKLO_CAD_ASSI", "Ramo1AsseRamo");
        Nostro("etichettaAsse1", testo("1"), "KYKLO_CAD_TESTO", "Ramo1AsseRamo");
        Nostro("testoRamo1", testo("r = 15"), "KYKLO_CAD_TESTO", "Ramo1");
        Nostro("arcoRamo3", ms.AddArc(o, 20, 0, 1), "KYKLO_CAD_DISEGNO", "Ramo3");
        Nostro("asseRamo3", ms.AddLine(o, {60, 60, 0}), "KYKLO_CAD_ASSI", "Ramo3AsseRamo");
        Nostro("etichettaAsse3", testo("3"), "KYKLO_CAD_TESTO", "Ramo3AsseRamo");
        const cad::AcadHatch h = ms.AddHatch(1, QStringLiteral("ANSI31"), true);
        h.AppendOuterLoop({ms.AddCircle({100, 0, 0}, 3)});
        // Read straight after the loop is appended: the boundary circle was created after the
        // hatch, so it is the last item until something else is added.
        ids[ms.Items().back().Handle()] = "contornoRetino"; // no data: never ours
        Nostro("retinoRamo2", h, "KYKLO_CAD_RETINO", "Ramo2");
        const cad::AcadBlock b = doc.Blocks().Add(QStringLiteral("Segnale"));
        b.AddLine(o, {1, 1, 0});
        // The layer name is in another case on purpose. Modes 2, 8, 9 and 10 must still take this
        // entity, so layers have to be matched without regard to case; "Kyklo_Cad_Bak" below tests
        // the same for the spared backups.
        Nostro("segnaleRamo2", ms.InsertBlock(o, QStringLiteral("Segnale"), 1, 1, 1, 0), "kyklo_cad_Segnaletica",
               "Ramo2");
        // The backup: the reference circle and its text.
        Nostro("backup", ms.AddCircle(o, 50), "KYKLO_CAD_BAK", "R");
        Nostro("testoBackup", testo("Nome progetto: Prova"), "Kyklo_Cad_Bak", "R");
        Nostro("altroProgetto", ms.AddCircle(o, 40), "KYKLO_CAD_DISEGNO", "R", "Altro");
        Nostro("primaDelNome", ms.AddCircle(o, 30), "KYKLO_CAD_DISEGNO", "R", QString());
        // The application name without the " - " and project part. Mode 8 takes it, while the
        // modes tied to a project leave it alone.
        Metti("senzaNome", ms.AddCircle(o, 31), "KYKLO_CAD_DISEGNO", {1001, 1000},
              {QStringLiteral("KykloCAD"), QStringLiteral("R")});
        Metti("senzaDati", ms.AddCircle(o, 32), "KYKLO_CAD_DISEGNO", {}, {});
        // Correctly tagged but on layer "0". No case expects it to be erased, not even mode 8, so
        // the tag alone is not enough.
        Nostro("fuoriLayer", ms.AddCircle(o, 33), "0", "R");
        // This entity and the next carry the program's application name, but "ACAD" stands where
        // the part's tag should be, so there is no usable tag and they survive mode 8 too.
        Nostro("etichettaACAD", ms.AddCircle(o, 34), "KYKLO_CAD_DISEGNO", "ACAD");
        Metti("seguitoDaACAD", ms.AddCircle(o, 35), "KYKLO_CAD_DISEGNO", {1001, 1001, 1070},
              {QStringLiteral("KykloCAD - Prova"), QStringLiteral("ACAD"), 1});
    }

    // The lookup with at() throws for a handle that Popola did not file, so an unexpected entity
    // fails the test instead of passing unseen.
    QSet<QString> Rimasti() const {
        QSet<QString> s;
        for (const cad::AcadEntity& e : Entita()) s.insert(ids.at(e.Handle()));
        return s;
    }
    QSet<QString> Tutti() const {
        QSet<QString> s;
        for (const auto& [h, id] : ids) s.insert(id);
        return s;
    }

    std::map<QString, QString> ids; // handle -> id
};

QSet<QString> Insieme(std::initializer_list<const char*> l) {
    QSet<QString> s;
    for (const char* x : l) s.insert(QString::fromUtf8(x));
    return s;
}

TEST_F(Cancella, OgniModoCancellaEsattamenteLeSueEntita) {
    // One call and its expected result: testi is put in CancellaTesti, and cancellati lists what
    // must disappear; all the rest must stay.
    struct Caso {
        int modo, ramo;
        int16_t testi;
        QSet<QString> cancellati;
    };
    // Some modes appear twice to show the effect of CancellaTesti: with 0, mode 3 leaves
    // "etichettaAsse3" and mode 9 leaves the three texts, while mode 12 still erases its label.
    // Mode 8 leaves five entities: the hatch boundary, the one without data, the one on layer "0"
    // and the two with "ACAD". Mode 10 takes "testoRamo1", which belongs to the leg and not to its
    // axis.
    const std::vector<Caso> casi = {
        {1, 0, -1, Insieme({"bordoRamo1", "asseRamo1", "etichettaAsse1", "testoRamo1", "quotaRamo1"})},
        {2, 0, -1, Insieme({"retinoRamo2", "segnaleRamo2"})},
        {3, 0, -1, Insieme({"arcoRamo3", "asseRamo3", "etichettaAsse3"})},
        {3, 0, 0, Insieme({"arcoRamo3", "asseRamo3"})},
        {7, 0, -1, {}},
        {8, 0, -1,
         Insieme({"anello", "quotaAnello", "quotaRamo1", "bordoRamo1", "asseRamo1", "etichettaAsse1", "testoRamo1",
                  "arcoRamo3", "asseRamo3", "etichettaAsse3", "retinoRamo2", "segnaleRamo2", "backup", "testoBackup",
                  "altroProgetto", "primaDelNome", "senzaNome"})},
        {9, 0, -1,
         Insieme({"anello", "quotaAnello", "quotaRamo1", "bordoRamo1", "asseRamo1", "etichettaAsse1", "testoRamo1",
                  "arcoRamo3", "asseRamo3", "etichettaAsse3", "retinoRamo2", "segnaleRamo2"})},
        {9, 0, 0,
         Insieme({"anello", "quotaAnello", "quotaRamo1", "bordoRamo1", "asseRamo1", "arcoRamo3", "asseRamo3",
                  "retinoRamo2", "segnaleRamo2"})},
        {10, 0, -1, Insieme({"quotaRamo1", "bordoRamo1", "testoRamo1", "arcoRamo3", "retinoRamo2", "segnaleRamo2"})},
        {11, 0, -1, Insieme({"anello", "quotaAnello"})},
        {12, 1, -1, Insieme({"etichettaAsse1"})},
        {12, 3, 0, Insieme({"etichettaAsse3"})},
        {12, 2, -1, {}},
        {0, 0, -1, {}},
        {13, 0, -1, {}},
        {-1, 0, -1, {}},
    };
    const QSet<QString> tutti = Tutti();
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " leg " << c.ramo << " texts " << c.testi);
        for (const cad::AcadEntity& e : Entita()) e.Delete();
        // The rebuilt entities are filed afresh, so the old handles are dropped first. The check
        // after Popola makes sure that the case starts from the full drawing.
        ids.clear();
        Popola();
        ASSERT_EQ(Rimasti(), tutti);
        CancellaTesti = c.testi;
        ScopedMsgBoxAnswerer box;
        CancellaRotatoria(NomeProgettoInserimento(), int16_t(c.modo), int16_t(c.ramo));
        // Comparing the whole remainder catches both an entity that was missed and one erased by
        // mistake.
        EXPECT_EQ(Rimasti(), tutti - c.cancellati)
            << "erased: " << QStringList((tutti - Rimasti()).values()).join(", ").toStdString();
        EXPECT_TRUE(box.Shown().empty());
    }
}

TEST_F(Cancella, IlNomeDelProgettoVieneDalPassoUnoDelSuoAssistente) {
    CancellaTesti = -1;
    // The modify wizard's name is "Altro", so mode 9 removes that project's circle and leaves the
    // ring of "Prova" in place.
    CancellaRotatoriaModifica(NomeProgettoModifica(), 9);
    EXPECT_FALSE(Rimasti().contains("altroProgetto"));
    EXPECT_TRUE(Rimasti().contains("anello"));
    // A name changed on step 1 after drawing finds nothing of the old one.
    FormufKykGen.Get().tbNomeProg->SetText(QStringLiteral("Prova2"));
    // The name is read from the form at the time of the call, so "Prova2" matches none of the
    // entities tagged "Prova".
    const QSet<QString> prima = Rimasti();
    CancellaRotatoria(NomeProgettoInserimento(), 9);
    EXPECT_EQ(Rimasti(), prima);
}

TEST_F(Cancella, UnDisegnoSenzaEntitaDelProgrammaNonCambiaENonDiceNulla) {
    for (const cad::AcadEntity& e : Entita()) e.Delete();
    doc.ModelSpace().AddCircle({0, 0, 0}, 5);
    ScopedMsgBoxAnswerer box;
    CancellaTesti = -1;
    // Leg 1 is passed throughout so that mode 12 has a leg to look for.
    for (int m = 1; m <= 12; ++m) CancellaRotatoria(NomeProgettoInserimento(), int16_t(m), 1);
    EXPECT_EQ(Entita().size(), 1u);
    EXPECT_TRUE(box.Shown().empty());
    // The set it used is there, empty.
    EXPECT_EQ(doc.SelectionSets().Item(QStringLiteral("CancellaRotatoria")).Count(), 0);
}

TEST_F(Cancella, EsisteBackupRotatoriaCercaUnCerchioSulLayerDeiBackup) {
    ScopedMsgBoxAnswerer box;
    EXPECT_TRUE(EsisteBackupRotatoria());
    EXPECT_TRUE(box.Shown().empty());
    // Entita() returns a list of its own, so deleting from the drawing does not disturb the loop.
    // The circle goes and its text stays on the backup layer.
    for (const cad::AcadEntity& e : Entita())
        if (ids[e.Handle()] == "backup") e.Delete();
    // The backup's text alone is no backup.
    EXPECT_FALSE(EsisteBackupRotatoria());
    ASSERT_EQ(box.Shown().size(), 1u);
    EXPECT_EQ(box.Shown()[0].prompt, "Attenzione! Nel disegno corrente non ci sono rotatorie da recuperare.");
    EXPECT_EQ(box.Shown()[0].title, kTitoloInformazione);
    EXPECT_EQ(box.Shown()[0].Icon(), vbExclamation);
}

} // namespace
