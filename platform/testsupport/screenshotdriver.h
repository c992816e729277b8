#pragma once
// The one driver of the programs that look at the windows as a user would,
// under a real X server: it makes the application, reads the command line,
// runs the scene asked for and writes its pictures as PNG files. A program
// gives only its scenes.
//
//   <program> [--out <folder>] [--program <folder>] [--project <file.kyk>] <scene> [arguments]
//
// --out is the folder the pictures go to (made when missing, "." by default),
// --program the staged program folder the windows read their settings from,
// --project the project a scene opens or writes. The scene may be left out
// when the program has only one.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace screenshot {

class Run;

// One step of a scene: once `waitMs` have passed since the step before ended
// (the first: since the set-up), the screen is written to `shot`.png when a
// name is given, then `action` runs. An action may take pictures itself.
struct Step {
    int waitMs = 0;
    QString shot;
    std::function<void(Run&)> action;
};

struct Scene {
    QString name;
    QString help; // one line for --help
    // The scene's own arguments after its name, as --help shows them; those
    // in brackets may be left out.
    QStringList arguments;
    // Sets the windows up; false when they cannot start (exit code 1).
    std::function<bool(Run&)> setUp;
    // With no steps the set-up took every picture and no event loop runs.
    std::vector<Step> steps;
};

struct Program {
    QString description;
    std::vector<Scene> scenes;
    // Whether the scenes need --program.
    bool needsProgramFolder = true;
    // Run once the scene is over, before the application goes.
    std::function<void()> end;
};

// The scene running: its command line and the pictures.
class Run {
public:
    const QString& Scene() const { return scene_; }
    const QString& Output() const { return output_; }
    const QString& ProgramFolder() const { return programFolder_; }
    // --project, or `fallback` in the output folder.
    QString Project(const QString& fallback) const;
    // The scene's argument `i` (0-based), empty when not given.
    QString Argument(int i) const;

    // Where the picture `name` goes: <output>/<name>.png.
    QString Path(const QString& name) const;
    // The whole screen.
    void Screen(const QString& name) const;
    // One widget at its own size, drawn by itself.
    void Picture(QWidget& widget, const QString& name) const;
    // The whole screen `ms` after now, whatever runs then (a box over the start).
    void ScreenAfter(int ms, const QString& name) const;

    // Ends the scene after this step with `code`; the steps left do not run.
    void Stop(int code);
    bool Stopped() const { return stopped_; }
    int Code() const { return code_; }

private:
    friend int Execute(const QStringList& arguments, const Program& program);
    // The step `i` once its wait is over; past the last, the event loop ends.
    void Next(const std::vector<Step>& steps, size_t i);
    QString scene_, output_, programFolder_, project_;
    QStringList arguments_;
    bool stopped_ = false;
    int code_ = 0;
    // The driver's timers go with the scene.
    QObject timers_;
};

// The program's main: makes the application and runs the command line.
int Main(int argc, char** argv, const Program& program);

// Runs the scene `arguments` ask for (the program's name first) in the
// application there is: 0 when it ran to its end, 2 on a wrong command
// line, 1 when it could not start, else what it stopped with.
int Execute(const QStringList& arguments, const Program& program);

} // namespace screenshot
