<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MbmContents</name>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>byte RLE</source>
        <translation>byte RLE</translation>
    </message>
    <message>
        <source>12-bit RLE</source>
        <translation>12-bit RLE</translation>
    </message>
    <message>
        <source>16-bit RLE</source>
        <translation>16-bit RLE</translation>
    </message>
    <message>
        <source>24-bit RLE</source>
        <translation>24-bit RLE</translation>
    </message>
    <message>
        <source>%1-bit %2</source>
        <translation>%1-bit %2</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>colour</translation>
    </message>
    <message>
        <source>grey</source>
        <translation>grey</translation>
    </message>
</context>
<context>
    <name>MbmWindow</name>
    <message>
        <source>MBM Viewer</source>
        <translation>MBM Viewer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>File &gt; Open chooses an MBM or AIF file.</source>
        <translation>File &gt; Open chooses an MBM or AIF file.</translation>
    </message>
    <message>
        <source>Open MBM or AIF file</source>
        <translation>Open MBM or AIF file</translation>
    </message>
    <message>
        <source>Multi-bitmap and AIF files (*.mbm *.MBM *.aif *.AIF);;Multi-bitmap files (*.mbm *.MBM);;AIF files (*.aif *.AIF);;All files (*)</source>
        <translation>Multi-bitmap and AIF files (*.mbm *.MBM *.aif *.AIF);;Multi-bitmap files (*.mbm *.MBM);;AIF files (*.aif *.AIF);;All files (*)</translation>
    </message>
    <message>
        <source>Cannot show the file.

</source>
        <translation>Cannot show the file.

</translation>
    </message>
    <message>
        <source>Bitmap %1: %2 x %3 pixels, %4, compression %5</source>
        <translation>Bitmap %1: %2 x %3 pixels, %4, compression %5</translation>
    </message>
    <message>
        <source>Cannot show this bitmap: </source>
        <translation>Cannot show this bitmap: </translation>
    </message>
    <message>
        <source>MBM Viewer - %1</source>
        <translation>MBM Viewer - %1</translation>
    </message>
    <message>
        <source>%1: %2 bitmaps, shown at %3x; beside each icon its mask applied</source>
        <translation>%1: %2 bitmaps, shown at %3x; beside each icon its mask applied</translation>
    </message>
    <message>
        <source>, shown at %1x for its size</source>
        <translation>, shown at %1x for its size</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Shows the bitmaps of a Symbian MBM file, or the icons and masks of an AIF file, enlarged, each icon also drawn through its mask.</source>
        <translation>Shows the bitmaps of a Symbian MBM file, or the icons and masks of an AIF file, enlarged, each icon also drawn through its mask.</translation>
    </message>
    <message>
        <source>An MBM or AIF file to show.</source>
        <translation>An MBM or AIF file to show.</translation>
    </message>
</context>
</TS>
