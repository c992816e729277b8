// Reading and writing the project file. The layout is described in
// docs/kyk-format.md; keep the two together.

#include "common/project/clsRotonda.h"

#include "common/atomicfile.h"
#include "common/encoding.h"
#include "common/logger.h"
#include "common/vbnum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <unordered_set>

namespace {

// 67,108,864 bytes. Carica tests the size on disk before it reads anything into memory, and Leggi
// tests it again for text that reaches CaricaDaTesto by another way.
constexpr qint64 kMaxDimensioneFile = 64LL * 1024 * 1024;
constexpr int kMinutiGiorno = 24 * 60;

// ---- numbers and texts as the file holds them: "." decimals, the shortest
// text that reads back to the same value.

template <class T>
std::string Numero(T v) {
    // The shortest form of an int, float or double fits well within 64 characters, so the error
    // code is not looked at. to_chars ignores the locale, so 1.5 is "1.5" even where the system
    // writes a decimal comma. An infinity comes out as "inf", which Lettore::Converti can read
    // back.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// XML 1.0 has no place for the other control characters: they are dropped.
std::string Testo(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            // These two code units are not XML characters either. Surrogate halves pass the test,
            // so a character outside the basic plane keeps both its halves and converts to proper
            // UTF-8.
            if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) t += c;
        }
    return t.toStdString();
}

template <class T>
std::string Lista(const T* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += Numero(v[i]);
    }
    return s;
}

// A time of day of the messages; the day's end is "24:00".
QString TestoOra(int minuti) {
    if (minuti >= 0 && minuti < 1440) return vb::FormatTimeHHNN(minuti);
    if (minuti == 1440) return QStringLiteral("24:00");
    return QString::number(minuti);
}

// Unlike TestoOra, this writes the day's end as the plain number "1440". Lettore::Ora takes whole
// minutes wherever a text is not a time of day, so both forms come back.
std::string Ora(int minuti) {
    if (minuti >= 0 && minuti < 1440) return vb::FormatTimeHHNN(minuti).toStdString();
    return Numero(minuti);
}

// A writer for one element. It holds only a handle to a node that the document owns, so copies
// write into the same tree and must not outlive the document. Val and Num return the same writer,
// so a chain adds siblings; Figlio returns a writer one level down, so what is chained after it
// lands inside the new child. The order of the calls is the order in the file.
class Scrittore {
public:
    explicit Scrittore(pugi::xml_node n) : n_(n) {}
    Scrittore Figlio(const char* nome) { return Scrittore(n_.append_child(nome)); }
    Scrittore& Val(const char* nome, const std::string& v) {
        n_.append_child(nome).text().set(v.c_str());
        return *this;
    }
    Scrittore& Val(const char* nome, const QString& v) { return Val(nome, Testo(v)); }
    // The text is wrapped in std::string on purpose: a bare character pointer converts to bool
    // more readily than to a string class, so Val(nome, "0") would choose this overload again.
    Scrittore& Val(const char* nome, bool v) { return Val(nome, std::string(v ? "1" : "0")); }
    template <class T>
    Scrittore& Num(const char* nome, T v) {
        return Val(nome, Numero(v));
    }
    pugi::xml_node nodo() const { return n_; }

private:
    pugi::xml_node n_;
};

// ---- reading: every fault is recorded and the load refused at the end.

// The first element that stands twice where the file has one (a hand edit
// that doubled "TITOLO"): read, only the first would count and the others
// would go at the next save. Only the lists' items repeat.
QString ElementoDoppio(pugi::xml_node radice) {
    // Pairs of parent and child name, because the same name may repeat in one place and not in
    // another: SEGMENTO is an item under SEGMENTI, but stands once under MODELLAZIONE.
    static const std::pair<std::string_view, std::string_view> kListe[] = {{"RAMI", "RAMO"},
                                                                           {"MATRICE_SVOLTE", "RIGA"},
                                                                           {"FLUSSI_SEGMENTI", "SEGMENTO"},
                                                                           {"SEGMENTI", "SEGMENTO"},
                                                                           {"RISULTATI", "RISULTATO"}};
    // Without recursion: a damaged file may nest without end.
    std::vector<pugi::xml_node> daVedere{radice};
    // Names seen under the one parent being looked at, hence the clear for each node taken off the
    // stack. The views point into the document's own text, which outlives this search.
    std::unordered_set<std::string_view> visti;
    while (!daVedere.empty()) {
        const pugi::xml_node n = daVedere.back();
        daVedere.pop_back();
        visti.clear();
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            // Leggi parses with parse_ws_pcdata, so the indentation between elements arrives as
            // text nodes. Their name is empty, and without this test the second one would count as
            // a doubled element.
            if (c.type() != pugi::node_element) continue;
            const std::string_view nome = c.name();
            const bool lista =
                std::find(std::begin(kListe), std::end(kListe),
                          std::pair<std::string_view, std::string_view>(n.name(), nome)) != std::end(kListe);
            if (!visti.insert(nome).second && !lista) {
                QStringList parti;
                // The document node above the root is not an element, so the climb stops there and
                // the result reads like "ROTONDA/TITOLO".
                for (pugi::xml_node a = c; a && a.type() == pugi::node_element; a = a.parent())
                    parti.prepend(QString::fromUtf8(a.name()));
                return parti.join('/');
            }
            daVedere.push_back(c);
        }
    }
    return {};
}

// Reads values out of the tree and keeps the first fault. The readers for single values leave
// their target as it was when the element is absent, so the caller's defaults stand. A child asked
// of a null node is null again in pugixml, so a whole optional section can be absent without a
// test. Nothing here stops the load by itself: the caller must look at ok() before it relies on a
// value, and at the end.
class Lettore {
public:
    QString errore;
    bool ok() const { return errore.isEmpty(); }
    void Errore(const QString& e) {
        // Later faults are dropped, so the message names the place where the reading first went
        // wrong and not a consequence of it.
        if (errore.isEmpty()) errore = e;
    }

    static QString Percorso(pugi::xml_node n) {
        QStringList parti;
        for (; n && n.type() == pugi::node_element; n = n.parent()) parti.prepend(QString::fromUtf8(n.name()));
        return parti.join('/');
    }

    pugi::xml_node Richiesto(pugi::xml_node padre, const char* nome) {
        pugi::xml_node n = padre.child(nome);
        if (!n) Errore(QStringLiteral("manca l'elemento %1/%2").arg(Percorso(padre), QString::fromLatin1(nome)));
        return n;
    }

    static QString TestoDi(pugi::xml_node n) { return QString::fromUtf8(n.text().get()); }

    void Stringa(pugi::xml_node padre, const char* nome, QString& out) {
        if (pugi::xml_node n = padre.child(nome)) out = TestoDi(n);
    }

    // Engine outputs may hold an infinity or NaN that the engine left there;
    // what the writer writes must read back, so they are allowed there only.
    bool nonFinitiAmmessi = false;

    template <class T>
    bool Converti(pugi::xml_node n, const std::string& s, T& out) {
        // The text between the outer blanks must be a number to its last character: "12x", "1,5"
        // and an empty text are refused, and so is "3.0" for a whole number. A value too large for
        // T is refused through r.ec. `out` changes only on success; `n` serves only to name the
        // place in the message.
        const char* a = s.data();
        const char* b = a + s.size();
        while (a < b && std::isspace(static_cast<unsigned char>(*a))) ++a;
        while (b > a && std::isspace(static_cast<unsigned char>(b[-1]))) --b;
        T v{};
        const auto r = std::from_chars(a, b, v);
        bool buono = a != b && r.ec == std::errc() && r.ptr == b;
        // from_chars accepts "inf" and "nan" as good numbers, so they need a test of their own.
        if constexpr (std::is_floating_point_v<T>) buono = buono && (nonFinitiAmmessi || std::isfinite(v));
        if (!buono) {
            Errore(QStringLiteral("valore non valido in %1: \"%2\"").arg(Percorso(n), QString::fromStdString(s)));
            return false;
        }
        out = v;
        return true;
    }

    template <class T>
    void Num(pugi::xml_node padre, const char* nome, T& out) {
        if (pugi::xml_node n = padre.child(nome)) Converti(n, n.text().get(), out);
    }

    // T is deduced from `out` and both limits together, so the three types must agree. That is why
    // calls with an int16_t field name T, and others convert their limits. Both limits are allowed
    // values.
    template <class T>
    void NumLimitato(pugi::xml_node padre, const char* nome, T& out, T minimo, T massimo) {
        pugi::xml_node n = padre.child(nome);
        if (!n) return;
        T v{};
        if (!Converti(n, n.text().get(), v)) return;
        // Written as a negation so that a NaN, which fails every comparison, falls outside the
        // limits too.
        if (!(v >= minimo && v <= massimo)) {
            Errore(FuoriLimiti(n, QString::number(v), minimo, massimo));
            return;
        }
        out = v;
    }

    void Bool(pugi::xml_node padre, const char* nome, bool& out) {
        // Starting from the present value keeps it when the element is absent or refused. Only the
        // numbers 0 and 1 pass; "true" is an error.
        int v = out ? 1 : 0;
        NumLimitato(padre, nome, v, 0, 1);
        out = v != 0;
    }

    // A list of exactly `quanti` numbers.
    template <class T>
    void ListaNum(pugi::xml_node n, T* out, int quanti) {
        // An absent list is no fault and leaves `out` alone, but an element that is there must be
        // complete. For four numbers, "0 0 1" ends with i = 3 and is refused, and a fifth word is
        // refused before it could be stored past the end. Values are stored as they are read, so
        // after a fault `out` may be half filled.
        if (!n) return;
        std::istringstream in(n.text().get());
        std::string parola;
        int i = 0;
        while (in >> parola) {
            if (i >= quanti) {
                Errore(QStringLiteral("troppi valori in %1").arg(Percorso(n)));
                return;
            }
            T v{};
            if (!Converti(n, parola, v)) return;
            out[i++] = v;
        }
        if (i != quanti) Errore(QStringLiteral("valori mancanti in %1").arg(Percorso(n)));
    }

    // A time of day or a duration, in whole minutes within one day.
    void Ora(pugi::xml_node padre, const char* nome, int& minuti, int minimo = 0, int massimo = kMinutiGiorno) {
        pugi::xml_node n = padre.child(nome);
        if (!n) return;
        const QString t = TestoDi(n).trimmed();
        int v = 0;
        // A time of day is tried first, then a plain count of minutes. When neither fits, Converti
        // has already recorded the fault, so the return needs no message of its own.
        if (!vb::ParseTimeOfDay(t, v) && !Converti(n, t.toStdString(), v)) return;
        if (v < minimo || v > massimo) {
            Errore(FuoriLimiti(n, QString::number(v), minimo, massimo));
            return;
        }
        minuti = v;
    }

    static QString FuoriLimiti(pugi::xml_node n, const QString& valore, double minimo, double massimo) {
        return QStringLiteral("valore fuori dai limiti in %1: %2 (ammessi da %3 a %4)")
            .arg(Percorso(n), valore)
            .arg(minimo)
            .arg(massimo);
    }
};

} // namespace

// The two directions of the file format, which must change together: an element added to Scrivi or
// ScriviRamo needs its reader in Leggi or LeggiRamo under the same name and parent. Reading sets
// most fields directly; the leg and segment counts go through their setters, before the tables
// they govern are filled.
class KykFile {
public:
    static QByteArray Scrivi(const clsRotonda& r);
    static bool Leggi(clsRotonda& r, const QByteArray& dati, QString& errore);

private:
    static void ScriviRamo(Scrittore w, const clsRamo& g);
    static void LeggiRamo(Lettore& l, pugi::xml_node n, clsRamo& g);
};

QByteArray KykFile::Scrivi(const clsRotonda& r) {
    pugi::xml_document doc;
    // Without a declaration node in the tree, save would write its default one, which does not
    // name UTF-8.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    Scrittore w(doc.append_child("ROTONDA"));
    const int n = r.NumeroRami();

    // The same n is declared here and drives the matrix and the RAMO loop below, so the file
    // passes the count check in Leggi.
    w.Val("VERSIONE_DLL", std::string(clsRotonda::kVersioneFile))
        .Num("NUMERO_RAMI", n)
        .Val("TITOLO", r.titolo_)
        .Val("DATA", vb::FormatDate(r.data_))
        .Val("NOME_PROGETTO", r.nomeProgetto_)
        .Val("NOTE", r.note_)
        .Val("LOCALITA", r.localita_)
        .Val("COMUNE", r.comune_)
        .Val("PROVINCIA", r.provincia_)
        .Val("STATO_AVANZAMENTO", r.statoAvanzamento_);
    w.Figlio("PROFESSIONISTA")
        .Val("NOME", r.professionista_)
        .Val("INDIRIZZO", r.indirizzoProfessionista_)
        .Val("CAP", r.capProfessionista_)
        .Val("CITTA", r.cittaProfessionista_)
        .Val("PROVINCIA", r.provinciaProfessionista_)
        .Val("TELEFONO", r.telProfessionista_)
        .Val("EMAIL", r.emailProfessionista_);
    w.Figlio("ANELLO")
        .Val("PARAMETRO1", r.anello_[0])
        .Val("PARAMETRO2", r.anello_[1])
        .Val("PARAMETRO3", r.anello_[2])
        .Val("PARAMETRO4", r.anello_[3]);
    w.Figlio("MODELLAZIONE").Val("INIZIO", Ora(r.inizio_)).Val("FINE", Ora(r.fine_)).Val("SEGMENTO", Ora(r.segmento_));
    Scrittore o = w.Figlio("OPZIONI");
    o.Num("TIPO_FLUSSO", r.modoTraffico_)
        .Num("TIPO_COMPOSIZIONE", r.modoComposizione_)
        .Num("MATRICE_PERCENTUALE", r.matricePercentuale_)
        .Val("CONDIZIONI_NOTTURNE", r.condizioniNotturne_)
        .Num("RIDUZIONE_CONDIZIONI_NOTTURNE", r.riduzioneNotturna_)
        .Val("PERCENTILE_ATTIVO", r.percentileAttivo_)
        .Num("PERCENTILE", r.percentile_)
        .Val("OTTIMIZZAZIONE_GEOMETRICA", r.ottimizzazioneGeometrica_);
    // The flags go through int because Numero cannot take a bool: to_chars has no usable overload
    // for it.
    int dx[clsRotonda::kPosizioniDX];
    for (int i = 0; i < clsRotonda::kPosizioniDX; ++i) dx[i] = r.corsiaDX_[i] ? 1 : 0;
    o.Val("CORSIE_DX", Lista(dx, clsRotonda::kPosizioniDX));

    Scrittore m = w.Figlio("MATRICE_SVOLTE");
    for (int i = 0; i < n; ++i) {
        std::vector<float> riga(static_cast<size_t>(n));
        // The matrix counts rows and columns from 0, whereas Ramo(i) below counts legs from 1.
        // Each RIGA holds one row, so 4 legs give 4 rows of 4 numbers.
        for (int j = 0; j < n; ++j) riga[static_cast<size_t>(j)] = r.matrice_(i, j);
        m.Val("RIGA", Lista(riga.data(), n));
    }
    w.Val("RISULTATI_VALIDI", r.stato_->risultatiValidi);

    Scrittore rami = w.Figlio("RAMI");
    for (int i = 1; i <= n; ++i) ScriviRamo(rami.Figlio("RAMO"), r.Ramo(i));

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

// After a failed computation the last capacity and the segment results are written as empty
// values, while the measures, coefficients and flows stay as they are. `stato_` is tested first
// because it may be null.
void KykFile::ScriviRamo(Scrittore w, const clsRamo& g) {
    // After a failed computation no stored result stands: the file keeps none.
    const bool fallito = g.stato_ && g.stato_->calcoloFallito;
    // NUMERO is for whoever reads the file: LeggiRamo does not look at it, and a leg's number
    // comes from the position of its RAMO element. Swapping two elements by hand therefore swaps
    // the legs.
    w.Num("NUMERO", g.Numero()).Val("NOME_RAMO", g.NomeRamo());
    float misure[clsRamo::kMisure];
    // The getters for measures and axis coordinates count from 1, the arrays from 0. The reader
    // fills the fields directly and needs no such shift.
    for (int i = 0; i < clsRamo::kMisure; ++i) misure[i] = g.MisuraRamo(i + 1);
    w.Val("MISURE", Lista(misure, clsRamo::kMisure))
        .Num("CORSIE_INGRESSO", g.CorsieIngresso())
        .Num("INDICE_RAMO", g.IndiceRamo())
        .Num("ANGOLO_BETA", g.AngoloBeta())
        .Val("ATTRAVERSAMENTO_PEDONALE", g.AttraversamentoPedonale());
    double asse[4];
    for (int i = 0; i < 4; ++i) asse[i] = g.CoordinataAsse(i + 1);
    w.Val("ASSE", Lista(asse, 4));
    w.Figlio("RAMO_VISIBILITA")
        .Num("PT1X", g.VisibilitaPT1X())
        .Num("PT1Y", g.VisibilitaPT1Y())
        .Num("PT2X", g.VisibilitaPT2X())
        .Num("PT2Y", g.VisibilitaPT2Y());
    w.Figlio("COEFFICIENTI")
        .Num("K", g.CoeffK())
        .Num("TD", g.CoeffTD())
        .Num("S", g.CoeffS())
        .Num("X2", g.CoeffX2())
        .Num("F", g.CoeffF())
        .Num("FC", g.CoeffFc())
        .Num("CAPACITA_ULTIMA", fallito ? 0.0 : g.CapacitaUltima());

    const clsDatiTraffico& d = g.DatiTraffico();
    Scrittore t = w.Figlio("DATI_TRAFFICO");
    t.Num("NUMERO_SEGMENTI", d.NumeroSegmenti());
    for (int p = 0; p < 3; ++p) {
        const std::string k = std::to_string(p + 1);
        // The joined name is a temporary that lives until the end of this statement; that is
        // enough, as append_child copies it into the document.
        t.Val(("TEMPO" + k).c_str(), Ora(d.MinutiTempo(p)));
    }
    t.Num("FLUSSO_TEMPO1", d.FlussoTempo1())
        .Num("FLUSSO_TEMPO2", d.FlussoTempo2())
        .Num("FLUSSO_TEMPO3", d.FlussoTempo3())
        .Num("FLUSSO_MEDIO", d.FlussoMedio())
        .Num("FLUSSO_ORARIO", d.FlussoOrario())
        .Num("FLUSSO_TOTALE", d.FlussoTotale());
    Scrittore fs = t.Figlio("FLUSSI_SEGMENTI");
    for (int s = 0; s < d.NumeroSegmenti(); ++s) fs.Num("SEGMENTO", d.FlussoSegmento(s, 0));
    Scrittore rs = t.Figlio("RISULTATI");
    // Results are numbered from 1, whereas the flows just above are numbered from 0. LeggiRamo has
    // to keep the same difference.
    for (int s = 1; s <= d.NumeroSegmenti(); ++s) {
        const RisultatoSegmento x = fallito ? RisultatoSegmento{} : d.Risultato(s);
        const float v[5] = {x.Flusso, x.Capacita, x.Saturazione, x.Coda, x.Ritardo};
        // Five numbers and a flag make the six that LeggiRamo expects: values 120, 900, 0.13, 0.5
        // and 4 with NonDefinito false become "120 900 0.13 0.5 4 0".
        rs.Val("RISULTATO", Lista(v, 5) + (x.NonDefinito ? " 1" : " 0"));
    }

    const clsComposizioneTraffico& c = g.ComposizioneTraffico();
    Scrittore cw = w.Figlio("COMPOSIZIONE");
    float q[clsComposizioneTraffico::kCategorie], e[clsComposizioneTraffico::kCategorie];
    for (int k = 0; k < clsComposizioneTraffico::kCategorie; ++k) {
        q[k] = c.Percentuale(k);
        e[k] = c.Equivalente(k);
    }
    cw.Val("PERCENTUALI", Lista(q, clsComposizioneTraffico::kCategorie))
        .Val("EQUIVALENTI", Lista(e, clsComposizioneTraffico::kCategorie))
        .Num("NUMERO_SEGMENTI", c.NumeroSegmenti());
    Scrittore cs = cw.Figlio("SEGMENTI");
    for (int s = 0; s < c.NumeroSegmenti(); ++s) {
        // `q` can be used again for each segment, because Lista has already turned the overall
        // percentages into text.
        for (int k = 0; k < clsComposizioneTraffico::kCategorie; ++k) q[k] = c.PercentualeSegmento(s, k);
        cs.Val("SEGMENTO", Lista(q, clsComposizioneTraffico::kCategorie));
    }

    const clsAnalisiMarginale& a = g.AnalisiMarginale();
    int varia[clsAnalisiMarginale::kParametri];
    float passi[clsAnalisiMarginale::kParametri];
    for (int i = 0; i < clsAnalisiMarginale::kParametri; ++i) {
        varia[i] = a.Varia(i) ? 1 : 0;
        passi[i] = a.Passo(i);
    }
    w.Figlio("ANALISI_MARGINALE")
        .Val("VARIA", Lista(varia, clsAnalisiMarginale::kParametri))
        .Val("PASSI", Lista(passi, clsAnalisiMarginale::kParametri))
        .Num("CONDIZIONI_ESTERNE", a.CondizioniEsterne())
        .Val("ABILITA_CONDIZIONI_ESTERNE", a.AbilitaCondizioniEsterne())
        .Val("DESCRIZIONE_CONDIZIONI_ESTERNE", a.DescrizioneCondizioniEsterne())
        .Num("INCIDENZA_ATTRAVERSAMENTO_PEDONALE", a.IncidenzaAttraversamentoPedonale());
}

// Refuses in stages: size, XML form, document type, root, doubled elements, required elements,
// number of legs, then the single values. From DATA onward the project is already being filled, so
// each later refusal empties it again with Azzera, and the caller never sees half a project. Each
// return of false sets `errore`; on success it is left alone.
bool KykFile::Leggi(clsRotonda& r, const QByteArray& dati, QString& errore) {
    r.Azzera();
    if (dati.size() > kMaxDimensioneFile) {
        errore = QStringLiteral("il file è troppo grande per un progetto");
        return false;
    }
    // Older and hand-edited files may hold Windows-1252 letters in a file
    // that says UTF-8: they are read as such and saved as UTF-8.
    bool cp1252 = false;
    const QByteArray testo = ToValidUtf8(dati, &cp1252);
    if (cp1252) traceLog(QStringLiteral("Progetto: testo non UTF-8 letto come Windows-1252"));
    pugi::xml_document doc;
    // The document type is parsed only to refuse it: a project file never has
    // one, and no entity of it is ever expanded or fetched. Texts keep their
    // blanks and line ends as written.
    constexpr unsigned kOpzioniLettura =
        (pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    // If ToValidUtf8 had to convert the bytes, they are UTF-8 now whatever the declaration says,
    // so the encoding is fixed. Otherwise pugixml works it out from the file itself.
    const pugi::xml_parse_result pr =
        doc.load_buffer(testo.constData(), static_cast<size_t>(testo.size()), kOpzioniLettura,
                        cp1252 ? pugi::encoding_utf8 : pugi::encoding_auto);
    if (!pr) {
        errore = QStringLiteral("il file non è un documento XML valido (%1, posizione %2)")
                     .arg(QString::fromLatin1(pr.description()))
                     .arg(pr.offset);
        return false;
    }
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) {
            errore = QStringLiteral("il file contiene una dichiarazione DOCTYPE, che un progetto non ha");
            return false;
        }
    const pugi::xml_node root = doc.document_element();
    // A document without a root element gives a null node with an empty name, so it is refused
    // here as well.
    if (std::string_view(root.name()) != "ROTONDA") {
        errore = QStringLiteral("l'elemento radice non è ROTONDA");
        return false;
    }

    if (const QString doppio = ElementoDoppio(root); !doppio.isEmpty()) {
        errore = QStringLiteral("l'elemento %1 compare più di una volta").arg(doppio);
        return false;
    }

    // VERSIONE_DLL, NUMERO_RAMI, TITOLO, DATA and RAMI are required. Other elements may be absent
    // and then leave the default in place. The version is kept as text and not compared with
    // anything here.
    Lettore l;
    QString versione;
    if (pugi::xml_node v = l.Richiesto(root, "VERSIONE_DLL")) versione = Lettore::TestoDi(v).trimmed();
    int n = 0;
    if (pugi::xml_node nr = l.Richiesto(root, "NUMERO_RAMI")) {
        l.Converti(nr, nr.text().get(), n);
        // The message spells the limits out as words, so a change to kMinRami or kMaxRami must be
        // carried over to it.
        if (l.ok() && (n < clsRotonda::kMinRami || n > clsRotonda::kMaxRami))
            l.Errore(QStringLiteral("numero di rami %1 fuori dai limiti (da 3 a 7)").arg(n));
    }
    l.Richiesto(root, "TITOLO");
    if (pugi::xml_node d = l.Richiesto(root, "DATA")) {
        QDate data;
        if (vb::ParseDate(Lettore::TestoDi(d), data))
            r.data_ = data;
        else
            l.Errore(QStringLiteral("data non valida: \"%1\"").arg(Lettore::TestoDi(d)));
    }
    const pugi::xml_node rami = l.Richiesto(root, "RAMI");
    if (!l.ok()) {
        errore = l.errore;
        r.Azzera();
        return false;
    }
    // The later loop calls r.Ramo(i) once for each RAMO element. Only because the count equals n
    // does i stay between 1 and n there.
    int presenti = 0;
    for (pugi::xml_node g = rami.child("RAMO"); g; g = g.next_sibling("RAMO")) ++presenti;
    if (presenti != n) {
        errore = QStringLiteral("il file dichiara %1 rami e ne contiene %2").arg(n).arg(presenti);
        r.Azzera();
        return false;
    }

    l.Stringa(root, "TITOLO", r.titolo_);
    l.Stringa(root, "NOME_PROGETTO", r.nomeProgetto_);
    l.Stringa(root, "NOTE", r.note_);
    l.Stringa(root, "LOCALITA", r.localita_);
    l.Stringa(root, "COMUNE", r.comune_);
    l.Stringa(root, "PROVINCIA", r.provincia_);
    l.Stringa(root, "STATO_AVANZAMENTO", r.statoAvanzamento_);
    // PROVINCIA occurs both under the root and in here; the parent node passed to Stringa keeps
    // the two apart.
    const pugi::xml_node pro = root.child("PROFESSIONISTA");
    l.Stringa(pro, "NOME", r.professionista_);
    l.Stringa(pro, "INDIRIZZO", r.indirizzoProfessionista_);
    l.Stringa(pro, "CAP", r.capProfessionista_);
    l.Stringa(pro, "CITTA", r.cittaProfessionista_);
    l.Stringa(pro, "PROVINCIA", r.provinciaProfessionista_);
    l.Stringa(pro, "TELEFONO", r.telProfessionista_);
    l.Stringa(pro, "EMAIL", r.emailProfessionista_);
    const pugi::xml_node anello = root.child("ANELLO");
    l.Stringa(anello, "PARAMETRO1", r.anello_[0]);
    l.Stringa(anello, "PARAMETRO2", r.anello_[1]);
    l.Stringa(anello, "PARAMETRO3", r.anello_[2]);
    l.Stringa(anello, "PARAMETRO4", r.anello_[3]);
    const pugi::xml_node mod = root.child("MODELLAZIONE");
    l.Ora(mod, "INIZIO", r.inizio_);
    l.Ora(mod, "FINE", r.fine_);
    // A segment lasts at least 1 minute, so 0 is refused here, while the start and the end of the
    // window may be 0 as far as this reader goes.
    l.Ora(mod, "SEGMENTO", r.segmento_, 1);
    // A window that ends where it starts, or before, holds no segment.
    if (l.ok() && r.fine_ <= r.inizio_)
        l.Errore(QStringLiteral("valore fuori dai limiti in %1/FINE: %2 (ammessi da %3 a %4, dopo INIZIO %5)")
                     .arg(Lettore::Percorso(mod ? mod : root), TestoOra(r.fine_), TestoOra(r.inizio_ + 1),
                          TestoOra(kMinutiGiorno), TestoOra(r.inizio_)));
    const pugi::xml_node o = root.child("OPZIONI");
    l.NumLimitato(o, "TIPO_FLUSSO", r.modoTraffico_, 0, 2);
    l.NumLimitato(o, "TIPO_COMPOSIZIONE", r.modoComposizione_, 0, 1);
    l.NumLimitato(o, "MATRICE_PERCENTUALE", r.matricePercentuale_, 0, 1);
    l.Bool(o, "CONDIZIONI_NOTTURNE", r.condizioniNotturne_);
    l.NumLimitato<int16_t>(o, "RIDUZIONE_CONDIZIONI_NOTTURNE", r.riduzioneNotturna_, -100, 100);
    l.Bool(o, "PERCENTILE_ATTIVO", r.percentileAttivo_);
    // The limits are converted to the field's own type, whatever it is, so that T can be deduced.
    l.NumLimitato(o, "PERCENTILE", r.percentile_, decltype(r.percentile_)(0), decltype(r.percentile_)(100));
    l.Bool(o, "OTTIMIZZAZIONE_GEOMETRICA", r.ottimizzazioneGeometrica_);
    if (pugi::xml_node dx = o.child("CORSIE_DX")) {
        // A list of the wrong length may leave zeros in `v`; they do reach the project, but the
        // fault is recorded and the check at the end discards everything.
        int v[clsRotonda::kPosizioniDX] = {};
        l.ListaNum(dx, v, clsRotonda::kPosizioniDX);
        for (int i = 0; i < clsRotonda::kPosizioniDX; ++i) r.corsiaDX_[i] = v[i] != 0;
    }

    // The legs take the window just read as their defaults.
    r.NumeroRami(static_cast<int16_t>(n));
    // Fewer rows than legs are accepted, and the rows not given keep what they held after
    // NumeroRami. One row too many is refused before it could be written outside the matrix.
    if (pugi::xml_node m = root.child("MATRICE_SVOLTE")) {
        int i = 0;
        for (pugi::xml_node riga = m.child("RIGA"); riga && l.ok(); riga = riga.next_sibling("RIGA"), ++i) {
            if (i >= n) {
                l.Errore(QStringLiteral("la matrice delle svolte ha più righe dei rami"));
                break;
            }
            std::vector<float> v(static_cast<size_t>(n));
            l.ListaNum(riga, v.data(), n);
            for (int j = 0; j < n; ++j) r.matrice_(i, j) = v[static_cast<size_t>(j)];
        }
    }
    // Held aside, like the version, and stored only when no fault is left after the last leg.
    bool validi = false;
    l.Bool(root, "RISULTATI_VALIDI", validi);

    int i = 1;
    for (pugi::xml_node g = rami.child("RAMO"); g && l.ok(); g = g.next_sibling("RAMO"), ++i)
        LeggiRamo(l, g, r.Ramo(i));

    // Faults from LeggiRamo surface here: it returns nothing and only records them in the shared
    // reader.
    if (!l.ok()) {
        errore = l.errore;
        r.Azzera();
        return false;
    }
    r.versioneCaricata_ = versione;
    r.stato_->risultatiValidi = validi;
    return true;
}

// Fills one leg that NumeroRami has already created, so whatever the element does not give keeps
// its default. After a fault the remaining reads may still run; that does no harm, since Leggi
// then empties the project.
void KykFile::LeggiRamo(Lettore& l, pugi::xml_node n, clsRamo& g) {
    l.Stringa(n, "NOME_RAMO", g.nome_);
    l.ListaNum(n.child("MISURE"), g.misure_, clsRamo::kMisure);
    l.NumLimitato<int16_t>(n, "CORSIE_INGRESSO", g.corsieIngresso_, 1, 9);
    l.NumLimitato(n, "INDICE_RAMO", g.indiceRamo_, 0.f, float(clsRotonda::kMaxRami));
    l.Num(n, "ANGOLO_BETA", g.angoloBeta_);
    l.Bool(n, "ATTRAVERSAMENTO_PEDONALE", g.attraversamentoPedonale_);
    l.ListaNum(n.child("ASSE"), g.asse_, 4);
    const pugi::xml_node vis = n.child("RAMO_VISIBILITA");
    l.Num(vis, "PT1X", g.visibilita_[0]);
    l.Num(vis, "PT1Y", g.visibilita_[1]);
    l.Num(vis, "PT2X", g.visibilita_[2]);
    l.Num(vis, "PT2Y", g.visibilita_[3]);
    const pugi::xml_node co = n.child("COEFFICIENTI");
    // Numero writes an infinite coefficient as "inf", and the trial read in Salva would refuse the
    // project if it could not come back. The same reader goes on to the other fields and legs, so
    // the permission has to be withdrawn straight after the coefficients.
    l.nonFinitiAmmessi = true;
    l.Num(co, "K", g.coeffK_);
    l.Num(co, "TD", g.coeffTD_);
    l.Num(co, "S", g.coeffS_);
    l.Num(co, "X2", g.coeffX2_);
    l.Num(co, "F", g.coeffF_);
    l.Num(co, "FC", g.coeffFc_);
    l.Num(co, "CAPACITA_ULTIMA", g.capacitaUltima_);
    l.nonFinitiAmmessi = false;

    if (pugi::xml_node t = n.child("DATI_TRAFFICO")) {
        clsDatiTraffico& d = g.datiTraffico_;
        // Starting from the leg's present count means that a file without NUMERO_SEGMENTI keeps
        // it.
        int16_t segmenti = d.NumeroSegmenti();
        l.NumLimitato<int16_t>(t, "NUMERO_SEGMENTI", segmenti, 0, clsDatiTraffico::kMaxSegmenti);
        // Without a valid count there is nothing to size the tables or bound the loops below, so
        // the leg is left here.
        if (!l.ok()) return;
        d.NumeroSegmenti(segmenti);
        l.Ora(t, "TEMPO1", d.tempo_[0]);
        l.Ora(t, "TEMPO2", d.tempo_[1]);
        l.Ora(t, "TEMPO3", d.tempo_[2]);
        l.Num(t, "FLUSSO_TEMPO1", d.flussoTempo_[0]);
        l.Num(t, "FLUSSO_TEMPO2", d.flussoTempo_[1]);
        l.Num(t, "FLUSSO_TEMPO3", d.flussoTempo_[2]);
        l.Num(t, "FLUSSO_MEDIO", d.flussoMedio_);
        l.Num(t, "FLUSSO_ORARIO", d.flussoOrario_);
        l.Num(t, "FLUSSO_TOTALE", d.flussoTotale_);
        int s = 0;
        for (pugi::xml_node x = t.child("FLUSSI_SEGMENTI").child("SEGMENTO"); x && l.ok();
             x = x.next_sibling("SEGMENTO"), ++s) {
            if (s >= segmenti) {
                l.Errore(QStringLiteral("%1: più flussi che segmenti").arg(Lettore::Percorso(t)));
                break;
            }
            l.Converti(x, x.text().get(), d.flussi_(s, 0));
        }
        // With 4 segments the flows used 0 to 3 and the results use 1 to 4, hence the fresh start
        // at 1 and the test with > instead of >=. Fewer items than segments are accepted in both
        // lists.
        s = 1;
        for (pugi::xml_node x = t.child("RISULTATI").child("RISULTATO"); x && l.ok();
             x = x.next_sibling("RISULTATO"), ++s) {
            if (s > segmenti) {
                l.Errore(QStringLiteral("%1: più risultati che segmenti").arg(Lettore::Percorso(t)));
                break;
            }
            float v[6] = {};
            l.nonFinitiAmmessi = true;
            l.ListaNum(x, v, 6);
            l.nonFinitiAmmessi = false;
            // The values go in by position, so the order of the fields in RisultatoSegmento must
            // match the order in which ScriviRamo lists them.
            d.risultati_[static_cast<size_t>(s)] = RisultatoSegmento{v[0], v[1], v[2], v[3], v[4], v[5] != 0};
        }
    }

    if (pugi::xml_node c = n.child("COMPOSIZIONE")) {
        clsComposizioneTraffico& k = g.composizione_;
        l.ListaNum(c.child("PERCENTUALI"), k.quota_, clsComposizioneTraffico::kCategorie);
        l.ListaNum(c.child("EQUIVALENTI"), k.equivalenti_, clsComposizioneTraffico::kCategorie);
        // The composition has a segment count of its own, read apart from that of the traffic data
        // but held to the same maximum.
        int16_t segmenti = k.NumeroSegmenti();
        l.NumLimitato<int16_t>(c, "NUMERO_SEGMENTI", segmenti, 0, clsDatiTraffico::kMaxSegmenti);
        if (!l.ok()) return;
        k.NumeroSegmenti(segmenti);
        int s = 0;
        for (pugi::xml_node x = c.child("SEGMENTI").child("SEGMENTO"); x && l.ok();
             x = x.next_sibling("SEGMENTO"), ++s) {
            if (s >= segmenti) {
                l.Errore(QStringLiteral("%1: più segmenti del dichiarato").arg(Lettore::Percorso(c)));
                break;
            }
            float v[clsComposizioneTraffico::kCategorie] = {};
            l.ListaNum(x, v, clsComposizioneTraffico::kCategorie);
            for (int j = 0; j < clsComposizioneTraffico::kCategorie; ++j) k.tabella_(s, j) = v[j];
        }
    }

    if (pugi::xml_node a = n.child("ANALISI_MARGINALE")) {
        clsAnalisiMarginale& m = g.analisiMarginale_;
        // An absent VARIA keeps the present flags; the test is needed because the loop below would
        // otherwise set them all to false from the zeros in `f`.
        if (pugi::xml_node v = a.child("VARIA")) {
            int f[clsAnalisiMarginale::kParametri] = {};
            l.ListaNum(v, f, clsAnalisiMarginale::kParametri);
            for (int i = 0; i < clsAnalisiMarginale::kParametri; ++i) m.varia_[i] = f[i] != 0;
        }
        l.ListaNum(a.child("PASSI"), m.passo_, clsAnalisiMarginale::kParametri);
        l.Num(a, "CONDIZIONI_ESTERNE", m.condizioniEsterne_);
        l.Bool(a, "ABILITA_CONDIZIONI_ESTERNE", m.abilitaCondizioniEsterne_);
        l.Stringa(a, "DESCRIZIONE_CONDIZIONI_ESTERNE", m.descrizioneCondizioniEsterne_);
        l.Num(a, "INCIDENZA_ATTRAVERSAMENTO_PEDONALE", m.incidenzaPedonale_);
    }
}

// ---- clsRotonda's file members

QByteArray clsRotonda::TestoXml() const { return KykFile::Scrivi(*this); }

// `errore` may be null. When given it is always assigned, so after a success it is empty and an
// older message does not linger.
bool clsRotonda::CaricaDaTesto(const QByteArray& xml, QString* errore) {
    QString e;
    bool ok = false;
    try {
        ok = KykFile::Leggi(*this, xml, e);
    } catch (const std::exception& x) {
        // Whatever the file holds, the project stays whole and empty.
        Azzera();
        e = QStringLiteral("il file non è un progetto valido (%1)").arg(QString::fromUtf8(x.what()));
    }
    if (errore) *errore = e;
    return ok;
}

// The project is emptied before the file is looked at, so a path that cannot be read also leaves
// an empty project and not the previous one. The tests run from the cheapest up: a folder fails
// isFile, and a file over the limit is refused without being opened.
bool clsRotonda::Carica(const QString& percorso, int32_t /*riservato*/) {
    Azzera();
    QFile f(percorso);
    const QFileInfo fi(percorso);
    QString errore;
    bool ok = false;
    if (!fi.isFile())
        errore = QStringLiteral("il file non esiste");
    else if (fi.size() > kMaxDimensioneFile)
        errore = QStringLiteral("il file è troppo grande per un progetto");
    else if (!f.open(QIODevice::ReadOnly))
        errore = f.errorString();
    else
        ok = CaricaDaTesto(f.readAll(), &errore);
    // The callers show their own message with the reason; it goes to the trace too.
    erroreCaricamento_ = ok ? QString() : errore;
    if (!ok) traceLog(QStringLiteral("Progetto %1 non caricato: %2").arg(QDir::toNativeSeparators(percorso), errore));
    return ok;
}

// `messaggio` is empty on success and holds a complete sentence for the user on failure.
bool clsRotonda::Salva(const QString& percorso, QString& messaggio) const {
    messaggio.clear();
    if (NumeroRami() < kMinRami) {
        messaggio = QStringLiteral("Il progetto non ha rami: non c'è nulla da salvare.");
        return false;
    }
    const QByteArray dati = TestoXml();
    // A file that would not open again must not replace one that does.
    {
        clsRotonda prova;
        QString errore;
        // The text is read back into a scratch project under the same rules as a load. A project
        // whose window ends where it starts can be written as XML, but is refused here and the old
        // file stays. Any limit made stricter in Leggi or LeggiRamo therefore also stops the
        // saving of projects that exceed it.
        if (!KykFile::Leggi(prova, dati, errore)) {
            messaggio = QStringLiteral("Impossibile salvare il progetto in %1: %2.")
                            .arg(QDir::toNativeSeparators(percorso), errore);
            return false;
        }
    }
    // Written beside the old file and renamed over it: a failure at any step
    // leaves the old file as it was.
    QString errore;
    if (!WriteFileAtomic(percorso, dati, &errore)) {
        messaggio = QStringLiteral("Impossibile salvare il progetto. %1.").arg(errore);
        return false;
    }
    return true;
}
