#pragma once
// Text from files we did not write: UTF-8 where it is, Windows-1252 where a
// byte cannot be UTF-8 (older and hand-edited files), so no letter is lost.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The character of a Windows-1252 byte; U+FFFD for the five bytes the code
// page leaves undefined.
QChar Cp1252Char(unsigned char b);

// The Windows-1252 byte of a character, -1 when the code page has none.
int Cp1252Byte(char16_t c);

// Decodes each valid UTF-8 sequence as UTF-8 and each other byte as
// Windows-1252. `fallback` tells whether any byte needed the code page.
QString DecodeUtf8Or1252(QByteArrayView bytes, bool* fallback = nullptr);

// The same bytes as valid UTF-8: unchanged when they are, converted when not.
QByteArray ToValidUtf8(const QByteArray& bytes, bool* fallback = nullptr);
