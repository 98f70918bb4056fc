#pragma once

// Vellum's one way of replacing a file: the shared safe writer, with its failures worded in the
// editor's language.

#include "safefile.h"

#include <QByteArray>
#include <QString>

namespace vellum {

// Replaces path with data. Returns an empty text, or a message that names the file and says why
// it could not be written (the disk is full, or the system's own reason); the old file stays.
QString saveFile(const QString& path, const QByteArray& data,
                 safefile::Links links = safefile::Links::Follow);

} // namespace vellum
