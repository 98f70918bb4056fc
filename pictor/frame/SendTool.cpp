/*
 * Chooses the program that sends a file to a phone and builds its arguments. For Widcomm the path
 * is put together from the folder alone; for a Linux desktop a fixed table is tried through the
 * caller's lookup, the running desktop's own tool first, and the first one installed wins. A
 * result with an empty program means none was found.
 */
#include "SendTool.h"

#include <QFileInfo>

#include <initializer_list>
#include <vector>

namespace pictor {

namespace {

struct DesktopTool {
    const char* program;
    const char* leading; // nullptr: the file is the only argument
    // The XDG_CURRENT_DESKTOP names whose own tool this is; none: every desktop not named here.
    std::initializer_list<const char*> desktops;
};

// In the order they are tried after the running desktop's own.
const DesktopTool kDesktopTools[] = {
    {"bluetooth-sendto", nullptr, {"GNOME", "Unity", "Budgie", "X-Cinnamon", "Cinnamon"}},
    {"bluedevil-sendfile", "-f", {"KDE"}},
    {"blueman-sendto", nullptr, {}}, // Xfce, LXQt, MATE and the rest
};

// The first listed name that a row knows decides: in "ubuntu:GNOME", "ubuntu" matches nothing and
// "GNOME" gives bluetooth-sendto. "XFCE" matches no row and falls to the one without desktops,
// blueman-sendto. An empty list gives nullptr, so no tool is preferred.
const DesktopTool* ownToolOf(const QString& desktops) {
    const QStringList names = desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    for (const QString& name : names)
        for (const DesktopTool& tool : kDesktopTools)
            for (const char* desktop : tool.desktops)
                if (name.compare(QLatin1String(desktop), Qt::CaseInsensitive) == 0)
                    return &tool;
    for (const DesktopTool& tool : kDesktopTools)
        if (tool.desktops.size() == 0)
            return &tool;
    return nullptr;
}

} // namespace

QString BluetoothSendTool::name() const {
    return QFileInfo(program).fileName();
}

QStringList BluetoothSendTool::arguments(const QString& file) const {
    return leading + QStringList{file};
}

BluetoothSendTool WidcommSendTool(const QString& sendToolDir) {
    return {sendToolDir + QStringLiteral("/btsendto_explorer.exe"), {}};
}

BluetoothSendTool DesktopSendTool(const QString& desktops,
                                  const std::function<QString(const QString&)>& find) {
    std::vector<const DesktopTool*> order;
    if (const DesktopTool* own = ownToolOf(desktops))
        order.push_back(own);
    // Rows are compared by address, so the desktop's own tool is not looked up twice. For KDE the
    // order becomes bluedevil-sendfile, bluetooth-sendto, blueman-sendto.
    for (const DesktopTool& tool : kDesktopTools)
        if (order.empty() || order.front() != &tool)
            order.push_back(&tool);
    for (const DesktopTool* tool : order) {
        const QString path = find(QLatin1String(tool->program));
        if (path.isEmpty())
            continue;
        BluetoothSendTool found{path, {}};
        if (tool->leading)
            found.leading << QLatin1String(tool->leading);
        return found;
    }
    return {};
}

} // namespace pictor
