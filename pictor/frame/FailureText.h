#pragma once

// The wizard's words for a file it could not read or write. Files are replaced through the shared
// safe writer (safefile), whose failures, like those of reading, come as common::Failure; the
// place that shows one words it here, once, in the wizard's language.

#include "failure.h"

#include <QString>

namespace pictor {

// The message: it names the file and says why it could not be read or written (the disk is
// full, or the system's own reason). Empty for no failure.
QString FailureText(const common::Failure& failure);

} // namespace pictor
