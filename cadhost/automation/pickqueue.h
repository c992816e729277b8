#pragma once
// Prepared answers to the picks a client asks for (GetPoint, GetEntity,
// SelectOnScreen...): tests and scripts give them ahead, one per request.
//
// Script text, one answer a line ("#" starts a comment):
//   point X,Y[,Z]          distance D          angle DEGREES
//   entity HANDLE [X,Y[,Z]]                    select HANDLE ...
//   window X,Y X,Y         crossing X,Y X,Y    cancel

#include "cadhost/automation/host.h"

#include <QString>
#include <deque>

namespace cadserver {

class PickQueue {
public:
    // Appends the answers of a script; raises invalid input naming the line
    // of the first bad one, and then appends none.
    void AddScript(const QString& text);
    void Add(const PickAnswer& a) { answers_.push_back(a); }
    bool Empty() const { return answers_.empty(); }
    int Count() const { return int(answers_.size()); }
    PickAnswer Take();
    void Clear() { answers_.clear(); }

    static PickAnswer ParseLine(const QString& line, bool* isBlank);

private:
    std::deque<PickAnswer> answers_;
};

} // namespace cadserver
