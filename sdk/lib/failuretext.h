#pragma once

// The command-line tools' words for every failure: one line of English that names the file.

#include "failure.h"

#include <QString>

namespace sdk {

// "file: why", "file:line: why" for a line of a script, or just "why" for a failure that names
// no file.
QString englishText(const common::Failure& failure);

} // namespace sdk
