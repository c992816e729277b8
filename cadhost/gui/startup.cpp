/*
 * Makes a profile current and defines the commands found on its support path. PrepareStart only
 * hands the start options' profile to UseProfile, which gathers errors in the report and logs them
 * without stopping.
 */
#include "cadhost/gui/startup.h"

#include "cadhost/gui/customization.h"
#include "cadhost/gui/profiles.h"
#include "common/logger.h"
#include "common/paths.h"

namespace kyklodraw {

StartReport PrepareStart(cadhost::app::KykloDraw& app, const cadhost::app::StartOptions& options,
                         const QString& programFolder) {
    return UseProfile(app, options.profile, programFolder);
}

StartReport UseProfile(cadhost::app::KykloDraw& app, const QString& profile, const QString& programFolder) {
    StartReport r;
    Profiles profiles;
    r.profile = profile.trimmed();
    if (r.profile.isEmpty()) r.profile = profiles.Active();
    if (r.profile.isEmpty()) r.profile = kDefaultProfile;
    // This must come before SupportFolders is read: a new profile gets its Support value from the
    // default only here.
    if (!profiles.Activate(r.profile)) r.errors << QStringLiteral("profilo \"%1\" non attivato").arg(r.profile);
    app.Server().SetActiveProfile(r.profile);

    r.supportPath = profiles.SupportFolders(r.profile);
    const QString own = JoinProgramPath(programFolder, QStringLiteral("support"));
    // The program's own definitions first: the profile's folders may redefine them.
    r.supportPath.removeAll(own);
    r.supportPath.prepend(own);
    const CommandDefinitions defs = LoadCustomization(r.supportPath, &r.customizations, &r.errors);
    for (const auto& [name, macro] : defs) app.Commands().Define(name, macro);
    r.commands = int(defs.size());
    for (const QString& e : r.errors) traceLog(QStringLiteral("KykloDraw: ") + e);
    return r;
}

} // namespace kyklodraw
