<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Pictor</name>
    <message>
        <source>über Series 60 Pictor</source>
        <translation>über Series 60 Pictor</translation>
    </message>
    <message>
        <source>Programmteile:</source>
        <translation>Programmteile:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Series 60 Pictor: ein Assistent, der aus zwei Bildern eine SIS-Installationsdatei baut, die die Icons einer Anwendung auf einem Symbian-Series-60-Telefon ersetzt.</source>
        <translation>Series 60 Pictor: ein Assistent, der aus zwei Bildern eine SIS-Installationsdatei baut, die die Icons einer Anwendung auf einem Symbian-Series-60-Telefon ersetzt.</translation>
    </message>
    <message>
        <source>Kein lesbares Bild</source>
        <translation>Kein lesbares Bild</translation>
    </message>
    <message>
        <source>Metadatei, ohne Vorschau</source>
        <translation>Metadatei, ohne Vorschau</translation>
    </message>
    <message>
        <source>%1 x %2 Pixel, %3 Bit Farbtiefe</source>
        <translation>%1 x %2 Pixel, %3 Bit Farbtiefe</translation>
    </message>
    <message>
        <source>
(verkleinert)</source>
        <translation>
(verkleinert)</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gelesen werden: %2</source>
        <translation>Die Datei %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Das Programm %1 konnte nicht gestartet werden: %2</source>
        <translation>Das Programm %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Unbekannter Fehler.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source> Das Programm wird geschlossen.</source>
        <translation> Das Programm wird geschlossen.</translation>
    </message>
    <message>
        <source>Wizard Hilfe</source>
        <translation>Wizard Hilfe</translation>
    </message>
    <message>
        <source>Pictor im Internet</source>
        <translation>Pictor im Internet</translation>
    </message>
    <message>
        <source>(*.sis) Symbian Installations Datei|*.sis</source>
        <translation>(*.sis) Symbian-Installationsdatei|*.sis</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Back   </source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Exit   </source>
        <translation>Ende   </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Die Datei </source>
        <translation>Die Datei </translation>
    </message>
    <message>
        <source> konnte nicht gefunden werden. Bitte kopieren Sie die Datei in das selbe Vezeichnis, in dem auch dieses Programm liegt. Das Programm wird geschlossen.</source>
        <translation> konnte nicht gefunden werden. Bitte kopieren Sie die Datei in dasselbe Verzeichnis, in dem auch dieses Programm liegt. Das Programm wird geschlossen.</translation>
    </message>
    <message>
        <source>Der Arbeitsordner </source>
        <translation>Der Arbeitsordner </translation>
    </message>
    <message>
        <source> konnte nicht angelegt werden.</source>
        <translation> konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Series 60 Pictor läuft bereits. Bitte benutzen Sie das schon geöffnete Fenster.</source>
        <translation>Series 60 Pictor läuft bereits. Bitte benutzen Sie das schon geöffnete Fenster.</translation>
    </message>
    <message>
        <source> gehört nicht Ihnen oder ist eine Verknüpfung und wird darum nicht benutzt. Bitte entfernen Sie ihn.</source>
        <translation> gehört nicht Ihnen oder ist eine Verknüpfung und wird darum nicht benutzt. Bitte entfernen Sie ihn.</translation>
    </message>
    <message>
        <source>Die erstellte Installationsdatei wurde weder gespeichert noch gesendet und geht beim Beenden verloren.

Trotzdem beenden?</source>
        <translation>Die erstellte Installationsdatei wurde weder gespeichert noch gesendet und geht beim Beenden verloren.

Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Die Datei %1 eines früheren Versuchs konnte nicht gelöscht werden. Das Icon wird nicht erstellt.</source>
        <translation>Die Datei %1 eines früheren Versuchs konnte nicht gelöscht werden. Das Icon wird nicht erstellt.</translation>
    </message>
    <message>
        <source>Bilder werden zusammengeführt</source>
        <translation>Bilder werden zusammengeführt</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Fehler: </translation>
    </message>
    <message>
        <source>Fehler: Zeit überschritten</source>
        <translation>Fehler: Zeit überschritten</translation>
    </message>
    <message>
        <source>Fehler: Zeit überschritten. Nocheinmal versuchen.</source>
        <translation>Fehler: Zeit überschritten. Noch einmal versuchen.</translation>
    </message>
    <message>
        <source>%1 hat die Datei %2 nicht erstellt.</source>
        <translation>%1 hat die Datei %2 nicht erstellt.</translation>
    </message>
    <message>
        <source>%1 wurde unerwartet beendet.</source>
        <translation>%1 wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>%1 endete mit dem Fehlercode %2.</source>
        <translation>%1 endete mit dem Fehlercode %2.</translation>
    </message>
    <message>
        <source>Image icon.</source>
        <translation>Icon-Bilder</translation>
    </message>
    <message>
        <source>Menu -Icon (42x29 Pixel)</source>
        <translation>Menü-Icon (42x29 Pixel)</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Program -Icon (44x44 Pixel)</source>
        <translation>Programm-Icon (44x44 Pixel)</translation>
    </message>
    <message>
        <source>Kein BMP</source>
        <translation>Kein BMP</translation>
    </message>
    <message>
        <source>Falsche Größe</source>
        <translation>Falsche Größe</translation>
    </message>
    <message>
        <source>Transparent Mask </source>
        <translation>Transparenzmaske </translation>
    </message>
    <message>
        <source>Mask  (42x29 Pixel)</source>
        <translation>Maske  (42x29 Pixel)</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Probe</translation>
    </message>
    <message>
        <source>Mask  (44x44 Pixel)</source>
        <translation>Maske  (44x44 Pixel)</translation>
    </message>
    <message>
        <source>Es ist kein Bild geladen.</source>
        <translation>Es ist kein Bild geladen.</translation>
    </message>
    <message>
        <source>All pictures (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;Bitmaps (*.bmp *.BMP);;Icons (*.ico *.ICO);;Enhanced Metafiles (*.emf *.EMF);;Metafiles (*.wmf *.WMF)</source>
        <translation>Alle Bilder (*.bmp *.BMP *.ico *.ICO *.emf *.EMF *.wmf *.WMF);;Bitmaps (*.bmp *.BMP);;Icons (*.ico *.ICO);;Erweiterte Metadateien (*.emf *.EMF);;Metadateien (*.wmf *.WMF)</translation>
    </message>
    <message>
        <source>Pleas select  menu ?    </source>
        <translation>Bitte wählen Sie    </translation>
    </message>
    <message>
        <source>New Icon  </source>
        <translation>Neues Icon  </translation>
    </message>
    <message>
        <source>Project        </source>
        <translation>Projekt        </translation>
    </message>
    <message>
        <source>Program informations</source>
        <translation>Programmangaben</translation>
    </message>
    <message>
        <source>UID: 0x...</source>
        <translation>UID: 0x...</translation>
    </message>
    <message>
        <source>Program-Dir-.:.\System\Apps\...</source>
        <translation>Ordner: \System\Apps\...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>You can select List below</source>
        <translation>Oder aus der Liste wählen</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>UID</source>
        <translation>UID</translation>
    </message>
    <message>
        <source>Achtung!</source>
        <translation>Achtung!</translation>
    </message>
    <message>
        <source>Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt.</source>
        <translation>Nur die Zeichen A-Z, a-z, 0-9, - und _ sind erlaubt.</translation>
    </message>
    <message>
        <source>Nur die Zeichen A-F, a-f und 0-9 sind erlaubt.</source>
        <translation>Nur die Zeichen A-F, a-f und 0-9 sind erlaubt.</translation>
    </message>
    <message>
        <source>Die UID hat höchstens 8 Stellen.</source>
        <translation>Die UID hat höchstens 8 Stellen.</translation>
    </message>
    <message>
        <source>Fehlerhafte extrauids.txt Datei.</source>
        <translation>Fehlerhafte extrauids.txt Datei.</translation>
    </message>
    <message>
        <source>Build  Icon</source>
        <translation>Icon erstellen</translation>
    </message>
    <message>
        <source>Press Build</source>
        <translation>Drücken Sie Erstellen</translation>
    </message>
    <message>
        <source>UID:</source>
        <translation>UID:</translation>
    </message>
    <message>
        <source>Program/Dir.</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Save Icon</source>
        <translation>Icon speichern</translation>
    </message>
    <message>
        <source>Icon senden</source>
        <translation>Icon senden</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Stand by</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>(*.sis) Symbian Installations Datei (*.sis)</source>
        <translation>(*.sis) Symbian-Installationsdatei (*.sis)</translation>
    </message>
    <message>
        <source>Die Installationsdatei konnte nicht gespeichert werden.
</source>
        <translation>Die Installationsdatei konnte nicht gespeichert werden.
</translation>
    </message>
    <message>
        <source>Die Installationsdatei konnte nicht zum Senden kopiert werden.
</source>
        <translation>Die Installationsdatei konnte nicht zum Senden kopiert werden.
</translation>
    </message>
    <message>
        <source>Die Datei ist nicht vorhanden.</source>
        <translation>Die Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>Die Datei ist zu groß.</translation>
    </message>
    <message>
        <source>An ihrer Stelle steht ein Ordner.</source>
        <translation>An ihrer Stelle steht ein Ordner.</translation>
    </message>
    <message>
        <source>Eine Verknüpfung an ihrer Stelle kann nicht entfernt werden.</source>
        <translation>Eine Verknüpfung an ihrer Stelle kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht vollständig geschrieben werden.</source>
        <translation>Die Daten konnten nicht vollständig geschrieben werden.</translation>
    </message>
    <message>
        <source>Script wird geschrieben</source>
        <translation>Script wird geschrieben</translation>
    </message>
    <message>
        <source>Icon wird compiliert</source>
        <translation>Icon wird compiliert</translation>
    </message>
    <message>
        <source>Installations-Script wird geschrieben</source>
        <translation>Installations-Script wird geschrieben</translation>
    </message>
    <message>
        <source>Installationsdatei wird erstellt</source>
        <translation>Installationsdatei wird erstellt</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Die Datei hat sich beim Lesen verändert.</source>
        <translation>Die Datei hat sich beim Lesen verändert.</translation>
    </message>
    <message>
        <source>bmconv %1 (mbm.dll): Bitmap-Konverter
genaif %1 (aif.dll): AIF-Erzeuger
makesis %1 (sis.dll): Installationsdatei-Erzeuger

Alle drei wurden für Series 60 Pictor geschrieben und werden mit dem Programm ausgeliefert. Sie stehen anstelle der gleichnamigen Werkzeuge des Symbian OS SDK für Series 60 und schreiben Dateien, die das Telefon annimmt.</source>
        <translation>bmconv %1 (mbm.dll): Bitmap-Konverter
genaif %1 (aif.dll): AIF-Erzeuger
makesis %1 (sis.dll): Installationsdatei-Erzeuger

Alle drei wurden für Series 60 Pictor geschrieben und werden mit dem Programm ausgeliefert. Sie stehen anstelle der gleichnamigen Werkzeuge des Symbian OS SDK für Series 60 und schreiben Dateien, die das Telefon annimmt.</translation>
    </message>
    <message>
        <source>Press Build</source>
        <comment>prompt once built, sending offered</comment>
        <translation>Die Installationsdatei ist erstellt. Senden Sie sie mit „Icon&#xa0;senden“ an das Telefon, oder speichern Sie sie mit „Icon&#xa0;speichern“.</translation>
    </message>
    <message>
        <source>Press Build</source>
        <comment>prompt once built</comment>
        <translation>Die Installationsdatei ist erstellt. Speichern Sie sie mit „Icon&#xa0;speichern“.</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 konnte nicht gestartet werden:
%2</source>
        <translation>Das Bluetooth-Sendeprogramm %1 konnte nicht gestartet werden:
%2</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 wurde gleich wieder beendet und meldet:
%2</source>
        <translation>Das Bluetooth-Sendeprogramm %1 wurde gleich wieder beendet und meldet:
%2</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 läuft noch.

Trotzdem beenden? Es kann weitersenden: Seine Kopie der Installationsdatei bleibt dafür im Arbeitsordner.</source>
        <translation>Das Bluetooth-Sendeprogramm %1 läuft noch.

Trotzdem beenden? Es kann weitersenden: Seine Kopie der Installationsdatei bleibt dafür im Arbeitsordner.</translation>
    </message>
    <message>
        <source>Das Bluetooth-Sendeprogramm %1 läuft noch. Bitte senden Sie erneut, wenn es beendet ist.</source>
        <translation>Das Bluetooth-Sendeprogramm %1 läuft noch. Bitte senden Sie erneut, wenn es beendet ist.</translation>
    </message>
    <message>
        <source>Bilder</source>
        <comment>a folder on the phone</comment>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Dokumente</source>
        <comment>a folder on the phone</comment>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Klingeltöne</source>
        <comment>a folder on the phone</comment>
        <translation>Klingeltöne</translation>
    </message>
    <message>
        <source>Notizen</source>
        <comment>a folder on the phone</comment>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Mitteil.</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Mitteil.</translation>
    </message>
    <message>
        <source>Kalender</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Kamera</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Bilder</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Extras</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Spiele</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Einstell.</source>
        <comment>a caption in the phone&apos;s menu</comment>
        <translation>Einstell.</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß für eine BMP-Datei.</source>
        <translation>Das Bild ist zu groß für eine BMP-Datei.</translation>
    </message>
    <message>
        <source>%1: das Zeichen &quot;%2&quot; kann nicht geschrieben werden.</source>
        <translation>%1: das Zeichen &quot;%2&quot; kann nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
