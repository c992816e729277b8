#pragma once
// Shared by the office tests.

#include "common/vbnum.h"

#include <QString>
#include <functional>

// The VB error number a call raises (0 when it raises none), and its text.
inline int ErrorOf(const std::function<void()>& f, QString* text = nullptr) {
    try {
        f();
    } catch (const vb::Error& e) {
        if (text) *text = e.Description();
        return e.Number();
    }
    return 0;
}
