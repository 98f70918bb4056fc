#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace sdk {

// True for a file store whose second UID is not the multi-bitmap one: an AIF file, as far as
// the viewers need to tell it from an MBM.
bool isAifFile(QByteArrayView file);

// The icons of an AIF file and their masks as an MBM file in memory: the bitmap records stay at
// their offsets, and a trailer behind them lists each icon's bitmap and the mask that follows it.
// On failure returns nullopt and sets `error`.
std::optional<QByteArray> aifIconsAsMbm(QByteArrayView aif, QString* error);

} // namespace sdk
