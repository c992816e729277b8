/*
 * Corrects, fills and reads the numbers that the measure boxes hold as text. The correction walks
 * fixed lists of box names and rewrites each box found on the form. Text becomes a number with
 * either separator, and a number becomes text with the program's one, which is asked for anew at
 * each call.
 */
#include "cad/wizard/modCONTROLLO.h"

#include "cad/wizard/FaseWizard.h"
#include "cad/wizard/ufKykGEN1.h"

#include "common/regional.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

#include <QRegularExpression>

#include <cmath>

namespace kyklocad {

namespace {

// The measure boxes the correction treats: the ring step's, then the leg
// step's, in the order the steps read them.
constexpr const char* kCaselleAnello[] = {"tbDi", "tbLargBanchina", "tbLargCorsiaAnello", "tbLargFasciaVal"};
constexpr const char* kCaselleRami[] = {"tbLargUscita",        "tbLargStradaUscita", "tbOffsetIsola",
                                        "tbRaggioSmussoIsola", "tbLargIsola",        "tbLargIngresso",
                                        "tbLargAccesso",       "tbLungSvasatura",    "tbRaggioIngresso",
                                        "tbRaggioUscita",      "tbAngoloConflitto"};

void Correggi(forms::Form& form, const char* nome) {
    // The cast gives null both for a name the form lacks and for a control that is no text box, so
    // both lists can run over either form.
    if (auto* t = qobject_cast<forms::TextBox*>(form.ControlByName(QString::fromLatin1(nome)))) CorreggiSeparatore(*t);
}

} // namespace

QString SeparatoreProgramma() {
    // Any decimal setting other than a dot counts as a comma.
    return ProgramSeparators().decimal == QChar(u'.') ? QStringLiteral(".") : QStringLiteral(",");
}

QString SeparatoreSbagliato() { return SeparatoreProgramma() == u"." ? QStringLiteral(",") : QStringLiteral("."); }

void ControllaCampoVuoto(forms::TextBox& casella, const QString& predefinito) {
    static const QStringList kVuoti = {QString(),           QStringLiteral(","),  QStringLiteral("."),
                                       QStringLiteral("0"), QStringLiteral("0,"), QStringLiteral("0.")};
    if (kVuoti.contains(casella.Text().trimmed())) casella.SetText(predefinito);
}

void ControllaCampoVuotoNumero(forms::TextBox& casella, double predefinito) {
    const QString t = casella.Text().trimmed();
    if (t.isEmpty() || t == u"," || t == u".") casella.SetText(TestoNumero(predefinito));
}

void CorreggiSeparatore(forms::TextBox& casella) {
    QString t = casella.Text();
    t.replace(SeparatoreSbagliato(), SeparatoreProgramma());
    casella.SetText(t);
}

void CorreggiSeparatoriForm(forms::Form& form) {
    for (const char* n : kCaselleAnello) Correggi(form, n);
    for (const char* n : kCaselleRami) Correggi(form, n);
}

void CorreggiSeparatoriRami(bool modifica) {
    // The registered function is tested before it is called, because calling an empty
    // std::function throws; the form it returns may be null too.
    if (const FaseRami& r = CollegamentoFaseRami(modifica); r.form)
        if (forms::Form* f = r.form()) CorreggiSeparatoriForm(*f);
}

void CorreggiSeparatori() {
    CorreggiSeparatoriForm(FormufKykGEN1.Get());
    CorreggiSeparatoriRami(false);
}

void CorreggiSeparatori_MODIFICA() {
    CorreggiSeparatoriForm(FormufKykGEN1_MODIFICA.Get());
    CorreggiSeparatoriRami(true);
}

std::optional<double> ValoreCampo(const QString& testo) {
    // Digits are needed on at least one side of a single separator: "5,", ",5" and "+4.5" pass,
    // while ",", "1.234,5" and "1e3" give nothing.
    static const QRegularExpression kNumero(QStringLiteral("^[+-]?([0-9]+[.,]?[0-9]*|[.,][0-9]+)$"));
    const QString t = testo.trimmed();
    if (!kNumero.match(t).hasMatch()) return std::nullopt;
    QString s = t;
    s.replace(u',', u'.');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

QString TestoNumero(double valore) {
    // Also catches negative zero, so no "-0" appears.
    if (valore == 0) return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". Very small or large
    // values come out with an exponent and are written again in fixed form: 0.00001 goes from
    // "1e-05" to "0.000010000000000" and is trimmed to "0.00001".
    QString t = QString::number(valore, 'g', 15);
    if (t.contains(u'e')) {
        t = QString::number(valore, 'f', 15);
        if (t.contains(u'.')) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        }
    }
    // Done last, since the trimming above looks for a dot.
    t.replace(u'.', SeparatoreProgramma());
    return t;
}

} // namespace kyklocad
