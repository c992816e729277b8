/*
 * Turns script text into queued answers for picks. AddScript sends each line through ParseLine and
 * appends the results only when the whole text was good; Take then hands them out in the order
 * they were added. A bad line raises invalid input that quotes the line as written.
 */
#include "cadhost/automation/pickqueue.h"

#include "cadhost/engine/cadobject.h"

#include <QStringList>

namespace cadserver {

namespace {

using cadhost::Point3;

bool Number(const QString& text, double& out) {
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && std::isfinite(out);
}

// Takes X,Y or X,Y,Z, with z 0 when it is left out; p is written only when every part is a finite
// number.
bool ParsePoint(const QString& text, Point3& p) {
    const QStringList parts = text.split(u',');
    if (parts.size() < 2 || parts.size() > 3) return false;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i)
        if (!Number(parts[i].trimmed(), v[i])) return false;
    p = {v[0], v[1], v[2]};
    return true;
}

[[noreturn]] void Bad(const QString& line) { cadhost::RaiseInvalid(QString("prepared answer \"%1\"").arg(line)); }

} // namespace

PickAnswer PickQueue::ParseLine(const QString& raw, bool* isBlank) {
    QString line = raw;
    const int hash = line.indexOf(u'#');
    if (hash >= 0) line.truncate(hash);
    line = line.trimmed();
    *isBlank = line.isEmpty();
    PickAnswer a;
    if (*isBlank) return a;
    // Words are split at spaces, so a point is written without any: 1,2 and not 1, 2.
    const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
    const QString key = w[0].toLower();
    if (key == u"point") {
        if (w.size() != 2 || !ParsePoint(w[1], a.point)) Bad(raw);
        a.kind = PickAnswer::Kind::Point;
    } else if (key == u"distance" || key == u"angle") {
        if (w.size() != 2 || !Number(w[1], a.value)) Bad(raw);
        if (key == u"distance") {
            a.kind = PickAnswer::Kind::Distance;
        } else {
            a.kind = PickAnswer::Kind::Angle;
            // Scripts give degrees, answers hold radians: 90 becomes about 1.5708.
            a.value = a.value * cadhost::kPi / 180.0;
        }
    } else if (key == u"entity") {
        if (w.size() < 2 || w.size() > 3) Bad(raw);
        a.kind = PickAnswer::Kind::Entity;
        a.entity = cadhost::HandleFromText(w[1]);
        if (a.entity == 0) Bad(raw);
        if (w.size() == 3 && !ParsePoint(w[2], a.point)) Bad(raw);
    } else if (key == u"select") {
        a.kind = PickAnswer::Kind::Selection;
        // A select line without handles gives an empty selection.
        for (int i = 1; i < w.size(); ++i) {
            const quint64 h = cadhost::HandleFromText(w[i]);
            if (h == 0) Bad(raw);
            a.selection.push_back(h);
        }
    } else if (key == u"window" || key == u"crossing") {
        if (w.size() != 3 || !ParsePoint(w[1], a.point) || !ParsePoint(w[2], a.point2)) Bad(raw);
        a.kind = key == u"window" ? PickAnswer::Kind::Window : PickAnswer::Kind::Crossing;
    } else if (key == u"cancel") {
        if (w.size() != 1) Bad(raw);
        a.kind = PickAnswer::Kind::Cancel;
    } else {
        Bad(raw);
    }
    return a;
}

void PickQueue::AddScript(const QString& text) {
    std::vector<PickAnswer> parsed;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        bool blank = false;
        try {
            PickAnswer a = ParseLine(lines[i], &blank);
            if (!blank) parsed.push_back(a);
        } catch (const vb::Error& e) {
            // Blank and comment lines count too, so the number is the line's place in the whole
            // text, starting at 1.
            cadhost::Raise(e.Number(), QString("line %1: %2").arg(i + 1).arg(e.Description()));
        }
    }
    for (auto& a : parsed) answers_.push_back(a);
}

// The queue must not be empty; Pick asks Empty first.
PickAnswer PickQueue::Take() {
    PickAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

} // namespace cadserver
