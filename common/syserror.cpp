/*
 * Maps an errno value to a short Italian reason by a switch, where codes that mean the same to a
 * user share one text. A code without a case leaves the switch and gets the C library's own
 * message.
 */
#include "common/syserror.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int errnum) {
    switch (errnum) {
    case ENOSPC: return QStringLiteral("spazio su disco esaurito");
    case EDQUOT: return QStringLiteral("quota del disco superata");
    case EROFS: return QStringLiteral("il disco è di sola lettura");
    case EACCES:
    case EPERM: return QStringLiteral("permesso negato");
    case ENOENT: return QStringLiteral("file o cartella inesistente");
    case ENOTDIR: return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR: return QStringLiteral("il percorso è una cartella");
    case ENAMETOOLONG: return QStringLiteral("nome del file troppo lungo");
    case EEXIST: return QStringLiteral("il file esiste già");
    case EIO: return QStringLiteral("errore di lettura o scrittura sul disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    case EFBIG: return QStringLiteral("file troppo grande");
    case EBUSY: return QStringLiteral("il file è in uso");
    case EXDEV: return QStringLiteral("il file non può essere spostato su un altro disco");
    case ENOMEM: return QStringLiteral("memoria esaurita");
    // Without this case 0 would reach strerror, whose text for it reports success.
    case 0: return QStringLiteral("errore sconosciuto");
    }
    // strerror answers in the encoding of the C locale, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(errnum));
}
