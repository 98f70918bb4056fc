#pragma once

#include <QString>

namespace sdk {

// What went wrong, and for scripts on which line (counted from 1; 0 when no line applies).
struct Error {
    QString message;
    int line = 0;
};

} // namespace sdk
