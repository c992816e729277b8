// The measure boxes' rules as plain logic: empty-field defaults, separator
// correction, reading, the measured text, the ring's bounds and the project
// name, in both number formats of the program.

#include "cad/session/KykloCAD_Stato.h"
#include "cad/wizard/RegoleCampi.h"
#include "cad/wizard/modCONTROLLO.h"
#include "cad/wizard/ufKykGEN1.h"
#include "cad/wizard/ufKykGen.h"

#include "common/msgbox.h"
#include "common/regional.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/testsupport/formtestutil.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace kyklocad;

namespace {

// The first character of each pair is the decimal mark. Both pairs are swept by most tests below,
// because the rules read the program's current separators rather than take them as an argument.
const NumberSeparators kVirgola{QChar(u','), QChar(u'.')};
const NumberSeparators kPunto{QChar(u'.'), QChar(u',')};

class Controllo : public ::testing::Test {
protected:
    // The rules are called directly on the box, so the form is never shown and no keys are typed
    // here.
    void SetUp() override {
        form = new forms::Form(QStringLiteral("frmProva"));
        casella = new forms::TextBox(form, QStringLiteral("tbDi"));
    }
    // The separators are program-wide state. The tests that loop over both formats end on the
    // point, so without this reset the next test would start with the wrong decimal mark.
    void TearDown() override {
        form->Unload();
        formtest::Pump();
        SetProgramSeparators(kVirgola);
    }
    // SetText replaces what the previous case left, so one box serves a whole table. The rule
    // edits the box in place and the text left in it is the result.
    QString Dopo(const QString& testo, const std::function<void(forms::TextBox&)>& regola) {
        casella->SetText(testo);
        regola(*casella);
        return casella->Text();
    }
    forms::Form* form = nullptr;
    forms::TextBox* casella = nullptr;
};

// What a box holds after the user leaves it, by rule and format.
struct CasoVuoto {
    // Chooses between the two functions under test: one takes its default as text, the other as a
    // number.
    RegolaVuoto regola;
    const char* predefinito;
    const char* testo;
    const char* virgola; // the text afterwards with "," as the separator
    const char* punto; // ... and with "."
};

TEST_F(Controllo, ICampiVuotiPrendonoIlLoroValorePredefinito) {
    // The two rules differ on zero. The Testo rule treats "0", "0," and "0." as empty, just like
    // "" or a lone separator, while the Numero rule fills in only "" and a lone separator and
    // keeps a typed 0. The Testo match is on the exact text: "00" and "0,0" stay as typed. A
    // numeric default is written with the program's mark, so 0.8 gives "0,8" or "0.8", and 12 gets
    // no decimals.
    const CasoVuoto casi[] = {
        {RegolaVuoto::Testo, "70", "", "70", "70"},         {RegolaVuoto::Testo, "70", ",", "70", "70"},
        {RegolaVuoto::Testo, "70", ".", "70", "70"},        {RegolaVuoto::Testo, "70", "0", "70", "70"},
        {RegolaVuoto::Testo, "70", "0,", "70", "70"},       {RegolaVuoto::Testo, "70", "0.", "70", "70"},
        {RegolaVuoto::Testo, "70", "00", "00", "00"},       {RegolaVuoto::Testo, "4,5", "0,0", "0,0", "0,0"},
        {RegolaVuoto::Testo, "4,5", ",", "4,5", "4,5"}, // a text default keeps its comma
        {RegolaVuoto::Testo, "70", "65,5", "65,5", "65,5"}, {RegolaVuoto::Numero, "0.8", "", "0,8", "0.8"},
        {RegolaVuoto::Numero, "3.5", ".", "3,5", "3.5"},    {RegolaVuoto::Numero, "12", ",", "12", "12"},
        {RegolaVuoto::Numero, "0.8", "0", "0", "0"},        {RegolaVuoto::Numero, "0.8", "0,", "0,", "0,"},
        {RegolaVuoto::Numero, "0.5", "1,2", "1,2", "1,2"},
    };
    // Each row runs in both formats, which shows that a lone "," counts as empty even when the
    // program's mark is the point, and the reverse.
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        for (const CasoVuoto& c : casi) {
            const QString atteso = QString::fromUtf8(s == kVirgola ? c.virgola : c.punto);
            const QString predefinito = QString::fromUtf8(c.predefinito);
            const QString dopo = Dopo(QString::fromUtf8(c.testo), [&](forms::TextBox& t) {
                if (c.regola == RegolaVuoto::Testo)
                    ControllaCampoVuoto(t, predefinito);
                else
                    ControllaCampoVuotoNumero(t, predefinito.toDouble());
            });
            EXPECT_EQ(dopo, atteso) << "'" << c.testo << "' default " << c.predefinito << " sep "
                                    << QString(s.decimal).toStdString();
        }
    }
}

// All wrong marks are exchanged, not just the first, so "1.2.3" becomes "1,2,3". The result need
// not be a number; judging that is left to the reading of the field.
TEST_F(Controllo, IlSeparatoreSbagliatoDiventaQuelloDelProgrammaOvunqueSiaNelTesto) {
    struct Caso {
        NumberSeparators s;
        const char* prima;
        const char* dopo;
    } casi[] = {
        {kPunto, "4,5", "4.5"},       {kPunto, "12", "12"},       {kVirgola, "3.75", "3,75"},
        {kVirgola, "1.2.3", "1,2,3"}, {kVirgola, "3,75", "3,75"}, {kPunto, ",5,", ".5."},
    };
    for (const Caso& c : casi) {
        SetProgramSeparators(c.s);
        EXPECT_EQ(Dopo(QString::fromUtf8(c.prima), [](forms::TextBox& t) { CorreggiSeparatore(t); }),
                  QString::fromUtf8(c.dopo))
            << c.prima;
    }
}

// Reading does not depend on the program's format: "4,5" and "4.5" both give 4.5 under either
// setting. Outer blanks are ignored and a missing side counts as zero, so ",5" is 0.5 and "7," is
// 7. Two separators, as in "1.000,5", or a blank between digits give no value.
TEST_F(Controllo, UnCampoSiLeggeConLUnoOLAltroSeparatoreMaNonConIRaggruppamenti) {
    struct Caso {
        const char* testo;
        std::optional<double> valore;
    } casi[] = {
        {"4,5", 4.5}, {"4.5", 4.5}, {" 12 ", 12.0}, {",5", 0.5},     {"7,", 7.0},   {"-2,25", -2.25},
        {"", {}},     {",", {}},    {"abc", {}},    {"1.000,5", {}}, {"1,2,3", {}}, {"4 5", {}},
    };
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        // The comparison is between optionals, so an unreadable text must give an empty result; a
        // 0 in its place would fail.
        for (const Caso& c : casi) EXPECT_EQ(ValoreCampo(QString::fromUtf8(c.testo)), c.valore) << c.testo;
    }
}

TEST_F(Controllo, UnaMisuraSiScriveConDueDecimaliLaMetaAlPariESenzaZeriFinali) {
    // The value is rounded first and trailing zeros are dropped afterwards, so 12.50001 gives
    // "12,5" and 0.004 gives "0". 0.125 and 0.375 are exact in binary and therefore true ties: the
    // first goes down to 0,12 and the second up to 0,38, each to the even digit. The zeros of 900
    // are not decimals and stay.
    struct Caso {
        double misura;
        const char* virgola;
        const char* punto;
    } casi[] = {
        {3.456, "3,46", "3.46"}, {7, "7", "7"},          {0.125, "0,12", "0.12"},
        {0.375, "0,38", "0.38"}, {12.5, "12,5", "12.5"}, {12.50001, "12,5", "12.5"},
        {0.004, "0", "0"},       {900, "900", "900"},    {1234.565, "1234,56", "1234.56"},
    };
    for (const NumberSeparators& s : {kVirgola, kPunto}) {
        SetProgramSeparators(s);
        for (const Caso& c : casi)
            EXPECT_EQ(TestoMisura(c.misura), QString::fromUtf8(s == kVirgola ? c.virgola : c.punto)) << c.misura;
    }
}

TEST(Anello, ILimitiDellAnelloConIMessaggiNellOrdineDelleRegole) {
    const QString d = QStringLiteral("Il 'dimetro inscritto' non può essere inferiore a 14 m. o superiore a 200 m.");
    const QString a = QStringLiteral("La 'larghezza anello' non può essere inferiore a 5 m. o superiore a 12 m.");
    const QString f =
        QStringLiteral("La 'larghezza fascia valicabile' non può essere inferiore a 0,10 m. o superiore a 3 m.");
    const QString i = QStringLiteral(
        "Attenzione\nImpossibile tracciare 'isola centrale'. \nRidurre 'Fascia "
        "valicabile' o 'Larghezza anello'.");
    const QString b = QStringLiteral("La 'larghezza banchina' non può essere inferiore a 0,10 m. o superiore a 3 m.");
    // NaN compares false with any bound, so a check for "below the minimum or above the maximum"
    // would let it pass. The rows using it require the message, which means a value must be shown
    // to lie inside its range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bounds themselves are allowed. The island needs carriageway plus band below the radius:
    // with diameter 14 the radius is 7, so 5 + 1.99 passes and 5 + 2 fails. In the row 14, 4, 4
    // the width is under 5, the band over 3 and their sum 8 exceeds 7, hence three messages: one
    // failed rule does not stop the others.
    struct Caso {
        double diametro, carreggiata, fascia, banchina;
        QStringList messaggi;
    } casi[] = {
        {14, 5, 1.99, 1, {}},   {200, 12, 3, 3, {}},    {100, 5, 0.1, 0.1, {}},
        {13.99, 5, 1, 1, {d}},  {200.01, 7, 1, 1, {d}}, {70, 4.99, 1, 1, {a}},
        {70, 12.01, 1, 1, {a}}, {70, 7, 0.09, 1, {f}},  {70, 7, 3.01, 1, {f}},
        {14, 5, 2, 1, {i}}, // band + carriageway equal to the radius
        {70, 7, 1, 0.09, {b}},  {70, 7, 1, 3.01, {b}},  {14, 4, 4, 1, {a, f, i}},
        {nan, 7, 1, 1, {d, i}}, // a field that holds no number
        {70, 7, 1, nan, {b}},
    };
    // Whole lists are compared, so an extra message or a changed order fails too.
    for (const Caso& c : casi)
        EXPECT_EQ(ErroriAnello(c.diametro, c.carreggiata, c.fascia, c.banchina), c.messaggi)
            << c.diametro << " " << c.carreggiata << " " << c.fascia << " " << c.banchina;
}

TEST(NomeProgetto, SoloNomiCheSianoApplicazioneTestoENomeDiFile) {
    // Accented letters, inner blanks and blanks at the ends are accepted.
    for (const char* buono : {"Progetto_", "Rotatoria via Roma - 2", "Città alta", "  spazi  "})
        EXPECT_TRUE(NomeProgettoValido(QString::fromUtf8(buono))) << buono;
    // Each name has a single forbidden character between two letters, so a failing case points to
    // the character that slipped through.
    for (const char* cattivo :
         {"a<b", "a>b", "a/b", "a\\b", "a\"b", "a:b", "a;b", "a?b", "a*b", "a|b", "a=b", "a`b", "a\tb"})
        EXPECT_FALSE(NomeProgettoValido(QString::fromUtf8(cattivo))) << cattivo;
    // The limit is inclusive: exactly kMaxNomeProgetto characters pass and one more is refused.
    EXPECT_TRUE(NomeProgettoValido(QString(kMaxNomeProgetto, u'x')));
    EXPECT_FALSE(NomeProgettoValido(QString(kMaxNomeProgetto + 1, u'x')));
}

TEST(Regole, OgniCampoConMisuraHaLaSuaRegolaEUnaFiguraDiversa) {
    // The measure buttons write into boxes that filter their keys.
    for (const auto* misure : {&MisureAnello(), &MisureRami()})
        for (const MisuraCampo& m : *misure) {
            // The address tells which table is being walked. This relies on the functions
            // returning a reference to the same table at each call.
            const auto& regole = misure == &MisureAnello() ? RegoleAnello() : RegoleRami();
            // Measures and rules are joined by box name. The QLatin1String wrappers compare the
            // characters; comparing the bare pointers would only tell whether both are the same
            // literal.
            const auto r = std::find_if(regole.begin(), regole.end(), [&](const RegolaCampo& x) {
                return QLatin1String(x.casella) == QLatin1String(m.casella);
            });
            // This must be an ASSERT, because r is dereferenced in the checks that follow.
            ASSERT_NE(r, regole.end()) << m.casella;
            EXPECT_GT(r->cifreIntere, 0) << m.casella;
            EXPECT_STRNE(r->immagine, "") << m.casella;
            EXPECT_TRUE(QString::fromUtf8(m.primoPunto).endsWith(QStringLiteral("(Primo punto): ")));
            EXPECT_TRUE(QString::fromUtf8(m.secondoPunto).endsWith(QStringLiteral("(Secondo punto): ")));
        }
    // One list collects the pictures of both tables, so a ring field and a leg field may not share
    // one either. Rules with an empty picture name are skipped.
    QStringList figure;
    for (const auto* regole : {&RegoleAnello(), &RegoleRami()})
        for (const RegolaCampo& r : *regole)
            if (*r.immagine) {
                EXPECT_FALSE(figure.contains(QString::fromLatin1(r.immagine))) << r.immagine;
                figure << QString::fromLatin1(r.immagine);
                // The rules name .gif pictures while the files looked up are .png, so the
                // extension is exchanged before the check. The folder macro must expand to a
                // string literal, since it is joined to "/" at compile time.
                EXPECT_TRUE(QFile::exists(
                    QStringLiteral(KYKLO_WIZARD_IMAGES "/") +
                    QString::fromLatin1(r.immagine).replace(QStringLiteral(".gif"), QStringLiteral(".png"))))
                    << r.immagine;
            }
}

} // namespace
