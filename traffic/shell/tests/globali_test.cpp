// The shared state's reset: every global of the list, changed, is given back
// the value it had when the process started, with the project and its
// current leg let go and no validation error left.

#include "platform/forms/form.h"
#include "traffic/shell/KykloGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A value other than the one given, for every type the list holds.
void Cambia(bool& v) { v = !v; }
void Cambia(int& v) { v += 7; }
void Cambia(long& v) { v += 7; }
void Cambia(float& v) { v += 1.5f; }
void Cambia(double& v) { v += 1.5; }
void Cambia(QString& v) { v += QStringLiteral("-cambiato"); }
// A failed write is what the settings object remembers.
void Cambia(clsIniFile& v) {
    v.ScriviValore(QStringLiteral("/nessuna/cartella/Kyklo.ini"), QStringLiteral("[x"), {}, {});
}
void Cambia(LimiteGeometria& v) {
    v.minimo += 1.5f;
    v.massimo += 1.5f;
}
void Cambia(InternationalSettings& v) {
    for (QString* s : {&v.CurrencySymbol, &v.IntlCurrencySymbol, &v.DecimalSeparator, &v.ThousandSeparator,
                       &v.MonetaryGrouping, &v.CurrencyDigits})
        Cambia(*s);
}
// The test's own page, while it runs.
forms::Form* paginaDiProva = nullptr;
void Cambia(QPointer<forms::Form>& v) { v = paginaDiProva; }
template <class T, std::size_t N>
void Cambia(std::array<T, N>& a) {
    for (T& x : a) Cambia(x);
}

template <class T>
bool Uguale(const T& a, const T& b) {
    return a == b;
}
bool Uguale(const clsIniFile& a, const clsIniFile& b) { return a.UltimoErrore() == b.UltimoErrore(); }
bool Uguale(const LimiteGeometria& a, const LimiteGeometria& b) {
    return a.minimo == b.minimo && a.massimo == b.massimo;
}
bool Uguale(const InternationalSettings& a, const InternationalSettings& b) {
    return a.CurrencySymbol == b.CurrencySymbol && a.IntlCurrencySymbol == b.IntlCurrencySymbol &&
           a.DecimalSeparator == b.DecimalSeparator && a.ThousandSeparator == b.ThousandSeparator &&
           a.MonetaryGrouping == b.MonetaryGrouping && a.CurrencyDigits == b.CurrencyDigits;
}
template <class T, std::size_t N>
bool Uguale(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!Uguale(a[i], b[i])) return false;
    return true;
}

// Every global as it stood before any test ran: made at static
// initialisation, after the globals themselves (defined earlier in this file).
struct StatoIniziale {
#define GLOBALE_KYKLO(T, nome, ...) T nome = ::nome;
#include "traffic/shell/KykloGlobaliElenco.h"
#undef GLOBALE_KYKLO
};
const StatoIniziale kIniziale;

std::string Elenco(const std::vector<std::string>& nomi) {
    std::string s;
    for (const std::string& n : nomi) s += (s.empty() ? "" : ", ") + n;
    return s;
}

} // namespace

TEST(Globali, ResetGivesEveryGlobalTheValueOfAProcessJustStarted) {
    const auto pagina = std::make_unique<forms::Form>(QStringLiteral("frmProvaGlobali"));
    paginaDiProva = pagina.get();
    std::vector<std::string> invariati, rimasti;
#define GLOBALE_KYKLO(T, nome, ...) \
    Cambia(nome);                   \
    if (Uguale(nome, kIniziale.nome)) invariati.push_back(#nome);
#include "traffic/shell/KykloGlobaliElenco.h"
#undef GLOBALE_KYKLO
    ASSERT_TRUE(invariati.empty()) << "not changed by the test: " << Elenco(invariati);
    ObjRotonda().NomeProgetto(QStringLiteral("Rimasto"));
    pubObjRamo().NomeRamo(QStringLiteral("Rimasto"));
    pubErroreValidazione(true);

    AzzeraGlobali();
#define GLOBALE_KYKLO(T, nome, ...) \
    if (!Uguale(nome, kIniziale.nome)) rimasti.push_back(#nome);
#include "traffic/shell/KykloGlobaliElenco.h"
#undef GLOBALE_KYKLO
    EXPECT_TRUE(rimasti.empty()) << "left as they were by AzzeraGlobali: " << Elenco(rimasti);
    EXPECT_EQ(ObjRotonda().NomeProgetto(), clsRotonda().NomeProgetto());
    EXPECT_EQ(pubObjRamo().NomeRamo(), clsRamo().NomeRamo());
    EXPECT_FALSE(pubErroreValidazione());
}
