<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Pictor</name>
    <message>
        <source>über Series 60 Pictor</source>
        <translation>About Series 60 Pictor</translation>
    </message>
    <message>
        <source>Programmteile:</source>
        <translation>Components:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Series 60 Pictor: ein Assistent, der aus zwei Bildern eine SIS-Installationsdatei baut, die die Icons einer Anwendung auf einem Symbian-Series-60-Telefon ersetzt.</source>
        <translation>Series 60 Pictor: a wizard that builds, from two pictures, a SIS installation file that replaces the icons of an application on a Symbian Series 60 phone.</translation>
    </message>
    <message>
        <source>Kein lesbares Bild</source>
        <translation>No readable picture</translation>
    </message>
    <message>
        <source>Metadatei, ohne Vorschau</source>
        <translation>Metafile, no preview</translation>
    </message>
    <message>
        <source>%1 x %2 Pixel, %3 Bit Farbtiefe</source>
        <translation>%1 x %2 pixels, %3-bit colour</translation>
    </message>
    <message>
        <source>
(verkleinert)</source>
        <translation>
(reduced)</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll.</source>
        <translation>The file %1 could not be written: the disk is full.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Das Programm %1 konnte nicht gestartet werden: %2</source>
        <translation>The program %1 could not be started: %2</translation>
    </message>
    <message>
        <source>Unbekannter Fehler.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source> Das Programm wird geschlossen.</source>
        <translation> The program will close.</translation>
    </message>
    <message>
        <source>Wizard Hilfe</source>
        <translation>Wizard help</translation>
    </message>
    <message>
        <source>Pictor im Internet</source>
        <translation>Pictor on the Internet</translation>
    </message>
    <message>
        <source>(*.sis) Symbian Installations Datei|*.sis</source>
        <translation>(*.sis) Symbian installation file|*.sis</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Back   </source>
        <translation>Back   </translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Exit   </source>
        <translation>Exit   </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Die Datei </source>
        <translation>The file </translation>
    </message>
    <message>
        <source> konnte nicht gefunden werden. Bitte kopieren Sie die Datei in das selbe Vezeichnis, in dem auch dieses Programm liegt. Das Programm wird geschlossen.</source>
        <translation> could not be found. Please copy the file into the folder that holds this program. The program will close.</translation>
    </message>
    <message>
        <source>Der Arbeitsordner </source>
        <translation>The working folder </translation>
    </message>
    <message>
        <source> konnte nicht angelegt werden.</source>
        <translation> could not be created.</translation>
    </message>
    <message>
        <source>Series 60 Pictor läuft bereits. Bitte benutzen Sie das schon geöffnete Fenster.</source>
        <translation>Series 60 Pictor is running already. Please use the window that is open.</translation>
    </message>
    <message>
        <source> gehört nicht Ihnen oder ist eine Verknüpfung und wird darum nicht benutzt. Bitte entfernen Sie ihn.</source>
        <translation> is not yours or is a link, so it is not used. Please remove it.</translation>
    </message>
    <message>
        <source>Die erstellte Installationsdatei wurde weder gespeichert noch gesendet und geht beim Beenden verloren.

Trotzdem beenden?</source>
        <translation>The installation file that was built has been neither saved nor sent and is lost on exit.

Exit anyway?</translation>
    </message>
    <message>
        <source>Die Datei %1 eines früheren Versuchs konnte nicht gelöscht werden. Das Icon wird nicht erstellt.</source>
        <translation>The file %1 of an earlier attempt could not be deleted. The icon is not built.</translation>
    </message>
    <message>
        <source>Bilder werden zusammengeführt</source>
        <translation>Joining the pictures</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Fehler: Zeit überschritten</source>
        <translation>Error: timed out</translation>
    </message>
    <message>
        <source>Fehler: Zeit überschritten. Nocheinmal versuchen.</source>
        <translation>Error: timed out. Try once more.</translation>
    </message>
    <message>
        <source>%1 hat die Datei %2 nicht erstellt.</source>
        <translation>%1 did not create the file %2.</translation>
    </message>
    <message>
        <source>%1 wurde unerwartet beendet.</source>
        <translation>%1 ended unexpectedly.</translation>
    </message>
    <message>
        <source>%1 endete mit dem Fehlercode %2.</source>
        <translation>%1 ended with error code %2.</translation>
    </message>
    <message>
        <source>Image icon.</source>
        <translation>Icon images</translation>
    </message>
    <message>
        <source>Menu -Icon (42x29 Pixel)</source>
        <translation>Menu icon (42x29 pixels)</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Program -Icon (44x44 Pixel)</source>
        <translation>Program icon (44x44 pixels)</translation>
    </message>
    <message>
        <source>Kein BMP</source>
        <translation>Not a BMP</translation>
    </message>
    <message>
        <source>Falsche Größe</source>
        <translation>Wrong size</translation>
    </message>
    <message>
        <source>Transparent Mask </source>
        <translation>Transparency mask </translation>
    </message>
    <message>
        <source>Mask  (42x29 Pixel)</source>
        <translation>Mask  (42x29 pixels)</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Mask  (44x44 Pixel)</source>
        <translation>Mask  (44x44 pixels)</translation>
    </message>
    <message>
        <source>Es ist kein Bild geladen.</source>
        <translation>No picture is loaded.</translation>
    </message>
    <message>
        <source>All pictures (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;Bitmaps (*.bmp *.BMP);;Icons (*.ico *.ICO);;Enhanced Metafiles (*.emf *.EMF);;Metafiles (*.wmf *.WMF)</source>
        <translation>All pictures (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;Bitmaps (*.bmp *.BMP);;Icons (*.ico *.ICO);;Enhanced Metafiles (*.emf *.EMF);;Metafiles (*.wmf *.WMF)</translation>
    </message>
    <message>
        <source>Pleas select  menu ?    </source>
        <translation>Please select a menu    </translation>
    </message>
    <message>
        <source>New Icon  </source>
        <translation>New icon  </translation>
    </message>
    <message>
        <source>Project        </source>
        <translation>Project        </translation>
    </message>
    <message>
        <source>Program informations</source>
        <translation>Program information</translation>
    </message>
    <message>
        <source>UID: 0x...</source>
        <translation>UID: 0x...</translation>
    </message>
    <message>
        <source>Program-Dir-.:.\System\Apps\...</source>
        <translation>Program folder: \System\Apps\...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>You can select List below</source>
        <translation>You can select from the list below</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Achtung!</source>
        <translation>Attention!</translation>
    </message>
    <message>
        <source>Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt.</source>
        <translation>Only the characters A-Z, a-z, 0-9, - and _ are allowed.</translation>
    </message>
    <message>
        <source>Nur die Zeichen A-F, a-f und 0-9 sind erlaubt.</source>
        <translation>Only the characters A-F, a-f and 0-9 are allowed.</translation>
    </message>
    <message>
        <source>Die UID hat höchstens 8 Stellen.</source>
        <translation>The UID has at most 8 digits.</translation>
    </message>
    <message>
        <source>Fehlerhafte extrauids.txt Datei.</source>
        <translation>Faulty extrauids.txt file.</translation>
    </message>
    <message>
        <source>Build  Icon</source>
        <translation>Build icon</translation>
    </message>
    <message>
        <source>Press Build</source>
        <translation>Press Build</translation>
    </message>
    <message>
        <source>UID:</source>
        <translation>UID:</translation>
    </message>
    <message>
        <source>Program/Dir.</source>
        <translation>Program folder</translation>
    </message>
    <message>
        <source>Save Icon</source>
        <translation>Save icon</translation>
    </message>
    <message>
        <source>Icon senden</source>
        <translation>Send icon</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>Stand by</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>(*.sis) Symbian Installations Datei (*.sis)</source>
        <translation>(*.sis) Symbian installation file (*.sis)</translation>
    </message>
    <message>
        <source>Die Installationsdatei konnte nicht gespeichert werden.
</source>
        <translation>The installation file could not be saved.
</translation>
    </message>
    <message>
        <source>Die Installationsdatei konnte nicht zum Senden kopiert werden.
</source>
        <translation>The installation file could not be copied for sending.
</translation>
    </message>
    <message>
        <source>Die Datei ist nicht vorhanden.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>An ihrer Stelle steht ein Ordner.</source>
        <translation>There is a folder in its place.</translation>
    </message>
    <message>
        <source>Eine Verknüpfung an ihrer Stelle kann nicht entfernt werden.</source>
        <translation>A link in its place cannot be removed.</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht vollständig geschrieben werden.</source>
        <translation>The data could not be written completely.</translation>
    </message>
    <message>
        <source>Script wird geschrieben</source>
        <translation>Writing the script</translation>
    </message>
    <message>
        <source>Icon wird compiliert</source>
        <translation>Compiling the icon</translation>
    </message>
    <message>
        <source>Installations-Script wird geschrieben</source>
        <translation>Writing the installation script</translation>
    </message>
    <message>
        <source>Installationsdatei wird erstellt</source>
        <translation>Building the installation file</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Die Datei hat sich beim Lesen verändert.</source>
        <translation>The file changed while it was read.</translation>
    </message>
    <message>
        <source>bmconv %1 (mbm.dll): Bitmap-Konverter
genaif %1 (aif.dll): AIF-Erzeuger
makesis %1 (sis.dll): Installationsdatei-Erzeuger

Alle drei wurden für Series 60 Pictor geschrieben und werden mit dem Programm ausgeliefert. Sie stehen anstelle der gleichnamigen Werkzeuge des Symbian OS SDK für Series 60 und schreiben Dateien, die das Telefon annimmt.</source>
        <translation>bmconv %1 (mbm.dll): bitmap converter
genaif %1 (aif.dll): AIF generator
makesis %1 (sis.dll): installation file generator

All three were written for Series 60 Pictor and ship with the program. They stand in for the tools of the same names of the Symbian OS SDK for Series 60 and write files that the phone accepts.</translation>
    </message>
    <message>
        <source>Press Build</source>
        <comment>prompt once built, sending offered</comment>
        <translation>The installation file is built. Send it to the phone with “Send&#xa0;icon”, or save it with “Save&#xa0;icon”.</translation>
    </message>
    <message>
        <source>Press Build</source>
        <comment>prompt once built</comment>
        <translation>The installation file is built. Save it with “Save&#xa0;icon”.</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 konnte nicht gestartet werden:
%2</source>
        <translation>The Bluetooth send tool %1 could not be started:
%2</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 wurde gleich wieder beendet und meldet:
%2</source>
        <translation>The Bluetooth send tool %1 ended at once, saying:
%2</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 läuft noch.

Trotzdem beenden? Es kann weitersenden: Seine Kopie der Installationsdatei bleibt dafür im Arbeitsordner.</source>
        <translation>The Bluetooth send tool %1 is still running.

Quit anyway? It can go on sending: its copy of the installation file stays in the working folder for it.</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 läuft noch. Bitte senden Sie erneut, wenn es beendet ist.</source>
        <translation>The Bluetooth send tool %1 is still running. Please send again once it has ended.</translation>
    </message>
    <message>
        <source>Bilder</source>
        <comment>a folder on the phone</comment>
        <translation>Images</translation>
    </message>
    <message>
        <source>Dokumente</source>
        <comment>a folder on the phone</comment>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Klingeltöne</source>
        <comment>a folder on the phone</comment>
        <translation>Ringing tones</translation>
    </message>
    <message>
        <source>Notizen</source>
        <comment>a folder on the phone</comment>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Mitteil.</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Messag.</translation>
    </message>
    <message>
        <source>Kalender</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>Kamera</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Bilder</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Images</translation>
    </message>
    <message>
        <source>Extras</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Spiele</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Games</translation>
    </message>
    <message>
        <source>Einstell.</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß für eine BMP-Datei.</source>
        <translation>The picture is too large for a BMP file.</translation>
    </message>
    <message>
        <source>%1: das Zeichen &quot;%2&quot; kann nicht geschrieben werden.</source>
        <translation>%1: the character &quot;%2&quot; cannot be written.</translation>
    </message>
</context>
</TS>
