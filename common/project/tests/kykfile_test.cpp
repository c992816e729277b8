/*
 * Checks how a clsRotonda project is written as XML and read back, in files and in memory. Riempi
 * fills a project with awkward values and TestoXml turns it into bytes, which the tests either
 * load again and compare or damage in one place and expect to be refused. A refused load must
 * leave a project without legs, and a refused save must leave the old file as it was. Many damaged
 * texts are made by replacing exact strings, so a change to Riempi's values or to an element name
 * also touches the cases that search for them.
 */
#include "common/atomicfile.h"
#include "common/project/clsIniFile.h"
#include "common/project/clsRotonda.h"
#include "common/testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <pugixml.hpp>

namespace {

// Reads the raw bytes without the loader, so that a file can be compared before and after a save.
// One that cannot be opened gives an empty array.
QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every member with a value of its own, among them floats that a decimal
// text with few digits would not give back exactly.
void Riempi(clsRotonda& r, int rami, int segmenti) {
    // Has to come before the loops over the legs, because Ramo throws for a leg that the project
    // does not have.
    r.NumeroRami(static_cast<int16_t>(rami));
    r.NomeProgetto("Rotatoria <Nord> & \"Sud\"");
    r.Titolo("Titolo: àèìòù €");
    // The literal is split because a hex escape runs on as long as hex digits follow: joined, \x01
    // would swallow the c of controllo. The character itself cannot stand in an XML 1.0 file, so
    // this text does not come back whole.
    r.StatoAvanzamento(
        QStringLiteral("con\x01"
                       "controllo"));
    // Mixes both kinds of line break with a tab and the marks that open and close a CDATA section,
    // which must come through as plain text.
    r.Note("riga 1\r\nriga 2\n\ttab ]]> <![CDATA[ ");
    // Nothing but blanks: a parser such as pugixml drops text of this kind unless told to keep it,
    // and the value would come back empty.
    r.Localita("   ");
    r.Comune("Comune");
    r.Provincia("PR");
    r.Professionista("Ing. Rossi");
    r.IndirizzoProfessionista("Via Po 1");
    r.CAPProfessionista("10100");
    r.CittaProfessionista("Torino");
    r.ProvinciaProfessionista("TO");
    r.TelProfessionista("011 123");
    r.EMailProfessionista("a@b.it");
    // The ring parameters are texts, not numbers. They must come back with the separator they were
    // typed with, so a comma and a point are both used.
    r.ParametroAnello1("10,5");
    r.ParametroAnello2("2.25");
    r.ParametroAnello3("1,75");
    r.ParametroAnello4("2");
    r.DataProgetto(QDate(2025, 11, 30));
    // 435 minutes after midnight, or 07:15. The range test below counts its windows from this
    // start.
    r.MinutiInizio(7 * 60 + 15);
    r.MinutiSegmento(5);
    // A window of one segment at least: a file whose window ends where it
    // starts is refused. Legs with no segments still round-trip.
    r.MinutiFine(7 * 60 + 15 + 5 * std::max(segmenti, 1));
    // With 96 segments the end is 435 + 480 = 915, or 15:15, still inside the 1440 minutes of a
    // day.
    r.ModoTraffico(2);
    r.ModoComposizione(1);
    r.MatricePercentuale(1);
    r.CondizioniNotturne(true);
    r.RiduzioneCondizioniNotturne(12);
    r.PercentileAttivo(false);
    r.Percentile(97.5f);
    r.OttimizzazioneGeometrica(true);
    // Positions 1 and 3 are set and the rest left alone, so that a list read back shifted by one
    // place is noticed.
    r.CorsiaDX(1, true);
    r.CorsiaDX(3, true);
    // Rows and columns count from 0 here, while the legs count from 1. Cells that mirror each
    // other differ, which shows up a matrix read the wrong way round: (1, 2) holds 12 / 3 = 4 and
    // (2, 1) holds 21 / 3 = 7.
    for (int o = 0; o < rami; ++o)
        for (int d = 0; d < rami; ++d)
            if (o != d) r.MatriceSvolteImposta(static_cast<float>(o * 10 + d) / 3.0f, o, d);
    for (int i = 1; i <= rami; ++i) {
        clsRamo& g = r.Ramo(i);
        g.NomeRamo(QStringLiteral("Via %1").arg(i));
        for (int m = 1; m <= clsRamo::kMisure; ++m) g.MisuraRamo(m, 0.1f * m + i / 7.0f);
        g.CorsieIngresso(static_cast<int16_t>(i % 3 + 1));
        // Stays between 1 and the number of legs, as the loader demands: four legs get 2, 3, 4 and
        // 1.
        g.IndiceRamo(static_cast<float>(i % rami + 1));
        g.AngoloBeta(33.3f + i);
        for (int c = 1; c <= 4; ++c) g.CoordinataAsse(c, 1e6 / 3.0 + c * i);
        g.VisibilitaPT1X(1.0 / 7);
        g.VisibilitaPT1Y(-2.5);
        // Far below the smallest float: a double that passed through a float on its way to the
        // file would come back as 0.
        g.VisibilitaPT2X(1e-300);
        g.VisibilitaPT2Y(12345.678901234567);
        g.AttraversamentoPedonale(i % 2 == 0);
        g.CoeffK(0.99243);
        g.CoeffTD(1.4403988);
        g.CoeffS(0.4266666666666667);
        g.CoeffX2(5.658273);
        g.CoeffF(1701.4781234567);
        g.CoeffFc(0.6399101);
        g.CapacitaUltima(1500.4700000001 + i);
        clsDatiTraffico& d = g.DatiTraffico();
        // Comes ahead of the per-segment values, whose indices run up to this count. With 0
        // segments the loops over them do nothing.
        d.NumeroSegmenti(static_cast<int16_t>(segmenti));
        d.MinutiTempo(0, 435);
        d.MinutiTempo(1, 480);
        d.MinutiTempo(2, 525);
        d.FlussoTempo1(10.1f);
        d.FlussoTempo2(20.2f / 3);
        // Together with the -0 and the 3.4e38 below, which is just under the largest float, this
        // tries the ends of the float range. Too few digits or a flush to zero would lose it.
        d.FlussoTempo3(std::numeric_limits<float>::denorm_min());
        d.FlussoMedio(1.0f / 3);
        d.FlussoOrario(-0.0f);
        d.FlussoTotale(3.4e38f);
        // The value comes first, then the row and the column. Rows count from 0 here, while the
        // iterations below count from 1.
        for (int s = 0; s < segmenti; ++s) d.ImpostaFlussoSegmento(s * 1.1f + i, s, 0);
        for (int s = 1; s <= segmenti; ++s) {
            // The last field is true at every fifth segment, so the flag is tried in both states
            // only with five segments or more.
            RisultatoSegmento x{s / 3.0f, 900.25f - s, 0.7f, 1.0f / s, 12.3456f * s, s % 5 == 0};
            d.SetIterazione(s, x);
        }
        clsComposizioneTraffico& c = g.ComposizioneTraffico();
        for (int k = 0; k < clsComposizioneTraffico::kCategorie; ++k) {
            c.Percentuale(k, k * 1.3f);
            c.Equivalente(k, 1.0f + k / 10.0f);
        }
        c.NumeroSegmenti(static_cast<int16_t>(segmenti));
        for (int s = 0; s < segmenti; ++s)
            for (int k = 0; k < clsComposizioneTraffico::kCategorie; ++k)
                c.ImpostaPercentualeSegmento(s + k / 9.0f, s, k);
        clsAnalisiMarginale& a = g.AnalisiMarginale();
        for (int p = 0; p < clsAnalisiMarginale::kParametri; ++p) {
            // The pattern flips from one leg to the next, so two legs read back in the wrong order
            // would not compare equal.
            a.Varia(p, (p + i) % 2 == 0);
            a.Passo(p, 0.01f * (p + 1) * i);
        }
        a.CondizioniEsterne(-12.5f);
        a.AbilitaCondizioniEsterne(true);
        a.DescrizioneCondizioniEsterne("pioggia\ne nebbia");
        a.IncidenzaAttraversamentoPedonale(4.4f);
    }
    // Comes after the other setters, so that nothing they may do to the flag can undo it.
    r.RisultatiValidi(true);
}

// Fits only projects filled by Riempi, since it expects the -0 and the smallest denormal in each
// leg of b. StatoAvanzamento is left out because its control character is lost on saving; the
// round trip checks that text by itself.
void ConfrontaRotonde(const clsRotonda& a, const clsRotonda& b) {
    EXPECT_EQ(a.NumeroRami(), b.NumeroRami());
    const QString testi[][2] = {
        {a.NomeProgetto(), b.NomeProgetto()},
        {a.Titolo(), b.Titolo()},
        {a.Note(), b.Note()},
        {a.Localita(), b.Localita()},
        {a.Comune(), b.Comune()},
        {a.Provincia(), b.Provincia()},
        {a.Professionista(), b.Professionista()},
        {a.IndirizzoProfessionista(), b.IndirizzoProfessionista()},
        {a.CAPProfessionista(), b.CAPProfessionista()},
        {a.CittaProfessionista(), b.CittaProfessionista()},
        {a.ProvinciaProfessionista(), b.ProvinciaProfessionista()},
        {a.TelProfessionista(), b.TelProfessionista()},
        {a.EMailProfessionista(), b.EMailProfessionista()},
        {a.ParametroAnello1(), b.ParametroAnello1()},
        {a.ParametroAnello2(), b.ParametroAnello2()},
        {a.ParametroAnello3(), b.ParametroAnello3()},
        {a.ParametroAnello4(), b.ParametroAnello4()},
    };
    for (const auto& t : testi) EXPECT_EQ(t[0], t[1]);
    EXPECT_EQ(a.DataProgetto(), b.DataProgetto());
    EXPECT_EQ(a.MinutiInizio(), b.MinutiInizio());
    EXPECT_EQ(a.MinutiFine(), b.MinutiFine());
    EXPECT_EQ(a.MinutiSegmento(), b.MinutiSegmento());
    EXPECT_EQ(a.ModoTraffico(), b.ModoTraffico());
    EXPECT_EQ(a.ModoComposizione(), b.ModoComposizione());
    EXPECT_EQ(a.MatricePercentuale(), b.MatricePercentuale());
    EXPECT_EQ(a.CondizioniNotturne(), b.CondizioniNotturne());
    EXPECT_EQ(a.RiduzioneCondizioniNotturne(), b.RiduzioneCondizioniNotturne());
    EXPECT_EQ(a.PercentileAttivo(), b.PercentileAttivo());
    EXPECT_EQ(a.Percentile(), b.Percentile());
    EXPECT_EQ(a.OttimizzazioneGeometrica(), b.OttimizzazioneGeometrica());
    for (int p = 1; p <= clsRotonda::kPosizioniDX; ++p) EXPECT_EQ(a.CorsiaDX(p), b.CorsiaDX(p));
    EXPECT_EQ(a.MatriceSvolte(), b.MatriceSvolte());
    EXPECT_EQ(a.RisultatiValidi(), b.RisultatiValidi());
    // Stops at the shorter of the two, so that differing leg counts end in a failed check and not
    // in an exception from Ramo.
    for (int i = 1; i <= std::min(a.NumeroRami(), b.NumeroRami()); ++i) {
        SCOPED_TRACE(i);
        // Equality alone would not do for FlussoOrario, because -0 == 0 holds for floats; hence
        // the separate look at the sign bit.
        EXPECT_TRUE(a.Ramo(i) == b.Ramo(i));
        // Bit-exact, -0 and the smallest denormal included.
        EXPECT_TRUE(std::signbit(b.Ramo(i).DatiTraffico().FlussoOrario()));
        EXPECT_EQ(b.Ramo(i).DatiTraffico().FlussoTempo3(), std::numeric_limits<float>::denorm_min());
    }
}

TEST(KykFile, RoundTripKeepsEveryMember) {
    // Three and seven are the fewest and the most legs a file may have. The last case has no
    // segments, so its per-segment lists are empty.
    struct Caso {
        int rami, segmenti;
    } casi[] = {{3, 1}, {7, 96}, {4, 12}, {5, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.rami << " rami, " << c.segmenti << " segmenti");
        testsupport::TempDir dir;
        const QString path = dir.path() + "/progetto.kyk";
        clsRotonda a;
        Riempi(a, c.rami, c.segmenti);
        QString msg;
        ASSERT_TRUE(a.Salva(path, msg)) << msg.toStdString();
        EXPECT_TRUE(msg.isEmpty());
        clsRotonda b;
        ASSERT_TRUE(b.Carica(path, 0));
        EXPECT_EQ(b.VersioneCaricata(), "2.0.2");
        ConfrontaRotonde(a, b);
        EXPECT_EQ(b.StatoAvanzamento(), "concontrollo"); // XML has no room for control characters
        // Holds in spite of the lost control character, because that was already missing from the
        // file when it was read.
        EXPECT_EQ(b.TestoXml(), Leggi(path)); // what is read is written back the same
    }
}

TEST(KykFile, FileHoldsTheElementsTheMigrationReads) {
    testsupport::TempDir dir;
    const QString path = dir.path() + "/p.kyk";
    clsRotonda r;
    Riempi(r, 5, 4);
    ASSERT_TRUE(r.Salva(path));
    pugi::xml_document doc;
    const QByteArray dati = Leggi(path);
    // Parsed here without clsRotonda: a name misspelt alike in the writer and the reader would
    // pass the round trip but fail this test.
    ASSERT_TRUE(doc.load_buffer(dati.constData(), static_cast<size_t>(dati.size())));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.child_value("VERSIONE_DLL"), "2.0.2");
    EXPECT_STREQ(root.child_value("NUMERO_RAMI"), "5");
    EXPECT_EQ(QString::fromUtf8(root.child_value("TITOLO")), r.Titolo());
    EXPECT_STREQ(root.child_value("DATA"), "30/11/2025");
    const pugi::xpath_node_set vis = root.select_nodes("//RAMO_VISIBILITA");
    ASSERT_EQ(vis.size(), 5u);
    for (const auto& v : vis)
        for (const char* pt : {"PT1X", "PT1Y", "PT2X", "PT2Y"}) EXPECT_TRUE(v.node().child(pt)) << pt;
    // The migration edits the file line by line: each of these start tags
    // stands indented on a line of its own.
    int righe = 0;
    for (const QByteArray& riga : dati.split('\n')) {
        // The position is that of the tag in its line, so a value above 0 means that something,
        // the indentation, stands before it.
        const int p = riga.indexOf("<RAMO_VISIBILITA>");
        if (p >= 0) {
            EXPECT_GT(p, 0);
            ++righe;
        }
        if (riga.contains("<VERSIONE_DLL>")) {
            EXPECT_GT(riga.indexOf("<VERSIONE_DLL>"), 0);
        }
    }
    // Lines are counted, not tags: two legs written on one line would give 4.
    EXPECT_EQ(righe, 5);

    // An independent parser reads the same file (the migration's is not ours).
    QString out;
    // The script prints the root's tag, the version, the leg count, the number of PT2Y elements
    // and the note. repr keeps the note on one line and makes its breaks and tab visible; the CR
    // LF that Riempi put in arrives as a bare LF.
    const int rc = testsupport::RunPython(
        "import sys, xml.etree.ElementTree as ET\n"
        "r = ET.parse(sys.argv[1]).getroot()\n"
        "print(r.tag, r.findtext('VERSIONE_DLL'), r.findtext('NUMERO_RAMI'), "
        "len(r.findall('.//RAMO_VISIBILITA/PT2Y')),\n"
        "      repr(r.findtext('NOTE')))\n",
        {path}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    EXPECT_EQ(out.trimmed(), "ROTONDA 2.0.2 5 5 'riga 1\\nriga 2\\n\\ttab ]]> <![CDATA[ '") << out.toStdString();
}

TEST(KykFile, BadFilesAreRefusedWithTheProjectEmpty) {
    clsRotonda buono;
    Riempi(buono, 4, 2);
    const QByteArray valido = buono.TestoXml();
    // Replaces every occurrence, so an element that belongs to a leg is damaged in all four.
    // Searching for "ROTONDA>" renames the start and end tags together, which leaves well-formed
    // XML with the wrong root.
    auto sostituisci = [&](const char* da, const char* a) {
        QByteArray t = valido;
        EXPECT_TRUE(t.contains(da)) << da;
        return t.replace(da, a);
    };
    QByteArray ramiInMeno = valido;
    // Cuts out the last leg; 7 is the length of its end tag. Three legs remain while NUMERO_RAMI
    // still says 4.
    ramiInMeno.remove(ramiInMeno.lastIndexOf("<RAMO>"),
                      ramiInMeno.lastIndexOf("</RAMO>") + 7 - ramiInMeno.lastIndexOf("<RAMO>"));
    QByteArray risati; // nested entities: never expanded
    // Expanded, the title would be 8 x 8 x 10 = 640 letters. The declared count matches the three
    // RAMO elements, so the case does not fail on that.
    risati =
        "<?xml version=\"1.0\"?><!DOCTYPE ROTONDA [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c "
        "\"&b;&b;&b;&b;&b;&b;&b;&b;\">]><ROTONDA><VERSIONE_DLL>2.0.2</VERSIONE_DLL><NUMERO_RAMI>3</NUMERO_RAMI>"
        "<TITOLO>&c;</TITOLO><DATA>01/01/2024</DATA><RAMI><RAMO/><RAMO/><RAMO/></RAMI></ROTONDA>";
    QByteArray esterna = valido;
    // The entity must be both declared and used, hence the two replacements: one ahead of the
    // root, one inside the title.
    esterna.replace("<ROTONDA>", "<!DOCTYPE ROTONDA [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<ROTONDA>");
    esterna.replace("<TITOLO>", "<TITOLO>&x;");
    QByteArray profondo = valido; // no recursion may follow the nesting
    // The 200000 tags opened before RAMI are closed after it, so the text stays well formed and
    // RAMI is merely no longer a direct child of the root.
    profondo.replace("<RAMI>", QByteArray("<a>").repeated(200000) + "<RAMI>");
    profondo.replace("</RAMI>", "</RAMI>" + QByteArray("</a>").repeated(200000));
    // Leg counts of 2 and 8 lie just outside the accepted 3 to 7. Numbers in the file take a
    // decimal point only, so 97,5 is refused here although a ring parameter, being text, may hold
    // a comma. The extra flows are put in front of those already there, which takes them past the
    // declared count of 2.
    struct Caso {
        const char* nome;
        QByteArray testo;
    } casi[] = {
        {"vuoto", ""},
        {"non XML", "questo non è un progetto"},
        {"troncato", valido.left(valido.size() / 2)},
        {"radice errata", sostituisci("ROTONDA>", "PROGETTO>")},
        {"senza VERSIONE_DLL", sostituisci("<VERSIONE_DLL>2.0.2</VERSIONE_DLL>", "")},
        {"senza DATA", sostituisci("<DATA>", "<DATA_X>").replace("</DATA>", "</DATA_X>")},
        {"senza RAMI", sostituisci("<RAMI>", "<RAMIX>").replace("</RAMI>", "</RAMIX>")},
        {"numero rami non numerico", sostituisci("<NUMERO_RAMI>4<", "<NUMERO_RAMI>quattro<")},
        {"due rami", sostituisci("<NUMERO_RAMI>4<", "<NUMERO_RAMI>2<")},
        {"otto rami", sostituisci("<NUMERO_RAMI>4<", "<NUMERO_RAMI>8<")},
        {"rami dichiarati e presenti diversi", ramiInMeno},
        {"data sbagliata", sostituisci("<DATA>30/11/2025<", "<DATA>31/02/2025<")},
        {"segmenti enormi", sostituisci("<NUMERO_SEGMENTI>2<", "<NUMERO_SEGMENTI>30000<")},
        {"segmenti negativi", sostituisci("<NUMERO_SEGMENTI>2<", "<NUMERO_SEGMENTI>-1<")},
        {"più flussi che segmenti",
         sostituisci("<FLUSSI_SEGMENTI>", "<FLUSSI_SEGMENTI><SEGMENTO>1</SEGMENTO><SEGMENTO>2</SEGMENTO>")},
        {"numero con la virgola", sostituisci("<PERCENTILE>97.5<", "<PERCENTILE>97,5<")},
        {"numero non finito", sostituisci("<PERCENTILE>97.5<", "<PERCENTILE>nan<")},
        {"misura non numerica", sostituisci("<MISURE>", "<MISURE>x ")},
        {"righe di matrice lunghe", sostituisci("<RIGA>", "<RIGA>1 ")},
        {"righe di matrice in più", sostituisci("</MATRICE_SVOLTE>", "<RIGA>1 2 3 4</RIGA></MATRICE_SVOLTE>")},
        {"entità esterna", esterna},
        {"entità annidate", risati},
        {"rami sepolti in profondità", profondo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::TempDir dir;
        const QString path = dir.Write("bad.kyk", c.testo);
        clsRotonda r;
        // The project starts full, with six legs and valid results, so the checks below prove that
        // a refused load empties it and does not just leave it as it was.
        Riempi(r, 6, 3);
        EXPECT_FALSE(r.Carica(path, 0));
        EXPECT_EQ(r.NumeroRami(), 0);
        EXPECT_EQ(r.Titolo(), "");
        EXPECT_FALSE(r.RisultatiValidi());
        EXPECT_THROW(r.Ramo(1), vb::Error);
        QString errore;
        // The same text goes through the in-memory load as well, which is the call that hands back
        // a reason.
        EXPECT_FALSE(r.CaricaDaTesto(c.testo, &errore));
        EXPECT_FALSE(errore.isEmpty());
    }
    clsRotonda r;
    EXPECT_FALSE(r.Carica("/nonexistent/dir/p.kyk", 0));
    EXPECT_FALSE(r.Carica(QDir::tempPath(), 0)); // a folder
    EXPECT_EQ(r.NumeroRami(), 0);
}

// A hand edit that doubled an element: the file is refused, naming it,
// rather than read with the first and saved without the others.
TEST(KykFile, AnElementThatStandsTwiceIsRefusedByName) {
    clsRotonda buono;
    Riempi(buono, 4, 2);
    const QByteArray valido = buono.TestoXml();
    // Copies the element's occurrence number quale, from its start tag to its end tag, and inserts
    // the copy right behind it. It relies on a start tag without attributes and on no element of
    // the same name inside.
    auto doppio = [&](const char* elemento, int quale) {
        const QByteArray apre = QByteArray("<") + elemento + ">", chiude = QByteArray("</") + elemento + ">";
        qsizetype a = -1;
        // The search goes on one past the last hit. Starting from -1, the first round looks from
        // position 0 and the second finds the next leg's element.
        for (int i = 0; i < quale; ++i) a = valido.indexOf(apre, a + 1);
        const qsizetype b = valido.indexOf(chiude, a) + chiude.size();
        EXPECT_GE(a, 0) << elemento;
        QByteArray t = valido;
        return t.insert(b, valido.mid(a, b - a));
    };
    struct Caso {
        QByteArray testo;
        const char* elemento;
    } casi[] = {
        {doppio("TITOLO", 1), "ROTONDA/TITOLO"},
        {doppio("MISURE", 2), "ROTONDA/RAMI/RAMO/MISURE"},
        {doppio("NUMERO_SEGMENTI", 1), "ROTONDA/RAMI/RAMO/DATI_TRAFFICO/NUMERO_SEGMENTI"},
        {doppio("OPZIONI", 1), "ROTONDA/OPZIONI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.elemento);
        clsRotonda r;
        QString errore;
        EXPECT_FALSE(r.CaricaDaTesto(c.testo, &errore));
        // The message gives the path from the root down but no leg number: the doubled MISURE of
        // the second leg is reported just as one in the first would be.
        EXPECT_EQ(errore, QStringLiteral("l'elemento %1 compare più di una volta").arg(QLatin1String(c.elemento)));
        EXPECT_EQ(r.NumeroRami(), 0);
    }
    // The lists' items repeat as they always did.
    clsRotonda r;
    QString errore;
    EXPECT_TRUE(r.CaricaDaTesto(valido, &errore)) << errore.toStdString();
}

TEST(KykFile, OlderFilesLoadWhatTheyHold) {
    struct Caso {
        const char* file;
        int rami;
        const char* versione;
    } casi[] = {
        {"vecchio_2_0_1_3rami.kyk", 3, "2.0.1"},
        {"vecchio_2_0_0_4rami.kyk", 4, "2.0.0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        clsRotonda r;
        ASSERT_TRUE(r.Carica(QStringLiteral(KYKLO_TEST_DATA "/") + c.file, 0));
        EXPECT_EQ(r.NumeroRami(), c.rami);
        // The version is the one written in the file, not the 2.0.2 that a save would put there.
        EXPECT_EQ(r.VersioneCaricata(), c.versione);
        EXPECT_EQ(r.Titolo(), "Rotatoria di prova");
        EXPECT_EQ(r.Ramo(1).NomeRamo(), "Via Roma");
        EXPECT_EQ(r.Ramo(1).MisuraRamo01(), 3.7f);
        // What the old file lacks keeps the defaults.
        EXPECT_EQ(r.Ramo(1).CorsieIngresso(), 1);
        EXPECT_EQ(r.Ramo(1).VisibilitaPT1X(), 0);
        EXPECT_EQ(r.RiduzioneCondizioniNotturne(), 5);
        EXPECT_FALSE(r.CorsiaDX(1));
        EXPECT_FALSE(r.RisultatiValidi());
    }
    // Unindented, CR LF, empty elements written as one tag, no title.
    clsRotonda r;
    ASSERT_TRUE(r.Carica(QStringLiteral(KYKLO_TEST_DATA "/vecchio_1_0_3_senza_rientri.kyk"), 0));
    EXPECT_EQ(r.VersioneCaricata(), "1.0.3");
    EXPECT_EQ(r.Titolo(), "");
    EXPECT_EQ(r.Ramo(3).NomeRamo(), "Sud");
    // Compared with a newly built clsRamo, so the test follows the default if that ever changes.
    EXPECT_EQ(r.Ramo(3).MisuraRamo06(), clsRamo().MisuraRamo06());
}

TEST(KykFile, SegmentCountsThatDisagreeWithTheWindowStillLoad) {
    clsRotonda a;
    Riempi(a, 3, 4);
    // The window lasts 20 minutes at 5 minutes a segment, which makes 4. Leg 2 must keep its own
    // count of 6 and the others theirs.
    a.Ramo(2).DatiTraffico().NumeroSegmenti(6); // the window has 4
    clsRotonda b;
    ASSERT_TRUE(b.CaricaDaTesto(a.TestoXml()));
    EXPECT_EQ(b.Ramo(2).DatiTraffico().NumeroSegmenti(), 6);
    EXPECT_EQ(b.Ramo(1).DatiTraffico().NumeroSegmenti(), 4);
}

TEST(KykFile, InterruptedSaveLeavesTheOldFile) {
    testsupport::TempDir dir;
    const QString path = dir.path() + "/p.kyk";
    clsRotonda r;
    Riempi(r, 4, 2);
    ASSERT_TRUE(r.Salva(path));
    const QByteArray prima = Leggi(path);
    r.Titolo("cambiato");
    SimulateAtomicWriteFailureForTests(true);
    QString msg;
    // The result is kept and checked after the switch is back off, so no failed check can leave
    // the simulated failure on for the saves that follow.
    const bool salvato = r.Salva(path, msg);
    SimulateAtomicWriteFailureForTests(false);
    EXPECT_FALSE(salvato);
    EXPECT_TRUE(msg.contains("p.kyk")) << msg.toStdString();
    EXPECT_EQ(Leggi(path), prima);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.kyk"});

    // A missing folder is made; one that cannot be, and a project without
    // legs, are refused with a message.
    EXPECT_TRUE(r.Salva(dir.path() + "/nuova/p.kyk", msg)) << msg.toStdString();
    // Makes a plain file called "file", so that no folder of that name can be created for the save
    // after it.
    dir.Write("file");
    EXPECT_FALSE(r.Salva(dir.path() + "/file/p.kyk", msg));
    EXPECT_TRUE(msg.contains("file")) << msg.toStdString();
    clsRotonda vuoto;
    // Azzera leaves no legs. Saved like that, the project would be a file that the loader refuses.
    vuoto.Azzera();
    EXPECT_FALSE(vuoto.Salva(dir.path() + "/v.kyk", msg));
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/v.kyk"));
}

TEST(KykFile, SaveWritesOnlyWhatOpensAgain) {
    testsupport::TempDir dir;
    const QString path = dir.path() + "/p.kyk";
    clsRotonda r;
    Riempi(r, 4, 3);
    // What the engine leaves in its outputs is saved and read back as it is.
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity and NaN pass in calculated values such as this one but not in inputs: the same NaN
    // in a measure refuses the save further down.
    r.Ramo(2).CoeffF(std::numeric_limits<double>::infinity());
    r.Ramo(3).DatiTraffico().SetIterazione(2, RisultatoSegmento{3, 0, inf, inf, std::nanf(""), true});
    ASSERT_TRUE(r.Salva(path));
    clsRotonda b;
    ASSERT_TRUE(b.Carica(path, 0));
    EXPECT_TRUE(std::isinf(b.Ramo(2).CoeffF()));
    const RisultatoSegmento x = b.Ramo(3).DatiTraffico().GetIterazione(2);
    EXPECT_TRUE(std::isinf(x.Saturazione));
    // A NaN is not equal even to itself, so it has to be asked for by isnan and not by a
    // comparison.
    EXPECT_TRUE(std::isnan(x.Ritardo));
    EXPECT_TRUE(x.NonDefinito);

    // An input that no file may hold refuses the save and keeps the old file.
    const QByteArray prima = Leggi(path);
    // The good file from the first save is on disk by now, so the refusal can be seen to leave it
    // alone.
    r.Ramo(1).MisuraRamo(3, std::nanf(""));
    QString msg;
    EXPECT_FALSE(r.Salva(path, msg));
    EXPECT_TRUE(msg.contains("MISURE")) << msg.toStdString();
    EXPECT_EQ(Leggi(path), prima);
}

TEST(KykFile, RingParametersKeepTheirTextAndReadEitherSeparator) {
    clsRotonda r;
    // The text comes back exactly as given, while its number is read with more tolerance: " 2 "
    // keeps its blanks but counts as 2. An empty text or one that is no number gives 0 with ok set
    // to false.
    struct Caso {
        const char* testo;
        double valore;
        bool ok;
    } casi[] = {
        {"10,5", 10.5, true}, {"10.5", 10.5, true}, {" 2 ", 2, true}, {"", 0, false}, {"abc", 0, false},
    };
    for (const auto& c : casi) {
        r.ParametroAnello1(c.testo);
        clsRotonda b;
        // The project is not filled first: a clsRotonda as built already gives a text that loads.
        ASSERT_TRUE(b.CaricaDaTesto(r.TestoXml()));
        EXPECT_EQ(b.ParametroAnello1(), c.testo);
        bool ok = false;
        EXPECT_DOUBLE_EQ(b.ValoreParametroAnello(1, &ok), c.valore) << c.testo;
        EXPECT_EQ(ok, c.ok) << c.testo;
    }
}

} // namespace

namespace {

TEST(KykFile, DefaultProjectsLoad) {
    for (int n = 3; n <= 7; ++n) {
        SCOPED_TRACE(n);
        clsRotonda r;
        ASSERT_TRUE(r.Carica(QStringLiteral(KYKLO_DEFAULT_PROJECTS "/default%1.kyk").arg(n), 0));
        EXPECT_EQ(r.NumeroRami(), n);
        EXPECT_EQ(r.VersioneCaricata(), "2.0.2");
        // Looks at the last leg, whose letter follows from the count: with n = 3, 'A' + 2 is C,
        // and with n = 7 it is G.
        EXPECT_EQ(r.Ramo(n).NomeRamo(), QStringLiteral("Ramo ") + QChar('A' + n - 1));
        EXPECT_EQ(r.Ramo(1).MisuraRamo06(), 100.0f);
        EXPECT_EQ(r.ParametroAnello1(), "11");
    }
}

} // namespace

// A value outside its documented range refuses the file and names the element.
TEST(KykFile, ValuesOutsideTheirRangeAreRefused) {
    clsRotonda buono;
    Riempi(buono, 4, 2);
    const QString valido = QString::fromUtf8(buono.TestoXml());
    // Unlike the replacement in the test of bad files, this changes just the first element of that
    // name. SEGMENTO also names the items of FLUSSI_SEGMENTI, which therefore stay as they are if
    // they come later.
    auto con = [&](const QString& elemento, const QString& valore) {
        QString t = valido;
        const QRegularExpression re(QStringLiteral("<%1>[^<]*</%1>").arg(elemento));
        EXPECT_TRUE(t.contains(re)) << elemento.toStdString();
        // indexOf and match both stop at the first hit, so the position and the length belong to
        // the same element. Both arguments are worked out before the text changes.
        t.replace(t.indexOf(re), re.match(t).capturedLength(), QStringLiteral("<%1>%2</%1>").arg(elemento, valore));
        return t.toUtf8();
    };
    // Times are given as minutes or as hh:mm, up to 1440. The window here runs from 435 to 445, or
    // 07:15 to 07:25, so 23:00 is a valid time but too late as a start. 32768 is one more than a
    // 16-bit integer holds and must not wrap round to a negative mode.
    const struct {
        const char* elemento;
        const char* valore;
    } casi[] = {
        {"FINE", "2147483647"},
        {"INIZIO", "2147483647"},
        {"INIZIO", "-2147483648"},
        {"FINE", "-1"},
        {"INIZIO", "1441"},
        {"SEGMENTO", "0"},
        {"SEGMENTO", "-15"},
        {"SEGMENTO", "1441"},
        {"TIPO_FLUSSO", "99"},
        {"TIPO_FLUSSO", "-5"},
        {"TIPO_FLUSSO", "32768"},
        {"TIPO_COMPOSIZIONE", "2"},
        {"MATRICE_PERCENTUALE", "99"},
        {"MATRICE_PERCENTUALE", "-5"},
        {"CORSIE_INGRESSO", "0"},
        {"CORSIE_INGRESSO", "-5"},
        {"CORSIE_INGRESSO", "10"},
        {"INDICE_RAMO", "99"},
        {"INDICE_RAMO", "1e30"},
        {"PERCENTILE", "1e30"},
        {"TEMPO1", "99999"},
        // The window ends after it starts (07:15 in this project).
        {"FINE", "07:15"},
        {"FINE", "06:00"},
        {"INIZIO", "23:00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.elemento) + "=" + c.valore);
        clsRotonda r;
        QString errore;
        EXPECT_FALSE(r.CaricaDaTesto(con(c.elemento, c.valore), &errore));
        EXPECT_TRUE(errore.contains(QLatin1String(c.elemento))) << errore.toStdString();
        EXPECT_EQ(r.NumeroRami(), 0);
        EXPECT_THROW(r.Ramo(1), vb::Error);
    }
    // The edges of each range still load.
    for (const auto& [elemento, valore] : {std::pair{"INIZIO", "0"},
                                           {"FINE", "1440"},
                                           {"FINE", "07:16"},
                                           {"SEGMENTO", "1440"},
                                           {"TIPO_FLUSSO", "2"},
                                           {"CORSIE_INGRESSO", "9"},
                                           {"INDICE_RAMO", "4"}}) {
        // The window need not hold whole segments: an end at 07:16 leaves one minute for segments
        // of five, and a segment of 1440 is far longer than the ten minutes there are. INDICE_RAMO
        // may go up to the number of legs, here 4.
        SCOPED_TRACE(std::string(elemento) + "=" + valore);
        clsRotonda r;
        QString errore;
        EXPECT_TRUE(r.CaricaDaTesto(con(elemento, valore), &errore)) << errore.toStdString();
    }
}

TEST(KykFile, Windows1252LettersAreReadAndSavedAsUtf8) {
    clsRotonda buono;
    Riempi(buono, 3, 1);
    buono.Titolo(QStringLiteral("TITOLO_SEGNAPOSTO"));
    QByteArray testo = buono.TestoXml();
    // The raw bytes are put in after the text is built, since they are not valid UTF-8. 0x96 is a
    // dash in Windows-1252 but a control character in Latin-1, so it tells the two readings apart.
    testo.replace("TITOLO_SEGNAPOSTO", "Rotatoria di Forl\xEC \x96 citt\xE0");
    testsupport::TempDir dir;
    const QString path = dir.Write("vecchio.kyk", testo);
    clsRotonda r;
    ASSERT_TRUE(r.Carica(path, 0));
    EXPECT_EQ(r.Titolo(), QStringLiteral("Rotatoria di Forlì – città"));
    QString messaggio;
    ASSERT_TRUE(r.Salva(path, messaggio)) << messaggio.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Looks at the bytes themselves: loading the file again would also succeed if the old encoding
    // had been kept.
    EXPECT_TRUE(f.readAll().contains(QStringLiteral("Rotatoria di Forlì – città").toUtf8()));
}

// A full disk says so, with the path, and keeps the old file.
TEST(KykFile, FullDiskIsToldAndTheOldFileKept) {
    testsupport::FullDisk disk;
    // Mounting needs rights that the account running the tests may lack; the test then counts as
    // skipped, not as failed.
    if (!disk.ok()) GTEST_SKIP() << "no right to mount a small disk here";
    clsRotonda r;
    Riempi(r, 7, 96);
    // Both files have to be there before Fill, which takes up the space they would need.
    disk.Prepare("p.kyk", "vecchio");
    disk.Prepare("Kyklo.ini", "[A]\r\nk=1\r\n");
    disk.Fill();
    const QString path = disk.path() + "/p.kyk";
    QString messaggio;
    EXPECT_FALSE(r.Salva(path, messaggio));
    EXPECT_TRUE(messaggio.contains("spazio su disco esaurito")) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(path)) << messaggio.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vecchio");
    clsIniFile ini;
    // The long value makes the new file need far more room than the old one took, so the write
    // cannot fit in some small remainder.
    EXPECT_FALSE(ini.ScriviValore(disk.path() + "/Kyklo.ini", "A", "k", QString(300000, 'x')));
    EXPECT_TRUE(ini.UltimoErrore().contains("spazio su disco esaurito")) << ini.UltimoErrore().toStdString();
    EXPECT_EQ(ini.LeggiValore("A", "k", disk.path() + "/Kyklo.ini"), "1");
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".riempimento", "Kyklo.ini", "p.kyk"}));
}
