#pragma once
// The two phone pictures of the result page, with the words on them in the user's language: the
// artwork carries no words of its own, they are drawn over it.

#include <QFont>
#include <QPixmap>

namespace pictor {

// The narrow sans-serif of the phone's screen, `pixelSize` pixels high.
QFont PhoneFont(int pixelSize, bool bold = false);

// An application screen of the phone: status pane, blue title bar, and a list of folders.
QPixmap PhoneAppScreen();

// The phone's menu: three by three application icons with their captions, the centre cell left
// empty for the icon being built.
QPixmap PhoneMenuGrid();

} // namespace pictor
