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
    <name>MbmText</name>
    <message>
        <source>the system gave no reason</source>
        <translation>the system gave no reason</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>it is not a regular file but a pipe, a device or a socket</source>
        <translation>it is not a regular file but a pipe, a device or a socket</translation>
    </message>
    <message>
        <source>it is too large (%1; at most %2 are read)</source>
        <translation>it is too large (%1; at most %2 are read)</translation>
    </message>
    <message>
        <source>it cannot be opened: %1</source>
        <translation>it cannot be opened: %1</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>it cannot be read: %1</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>it changed while it was read</translation>
    </message>
    <message>
        <source>not an MBM file: shorter than its header</source>
        <translation>not an MBM file: shorter than its header</translation>
    </message>
    <message>
        <source>not an MBM file: wrong UIDs</source>
        <translation>not an MBM file: wrong UIDs</translation>
    </message>
    <message>
        <source>damaged MBM file: its bitmap table lies outside the file</source>
        <translation>damaged MBM file: its bitmap table lies outside the file</translation>
    </message>
    <message>
        <source>damaged MBM file: its bitmap table runs past the end</source>
        <translation>damaged MBM file: its bitmap table runs past the end</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 lies outside the bitmap data</source>
        <translation>damaged file: bitmap %1 lies outside the bitmap data</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has a wrong record length</source>
        <translation>damaged file: bitmap %1 has a wrong record length</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has an unknown colour depth</source>
        <translation>damaged file: bitmap %1 has an unknown colour depth</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 has an unknown compression</source>
        <translation>damaged file: bitmap %1 has an unknown compression</translation>
    </message>
    <message>
        <source>damaged bitmap: its size does not match its data</source>
        <translation>damaged bitmap: its size does not match its data</translation>
    </message>
    <message>
        <source>the bitmap is too large to show: %1 x %2 pixels, at most %3 pixels</source>
        <translation>the bitmap is too large to show: %1 x %2 pixels, at most %3 pixels</translation>
    </message>
    <message>
        <source>damaged bitmap: its compressed data does not unpack</source>
        <translation>damaged bitmap: its compressed data does not unpack</translation>
    </message>
    <message>
        <source>neither an MBM file nor an AIF file</source>
        <translation>neither an MBM file nor an AIF file</translation>
    </message>
    <message>
        <source>an AIF file of a later Series 60 version (a compiled resource file), which is not supported</source>
        <translation>an AIF file of a later Series 60 version (a compiled resource file), which is not supported</translation>
    </message>
    <message>
        <source>damaged AIF file: its root stream lies outside the file</source>
        <translation>damaged AIF file: its root stream lies outside the file</translation>
    </message>
    <message>
        <source>damaged AIF file: its caption table runs past the end</source>
        <translation>damaged AIF file: its caption table runs past the end</translation>
    </message>
    <message>
        <source>damaged AIF file: its icon table runs past the end</source>
        <translation>damaged AIF file: its icon table runs past the end</translation>
    </message>
    <message>
        <source>damaged AIF file: caption %1 lies outside the file</source>
        <translation>damaged AIF file: caption %1 lies outside the file</translation>
    </message>
    <message>
        <source>damaged AIF file: icon %1 lies outside the icon data</source>
        <translation>damaged AIF file: icon %1 lies outside the icon data</translation>
    </message>
    <message>
        <source>damaged AIF file: the mask of icon %1 lies outside the icon data</source>
        <translation>damaged AIF file: the mask of icon %1 lies outside the icon data</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>damaged file: bitmap %1 is larger than its data</source>
        <translation>damaged file: bitmap %1 is larger than its data</translation>
    </message>
    <message>
        <source>bitmap %1 is too large to show: %2 x %3 pixels, at most %4 pixels</source>
        <translation>bitmap %1 is too large to show: %2 x %3 pixels, at most %4 pixels</translation>
    </message>
    <message>
        <source>damaged file: the data of bitmap %1 does not unpack</source>
        <translation>damaged file: the data of bitmap %1 does not unpack</translation>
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
