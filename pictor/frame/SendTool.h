#pragma once
// The Bluetooth stack's send tool: the Widcomm stack's where its folder is known, else the send
// tool of the Linux desktop, which takes a file, lets the user pick the phone and pushes the file
// over OBEX with its own progress and errors.

#include <QString>
#include <QStringList>

#include <functional>

namespace pictor {

struct BluetoothSendTool {
    QString program;     // full path; empty when no Bluetooth stack was found
    QStringList leading; // the arguments in front of the file

    bool found() const { return !program.isEmpty(); }
    // The program's file name, as the user knows it.
    QString name() const;
    QStringList arguments(const QString& file) const;
};

// btsendto_explorer.exe in the Widcomm stack's folder.
BluetoothSendTool WidcommSendTool(const QString& sendToolDir);

// The desktop's send tool: the running desktop's own first (`desktops` as in
// XDG_CURRENT_DESKTOP, a colon-separated list such as "ubuntu:GNOME"), then the others in a fixed
// order. `find` gives a program's full path, or an empty text when it is not installed.
BluetoothSendTool DesktopSendTool(const QString& desktops,
                                  const std::function<QString(const QString&)>& find);

} // namespace pictor
