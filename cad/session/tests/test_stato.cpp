// The shared state's reset: every global of the list, changed, is given back
// the value it had when the process started; and the state header declares
// no global outside the list (that one would not be reset).

#include "cad/session/KykloCAD_Stato.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace kyklocad;

// A value other than the one given, for every type the list holds.
void Cambia(QString& v) { v += QStringLiteral("-cambiato"); }
void Cambia(int16_t& v) { v = int16_t(v + 7); }
void Cambia(int& v) { v += 7; }
void Cambia(qint64& v) { v += 7; }
void Cambia(double& v) { v += 1.5; }
void Cambia(float& v) { v += 1.5f; }
void Cambia(QVariant& v) { v = QVariant(v.toInt() + 7); }
void Cambia(FamigliaCAD& v) { v = v == FamigliaCAD::KykloDraw ? FamigliaCAD::BricsCAD : FamigliaCAD::KykloDraw; }
void Cambia(Punto3& p) {
    p.x += 1.5;
    p.y += 1.5;
    p.z += 1.5;
}
// A pointer that holds something: the address is compared, never followed.
template <class T>
void Cambia(std::shared_ptr<T>& p) {
    alignas(std::max_align_t) static unsigned char qualcosa[1];
    p = std::shared_ptr<T>(std::shared_ptr<void>(), reinterpret_cast<T*>(qualcosa));
}
template <class T>
void Cambia(std::vector<T>& v) {
    v.resize(v.size() + 1);
    for (T& x : v) Cambia(x);
}
template <class T, std::size_t N>
void Cambia(std::array<T, N>& a) {
    for (T& x : a) Cambia(x);
}
template <class T>
void Cambia(PerRamo<T>& a) {
    for (T& x : a) Cambia(x);
}

template <class T>
bool Uguale(const T& a, const T& b) {
    return a == b;
}
bool Uguale(const Punto3& a, const Punto3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
template <class T>
bool Uguale(const PerRamo<T>& a, const PerRamo<T>& b) {
    for (int i = 0; i < kMaxRami; ++i)
        if (!Uguale(a[i], b[i])) return false;
    return true;
}

// Every global as it stood before any test ran: made at static
// initialisation, after the globals themselves (defined earlier in this file).
struct StatoIniziale {
#define GLOBALE_CAD(T, nome, ...) T nome = kyklocad::nome;
#include "cad/session/KykloCAD_StatoElenco.h"
#undef GLOBALE_CAD
};
const StatoIniziale kIniziale;

std::string Elenco(const std::vector<std::string>& nomi) {
    std::string s;
    for (const std::string& n : nomi) s += (s.empty() ? "" : ", ") + n;
    return s;
}

} // namespace

TEST(SharedState, ResetGivesEveryGlobalTheValueOfAProcessJustStarted) {
    std::vector<std::string> invariati, rimasti;
#define GLOBALE_CAD(T, nome, ...) \
    Cambia(nome);                 \
    if (Uguale(nome, kIniziale.nome)) invariati.push_back(#nome);
#include "cad/session/KykloCAD_StatoElenco.h"
#undef GLOBALE_CAD
    ASSERT_TRUE(invariati.empty()) << "not changed by the test: " << Elenco(invariati);

    AzzeraStato();
#define GLOBALE_CAD(T, nome, ...) \
    if (!Uguale(nome, kIniziale.nome)) rimasti.push_back(#nome);
#include "cad/session/KykloCAD_StatoElenco.h"
#undef GLOBALE_CAD
    EXPECT_TRUE(rimasti.empty()) << "left as they were by AzzeraStato: " << Elenco(rimasti);
}

// A global declared in the header itself would escape the reset: there only
// aliases (references) and constants stand.
TEST(SharedState, TheHeaderDeclaresNoGlobalOutsideTheList) {
    QFile f(QStringLiteral(KYKLO_SOURCE_ROOT "/cad/session/KykloCAD_Stato.h"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(f.readAll());
    static const QRegularExpression dichiarazione(
        QStringLiteral(R"(^\s*inline\s+(?!constexpr\b)([^;=(){}]*?)\s*\b(\w+)\s*(=|;|\{))"),
        QRegularExpression::MultilineOption);
    std::vector<std::string> fuori, alias;
    for (auto it = dichiarazione.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        (m.captured(1).trimmed().endsWith(u'&') ? alias : fuori).push_back(m.captured(2).toStdString());
    }
    EXPECT_TRUE(fuori.empty()) << "declared outside KykloCAD_StatoElenco.h: " << Elenco(fuori);
    // The check reads the declarations it means to: the aliases are seen.
    EXPECT_NE(std::find(alias.begin(), alias.end(), "LargIngressoRami"), alias.end()) << Elenco(alias);
    EXPECT_NE(std::find(alias.begin(), alias.end(), "CodiceTastoDecimale"), alias.end()) << Elenco(alias);
}
