/*
 * Keeps the text shown above the input line and turns typing into Entered and Escaped signals.
 * Written text is gathered in lines_, and each Write rebuilds the history box from it, so lines_
 * is the master copy and the box only its picture. The event filter sees the input's keys first,
 * which lets a blank submit a word as the Enter key does.
 */
#include "cadhost/gui/commandlinewidget.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kyklodraw {

CommandLineWidget::CommandLineWidget(QWidget* parent) : QWidget(parent) {
    history_ = new QPlainTextEdit(this);
    history_->setReadOnly(true);
    // Keeps the keyboard focus from moving to the history when it is clicked.
    history_->setFocusPolicy(Qt::NoFocus);
    history_->setMaximumBlockCount(2000);
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    history_->setFont(mono);
    history_->setFixedHeight(QFontMetrics(mono).lineSpacing() * 4 + 12);
    prompt_ = new QLabel(QStringLiteral("Comando:"), this);
    prompt_->setFont(mono);
    input_ = new QLineEdit(this);
    input_->setFont(mono);
    input_->setFrame(false);
    // Without the filter the line edit would take blanks as plain text and Escaped would not be
    // sent.
    input_->installEventFilter(this);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(4, 0, 4, 2);
    line->addWidget(prompt_);
    line->addWidget(input_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(history_);
    layout->addLayout(line);
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // The text is copied and the input emptied before the signal, so a slot finds the line
        // ready for the next answer.
        const QString t = input_->text();
        input_->clear();
        emit Entered(t);
    });
}

void CommandLineWidget::Write(const QString& text) {
    // The first part continues the last line and each further part opens a new one: "a\nb" adds
    // "a" to the last line and starts "b".
    const QStringList parts = QString(text).remove(u'\r').split(u'\n');
    // After an answer the next text starts a line of its own, as after Enter.
    if (ended_ && !text.isEmpty()) {
        ended_ = false;
        // Only needed when the text brings no line break of its own. After an ended line "5", both
        // "ok" and "\nok" give "ok" on the next line, with no empty line between.
        if (!lines_.last().isEmpty() && !parts.first().isEmpty()) lines_ << QString();
    }
    lines_.last() += parts.first();
    for (int i = 1; i < parts.size(); ++i) lines_ << parts[i];
    while (lines_.size() > 2000) lines_.removeFirst();
    QString all = lines_.join(u'\n');
    // The first line is empty until something starts one.
    if (all.startsWith(u'\n')) all.remove(0, 1);
    history_->setPlainText(all);
    // Setting the whole text anew loses the scroll position, so the newest line is brought back
    // into view.
    history_->verticalScrollBar()->setValue(history_->verticalScrollBar()->maximum());
}

void CommandLineWidget::ChopLastLine(int n) {
    // Works on the last line only: a count beyond its length empties it and leaves the line above
    // alone. The empty Write then just refreshes the box and does not use up a pending EndLine.
    lines_.last().chop(n);
    Write(QString());
}

QString CommandLineWidget::History() const { return history_->toPlainText(); }

void CommandLineWidget::SetPrompt(const QString& prompt) { prompt_->setText(prompt); }
QString CommandLineWidget::Prompt() const { return prompt_->text(); }

bool CommandLineWidget::eventFilter(QObject* o, QEvent* e) {
    if (o == input_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            input_->clear();
            emit Escaped();
            return true;
        }
        // A blank ends what is typed, as Enter does, unless it is a text's blank.
        if (k->key() == Qt::Key_Space && !input_->text().isEmpty() && !input_->text().contains(u'"')) {
            const QString t = input_->text();
            input_->clear();
            emit Entered(t);
            // True stops the key here, so the blank does not land in the input just emptied.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kyklodraw
