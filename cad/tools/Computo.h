#pragma once
// The count of the signs drawn: which blocks count, the reference and
// description read from a block's name, the rows of the table, and the
// fixed-width text of its export.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kyklocad {

// What the count reads of one entity of the drawing.
struct BloccoComputo {
    QString objectName;
    QString name, effectiveName;
    QStringList xdata; // the values of every application's data, in order
    // For a marking drawn with a roundabout's leg: the area one reference
    // paints (its definition's fills at its scale), square metres.
    double areaDisegnata = 0;
};

// The data of a roundabout's leg ("KykloCAD - " + project, "Ramo" + n):
// a block that carries it is a marking the leg drawing placed itself.
bool DisegnatoConRamo(const QStringList& xdata);

// The figure of a reference: "Fig.II 432C" of "Fig.II 432C Art.144"; a
// reference without an article is its own figure.
QString FiguraDi(const QString& riferimento);

enum class ModoComputo { InteroDisegno, Selezione };

// The row of the table: columns 0 to 5 of the grid, as text.
struct RigaComputo {
    QString nomeBlocco, riferimento, descrizione, quantita, um, conteggi;
};

// The part of a library name before " - " (without the category digit) and
// after it. A name with no "-", or with its first "-" too near the start to
// leave a description, keeps the name less its digit and no reference.
QString EstraiDescrizione(const QString& nome);
QString EstraiRiferimento(const QString& nome);

class TabellaComputo {
public:
    static QStringList Intestazioni();
    // Counts the block in when it carries the sign marking, or is a marking
    // drawn with a leg (counted by its painted area); false when it does not
    // take part. `titolo` is the CAD main window's title, which decides
    // whether Name or EffectiveName is read. A row holds one sign: the same
    // description, the same figure and the same unit.
    bool Conta(const BloccoComputo& b, const QString& titolo, ModoComputo modo);
    const std::vector<RigaComputo>& Righe() const { return righe_; }
    void Azzera() { righe_.clear(); }
    // Header row first, columns 1 to 4: what the exports read.
    std::vector<QStringList> TabellaEsportata(bool conIntestazione) const;

private:
    std::vector<RigaComputo> righe_;
};

// The text file: heading lines, the padded table, the closing line; CR LF.
QByteArray TestoComputo(const std::vector<QStringList>& tabella, const QString& nomeDisegno, const QDateTime& quando);

} // namespace kyklocad
