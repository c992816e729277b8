#pragma once
// The edit box that the traffic pages lay over a cell of their grid. Its
// text is selected whenever editing starts, however it starts (a click on
// the cell, Enter moving on to the next one, the first click into the box,
// a digit typed on the grid), so that what is typed replaces it. Keys the
// cell cannot hold are refused in place with a beep; the point is the
// decimal comma where the cell takes decimals; Tab commits as Enter does.

#include "platform/forms/control.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

namespace forms {
class MSFlexGrid;
class TextBox;
} // namespace forms

class EditorCella : public QObject {
    Q_OBJECT
public:
    // What a key does in the box.
    enum class Tasto {
        Scrive, // typed (digits, Backspace, the decimal comma)
        Conferma, // commits the cell (Enter, Tab and the other control keys)
        Rifiutato, // not typed, beeps; the box keeps its text
    };

    // `decimali`: whether the cell (given its row and column) takes decimals.
    // `conferma`: the page's commit, run for Tab. `apri`: the page's opening
    // of the current cell (false when that cell is not edited here).
    EditorCella(forms::TextBox* box, forms::MSFlexGrid* griglia, std::function<bool(int, int)> decimali,
                std::function<void()> conferma, std::function<bool()> apri);

    // Shows the box at a place of its container (twips) with `testo`, all of
    // it selected, and gives it the focus.
    void Apri(const QString& testo, int left, int top, int width, int height);
    // The key pressed in the box, for the cell under it: the point becomes
    // the comma where the cell takes decimals; a refused key is set to 0.
    Tasto Classifica(int& KeyAscii);
    // Selects the whole text again (a refused commit: the user corrects it).
    void SelezionaTutto();

    // Whether the cell at (row, col) takes decimals.
    bool Decimali(int riga, int col) const { return decimali_ ? decimali_(riga, col) : false; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<forms::TextBox> box_;
    QPointer<forms::MSFlexGrid> griglia_;
    std::function<bool(int, int)> decimali_;
    std::function<void()> conferma_;
    std::function<bool()> apri_;
    // Opened and not yet typed in or clicked into.
    bool nuovo_ = false;
    bool mangiaRilascio_ = false;
};

// The editor of a page whose grid is `ctlGrid` and whose box is `TextFlex`:
// Tab commits through the page's `TextFlex_KeyPress`, and a cell is opened by
// the page's `ctlGrid_Click`.
template <class Pagina>
EditorCella* EditorDellaPagina(Pagina* pagina, std::function<bool(int, int)> decimali) {
    return new EditorCella(
        pagina->TextFlex, pagina->ctlGrid, std::move(decimali),
        [pagina] {
            int k = forms::vbKeyTab;
            pagina->TextFlex_KeyPress(k);
        },
        [pagina] {
            pagina->ctlGrid_Click();
            return pagina->TextFlex->Visible();
        });
}
