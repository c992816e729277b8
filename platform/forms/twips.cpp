/*
 * Converts between twips and pixels from the primary screen's logical DPI, read anew on each call,
 * so results follow a change of screen; without a screen, 96 dpi and 1024 by 768 pixels are
 * assumed.
 */
#include "platform/forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {

namespace {
double Dpi(bool x) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi(true); }
double TwipsPerPixelY() { return 1440.0 / Dpi(false); }
int TwipsToPixelsX(double twips) { return int(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(double twips) { return int(std::lround(twips / TwipsPerPixelY())); }
int PixelsToTwipsX(int pixels) { return int(std::lround(pixels * TwipsPerPixelX())); }
int PixelsToTwipsY(int pixels) { return int(std::lround(pixels * TwipsPerPixelY())); }

QRect TwipsToPixels(int left, int top, int width, int height) {
    // Each number is rounded on its own: at 96 dpi left 8 and width 8 give 1 and 1, while the
    // right edge, 16, would alone give 1.
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

int ScreenWidthTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return PixelsToTwipsX(s ? s->geometry().width() : 1024);
}
int ScreenHeightTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return PixelsToTwipsY(s ? s->geometry().height() : 768);
}

} // namespace forms
