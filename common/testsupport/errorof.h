#pragma once
// The number of the VB error a call raises (0 when it raises none) and, when
// asked, its text: the one helper of every folder's tests.

#include <QString>

#include <functional>

namespace testsupport {

int ErrorOf(const std::function<void()>& f, QString* text = nullptr);

} // namespace testsupport

using testsupport::ErrorOf;
