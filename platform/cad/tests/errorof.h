#pragma once
// The VB error number a call raises, 0 when it raises none.

#include "common/vbnum.h"

#include <functional>

inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::Error& e) {
        return e.Number();
    }
    return 0;
}
