#pragma once
// The command line under the drawing: the lines written so far (prompts,
// echoes, messages) and the input line after the current prompt.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kyklodraw {

class CommandLineWidget : public QWidget {
    Q_OBJECT
public:
    explicit CommandLineWidget(QWidget* parent = nullptr);

    // Writes text as Utility.Prompt does: "\n" starts a new line.
    void Write(const QString& text);
    void WriteLine(const QString& text) { Write(QStringLiteral("\n") + text); }
    QString History() const; // every line written, "\n" between
    const QString& LastLine() const { return lines_.last(); }
    // The last line is complete (an answer was given on it).
    void EndLine() { ended_ = true; }
    // Takes `n` characters off the end of the last line.
    void ChopLastLine(int n);
    void SetPrompt(const QString& prompt); // "Comando:" while idle
    QString Prompt() const;
    QLineEdit* Input() const { return input_; }

signals:
    void Entered(const QString& text); // Enter (or a blank at the start of a word)
    void Escaped();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPlainTextEdit* history_;
    QLabel* prompt_;
    QLineEdit* input_;
    QStringList lines_{QString()};
    bool ended_ = false;
};

} // namespace kyklodraw
