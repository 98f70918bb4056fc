#pragma once
// The image routines behind the transparency masks: deriving a mask from an icon, turning any
// bitmap into a black-and-white mask, and painting the preview samples. They work on picture
// holders only; they read and write no files and touch no wizard state.

#include "PictureHolder.h"

#include <QColor>

// Every pixel of the icon's top-left colour becomes white (transparent), every other black.
// The icon is left converted to 24 bits per pixel.
void MakeMask(TPictureHolder& Icon, TPictureHolder& Mask);
// Grey level (r + g + b) / 3, then white above 150 and black up to 150; 24 bits per pixel.
void ThresholdMask(TPictureHolder& Mask);
// Sample := the icon with every pixel whose mask pixel is not black (or missing) in Color.
void PaintSample(TPictureHolder& Icon, TPictureHolder& Mask, TPictureHolder& Sample,
                 const QColor& Color);

// The samples' colour cycle: lime, magenta, white, yellow, lime ...; other colours stay.
QColor NextSampleColor(const QColor& current);
inline const QColor SampleLime{0, 255, 0};
