/*
 * Turns typed text into actions on the active drawing, one character at a time. Type gathers
 * characters into a word and hands each finished word to Word, which either starts a command or
 * feeds the one that is waiting. What is waiting is kept in command_ and variable_ between calls,
 * so a command and its value may arrive in separate texts. Refused input is answered on the host's
 * prompt.
 */
#include "cadhost/app/commandline.h"

#include "common/vbnum.h"

namespace cadhost::app {

CommandLine::CommandLine(cadserver::AutomationServer& server) : server_(server) {}

void CommandLine::Define(const QString& name, const QString& macro) { defined_[name.toUpper()] = macro; }

void CommandLine::Type(const QString& text) {
    for (QChar ch : text) {
        if (ch == QChar(27) || ch == QChar(3)) {
            Cancel();
        } else if (ch == u' ' || ch == u'\n' || ch == u'\r' || ch == u';') {
            // The word is taken out and cleared before Word runs, because a macro types through
            // this same object and must begin with an empty word_.
            const QString w = word_;
            word_.clear();
            Word(w);
        } else {
            word_ += ch;
        }
    }
}

void CommandLine::Cancel() {
    word_.clear();
    command_.clear();
    variable_.clear();
    server_.Host().CancelRunning();
}

void CommandLine::Message(const QString& text) { server_.Host().Prompt(QStringLiteral("\n") + text); }

void CommandLine::SetVariable(const QString& name, const QString& text) {
    Database& db = server_.ActiveDatabase();
    try {
        QVariant value;
        switch (db.Variables().KindOf(name)) {
        case SystemVariables::Kind::Int16:
        case SystemVariables::Kind::Int32:
        case SystemVariables::Kind::Real: {
            bool ok = false;
            // A decimal comma is accepted, so "2,5" becomes 2.5. The integer kinds are passed on
            // as a double too.
            const double d = QString(text).replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                Message(QStringLiteral("Valore non valido."));
                return;
            }
            value = d;
            break;
        }
        case SystemVariables::Kind::Point: {
            // Here the comma parts the coordinates: "12.5,7" gives the list 12.5 and 7, so
            // decimals need a point.
            const QStringList parts = text.split(u',');
            QVariantList list;
            for (const QString& p : parts) list << p.trimmed().toDouble();
            value = list;
            break;
        }
        case SystemVariables::Kind::Text: value = text; break;
        }
        db.SetVariable(name, value);
    } catch (const vb::Error& e) {
        Message(e.Description());
    }
}

void CommandLine::Word(const QString& word) {
    QString upper = word.toUpper();
    // "_" asks for the option's English name, which is the name here.
    if (!command_.isEmpty() && command_ != u"SETVAR" && upper.startsWith(u'_')) upper.remove(0, 1);
    // A waiting command takes the word before any name is looked up. With "USERI1 4 " the first
    // word sets command_ and the second ends in SetVariable.
    if (!command_.isEmpty()) {
        const QString cmd = command_;
        if (cmd == u"ZOOM") {
            command_.clear();
            const char* member = upper.startsWith(u'E') ? "ZoomExtents" : upper.startsWith(u'A') ? "ZoomAll" : nullptr;
            if (!member) {
                Message(QStringLiteral("Opzione non valida."));
                return;
            }
            server_.Invoke(server_.Application().id, QString::fromLatin1(member), false, {});
        } else if (cmd == u"SETVAR") {
            if (variable_.isEmpty()) {
                if (!server_.ActiveDatabase().Variables().Contains(word)) {
                    command_.clear();
                    Message(QStringLiteral("Variabile sconosciuta \"%1\".").arg(word));
                    return;
                }
                variable_ = word;
                return;
            }
            command_.clear();
            const QString name = variable_;
            variable_.clear();
            SetVariable(name, word);
        } else {
            command_.clear();
            SetVariable(cmd, word);
        }
        return;
    }
    if (word.isEmpty()) return;
    QString name = upper;
    while (!name.isEmpty() && (name[0] == u'_' || name[0] == u'.' || name[0] == u'\'')) name.remove(0, 1);
    // Built-in names come first, then macros, then variables: a macro cannot replace ZOOM, but it
    // hides a variable of the same name.
    if (name == u"REGEN" || name == u"REGENALL") {
        server_.Host().Regen(name == u"REGENALL" ? 1 : 0);
    } else if (name == u"ZOOM" || name == u"SETVAR") {
        command_ = name;
    } else if (defined_.contains(name)) {
        // The test comes before the count goes up, so depths 0 to 8 run: nine macros can nest and
        // the tenth is refused.
        if (depth_ > 8) {
            Message(QStringLiteral("Comando annidato troppo a fondo: \"%1\".").arg(word));
            return;
        }
        ++depth_;
        Type(defined_.value(name));
        --depth_;
    } else if (server_.ActiveDatabase().Variables().Contains(name)) {
        command_ = name;
    } else {
        Message(QStringLiteral("Comando sconosciuto \"%1\".").arg(word));
    }
}

} // namespace cadhost::app
