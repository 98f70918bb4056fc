#pragma once

// The editor's words for every failure that reaches the user, in the language of its texts: the
// files it reads and writes, and the refusals of the AIF and MBM layouts.

#include "failure.h"

#include <QString>

namespace vellum {

// Why a file could not be read or written, as a clause ("the disk is full"); the system's own
// words where it gave some.
QString failureReason(const common::Failure& failure);

// The message for a file the editor could not write, or could not claim as its icons file: it
// names the file and says why, and for a file written says that the earlier one is kept.
QString fileFailureText(const common::Failure& failure);

// Where a refusal of the layouts comes from.
enum class Refused {
    OpenedFile, // the AIF file being opened, its icons included
    Saving,     // the icons file and the texts of a save
};

// The message of a refusal: "Wrong file format!" and "Wrong icons file!" where the file is not of
// its kind at all, and otherwise what is wrong and, where it helps, what to do.
QString refusalText(const common::Failure& failure, Refused where);

} // namespace vellum
