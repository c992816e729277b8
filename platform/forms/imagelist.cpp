/*
 * Keeps pictures in a vector, hands out their positions as 1-based numbers, and turns keys, tags
 * or Variants back into those numbers. Adding and removing both end in Renumber, so a stored Index
 * matches its place. Item holds the range check that Edit, Picture, Icon and Resolve rely on.
 * Masking is done once, when a picture is added, while scaling is done on every read.
 */
#include "platform/forms/imagelist.h"

#include "common/vbnum.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QVariant>

namespace forms {

ImageList::ImageList(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

int ImageList::Find(const QString& key) const {
    // An empty key matches nothing, so any number of pictures may be added without a key.
    if (key.isEmpty()) return -1;
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].Key == key) return int(i);
    return -1;
}

void ImageList::Renumber() {
    for (size_t i = 0; i < images_.size(); ++i) images_[i].Index = int(i) + 1;
}

int ImageList::Add(const QString& key, const QPixmap& picture, const QString& tag, int before) {
    // Checked before anything is touched, so a refused key leaves the list as it was.
    if (Find(key) >= 0) throw vb::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
    ListImage li;
    li.Key = key;
    li.Tag = tag;
    li.Picture = picture;
    // A null picture has no pixels to mask and is stored as it came.
    if (useMask_ && !picture.isNull()) {
        QPixmap p = picture;
        p.setMask(picture.createMaskFromColor(mask_, Qt::MaskInColor));
        li.Picture = p;
    }
    int at = int(images_.size());
    // With three pictures, before = 2 gives at = 1 and returns 2; 0 or 4 is out of range and
    // appends, returning 4.
    if (before >= 1 && before <= int(images_.size())) at = before - 1;
    images_.insert(images_.begin() + at, li);
    Renumber();
    return at + 1;
}

int ImageList::AddFile(const QString& key, const QString& path, const QString& tag) {
    QPixmap p;
    p.load(path);
    return Add(key, p, tag);
}

void ImageList::Remove(int index) {
    if (index < 1 || index > Count()) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    images_.erase(images_.begin() + (index - 1));
    // Later pictures move down one place, so indices that callers kept for them no longer fit.
    Renumber();
}

void ImageList::Clear() { images_.clear(); }

int ImageList::IndexOf(const QString& key) const {
    const int i = Find(key);
    if (i < 0) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    return i + 1;
}

const ListImage& ImageList::Item(int index) const {
    if (index < 1 || index > Count()) throw vb::Error(kErrElementNotFound, QStringLiteral("Element not found"));
    // The reference points into the vector; adding or removing a picture can invalidate it.
    return images_[size_t(index - 1)];
}

const ListImage& ImageList::Item(const QString& key) const { return Item(IndexOf(key)); }

ListImage& ImageList::Edit(int index) { return const_cast<ListImage&>(Item(index)); }

int ImageList::IndexOfTag(const QString& tag) const {
    // Returns the stored Index, not the loop position, and so depends on Renumber having run.
    for (const auto& li : images_)
        if (li.Tag == tag) return li.Index;
    return 0;
}

QPixmap ImageList::Picture(int index) const {
    const QPixmap& p = Item(index).Picture;
    if (p.isNull() || (width_ <= 0 && height_ <= 0)) return p;
    // Each side is set separately and proportions are not kept: a 32x24 picture with width 16 and
    // height 0 becomes 16x24.
    return p.scaled(width_ > 0 ? width_ : p.width(), height_ > 0 ? height_ : p.height(), Qt::IgnoreAspectRatio,
                    Qt::SmoothTransformation);
}

QIcon ImageList::Icon(int index) const { return QIcon(Picture(index)); }

int ImageList::Resolve(const QVariant& image) const {
    if (!image.isValid() || image.isNull()) return 0;
    // Text is looked up as a key even when it holds digits, so "3" is not index 3.
    if (image.typeId() == QMetaType::QString) {
        const QString s = image.toString();
        if (s.isEmpty()) return 0;
        return IndexOf(s);
    }
    bool ok = false;
    const int i = image.toInt(&ok);
    if (!ok || i == 0) return 0;
    Item(i); // raises when out of range
    return i;
}

QPixmap SamplePicture(const QColor& color, const QString& letter, int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(color.darker(140));
    g.setBrush(color);
    // The half-pixel inset puts the one-pixel outline on pixel centres, inside the picture.
    g.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
    QFont f = g.font();
    f.setPixelSize(size * 2 / 3);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
    return p;
}

QPixmap GreyedPicture(const QPixmap& p) {
    if (p.isNull()) return p;
    // This format gives one unpremultiplied QRgb per pixel, which the cast below needs.
    QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(line[x]);
            // Squeezes grey into the upper half of the range: black becomes 128 and white 255,
            // with alpha kept.
            const int v = 128 + g / 2;
            line[x] = qRgba(v, v, v, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace forms
