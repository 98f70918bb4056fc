#pragma once

// The viewer's words for every failure it shows, in the language of its texts.

#include "failure.h"

#include <QString>

namespace mbmview {

// Why a file or a bitmap cannot be shown: "file: why", or just "why" for a failure that names no
// file.
QString failureText(const common::Failure& failure);

} // namespace mbmview
