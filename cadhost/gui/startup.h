#pragma once
// What KykloDraw does at its start beside the automation: the profile the
// " /p " switch names becomes the current one in the registry store (made
// from the default profile when it does not exist), and the commands of
// the customisation files on its support path are defined.

#include "cadhost/app/kyklodraw.h"

namespace kyklodraw {

struct StartReport {
    QString profile; // the current profile
    QStringList supportPath; // the folders looked in
    QStringList customizations, errors;
    int commands = 0;
};

// Makes `profile` current (the registry's current one when empty) and
// defines the commands of the customisation on its support path.
StartReport UseProfile(cadhost::app::KykloDraw& app, const QString& profile, const QString& programFolder);

StartReport PrepareStart(cadhost::app::KykloDraw& app, const cadhost::app::StartOptions& options,
                         const QString& programFolder);

} // namespace kyklodraw
