#pragma once
// Image lists: pictures kept by 1-based index, key and tag, shared by the
// tree view, the toolbar and the menu control. A key is unique in its list
// (a second one raises 35602) and a lookup of a key the list does not hold
// raises 35601, as the common controls do.

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <vector>

namespace forms {

constexpr int kErrKeyNotUnique = 35602;
constexpr int kErrElementNotFound = 35601;

struct ListImage {
    int Index = 0; // 1-based
    QString Key;
    QString Tag;
    QPixmap Picture;
};

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(const QString& name = QString(), QObject* parent = nullptr);

    // Size every picture is drawn at (pixels); 0 keeps each picture's own.
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void SetImageSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Pixels of this colour become transparent when a picture is added.
    void SetMaskColor(const QColor& c) {
        mask_ = c;
        useMask_ = c.isValid();
    }

    // Adds at the end, or before the 1-based `before`; returns the index.
    int Add(const QString& key, const QPixmap& picture, const QString& tag = QString(), int before = 0);
    // A picture file (PNG, GIF, BMP, SVG...); a missing file adds an empty
    // picture under the key, so that the list's indices stay as designed.
    int AddFile(const QString& key, const QString& path, const QString& tag = QString());
    void Remove(int index);
    void Clear();
    int Count() const { return int(images_.size()); }

    bool Exists(const QString& key) const { return Find(key) >= 0; }
    // 1-based index of a key (case-sensitive, as the controls compare it).
    int IndexOf(const QString& key) const; // raises 35601
    const ListImage& Item(int index) const; // raises 35601
    const ListImage& Item(const QString& key) const;
    // The first picture whose tag is `tag`, 0 when none.
    int IndexOfTag(const QString& tag) const;
    ListImage& Edit(int index);

    QPixmap Picture(int index) const;
    QIcon Icon(int index) const;
    // An image given as a VB Variant: a number is an index, text a key.
    int Resolve(const QVariant& image) const; // 0 for empty

private:
    int Find(const QString& key) const;
    void Renumber();
    std::vector<ListImage> images_;
    int width_ = 0, height_ = 0;
    QColor mask_;
    bool useMask_ = false;
};

// A plain picture drawn in code, so that the controls have something to
// show where the installation gives no picture: a rounded square in
// `color` with a letter.
QPixmap SamplePicture(const QColor& color, const QString& letter, int size = 16);
// The same picture greyed, as a disabled list holds it.
QPixmap GreyedPicture(const QPixmap& p);

} // namespace forms
