// The template and the system drawing: valid DXF for other programs, with
// what the drawing needs, and the system drawing loaded into a drawing.

#include "sessiontest.h"

#include "FakeCad.h"

#include "cad/session/KykloCAD_Modelli.h"

#include "cadhost/dxf/drawingfile.h"
#include "common/msgbox.h"

#include <QDir>
#include <QFile>

using namespace kyklocad;

namespace {

// Writes the template and the system drawing to disk and has a Python script audit them, then
// loads the system drawing into a fake CAD document. The audit prints lines made of a key and a
// value, and Riga picks out the value that a test compares. A script that ends with an error fails
// the expectation inside the helper, but its output is still handed back, so the comparisons that
// follow run as well.
QString Audit(const QString& file) {
    QFile script(QStringLiteral(KYKLO_TEST_DATA "/audit_dxf.py"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    QString out;
    const int rc = testsupport::RunPython(QString::fromUtf8(script.readAll()), {file}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out;
}

// Gives the rest of the first line that starts with the key and a blank: from "errors 0" the key
// errors gives "0". The blank keeps a key from matching a longer one. A key that is not found
// gives an empty string, so it fails the comparison it is used in.
QString Riga(const QString& out, const QString& chiave) {
    for (const QString& r : out.split(u'\n'))
        if (r.startsWith(chiave + u' ')) return r.mid(chiave.size() + 1).trimmed();
    return QString();
}

} // namespace

class Modelli : public SessionTest {};

TEST_F(Modelli, TemplateAndSystemDrawingPassTheAuditWithTheProgramsLayersAndStyle) {
    const QString dwt = PercorsoProgramma + "Dwt/KykloCAD 2014.Dwt";
    const QString sys = PercorsoProgramma + "support/_000_KykloCAD_sys.dwg";
    QDir().mkpath(PercorsoProgramma + "Dwt");
    QDir().mkpath(PercorsoProgramma + "support");
    ScriviModello(dwt);
    ScriviDisegnoSistema(sys);
    for (const QString& f : {dwt, sys}) {
        const QString out = Audit(f);
        // AC1015 is the format mark of AutoCAD 2000 drawings. Both files are read as DXF whatever
        // their extensions say.
        EXPECT_EQ(Riga(out, "version"), "AC1015");
        EXPECT_EQ(Riga(out, "errors"), "0") << out.toStdString();
        const QStringList layers = Riga(out, "layers").split(u',');
        for (const auto& l : LayerKykloCAD()) EXPECT_TRUE(layers.contains(QString::fromUtf8(l.nome))) << l.nome;
        EXPECT_TRUE(Riga(out, "styles").split(u',').contains("KykloCAD"));
        // In a drawing's header, measurement 1 stands for metric units.
        EXPECT_EQ(Riga(out, "measurement"), "1");
    }
    // The whole list is compared, so a block that is extra, absent or in another place fails.
    EXPECT_EQ(Riga(Audit(sys), "blocks").split(u','), NomiBlocchiSistema());
}

TEST_F(Modelli, SystemBlocksStayInTheDrawingWithoutTheirReference) {
    // The reader is installed first, because the load below has to read the drawing that is
    // written here.
    dxf::InstallDrawingReader();
    QDir().mkpath(PercorsoProgramma + "support");
    ScriviDisegnoSistema(PercorsoProgramma + "support/_000_KykloCAD_sys.dwg");
    auto cad = std::make_shared<fakecad::Applicazione>();
    DocCAD = cad->doc;
    ScopedMsgBoxAnswerer box;
    ASSERT_TRUE(CaricaBlocchiSistema("_000_KykloCAD_sys.dwg", 1));
    EXPECT_TRUE(box.Shown().empty());
    auto& db = cad->doc->db;
    for (const QString& b : NomiBlocchiSistema()) EXPECT_TRUE(db.Blocks().Contains(b)) << b.toStdString();
    EXPECT_TRUE(db.TextStyles().Contains("KykloCAD"));
    EXPECT_TRUE(db.Layers().Contains("KYKLO_CAD_COSTRUZIONI"));
    // Model space is empty although the definitions above are present: what was needed to bring
    // them in has been removed again.
    EXPECT_EQ(db.ModelSpace().Count(), 0);
    EXPECT_EQ(cad->doc->regens, 1);
}
