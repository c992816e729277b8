#pragma once
// The clipboard as the programs use it: emptied, then given a text.

#include <QString>

namespace Clipboard {
void Clear();
void SetText(const QString& text);
QString GetText();
} // namespace Clipboard
