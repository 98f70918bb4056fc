#pragma once

#include "failure.h"

#include <QString>
#include <QStringList>

namespace sdk {

// A failure when `output` names the same file as one of `inputs` (also through a link or another
// spelling of the path), so that a tool never replaces its own input.
common::Failure outputOverInput(const QString& output, const QStringList& inputs);

} // namespace sdk
