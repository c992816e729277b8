#pragma once
// KykloDraw's registration as a CAD product and its profiles, in the
// registry store, keyed as the CAD products keep theirs:
//
//   HKCU Software\Kyklo\KykloDraw\R1              "CurVer" = "KD1:410"
//   HKCU ...\R1\KD1:410\Profiles                  default value = the current profile
//   HKCU ...\R1\KD1:410\Profiles\<name>\General   "Support", "Acad", "TemplatePath"...
//   HKCU ...\R1\KD1:410\FixedProfile\General      "StartUp", "StartAr"
//   HKLM ...\R1                                   "CurVer"
//   HKLM ...\R1\KD1:410                           "InstallDir", "Language", "Productname",
//                                                 "Executable", "ClassName"

#include <QString>
#include <QStringList>

namespace kyklodraw {

inline const QString kProductBaseKey = QStringLiteral("Software\\Kyklo\\KykloDraw\\R1");
inline const QString kDefaultProfile = QStringLiteral("Default");
inline const QString kProductName = QStringLiteral("KykloDraw 1");
inline const QString kClassName = QStringLiteral("KykloDraw.Application.1");

// The product's key below HKCU/HKLM: base + "\" + CurVer ("KD1:410" when
// the product was never registered).
QString ProductKey();

struct Registration {
    QString installFolder; // where the KykloDraw program lies
    QString executable = QStringLiteral("KykloDraw");
    QString language = QStringLiteral("Italiano"); // "Italiano" or "English"
};
// Writes the product keys and a default profile. Run again it rewrites the
// machine values and keeps the user's profiles and current profile.
bool RegisterProduct(const Registration& r);

class Profiles {
public:
    Profiles();
    QString Key() const; // the Profiles key
    QString ProfileKey(const QString& name) const;
    QStringList Names() const; // the profiles, in the store's order
    bool Exists(const QString& name) const;
    QString Active() const; // the default value; "" when none
    // Makes `name` current; a profile that does not exist, or holds only a
    // few values (as a client writes them before the start), gets the
    // default profile's other values.
    bool Activate(const QString& name);
    // Copies a whole profile under a new name; false when `from` is missing
    // or `to` exists.
    bool Copy(const QString& from, const QString& to);
    // Deletes a profile with its keys; the current one cannot be deleted.
    bool Delete(const QString& name);

    QString Value(const QString& profile, const QString& section, const QString& name) const;
    bool SetValue(const QString& profile, const QString& section, const QString& name, const QString& value);
    // The folders of the profile's support path ("Support", ";"-separated).
    QStringList SupportFolders(const QString& profile) const;

private:
    QString product_;
};

// The template of a new drawing: the profile's "TemplatePath" names a file
// or the folder of templates; from a folder, the template the program
// started with when it lies there, else the folder's first ".dwt" by name.
// Without either, the start template; "" for the built-in default.
QString TemplateForNewDrawing(const QString& templatePath, const QString& startTemplate);

} // namespace kyklodraw
