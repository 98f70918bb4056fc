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
    <name>MbmText</name>
    <message>
        <source>the system gave no reason</source>
        <translation>das System nannte keinen Grund</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>die Datei ist nicht vorhanden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file but a pipe, a device or a socket</source>
        <translation>sie ist keine gewöhnliche Datei, sondern eine Pipe, ein Gerät oder ein Socket</translation>
    </message>
    <message>
        <source>it is too large (%1; at most %2 are read)</source>
        <translation>sie ist zu groß (%1; höchstens %2 werden gelesen)</translation>
    </message>
    <message>
        <source>it cannot be opened: %1</source>
        <translation>sie lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>sie lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>sie hat sich beim Lesen verändert</translation>
    </message>
    <message>
        <source>not an MBM file: shorter than its header</source>
        <translation>keine MBM-Datei: kürzer als ihr Dateikopf</translation>
    </message>
    <message>
        <source>not an MBM file: wrong UIDs</source>
        <translation>keine MBM-Datei: falsche UIDs</translation>
    </message>
    <message>
        <source>damaged MBM file: its bitmap table lies outside the file</source>
        <translation>beschädigte MBM-Datei: ihre Bitmap-Tabelle liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>damaged MBM file: its bitmap table runs past the end</source>
        <translation>beschädigte MBM-Datei: ihre Bitmap-Tabelle reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 lies outside the bitmap data</source>
        <translation>beschädigte Datei: Bitmap %1 liegt außerhalb der Bitmap-Daten</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has a wrong record length</source>
        <translation>beschädigte Datei: Bitmap %1 hat eine falsche Satzlänge</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has an unknown colour depth</source>
        <translation>beschädigte Datei: Bitmap %1 hat eine unbekannte Farbtiefe</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has an unknown compression</source>
        <translation>beschädigte Datei: Bitmap %1 hat eine unbekannte Kompression</translation>
    </message>
    <message>
        <source>damaged bitmap: its size does not match its data</source>
        <translation>beschädigte Bitmap: ihre Größe passt nicht zu ihren Daten</translation>
    </message>
    <message>
        <source>the bitmap is too large to show: %1 x %2 pixels, at most %3 pixels</source>
        <translation>die Bitmap ist zu groß zum Anzeigen: %1 x %2 Pixel, höchstens %3 Pixel</translation>
    </message>
    <message>
        <source>damaged bitmap: its compressed data does not unpack</source>
        <translation>beschädigte Bitmap: ihre komprimierten Daten lassen sich nicht entpacken</translation>
    </message>
    <message>
        <source>neither an MBM file nor an AIF file</source>
        <translation>weder eine MBM- noch eine AIF-Datei</translation>
    </message>
    <message>
        <source>an AIF file of a later Series 60 version (a compiled resource file), which is not supported</source>
        <translation>eine AIF-Datei einer späteren Series-60-Version (eine übersetzte Ressourcendatei), die nicht unterstützt wird</translation>
    </message>
    <message>
        <source>damaged AIF file: its root stream lies outside the file</source>
        <translation>beschädigte AIF-Datei: ihr Stammdatenstrom liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>damaged AIF file: its caption table runs past the end</source>
        <translation>beschädigte AIF-Datei: ihre Tabelle der Beschriftungen reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>damaged AIF file: its icon table runs past the end</source>
        <translation>beschädigte AIF-Datei: ihre Icon-Tabelle reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>damaged AIF file: caption %1 lies outside the file</source>
        <translation>beschädigte AIF-Datei: Beschriftung %1 liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>damaged AIF file: icon %1 lies outside the icon data</source>
        <translation>beschädigte AIF-Datei: Icon %1 liegt außerhalb der Icon-Daten</translation>
    </message>
    <message>
        <source>damaged AIF file: the mask of icon %1 lies outside the icon data</source>
        <translation>beschädigte AIF-Datei: die Maske von Icon %1 liegt außerhalb der Icon-Daten</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 is larger than its data</source>
        <translation>beschädigte Datei: Bitmap %1 ist größer als ihre Daten</translation>
    </message>
    <message>
        <source>bitmap %1 is too large to show: %2 x %3 pixels, at most %4 pixels</source>
        <translation>Bitmap %1 ist zu groß zum Anzeigen: %2 x %3 Pixel, höchstens %4 Pixel</translation>
    </message>
    <message>
        <source>damaged file: the data of bitmap %1 does not unpack</source>
        <translation>beschädigte Datei: die Daten von Bitmap %1 lassen sich nicht entpacken</translation>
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
