/*
 * Reads a zip archive into a map from name to bytes plus a list that keeps the entries' order, and
 * builds a new archive from the two with libzip. Load reads the file and hands its bytes to
 * LoadBytes; Get, Set and Remove then work on memory alone, and Save composes the result without
 * touching the disk. The map and the list must hold the same names, since Save walks the list and
 * looks each name up in the map.
 */
#include "platform/office/ooxmlpackage.h"

#include <zip.h>
#include <QFile>

#include <cstdio>
#include <ctime>

namespace office {

namespace {

// A fixed date keeps generated templates byte-identical from build to build.
time_t FixedEntryTime() {
    // mktime reads these fields as local time and libzip turns them back into local time for the
    // zip header, so the machine's time zone drops out.
    struct tm t = {};
    t.tm_year = 2014 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    return mktime(&t);
}

bool IsAlreadyCompressed(const QString& name) {
    const QString lower = name.toLower();
    return lower.endsWith(".png") || lower.endsWith(".jpg") || lower.endsWith(".jpeg") || lower.endsWith(".gif");
}

} // namespace

bool OoxmlPackage::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("impossibile leggere il file %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!LoadBytes(bytes, error)) {
        // LoadBytes knows no path, so its message gets the path put in front here, as in "x.docx:
        // archivio danneggiato".
        if (error) *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}

bool OoxmlPackage::LoadBytes(const QByteArray& bytes, QString* error) {
    // The old content goes first, so a failed load does not bring it back; entries read before a
    // damaged one stay.
    entries_.clear();
    order_.clear();
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 leaves the buffer with the caller: libzip reads from bytes in place until zip_discard
    // below.
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &zerr);
    if (!src) {
        if (error) *error = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return false;
    }
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    if (!za) {
        if (error)
            *error = QStringLiteral("archivio non valido (%1)").arg(QString::fromUtf8(zip_error_strerror(&zerr)));
        // Only a successful open takes over the source; after a failed one it must be freed here.
        zip_source_free(src);
        zip_error_fini(&zerr);
        return false;
    }
    zip_error_fini(&zerr);
    const zip_int64_t n = zip_get_num_entries(za, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < n && ok; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        if (name.endsWith('/')) continue;
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        if (!zf) {
            ok = false;
            break;
        }
        QByteArray data;
        data.resize(static_cast<qsizetype>(st.size));
        zip_int64_t got = st.size ? zip_fread(zf, data.data(), st.size) : 0;
        zip_fclose(zf);
        if (got != static_cast<zip_int64_t>(st.size)) {
            ok = false;
            break;
        }
        // For a repeated name the first position and the last data win: a, b, a gives the order a,
        // b with the second a's bytes.
        if (!entries_.count(name)) order_.append(name);
        entries_[name] = data;
    }
    zip_discard(za);
    if (!ok && error) *error = QStringLiteral("archivio danneggiato");
    return ok;
}

// Missing and empty entries both give an empty array; Has tells them apart.
QByteArray OoxmlPackage::Get(const QString& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? QByteArray() : it->second;
}

void OoxmlPackage::Set(const QString& name, const QByteArray& data) {
    if (!entries_.count(name)) order_.append(name);
    entries_[name] = data;
}

void OoxmlPackage::Remove(const QString& name) {
    entries_.erase(name);
    order_.removeAll(name);
}

QByteArray OoxmlPackage::Save(QString* error) const {
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!src) {
        if (error) *error = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return {};
    }
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &zerr);
    zip_error_fini(&zerr);
    if (!za) {
        if (error) *error = QStringLiteral("impossibile creare l'archivio");
        zip_source_free(src);
        return {};
    }
    // zip_close and zip_discard each drop one reference to the source; this extra one keeps the
    // buffer readable after the close, and is why the paths below free src themselves.
    zip_source_keep(src);

    QStringList names = order_;
    const QString ct = QStringLiteral("[Content_Types].xml");
    if (names.removeAll(ct)) names.prepend(ct);
    const time_t when = FixedEntryTime();
    bool ok = true;
    for (const QString& name : names) {
        const QByteArray& data = entries_.at(name);
        // libzip keeps the pointer and reads the data only in zip_close, so the map must hold
        // these bytes unchanged until then.
        zip_source_t* fs = zip_source_buffer(za, data.constData(), data.size(), 0);
        if (!fs) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(za, name.toUtf8().constData(), fs, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(fs);
            ok = false;
            break;
        }
        zip_set_file_compression(za, idx, IsAlreadyCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(za, idx, when, 0);
    }
    if (!ok) {
        zip_discard(za);
        zip_source_free(src);
        if (error) *error = QStringLiteral("impossibile comporre l'archivio");
        return {};
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the archive open: its message is read first, then it is
        // discarded.
        if (error) *error = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        zip_source_free(src);
        return {};
    }
    QByteArray out;
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        out.resize(static_cast<qsizetype>(size));
        if (zip_source_read(src, out.data(), size) != size) out.clear();
        zip_source_close(src);
    }
    zip_source_free(src);
    if (out.isEmpty() && error) *error = QStringLiteral("impossibile leggere l'archivio composto");
    return out;
}

} // namespace office
