<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MbmContents</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>byte RLE</source>
        <translation>Byte-RLE</translation>
    </message>
    <message>
        <source>12-bit RLE</source>
        <translation>12-Bit-RLE</translation>
    </message>
    <message>
        <source>16-bit RLE</source>
        <translation>16-Bit-RLE</translation>
    </message>
    <message>
        <source>24-bit RLE</source>
        <translation>24-Bit-RLE</translation>
    </message>
    <message>
        <source>%1-bit %2</source>
        <translation>%1 Bit %2</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>Graustufen</translation>
    </message>
</context>
<context>
    <name>MbmWindow</name>
    <message>
        <source>MBM Viewer</source>
        <translation>MBM-Betrachter</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>File &gt; Open chooses an MBM or AIF file.</source>
        <translation>Datei &gt; Öffnen wählt eine MBM- oder AIF-Datei.</translation>
    </message>
    <message>
        <source>Open MBM or AIF file</source>
        <translation>MBM- oder AIF-Datei öffnen</translation>
    </message>
    <message>
        <source>Multi-bitmap and AIF files (*.mbm *.MBM *.aif *.AIF);;Multi-bitmap files (*.mbm *.MBM);;AIF files (*.aif *.AIF);;All files (*)</source>
        <translation>Multi-Bitmap- und AIF-Dateien (*.mbm *.MBM *.aif *.AIF);;Multi-Bitmap-Dateien (*.mbm *.MBM);;AIF-Dateien (*.aif *.AIF);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cannot show the file.

</source>
        <translation>Die Datei kann nicht angezeigt werden.

</translation>
    </message>
    <message>
        <source>Bitmap %1: %2 x %3 pixels, %4, compression %5</source>
        <translation>Bitmap %1: %2 x %3 Pixel, %4, Kompression %5</translation>
    </message>
    <message>
        <source>Cannot show this bitmap: </source>
        <translation>Diese Bitmap kann nicht angezeigt werden: </translation>
    </message>
    <message>
        <source>MBM Viewer - %1</source>
        <translation>MBM-Betrachter - %1</translation>
    </message>
    <message>
        <source>%1: %2 bitmaps, shown at %3x; beside each icon its mask applied</source>
        <translation>%1: %2 Bitmaps, %3-fach vergrößert; neben jedem Icon mit angewandter Maske</translation>
    </message>
    <message>
        <source>, shown at %1x for its size</source>
        <translation>, wegen ihrer Größe %1-fach gezeigt</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows the bitmaps of a Symbian MBM file, or the icons and masks of an AIF file, enlarged, each icon also drawn through its mask.</source>
        <translation>Zeigt die Bitmaps einer Symbian-MBM-Datei oder die Icons und Masken einer AIF-Datei vergrößert, jedes Icon auch durch seine Maske gezeichnet.</translation>
    </message>
    <message>
        <source>An MBM or AIF file to show.</source>
        <translation>Eine anzuzeigende MBM- oder AIF-Datei.</translation>
    </message>
</context>
</TS>
