<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AifReader</name>
    <message>
        <source>Wrong file format! The file is damaged: %1.</source>
        <translation>Wrong file format! The file is damaged: %1.</translation>
    </message>
    <message>
        <source>This kind of AIF file is not supported. It is a compiled resource file (first UID %1), as later Series 60 versions write them; Vellum reads the AIF files of Symbian OS 6.1 and EPOC (first UID 0x10000037).</source>
        <translation>This kind of AIF file is not supported. It is a compiled resource file (first UID %1), as later Series 60 versions write them; Vellum reads the AIF files of Symbian OS 6.1 and EPOC (first UID 0x10000037).</translation>
    </message>
    <message>
        <source>the root stream lies inside the header</source>
        <translation>the root stream lies inside the header</translation>
    </message>
    <message>
        <source>the root stream lies outside the file</source>
        <translation>the root stream lies outside the file</translation>
    </message>
    <message>
        <source>the caption table runs past the end of the file</source>
        <translation>the caption table runs past the end of the file</translation>
    </message>
    <message>
        <source>the icon table runs past the end of the file</source>
        <translation>the icon table runs past the end of the file</translation>
    </message>
    <message>
        <source>caption %1 lies inside the header</source>
        <translation>caption %1 lies inside the header</translation>
    </message>
    <message>
        <source>caption %1 lies outside the file</source>
        <translation>caption %1 lies outside the file</translation>
    </message>
    <message>
        <source>caption %1 runs past the end of the file</source>
        <translation>caption %1 runs past the end of the file</translation>
    </message>
    <message>
        <source>icon %1 lies outside the icon data</source>
        <translation>icon %1 lies outside the icon data</translation>
    </message>
    <message>
        <source>the mask of icon %1 lies outside the icon data</source>
        <translation>the mask of icon %1 lies outside the icon data</translation>
    </message>
    <message>
        <source>This is an MBM file (a multi-bitmap file), not an AIF file. To take its icons into the next save, choose it with the folder button beside the icons file; mbmview shows its bitmaps.</source>
        <translation>This is an MBM file (a multi-bitmap file), not an AIF file. To take its icons into the next save, choose it with the folder button beside the icons file; mbmview shows its bitmaps.</translation>
    </message>
    <message>
        <source>its data cannot be read</source>
        <translation>its data cannot be read</translation>
    </message>
    <message>
        <source>Wrong file format!</source>
        <translation>Wrong file format!</translation>
    </message>
    <message>
        <source>its icon data holds no whole bitmaps (%1)</source>
        <translation>its icon data holds no whole bitmaps (%1)</translation>
    </message>
</context>
<context>
    <name>AifWriter</name>
    <message>
        <source>The icons file is damaged: its bitmap table lies outside the file.</source>
        <translation>The icons file is damaged: its bitmap table lies outside the file.</translation>
    </message>
    <message>
        <source>The icons file holds %1 bitmaps. An AIF file needs an even number of them: each icon followed by its mask.</source>
        <translation>The icons file holds %1 bitmaps. An AIF file needs an even number of them: each icon followed by its mask.</translation>
    </message>
    <message>
        <source>The icons file holds %1 bitmaps. An AIF file can hold at most %2.</source>
        <translation>The icons file holds %1 bitmaps. An AIF file can hold at most %2.</translation>
    </message>
    <message>
        <source>The icons file is damaged: its bitmap table runs past the end of the file.</source>
        <translation>The icons file is damaged: its bitmap table runs past the end of the file.</translation>
    </message>
    <message>
        <source>Icon %1 of the icons file is %2 pixels wide. An AIF file can hold icons up to %3 pixels wide.</source>
        <translation>Icon %1 of the icons file is %2 pixels wide. An AIF file can hold icons up to %3 pixels wide.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a hexadecimal number. Enter up to eight hexadecimal digits in file byte order, for example 383A0010.</source>
        <translation>The %1 &quot;%2&quot; is not a hexadecimal number. Enter up to eight hexadecimal digits in file byte order, for example 383A0010.</translation>
    </message>
    <message>
        <source>There are %1 captions. An AIF file can hold at most %2.</source>
        <translation>There are %1 captions. An AIF file can hold at most %2.</translation>
    </message>
    <message>
        <source>Caption %1 is empty.</source>
        <translation>Caption %1 is empty.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; has %3 characters. A caption can have at most %4.</source>
        <translation>Caption %1 &quot;%2&quot; has %3 characters. A caption can have at most %4.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; holds the character &quot;%3&quot;, which 8-bit text cannot hold.</source>
        <translation>Caption %1 &quot;%2&quot; holds the character &quot;%3&quot;, which 8-bit text cannot hold.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; holds the control character %3, which the phone would read as a command of its compressed text, not as a character.</source>
        <translation>Caption %1 &quot;%2&quot; holds the control character %3, which the phone would read as a command of its compressed text, not as a character.</translation>
    </message>
    <message>
        <source>The MIME text has %1 characters. It can have at most %2.</source>
        <translation>The MIME text has %1 characters. It can have at most %2.</translation>
    </message>
    <message>
        <source>The MIME text holds the character &quot;%1&quot;, which 8-bit text cannot hold.</source>
        <translation>The MIME text holds the character &quot;%1&quot;, which 8-bit text cannot hold.</translation>
    </message>
    <message>
        <source>AIF ID</source>
        <translation>AIF ID</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>App ID</translation>
    </message>
    <message>
        <source>The icons file is too large for an AIF file.</source>
        <translation>The icons file is too large for an AIF file.</translation>
    </message>
    <message>
        <source>The MIME text &quot;%1&quot; can only be kept in a file with at least one caption. Add a caption, or leave the MIME text empty.</source>
        <translation>The MIME text &quot;%1&quot; can only be kept in a file with at least one caption. Add a caption, or leave the MIME text empty.</translation>
    </message>
    <message>
        <source>The MIME text &quot;%1&quot; has one character. An AIF file keeps a MIME text of at least two characters; make it longer, or leave it empty.</source>
        <translation>The MIME text &quot;%1&quot; has one character. An AIF file keeps a MIME text of at least two characters; make it longer, or leave it empty.</translation>
    </message>
    <message>
        <source>bitmap %1 lies outside its bitmap data</source>
        <translation>bitmap %1 lies outside its bitmap data</translation>
    </message>
    <message>
        <source>bitmap %1 has a wrong record length</source>
        <translation>bitmap %1 has a wrong record length</translation>
    </message>
    <message>
        <source>bitmap %1 has an unknown colour depth</source>
        <translation>bitmap %1 has an unknown colour depth</translation>
    </message>
    <message>
        <source>bitmap %1 has an unknown compression</source>
        <translation>bitmap %1 has an unknown compression</translation>
    </message>
    <message>
        <source>Wrong icons file!</source>
        <translation>Wrong icons file!</translation>
    </message>
    <message>
        <source>The icons file is damaged: %1.</source>
        <translation>The icons file is damaged: %1.</translation>
    </message>
    <message>
        <source>The icons file is damaged: the mask of bitmap %1 does not follow it.</source>
        <translation>The icons file is damaged: the mask of bitmap %1 does not follow it.</translation>
    </message>
    <message>
        <source>The AIF file cannot be built from these icons and texts.</source>
        <translation>The AIF file cannot be built from these icons and texts.</translation>
    </message>
    <message>
        <source>bitmap %1 is larger than its data</source>
        <translation>bitmap %1 is larger than its data</translation>
    </message>
    <message>
        <source>bitmap %1 is too large: %2 x %3 pixels</source>
        <translation>bitmap %1 is too large: %2 x %3 pixels</translation>
    </message>
    <message>
        <source>the data of bitmap %1 does not unpack</source>
        <translation>the data of bitmap %1 does not unpack</translation>
    </message>
</context>
<context>
    <name>ExtractedIconsFile</name>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <translation>you have no permission to write there</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>the system refused it</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created: %2.</source>
        <translation>The folder %1 cannot be created: %2.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be written: %2.</source>
        <translation>The lock file %1 cannot be written: %2.</translation>
    </message>
    <message>
        <source>%1 editors are running already.</source>
        <translation>%1 editors are running already.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegian</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>American English</source>
        <translation>American English</translation>
    </message>
    <message>
        <source>Swiss French</source>
        <translation>Swiss French</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>Swiss German</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Icelandic</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>Belgian Flemish</source>
        <translation>Belgian Flemish</translation>
    </message>
    <message>
        <source>Australian English</source>
        <translation>Australian English</translation>
    </message>
    <message>
        <source>Belgian French</source>
        <translation>Belgian French</translation>
    </message>
    <message>
        <source>Austrian German</source>
        <translation>Austrian German</translation>
    </message>
    <message>
        <source>New Zealand English</source>
        <translation>New Zealand English</translation>
    </message>
    <message>
        <source>International French</source>
        <translation>International French</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slovenian</translation>
    </message>
    <message>
        <source>Taiwan Chinese</source>
        <translation>Taiwan Chinese</translation>
    </message>
    <message>
        <source>Hong Kong Chinese</source>
        <translation>Hong Kong Chinese</translation>
    </message>
    <message>
        <source>PRC Chinese</source>
        <translation>PRC Chinese</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanian</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharic</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenian</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarusian</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengali</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Burmese</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>Canadian English</source>
        <translation>Canadian English</translation>
    </message>
    <message>
        <source>International English</source>
        <translation>International English</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>Farsi</source>
        <translation>Farsi</translation>
    </message>
    <message>
        <source>Canadian French</source>
        <translation>Canadian French</translation>
    </message>
    <message>
        <source>Scots Gaelic</source>
        <translation>Scots Gaelic</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgian</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>Cyprus Greek</source>
        <translation>Cyprus Greek</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irish</translation>
    </message>
    <message>
        <source>Swiss Italian</source>
        <translation>Swiss Italian</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kazakh</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Lao</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Macedonian</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malay</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Moldavian</source>
        <translation>Moldavian</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolian</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>Norwegian Nynorsk</translation>
    </message>
    <message>
        <source>Brazilian Portuguese</source>
        <translation>Brazilian Portuguese</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>Punjabi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbian</translation>
    </message>
    <message>
        <source>Sinhalese</source>
        <translation>Sinhalese</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <source>International Spanish</source>
        <translation>International Spanish</translation>
    </message>
    <message>
        <source>Latin American Spanish</source>
        <translation>Latin American Spanish</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Swahili</translation>
    </message>
    <message>
        <source>Finland Swedish</source>
        <translation>Finland Swedish</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Tibetan</source>
        <translation>Tibetan</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Cyprus Turkish</source>
        <translation>Cyprus Turkish</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmen</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Welsh</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
    <message>
        <source>Language %1</source>
        <translation>Language %1</translation>
    </message>
    <message>
        <source>South African English</source>
        <translation>South African English</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>The file %1 could not be written: the disk is full. The file as it was before is kept.</source>
        <translation>The file %1 could not be written: the disk is full. The file as it was before is kept.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2. The file as it was before is kept.</source>
        <translation>The file %1 could not be written: %2. The file as it was before is kept.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>a folder stands in its place</source>
        <translation>a folder stands in its place</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>a link in its place cannot be removed</source>
        <translation>a link in its place cannot be removed</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>it changed while it was read</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the data could not be written completely</source>
        <translation>the data could not be written completely</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>it is too large (%1; at most %2 are read)</source>
        <translation>it is too large (%1; at most %2 are read)</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>the system refused it</translation>
    </message>
</context>
<context>
    <name>TFormAdd</name>
    <message>
        <source>Edit text</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>AIF files|*.aif|All files|*.*</source>
        <translation>AIF files|*.aif|All files|*.*</translation>
    </message>
    <message>
        <source>Open AIF file</source>
        <translation>Open AIF file</translation>
    </message>
    <message>
        <source>Save AIF file as</source>
        <translation>Save AIF file as</translation>
    </message>
    <message>
        <source>Choose icons file</source>
        <translation>Choose icons file</translation>
    </message>
    <message>
        <source>MBM files|*.mbm|All files|*.*</source>
        <translation>MBM files|*.mbm|All files|*.*</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Save file as</translation>
    </message>
    <message>
        <source>Choose an icons file</source>
        <translation>Choose an icons file</translation>
    </message>
    <message>
        <source>Open the icons file</source>
        <translation>Open the icons file</translation>
    </message>
    <message>
        <source>AIF ID:</source>
        <translation>AIF ID:</translation>
    </message>
    <message>
        <source>App ID:</source>
        <translation>App ID:</translation>
    </message>
    <message>
        <source>MIME:</source>
        <translation>MIME:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>move down</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>UID2 in file byte order; the phone names it %1</source>
        <translation>UID2 in file byte order; the phone names it %1</translation>
    </message>
    <message>
        <source>UID3, the application&apos;s UID, in file byte order; the phone names it %1</source>
        <translation>UID3, the application&apos;s UID, in file byte order; the phone names it %1</translation>
    </message>
    <message>
        <source>The new AIF file</source>
        <translation>The new AIF file</translation>
    </message>
    <message>
        <source>The AIF file %1</source>
        <translation>The AIF file %1</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. %2</source>
        <translation>%1 has changes that are not saved. %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>The file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>The icons of %1 could not be taken out into their icons file, so there are no icons to save. %2 Open the file again once that is mended, or choose an icons file with the folder button.</source>
        <translation>The icons of %1 could not be taken out into their icons file, so there are no icons to save. %2 Open the file again once that is mended, or choose an icons file with the folder button.</translation>
    </message>
    <message>
        <source>%1 icon(s) found
%2 string(s) found</source>
        <translation>%1 icon(s) found
%2 string(s) found</translation>
    </message>
    <message>
        <source>Save them before opening another file?</source>
        <translation>Save them before opening another file?</translation>
    </message>
    <message>
        <source>There is nothing to save yet. Open an AIF file, or choose an icons file with the folder button, first.</source>
        <translation>There is nothing to save yet. Open an AIF file, or choose an icons file with the folder button, first.</translation>
    </message>
    <message>
        <source>The icons file %1 does not exist. Choose an icons file with the folder button.</source>
        <translation>The icons file %1 does not exist. Choose an icons file with the folder button.</translation>
    </message>
    <message>
        <source>The icons file %1 cannot be read: %2</source>
        <translation>The icons file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>There is a caption in %1 already: &quot;%2&quot;. Each language can have one caption; choose another language.</source>
        <translation>There is a caption in %1 already: &quot;%2&quot;. Each language can have one caption; choose another language.</translation>
    </message>
    <message>
        <source>Save them before closing?</source>
        <translation>Save them before closing?</translation>
    </message>
    <message>
        <source>too long</source>
        <translation>too long</translation>
    </message>
    <message>
        <source>not hex</source>
        <translation>not hex</translation>
    </message>
</context>
<context>
    <name>VellumDialogs</name>
    <message>
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>No program is available to open this kind of file.</source>
        <translation>No program is available to open this kind of file.</translation>
    </message>
    <message>
        <source>The program that opens this kind of file failed.</source>
        <translation>The program that opens this kind of file failed.</translation>
    </message>
    <message>
        <source>The desktop could not open the file (error %1).</source>
        <translation>The desktop could not open the file (error %1).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%1 cannot be started: %2</source>
        <translation>%1 cannot be started: %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vellum, the AIF editor for Symbian OS 6.1 application icons and captions.</source>
        <translation>Vellum, the AIF editor for Symbian OS 6.1 application icons and captions.</translation>
    </message>
    <message>
        <source>An AIF file to open.</source>
        <translation>An AIF file to open.</translation>
    </message>
</context>
</TS>
