#pragma once

#include "mbm.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace sdk {

// Decodes a BMP file's bytes, with the bitmap's size in twips from the file's resolution, or at
// 96 dots per inch when it gives none. The depth is left for the caller to choose.
std::optional<BitmapInput> readBmp(const QByteArray& bytes, QString* error);

// A BMP file of `image`, its resolution taken from the twips when they are known; empty when
// Qt cannot encode it.
QByteArray writeBmp(const QImage& image, std::uint32_t twipsWidth, std::uint32_t twipsHeight);

} // namespace sdk
