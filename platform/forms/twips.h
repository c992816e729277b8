#pragma once
// Twips: the unit of every form and control position and size (1440 a
// logical inch, so 15 a pixel at 96 dpi). Taken from the logical DPI of the
// primary screen, as the forms were designed.

#include <QRect>

namespace forms {

double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
QRect TwipsToPixels(int left, int top, int width, int height);

// The screen's size in twips (VB's Screen.Width and Screen.Height).
int ScreenWidthTwips();
int ScreenHeightTwips();

} // namespace forms
