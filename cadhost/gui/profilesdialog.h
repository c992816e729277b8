#pragma once
// The profiles of KykloDraw in the registry store: the current one marked,
// made current, copied under a new name or deleted (not the current one).

#include "cadhost/gui/profiles.h"

#include <QDialog>

#include <functional>

class QListWidget;

namespace kyklodraw {

class ProfilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProfilesDialog(QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    const QString& LastError() const { return lastError_; }

    bool MakeCurrent(const QString& name);
    bool CopyTo(const QString& from, const QString& to);
    bool Remove(const QString& name);

    // Told when another profile becomes the current one.
    std::function<void(const QString&)> activated;

private:
    void Fill();
    QString Selected() const;
    void Refuse(const QString& text);

    Profiles profiles_;
    QListWidget* list_;
    QString lastError_;
};

} // namespace kyklodraw
