#pragma once

// The wizard's one way of replacing a file: the shared safe writer, with its failures worded for
// the wizard's German messages.

#include "safefile.h"

#include <QByteArray>
#include <QString>

namespace pictor {

// Replaces path with data. Returns an empty string, or a message naming the file and saying why
// it could not be written (the disk is full, or the system's own reason); the old file stays.
QString SaveFile(const QString& path, const QByteArray& data,
                 safefile::Links links = safefile::Links::Follow);

// Copies a regular file over `to` the same way.
QString CopyFile(const QString& from, const QString& to,
                 safefile::Links links = safefile::Links::Follow);

// The message for a failure of the shared writer; empty for success.
QString SaveFailureText(const safefile::Failure& failure);
// The message for a file that could not be read, naming it and saying why; empty for success.
QString ReadFailureText(const common::Failure& failure);

} // namespace pictor
