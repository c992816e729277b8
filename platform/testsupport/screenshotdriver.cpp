/*
 * Turns a command line into one run of a scene and gives back the program's exit code. Execute
 * checks the arguments, fills a Run with them, calls the scene's set-up and then lets the Run
 * chain the steps through single-shot timers inside the application's event loop. Steps receive
 * that Run, take pictures through it and can end the scene early; the code they leave in it
 * becomes the result. The Run lives on Execute's stack, and its timers go with it.
 */
#include "platform/testsupport/screenshotdriver.h"

#include "common/paths.h"
#include "platform/system/msgbox_widgets.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace screenshot {

QString Run::Project(const QString& fallback) const {
    return project_.isEmpty() ? QDir(output_).filePath(fallback) : project_;
}

QString Run::Argument(int i) const { return i >= 0 && i < arguments_.size() ? arguments_[i] : QString(); }

QString Run::Path(const QString& name) const { return QDir(output_).filePath(name + QStringLiteral(".png")); }

void Run::Screen(const QString& name) const {
    // A picture that cannot be written is only named on stderr; the scene goes on and the exit
    // code does not change.
    if (!QApplication::primaryScreen()->grabWindow(0).save(Path(name)))
        std::fprintf(stderr, "%s: not written\n", qPrintable(Path(name)));
}

void Run::Picture(QWidget& widget, const QString& name) const {
    if (!widget.grab().save(Path(name))) std::fprintf(stderr, "%s: not written\n", qPrintable(Path(name)));
}

void Run::ScreenAfter(int ms, const QString& name) const {
    // `timers_` is the context object, so a picture still pending when the Run is destroyed is
    // dropped instead of calling into it. The timer also fires inside the nested event loop of a
    // modal box.
    QTimer::singleShot(ms, &timers_, [this, name] { Screen(name); });
}

// Only leaves a mark: the action that calls it runs to its end, and Next sees the mark before it
// starts another step.
void Run::Stop(int code) {
    stopped_ = true;
    code_ = code;
}

// Each step starts the timer of the following one after its own action, so waits add to the time
// actions take. With waits of 500 and 200 ms and a first action of 1000 ms, the second step comes
// at about 1700 ms. `steps` is captured by reference and must outlive the event loop.
void Run::Next(const std::vector<Step>& steps, size_t i) {
    if (stopped_ || i == steps.size()) {
        QCoreApplication::exit(code_);
        return;
    }
    QTimer::singleShot(steps[i].waitMs, &timers_, [this, &steps, i] {
        const Step& s = steps[i];
        if (!s.shot.isEmpty()) Screen(s.shot);
        if (s.action) s.action(*this);
        Next(steps, i + 1);
    });
}

namespace {

QString Usage(const QCommandLineParser& parser, const Program& program) {
    QString s = parser.helpText();
    s += QStringLiteral("\nScenes:\n");
    for (const Scene& scena : program.scenes) {
        QString riga = QStringLiteral("  ") + scena.name;
        if (!scena.arguments.isEmpty()) riga += u' ' + scena.arguments.join(u' ');
        s += riga + QStringLiteral("\n      ") + scena.help + u'\n';
    }
    return s;
}

// Counts the arguments not written in brackets: {"file", "[page]"} requires one.
int Required(const Scene& scena) {
    int n = 0;
    for (const QString& a : scena.arguments)
        if (!a.startsWith(u'[')) ++n;
    return n;
}

} // namespace

int Main(int argc, char** argv, const Program& program) {
    QApplication app(argc, argv);
    // Taken from Qt after the application is made, which has by then removed the options it
    // handles itself.
    return Execute(QCoreApplication::arguments(), program);
}

int Execute(const QStringList& arguments, const Program& program) {
    QCommandLineParser parser;
    parser.setApplicationDescription(program.description);
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder the pictures go to."),
                                 QStringLiteral("folder"), QStringLiteral("."));
    const QCommandLineOption cartella(QStringLiteral("program"), QStringLiteral("The staged program folder."),
                                      QStringLiteral("folder"));
    const QCommandLineOption progetto(QStringLiteral("project"), QStringLiteral("The project the scene uses."),
                                      QStringLiteral("file"));
    parser.addOptions({out, cartella, progetto});
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("What to look at (see below)."));
    parser.addPositionalArgument(QStringLiteral("arguments"), QStringLiteral("The scene's own."),
                                 QStringLiteral("[arguments...]"));

    const auto sbagliato = [&](const QString& perche) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(perche), qPrintable(Usage(parser, program)));
        return 2;
    };
    // parse() only reports, where process() would print and end the program on its own; this way
    // the scenes appear in the help and the caller gets a return code.
    if (!parser.parse(arguments)) return sbagliato(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(Usage(parser, program)));
        return 0;
    }

    // The first positional names the scene and is removed, leaving the scene's own arguments. A
    // program's only scene is chosen by default just when no positional is given; to pass it
    // arguments, its name must be written too.
    QStringList posizionali = parser.positionalArguments();
    const Scene* scena = nullptr;
    if (!posizionali.isEmpty())
        for (const Scene& s : program.scenes)
            if (s.name == posizionali.front()) scena = &s;
    if (scena)
        posizionali.removeFirst();
    else if (program.scenes.size() == 1 && posizionali.isEmpty())
        scena = &program.scenes.front();
    if (!scena)
        return sbagliato(posizionali.isEmpty() ? QStringLiteral("No scene given.")
                                               : QStringLiteral("No scene \"%1\".").arg(posizionali.front()));
    if (posizionali.size() < Required(*scena))
        return sbagliato(QStringLiteral("The scene \"%1\" wants: %2").arg(scena->name, scena->arguments.join(u' ')));
    if (program.needsProgramFolder && !parser.isSet(cartella)) return sbagliato(QStringLiteral("No --program given."));

    Run run;
    run.scene_ = scena->name;
    run.output_ = parser.value(out);
    run.programFolder_ = parser.value(cartella);
    run.project_ = parser.value(progetto);
    run.arguments_ = posizionali;
    if (!QDir().mkpath(run.output_)) return sbagliato(QStringLiteral("Cannot make %1.").arg(run.output_));

    InstallWidgetDialogs();
    if (!run.programFolder_.isEmpty()) SetProgramFolderForTests(run.programFolder_);

    int rc = 1;
    // A failed set-up keeps the 1 and skips the steps. Without steps the event loop is never
    // entered, and a code left by Stop during the set-up is still picked up below.
    if (!scena->setUp || scena->setUp(run)) {
        rc = 0;
        if (!scena->steps.empty()) {
            run.Next(scena->steps, 0);
            rc = QApplication::exec();
        }
        if (run.Stopped()) rc = run.Code();
    }
    // Runs after a failed set-up too, but not after a command line error, which returns earlier.
    // The Run still exists at this point.
    if (program.end) program.end();
    return rc;
}

} // namespace screenshot
