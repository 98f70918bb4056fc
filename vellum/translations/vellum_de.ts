<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AifReader</name>
    <message>
        <source>Wrong file format! The file is damaged: %1.</source>
        <translation>Falsches Dateiformat! Die Datei ist beschädigt: %1.</translation>
    </message>
    <message>
        <source>This kind of AIF file is not supported. It is a compiled resource file (first UID %1), as later Series 60 versions write them; Vellum reads the AIF files of Symbian OS 6.1 and EPOC (first UID 0x10000037).</source>
        <translation>Diese Art AIF-Datei wird nicht unterstützt. Sie ist eine übersetzte Ressourcendatei (erste UID %1), wie spätere Series-60-Versionen sie schreiben; Vellum liest die AIF-Dateien von Symbian OS 6.1 und EPOC (erste UID 0x10000037).</translation>
    </message>
    <message>
        <source>the root stream lies inside the header</source>
        <translation>der Stammdatenstrom liegt im Dateikopf</translation>
    </message>
    <message>
        <source>the root stream lies outside the file</source>
        <translation>der Stammdatenstrom liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>the caption table runs past the end of the file</source>
        <translation>die Tabelle der Beschriftungen reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>the icon table runs past the end of the file</source>
        <translation>die Icon-Tabelle reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>caption %1 lies inside the header</source>
        <translation>Beschriftung %1 liegt im Dateikopf</translation>
    </message>
    <message>
        <source>caption %1 lies outside the file</source>
        <translation>Beschriftung %1 liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>caption %1 runs past the end of the file</source>
        <translation>Beschriftung %1 reicht über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>icon %1 lies outside the icon data</source>
        <translation>Icon %1 liegt außerhalb der Icon-Daten</translation>
    </message>
    <message>
        <source>the mask of icon %1 lies outside the icon data</source>
        <translation>die Maske von Icon %1 liegt außerhalb der Icon-Daten</translation>
    </message>
    <message>
        <source>This is an MBM file (a multi-bitmap file), not an AIF file. To take its icons into the next save, choose it with the folder button beside the icons file; mbmview shows its bitmaps.</source>
        <translation>Dies ist eine MBM-Datei (eine Multi-Bitmap-Datei), keine AIF-Datei. Um ihre Icons beim nächsten Speichern zu übernehmen, wählen Sie sie mit dem Ordner-Knopf neben der Icon-Datei; mbmview zeigt ihre Bitmaps.</translation>
    </message>
    <message>
        <source>its data cannot be read</source>
        <translation>seine Daten lassen sich nicht lesen</translation>
    </message>
    <message>
        <source>Wrong file format!</source>
        <translation>Falsches Dateiformat!</translation>
    </message>
    <message>
        <source>its icon data holds no whole bitmaps (%1)</source>
        <translation>seine Icon-Daten enthalten keine ganzen Bitmaps (%1)</translation>
    </message>
</context>
<context>
    <name>AifWriter</name>
    <message>
        <source>The icons file is damaged: its bitmap table lies outside the file.</source>
        <translation>Die Icon-Datei ist beschädigt: ihre Bitmap-Tabelle liegt außerhalb der Datei.</translation>
    </message>
    <message>
        <source>The icons file holds %1 bitmaps. An AIF file needs an even number of them: each icon followed by its mask.</source>
        <translation>Die Icon-Datei enthält %1 Bitmaps. Eine AIF-Datei braucht eine gerade Anzahl: jedes Icon gefolgt von seiner Maske.</translation>
    </message>
    <message>
        <source>The icons file holds %1 bitmaps. An AIF file can hold at most %2.</source>
        <translation>Die Icon-Datei enthält %1 Bitmaps. Eine AIF-Datei kann höchstens %2 enthalten.</translation>
    </message>
    <message>
        <source>The icons file is damaged: its bitmap table runs past the end of the file.</source>
        <translation>Die Icon-Datei ist beschädigt: ihre Bitmap-Tabelle reicht über das Dateiende hinaus.</translation>
    </message>
    <message>
        <source>Icon %1 of the icons file is %2 pixels wide. An AIF file can hold icons up to %3 pixels wide.</source>
        <translation>Icon %1 der Icon-Datei ist %2 Pixel breit. Eine AIF-Datei kann Icons bis zu %3 Pixel Breite enthalten.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not a hexadecimal number. Enter up to eight hexadecimal digits in file byte order, for example 383A0010.</source>
        <translation>Die %1 „%2“ ist keine Hexadezimalzahl. Geben Sie bis zu acht Hexadezimalziffern in der Bytefolge der Datei ein, zum Beispiel 383A0010.</translation>
    </message>
    <message>
        <source>There are %1 captions. An AIF file can hold at most %2.</source>
        <translation>Es gibt %1 Beschriftungen. Eine AIF-Datei kann höchstens %2 enthalten.</translation>
    </message>
    <message>
        <source>Caption %1 is empty.</source>
        <translation>Beschriftung %1 ist leer.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; has %3 characters. A caption can have at most %4.</source>
        <translation>Beschriftung %1 „%2“ hat %3 Zeichen. Eine Beschriftung kann höchstens %4 haben.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; holds the character &quot;%3&quot;, which 8-bit text cannot hold.</source>
        <translation>Beschriftung %1 „%2“ enthält das Zeichen „%3“, das 8-Bit-Text nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Caption %1 &quot;%2&quot; holds the control character %3, which the phone would read as a command of its compressed text, not as a character.</source>
        <translation>Beschriftung %1 „%2“ enthält das Steuerzeichen %3, das das Telefon als Befehl seines komprimierten Textes läse, nicht als Zeichen.</translation>
    </message>
    <message>
        <source>The MIME text has %1 characters. It can have at most %2.</source>
        <translation>Der MIME-Text hat %1 Zeichen. Er kann höchstens %2 haben.</translation>
    </message>
    <message>
        <source>The MIME text holds the character &quot;%1&quot;, which 8-bit text cannot hold.</source>
        <translation>Der MIME-Text enthält das Zeichen „%1“, das 8-Bit-Text nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>AIF ID</source>
        <translation>AIF-ID</translation>
    </message>
    <message>
        <source>App ID</source>
        <translation>App-ID</translation>
    </message>
    <message>
        <source>The icons file is too large for an AIF file.</source>
        <translation>Die Icon-Datei ist zu groß für eine AIF-Datei.</translation>
    </message>
    <message>
        <source>The MIME text &quot;%1&quot; can only be kept in a file with at least one caption. Add a caption, or leave the MIME text empty.</source>
        <translation>Der MIME-Text „%1“ kann nur in einer Datei mit mindestens einer Beschriftung gespeichert werden. Fügen Sie eine Beschriftung hinzu, oder lassen Sie den MIME-Text leer.</translation>
    </message>
    <message>
        <source>The MIME text &quot;%1&quot; has one character. An AIF file keeps a MIME text of at least two characters; make it longer, or leave it empty.</source>
        <translation>Der MIME-Text „%1“ hat nur ein Zeichen. Eine AIF-Datei bewahrt einen MIME-Text ab zwei Zeichen; verlängern Sie ihn, oder lassen Sie ihn leer.</translation>
    </message>
    <message>
        <source>bitmap %1 lies outside its bitmap data</source>
        <translation>Bitmap %1 liegt außerhalb ihrer Bitmap-Daten</translation>
    </message>
    <message>
        <source>bitmap %1 has a wrong record length</source>
        <translation>Bitmap %1 hat eine falsche Satzlänge</translation>
    </message>
    <message>
        <source>bitmap %1 has an unknown colour depth</source>
        <translation>Bitmap %1 hat eine unbekannte Farbtiefe</translation>
    </message>
    <message>
        <source>bitmap %1 has an unknown compression</source>
        <translation>Bitmap %1 hat eine unbekannte Kompression</translation>
    </message>
    <message>
        <source>Wrong icons file!</source>
        <translation>Falsche Icon-Datei!</translation>
    </message>
    <message>
        <source>The icons file is damaged: %1.</source>
        <translation>Die Icon-Datei ist beschädigt: %1.</translation>
    </message>
    <message>
        <source>The icons file is damaged: the mask of bitmap %1 does not follow it.</source>
        <translation>Die Icon-Datei ist beschädigt: die Maske von Bitmap %1 folgt ihr nicht.</translation>
    </message>
    <message>
        <source>The AIF file cannot be built from these icons and texts.</source>
        <translation>Aus diesen Icons und Texten lässt sich keine AIF-Datei bauen.</translation>
    </message>
    <message>
        <source>bitmap %1 is larger than its data</source>
        <translation>Bitmap %1 ist größer als ihre Daten</translation>
    </message>
    <message>
        <source>bitmap %1 is too large: %2 x %3 pixels</source>
        <translation>Bitmap %1 ist zu groß: %2 x %3 Pixel</translation>
    </message>
    <message>
        <source>the data of bitmap %1 does not unpack</source>
        <translation>die Daten von Bitmap %1 lassen sich nicht entpacken</translation>
    </message>
</context>
<context>
    <name>ExtractedIconsFile</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <translation>Sie haben dort keine Schreibrechte</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>das System hat es verweigert</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created: %2.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The lock file %1 cannot be written: %2.</source>
        <translation>Die Sperrdatei %1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>%1 editors are running already.</source>
        <translation>Es laufen schon %1 Editoren.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>American English</source>
        <translation>Amerikanisches Englisch</translation>
    </message>
    <message>
        <source>Swiss French</source>
        <translation>Schweizer Französisch</translation>
    </message>
    <message>
        <source>Swiss German</source>
        <translation>Schweizerdeutsch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Belgian Flemish</source>
        <translation>Belgisches Flämisch</translation>
    </message>
    <message>
        <source>Australian English</source>
        <translation>Australisches Englisch</translation>
    </message>
    <message>
        <source>Belgian French</source>
        <translation>Belgisches Französisch</translation>
    </message>
    <message>
        <source>Austrian German</source>
        <translation>Österreichisches Deutsch</translation>
    </message>
    <message>
        <source>New Zealand English</source>
        <translation>Neuseeländisches Englisch</translation>
    </message>
    <message>
        <source>International French</source>
        <translation>Internationales Französisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Slovenian</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Taiwan Chinese</source>
        <translation>Chinesisch (Taiwan)</translation>
    </message>
    <message>
        <source>Hong Kong Chinese</source>
        <translation>Chinesisch (Hongkong)</translation>
    </message>
    <message>
        <source>PRC Chinese</source>
        <translation>Chinesisch (VR China)</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Canadian English</source>
        <translation>Kanadisches Englisch</translation>
    </message>
    <message>
        <source>International English</source>
        <translation>Internationales Englisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Farsi</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Canadian French</source>
        <translation>Kanadisches Französisch</translation>
    </message>
    <message>
        <source>Scots Gaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Cyprus Greek</source>
        <translation>Griechisch (Zypern)</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <source>Swiss Italian</source>
        <translation>Schweizer Italienisch</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malaiisch</translation>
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
        <translation>Moldauisch</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <source>Norwegian Nynorsk</source>
        <translation>Norwegisch (Nynorsk)</translation>
    </message>
    <message>
        <source>Brazilian Portuguese</source>
        <translation>Brasilianisches Portugiesisch</translation>
    </message>
    <message>
        <source>Punjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <source>Sinhalese</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <source>International Spanish</source>
        <translation>Internationales Spanisch</translation>
    </message>
    <message>
        <source>Latin American Spanish</source>
        <translation>Lateinamerikanisches Spanisch</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Swahili</translation>
    </message>
    <message>
        <source>Finland Swedish</source>
        <translation>Finnlandschwedisch</translation>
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
        <translation>Tibetisch</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Cyprus Turkish</source>
        <translation>Türkisch (Zypern)</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmenisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
    <message>
        <source>Language %1</source>
        <translation>Sprache %1</translation>
    </message>
    <message>
        <source>South African English</source>
        <translation>Südafrikanisches Englisch</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>The file %1 could not be written: the disk is full. The file as it was before is kept.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: der Datenträger ist voll. Die Datei bleibt, wie sie vorher war.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2. The file as it was before is kept.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2. Die Datei bleibt, wie sie vorher war.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>die Datei ist nicht vorhanden</translation>
    </message>
    <message>
        <source>a folder stands in its place</source>
        <translation>an ihrer Stelle steht ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>a link in its place cannot be removed</source>
        <translation>eine Verknüpfung an ihrer Stelle kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>sie hat sich beim Lesen verändert</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the data could not be written completely</source>
        <translation>die Daten konnten nicht vollständig geschrieben werden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it is too large (%1; at most %2 are read)</source>
        <translation>sie ist zu groß (%1; höchstens %2 werden gelesen)</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>das System hat es verweigert</translation>
    </message>
</context>
<context>
    <name>TFormAdd</name>
    <message>
        <source>Edit text</source>
        <translation>Text bearbeiten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>AIF files|*.aif|All files|*.*</source>
        <translation>AIF-Dateien|*.aif|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Open AIF file</source>
        <translation>AIF-Datei öffnen</translation>
    </message>
    <message>
        <source>Save AIF file as</source>
        <translation>AIF-Datei speichern unter</translation>
    </message>
    <message>
        <source>Choose icons file</source>
        <translation>Icon-Datei wählen</translation>
    </message>
    <message>
        <source>MBM files|*.mbm|All files|*.*</source>
        <translation>MBM-Dateien|*.mbm|Alle Dateien|*.*</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save file as</source>
        <translation>Datei speichern unter</translation>
    </message>
    <message>
        <source>Choose an icons file</source>
        <translation>Eine Icon-Datei wählen</translation>
    </message>
    <message>
        <source>Open the icons file</source>
        <translation>Die Icon-Datei öffnen</translation>
    </message>
    <message>
        <source>AIF ID:</source>
        <translation>AIF-ID:</translation>
    </message>
    <message>
        <source>App ID:</source>
        <translation>App-ID:</translation>
    </message>
    <message>
        <source>MIME:</source>
        <translation>MIME:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>UID2 in file byte order; the phone names it %1</source>
        <translation>UID2 in der Bytefolge der Datei; das Telefon nennt sie %1</translation>
    </message>
    <message>
        <source>UID3, the application&apos;s UID, in file byte order; the phone names it %1</source>
        <translation>UID3, die UID der Anwendung, in der Bytefolge der Datei; das Telefon nennt sie %1</translation>
    </message>
    <message>
        <source>The new AIF file</source>
        <translation>Die neue AIF-Datei</translation>
    </message>
    <message>
        <source>The AIF file %1</source>
        <translation>Die AIF-Datei %1</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. %2</source>
        <translation>%1 hat Änderungen, die nicht gespeichert sind. %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The icons of %1 could not be taken out into their icons file, so there are no icons to save. %2 Open the file again once that is mended, or choose an icons file with the folder button.</source>
        <translation>Die Icons von %1 konnten nicht in ihre Icon-Datei ausgelagert werden, also gibt es keine Icons zu speichern. %2 Öffnen Sie die Datei erneut, sobald das behoben ist, oder wählen Sie mit dem Ordner-Knopf eine Icon-Datei.</translation>
    </message>
    <message>
        <source>%1 icon(s) found
%2 string(s) found</source>
        <translation>%1 Icon(s) gefunden
%2 Text(e) gefunden</translation>
    </message>
    <message>
        <source>Save them before opening another file?</source>
        <translation>Vor dem Öffnen einer anderen Datei speichern?</translation>
    </message>
    <message>
        <source>There is nothing to save yet. Open an AIF file, or choose an icons file with the folder button, first.</source>
        <translation>Es gibt noch nichts zu speichern. Öffnen Sie zuerst eine AIF-Datei, oder wählen Sie mit dem Ordner-Knopf eine Icon-Datei.</translation>
    </message>
    <message>
        <source>The icons file %1 does not exist. Choose an icons file with the folder button.</source>
        <translation>Die Icon-Datei %1 gibt es nicht. Wählen Sie mit dem Ordner-Knopf eine Icon-Datei.</translation>
    </message>
    <message>
        <source>The icons file %1 cannot be read: %2</source>
        <translation>Die Icon-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>There is a caption in %1 already: &quot;%2&quot;. Each language can have one caption; choose another language.</source>
        <translation>Es gibt schon eine Beschriftung auf %1: „%2“. Jede Sprache kann eine Beschriftung haben; wählen Sie eine andere Sprache.</translation>
    </message>
    <message>
        <source>Save them before closing?</source>
        <translation>Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>too long</source>
        <translation>zu lang</translation>
    </message>
    <message>
        <source>not hex</source>
        <translation>nicht hex</translation>
    </message>
</context>
<context>
    <name>VellumDialogs</name>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>No program is available to open this kind of file.</source>
        <translation>Es gibt kein Programm, das diese Art Datei öffnet.</translation>
    </message>
    <message>
        <source>The program that opens this kind of file failed.</source>
        <translation>Das Programm, das diese Art Datei öffnet, ist gescheitert.</translation>
    </message>
    <message>
        <source>The desktop could not open the file (error %1).</source>
        <translation>Der Desktop konnte die Datei nicht öffnen (Fehler %1).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1 cannot be started: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Vellum, the AIF editor for Symbian OS 6.1 application icons and captions.</source>
        <translation>Vellum, der AIF-Editor für Icons und Beschriftungen von Anwendungen unter Symbian OS 6.1.</translation>
    </message>
    <message>
        <source>An AIF file to open.</source>
        <translation>Eine zu öffnende AIF-Datei.</translation>
    </message>
</context>
</TS>
