<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>orv::CAboutDialog</name>
    <message>
        <source>About OrvaneProg</source>
        <translation>Über OrvaneProg</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orvane Programmer Version %1</source>
        <translation>Orvane Programmer Version %1</translation>
    </message>
    <message>
        <source>This program is free software under the GNU General Public License, version 3 or later, and comes with no warranty.</source>
        <translation>Dieses Programm ist freie Software unter der GNU General Public License, Version 3 oder später, und wird ohne jede Gewährleistung bereitgestellt.</translation>
    </message>
</context>
<context>
    <name>orv::CConsoleCommands</name>
    <message>
        <source>%1 is empty: it holds no settings.</source>
        <translation>%1 ist leer: Die Datei enthält keine Einstellungen.</translation>
    </message>
    <message>
        <source>Print this help and end.</source>
        <translation>Diese Hilfe ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Print the version and end.</source>
        <translation>Die Version ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Print the MIDI output ports, one a line: its device number, a tab and its name.</source>
        <translation>Die MIDI-Ausgangsports ausgeben, einen pro Zeile: Gerätenummer, ein Tabulator und Name.</translation>
    </message>
    <message>
        <source>Send the whole setup of settings file FILE to a MIDI output port, in the order the window sends it when the file is opened, and end.</source>
        <translation>Das gesamte Setup der Einstellungsdatei DATEI an einen MIDI-Ausgangsport senden, in der Reihenfolge, in der das Fenster es beim Öffnen der Datei sendet, und beenden.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>With --send: the port, by its full name, by its device number, or by a part of its name that only one port has. Without it, the port last chosen in the window, else device 0.</source>
        <translation>Mit --send: der Port, angegeben mit vollem Namen, mit Gerätenummer oder mit einem Teil des Namens, den nur ein Port hat. Ohne diese Option der zuletzt im Fenster gewählte Port, sonst Gerät 0.</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>PORT</translation>
    </message>
    <message>
        <source>--export FILE OUT: write the setup of FILE to OUT instead of sending it: OUT ending in .mid as a Standard MIDI File (format 0), ending in .syx as the raw MIDI bytes. Other names are refused.</source>
        <translation>--export DATEI ZIEL: das Setup von DATEI nach ZIEL schreiben, statt es zu senden: ZIEL mit der Endung .mid als Standard-MIDI-Datei (Format 0), mit der Endung .syx als rohe MIDI-Bytes. Andere Namen werden abgelehnt.</translation>
    </message>
    <message>
        <source>A settings file to open in the window.</source>
        <translation>Eine Einstellungsdatei, die im Fenster geöffnet wird.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[DATEI]</translation>
    </message>
    <message>
        <source>Usage: orvaneprog [options] [FILE]</source>
        <translation>Aufruf: orvaneprog [Optionen] [DATEI]</translation>
    </message>
    <message>
        <source>unknown option &apos;--%1&apos;</source>
        <translation>unbekannte Option &apos;--%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;-%1&apos;</source>
        <translation>unbekannte Option &apos;-%1&apos;</translation>
    </message>
    <message>
        <source>--export needs FILE and OUT</source>
        <translation>--export erfordert DATEI und ZIEL</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no MIDI output port: no MIDI system is running, or it has no port to send to.</source>
        <translation>kein MIDI-Ausgangsport: Es läuft kein MIDI-System, oder es hat keinen Port zum Senden.</translation>
    </message>
    <message>
        <source>MIDI output device 0 cannot be read.</source>
        <translation>MIDI-Ausgabegerät 0 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>there is no MIDI output port %1.</source>
        <translation>es gibt keinen MIDI-Ausgangsport %1.</translation>
    </message>
    <message>
        <source>no MIDI output port matches &apos;%1&apos;.</source>
        <translation>kein MIDI-Ausgangsport passt zu &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>Port &apos;%1&apos; ist mehrdeutig: %2.</translation>
    </message>
    <message>
        <source>port %1 cannot be opened: %2</source>
        <translation>Port %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 of %2 messages did not reach port %3: %4</source>
        <translation>%1 von %2 Nachrichten haben Port %3 nicht erreicht: %4</translation>
    </message>
    <message>
        <source>Sent %1 messages to port %2 %3.</source>
        <translation>%1 Nachrichten an Port %2 %3 gesendet.</translation>
    </message>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: Der Name muss auf .mid (Standard-MIDI-Datei) oder .syx (MIDI-Rohdaten) enden.</translation>
    </message>
    <message>
        <source>Wrote %1 messages to %2.</source>
        <translation>%1 Nachrichten nach %2 geschrieben.</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>QUELLE</translation>
    </message>
    <message>
        <source>N|all</source>
        <translation>N|all</translation>
    </message>
    <message>
        <source>--device-id takes 1 to 32 or all, not &apos;%1&apos;</source>
        <translation>--device-id erwartet 1 bis 32 oder all, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--import needs IN and OUT</source>
        <translation>--import erfordert QUELLE und ZIEL</translation>
    </message>
    <message>
        <source>%1 is the file to import from; the settings go to another file.</source>
        <translation>%1 ist die Datei, aus der importiert wird; die Einstellungen gehören in eine andere Datei.</translation>
    </message>
    <message>
        <source>Imported %1 into %2: %3.</source>
        <translation>%1 nach %2 importiert: %3.</translation>
    </message>
    <message>
        <source>With --send: &apos;cable&apos; sends no faster than a MIDI cable carries (31250 baud), &apos;none&apos; as fast as the MIDI system takes the messages. Without it: cable to a hardware port (on ALSA one the sequencer types as hardware or as a port to a device), none to a program&apos;s port, unless ORVANEPROG_PACE says otherwise.</source>
        <translation>Mit --send: &apos;cable&apos; sendet nicht schneller, als ein MIDI-Kabel überträgt (31250 Baud), &apos;none&apos; so schnell, wie das MIDI-System die Nachrichten annimmt. Ohne diese Option: cable zu einem Hardware-Port (unter ALSA einem, den der Sequencer als Hardware oder als Port zu einem Gerät ausweist), none zum Port eines Programms, sofern ORVANEPROG_PACE nichts anderes sagt.</translation>
    </message>
    <message>
        <source>--pace goes with --send</source>
        <translation>--pace ist nur mit --send zulässig</translation>
    </message>
    <message>
        <source>--pace takes &apos;cable&apos; or &apos;none&apos;, not &apos;%1&apos;</source>
        <translation>--pace erwartet &apos;cable&apos; oder &apos;none&apos;, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>only %1 of %2 messages left for port %3: %4</source>
        <translation>nur %1 von %2 Nachrichten wurden an Port %3 gesendet: %4</translation>
    </message>
    <message>
        <source>--import IN OUT: read the setup that the Standard MIDI File (format 0, 1 or 2; a name ending in .mid or .midi must be one) or raw MIDI file (well-formed from its first byte to its last) IN carries (an export of this program, or a sequencer&apos;s or librarian&apos;s file) and write it to the settings file OUT. Prints what was read, taken and left aside.</source>
        <translation>--import QUELLE ZIEL: das Setup, das die Standard-MIDI-Datei (Format 0, 1 oder 2; ein Name mit der Endung .mid oder .midi muss eine solche sein) oder MIDI-Rohdatei (vom ersten bis zum letzten Byte wohlgeformt) QUELLE enthält (ein Export dieses Programms oder eine Datei eines Sequenzers oder einer Soundverwaltung), lesen und in die Einstellungsdatei ZIEL schreiben. Gibt aus, was gelesen, übernommen und beiseitegelassen wurde.</translation>
    </message>
    <message>
        <source>
Examples:
  orvaneprog --import song.mid setup.orv     the setup at the head of a song
  orvaneprog --send setup.orv --device-id all  to every module on the cable

Which device ID: a GS module at its factory setting answers to 17;
TiMidity++ takes 17 only (no other ID, not all); FluidSynth checks the
ID but applies none of these data sets, only the channel messages.
&apos;all&apos; reaches every module on the cable.
</source>
        <translation>
Beispiele:
  orvaneprog --import song.mid setup.orv     das Setup am Anfang eines Songs
  orvaneprog --send setup.orv --device-id all  an jedes Modul am Kabel

Welche Geräte-ID: Ein GS-Modul in Werkseinstellung reagiert auf 17;
TiMidity++ nur auf 17 (keine andere ID, nicht all); FluidSynth prüft die
ID, wendet aber keinen dieser Datensätze an, nur die Kanalnachrichten.
&apos;all&apos; erreicht jedes Modul am Kabel.
</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Programs a GS-compatible MIDI tone generator.
Without options the window opens, with FILE (a .orv settings file) if one is
named.

Switches for file managers and scripts, written with &apos;/&apos; or &apos;-&apos;:
  /p FILE, /pt FILE PRINTER DRIVER PORT
                   open FILE without showing the window, then end (nothing
                   is printed)
  /Unregister, /Unregserver
                   remove the program&apos;s desktop registration and settings,
                   say so and end; with /Embedding without saying so
  /Embedding, /Automation, /dde
                   the window opens as without them
Any other word that begins with a single &apos;-&apos; is ignored: the window opens.

The manual page, man orvaneprog, also describes the panel, the files the
program writes and what ending it with a signal does.</source>
        <translation>Programmiert einen GS-kompatiblen MIDI-Klangerzeuger.
Ohne Optionen öffnet sich das Fenster, mit DATEI (einer .orv-Einstellungsdatei),
falls angegeben.

Schalter für Dateimanager und Skripte, geschrieben mit &apos;/&apos; oder &apos;-&apos;:
  /p DATEI, /pt DATEI DRUCKER TREIBER PORT
                   DATEI öffnen, ohne das Fenster zu zeigen, dann beenden
                   (gedruckt wird nichts)
  /Unregister, /Unregserver
                   die Desktop-Registrierung und die Einstellungen des
                   Programms entfernen, dies melden und beenden; mit
                   /Embedding ohne Meldung
  /Embedding, /Automation, /dde
                   das Fenster öffnet sich wie ohne sie
Jedes andere Wort, das mit einem einzelnen &apos;-&apos; beginnt, wird ignoriert: Das
Fenster öffnet sich.

Die Handbuchseite, man orvaneprog, beschreibt außerdem das Bedienfeld, die
Dateien, die das Programm schreibt, und was ein Beenden per Signal bewirkt.</translation>
    </message>
    <message>
        <source>With --send, --export, --import, --get and --verify: the GS device ID, 1 to 32 as the device shows it (17 at its factory setting), or &apos;all&apos; (in any case) for every device. Without it, the ID chosen in the window, else 17. An import takes data sets for this ID and for all.</source>
        <translation>Mit --send, --export, --import, --get und --verify: die GS-Geräte-ID, 1 bis 32, wie das Gerät sie anzeigt (17 in der Werkseinstellung), oder &apos;all&apos; (in beliebiger Schreibung) für alle Geräte. Ohne diese Option die im Fenster gewählte ID, sonst 17. Ein Import übernimmt Datensätze für diese ID und für alle.</translation>
    </message>
    <message>
        <source>With --send, --export, --get and --verify: how the reverb and chorus types go to the module: &apos;cc&apos; as control changes 80 and 81 on channel 1, &apos;gs&apos; as the GS macros (data sets 40 01 30 and 40 01 38, which also reset that effect&apos;s other parameters, so all of them are sent after it), &apos;both&apos; the controller first. --verify compares the types only with &apos;gs&apos; or &apos;both&apos;. Without it, the choice made in the window (Device &gt; Type Select); with none made, &apos;both&apos; while the program has kept no settings yet, else &apos;cc&apos;.</source>
        <translation>Mit --send, --export, --get und --verify: wie die Hall- und Chorus-Typen zum Modul gelangen: &apos;cc&apos; als Controller 80 und 81 auf Kanal 1, &apos;gs&apos; als GS-Makros (Datensätze 40 01 30 und 40 01 38, die auch die übrigen Parameter des Effekts zurücksetzen, weshalb diese alle danach gesendet werden), &apos;both&apos; beides, den Controller zuerst. --verify vergleicht die Typen nur mit &apos;gs&apos; oder &apos;both&apos;. Ohne diese Option die im Fenster getroffene Wahl (Gerät &gt; Typauswahl); ist keine getroffen, &apos;both&apos;, solange das Programm noch keine Einstellungen gespeichert hat, sonst &apos;cc&apos;.</translation>
    </message>
    <message>
        <source>WAY</source>
        <translation>ART</translation>
    </message>
    <message>
        <source>With --list-ports: the ports the program can listen to (other programs&apos; and devices&apos; MIDI output ports) instead.</source>
        <translation>Mit --list-ports: stattdessen die Ports, auf denen das Programm empfangen kann (die MIDI-Ausgangsports anderer Programme und Geräte).</translation>
    </message>
    <message>
        <source>Send the MIDI identity request to every MIDI output port in turn while listening on every input port, and print a line for each device that answered: output port, input port, device ID, manufacturer, family, model and version in hex, tab-separated. Exit 1 when none did.</source>
        <translation>Die MIDI-Identitätsanfrage nacheinander an jeden MIDI-Ausgangsport senden, dabei auf allen Eingangsports empfangen, und für jedes Gerät, das geantwortet hat, eine Zeile ausgeben: Ausgangsport, Eingangsport, Geräte-ID, Hersteller, Familie, Modell und Version hexadezimal, durch Tabulatoren getrennt. Exit-Code 1, wenn keines geantwortet hat.</translation>
    </message>
    <message>
        <source>Read the setup the GS module holds (reverb, chorus, the parts&apos; receive switches) with data requests and write it to the settings file OUT, only when every request was answered.</source>
        <translation>Das im GS-Modul eingestellte Setup (Hall, Chorus, die Empfangsschalter der Parts) per Datenanforderungen auslesen und in die Einstellungsdatei ZIEL schreiben, nur wenn jede Anforderung beantwortet wurde.</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>ZIEL</translation>
    </message>
    <message>
        <source>--verify FILE, or with --send: read the module&apos;s setup back and compare it with FILE&apos;s; each difference is named, exit 1 on any difference or silence.</source>
        <translation>--verify DATEI oder mit --send: das Setup des Moduls zurücklesen und mit dem von DATEI vergleichen; jeder Unterschied wird genannt, Exit-Code 1 bei jedem Unterschied oder ausbleibender Antwort.</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the input port the module answers on, by its full name, its number in --list-ports --inputs, or a unique part of its name. Without it, the input chosen in the window (Device &gt; Input Port).</source>
        <translation>Mit --find-device, --get und --verify: der Eingangsport, auf dem das Modul antwortet, angegeben mit vollem Namen, mit seiner Nummer in --list-ports --inputs oder mit einem eindeutigen Teil des Namens. Ohne diese Option der im Fenster gewählte Eingang (Gerät &gt; Eingangsport).</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>EINGANG</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the time in milliseconds a module is given to answer, over the cable time (200 for --find-device, 250 for the others).</source>
        <translation>Mit --find-device, --get und --verify: die Zeit in Millisekunden, die ein Modul zusätzlich zur Übertragungszeit über das Kabel zum Antworten hat (200 bei --find-device, 250 bei den anderen).</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>--import excludes the other commands</source>
        <translation>--import schließt die anderen Befehle aus</translation>
    </message>
    <message>
        <source>--list-ports, --send, --export, --find-device, --get and --verify exclude each other</source>
        <translation>--list-ports, --send, --export, --find-device, --get und --verify schließen einander aus</translation>
    </message>
    <message>
        <source>--inputs goes with --list-ports</source>
        <translation>--inputs ist nur mit --list-ports zulässig</translation>
    </message>
    <message>
        <source>--port goes with --send, --find-device, --get or --verify</source>
        <translation>--port ist nur mit --send, --find-device, --get oder --verify zulässig</translation>
    </message>
    <message>
        <source>--input goes with --find-device, --get or --verify</source>
        <translation>--input ist nur mit --find-device, --get oder --verify zulässig</translation>
    </message>
    <message>
        <source>--timeout goes with --find-device, --get or --verify</source>
        <translation>--timeout ist nur mit --find-device, --get oder --verify zulässig</translation>
    </message>
    <message>
        <source>--device-id goes with --send, --export, --import, --get or --verify</source>
        <translation>--device-id ist nur mit --send, --export, --import, --get oder --verify zulässig</translation>
    </message>
    <message>
        <source>--types goes with --send, --export, --get or --verify</source>
        <translation>--types ist nur mit --send, --export, --get oder --verify zulässig</translation>
    </message>
    <message>
        <source>--types takes cc, gs or both, not &apos;%1&apos;</source>
        <translation>--types erwartet cc, gs oder both, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--timeout takes milliseconds from 1 to 60000, not &apos;%1&apos;</source>
        <translation>--timeout erwartet Millisekunden von 1 bis 60000, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--verify needs FILE, or goes with --send</source>
        <translation>--verify erfordert DATEI oder ist nur mit --send zulässig</translation>
    </message>
    <message>
        <source>no MIDI input port: no MIDI system is running, or no program or device sends on it.</source>
        <translation>kein MIDI-Eingangsport: Es läuft kein MIDI-System, oder kein Programm und kein Gerät sendet darüber.</translation>
    </message>
    <message>
        <source>there is no MIDI input port %1.</source>
        <translation>es gibt keinen MIDI-Eingangsport %1.</translation>
    </message>
    <message>
        <source>no MIDI input port matches &apos;%1&apos;.</source>
        <translation>kein MIDI-Eingangsport passt zu &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>input port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>Eingangsport &apos;%1&apos; ist mehrdeutig: %2.</translation>
    </message>
    <message>
        <source>no MIDI input: the MIDI system gives the program none.</source>
        <translation>kein MIDI-Eingang: Das MIDI-System stellt dem Programm keinen bereit.</translation>
    </message>
    <message>
        <source>no device answered on 1 port in %1 ms</source>
        <translation>kein Gerät hat auf 1 Port innerhalb von %1 ms geantwortet</translation>
    </message>
    <message>
        <source>no device answered on %1 ports in %2 ms</source>
        <translation>kein Gerät hat auf %1 Ports innerhalb von %2 ms geantwortet</translation>
    </message>
    <message>
        <source>the input port %1 chosen in the window is not there.</source>
        <translation>der im Fenster gewählte Eingangsport %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>no input port chosen: name the module&apos;s output with --input, or choose it in the window (Device &gt; Input Port).</source>
        <translation>kein Eingangsport gewählt: Geben Sie den Ausgang des Moduls mit --input an oder wählen Sie ihn im Fenster (Gerät &gt; Eingangsport).</translation>
    </message>
    <message>
        <source>port &quot;%1&quot; cannot be opened: %2</source>
        <translation>Port &quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the device behind %1 and %2 did not answer for %3; %4 is left as it was.</source>
        <translation>das Gerät an %1 und %2 hat für %3 nicht geantwortet; %4 bleibt unverändert.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1 and %2 into %3.</source>
        <translation>Setup des Geräts an %1 und %2 nach %3 gelesen.</translation>
    </message>
</context>
<context>
    <name>orv::CDeliveryReport</name>
    <message>
        <source>Sending 1 message to %1...</source>
        <translation>1 Nachricht wird an %1 gesendet...</translation>
    </message>
    <message>
        <source>Sending %1 messages to %2...</source>
        <translation>%1 Nachrichten werden an %2 gesendet...</translation>
    </message>
    <message>
        <source>Sent 1 message to %1.</source>
        <translation>1 Nachricht an %1 gesendet.</translation>
    </message>
    <message>
        <source>Sent %1 messages to %2.</source>
        <translation>%1 Nachrichten an %2 gesendet.</translation>
    </message>
    <message>
        <source>Nothing was sent: %1 did not open.</source>
        <translation>Nichts gesendet: %1 ließ sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The message did not reach %1</source>
        <translation>Die Nachricht hat %1 nicht erreicht</translation>
    </message>
    <message>
        <source>Only %1 of %2 messages left for %3</source>
        <translation>Nur %1 von %2 Nachrichten wurden an %3 gesendet</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceIdMenu</name>
    <message>
        <source>&amp;Device ID</source>
        <translation>&amp;Geräte-ID</translation>
    </message>
    <message>
        <source>%1 (factory setting)</source>
        <translation>%1 (Werkseinstellung)</translation>
    </message>
    <message>
        <source>&amp;All (broadcast)</source>
        <translation>&amp;Alle (Rundsendung)</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceStatus</name>
    <message>
        <source>A message did not reach %1</source>
        <translation>Eine Nachricht hat %1 nicht erreicht</translation>
    </message>
    <message>
        <source>%1 messages did not reach %2</source>
        <translation>%1 Nachrichten haben %2 nicht erreicht</translation>
    </message>
    <message>
        <source>Out: %1  In: %2  ID %3</source>
        <translation>Ausgang: %1  Eingang: %2  ID %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
</context>
<context>
    <name>orv::CDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unerwartetes Dateiformat.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>orv::CFindDeviceDialog</name>
    <message>
        <source>Find Device</source>
        <translation>Gerät suchen</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>Ausgangsport</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>Eingangsport</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Devices that answered</source>
        <translation>Geräte, die geantwortet haben</translation>
    </message>
    <message>
        <source>Use device ID</source>
        <translation>Geräte-ID übernehmen</translation>
    </message>
    <message>
        <source>Use these ports</source>
        <translation>Diese Ports übernehmen</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Erneut suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Listening...</source>
        <translation>Eingänge werden verbunden...</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>%1 wird abgefragt...</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>Die Suche wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No device answered on 1 port in %1 ms.</source>
        <translation>Kein Gerät hat auf 1 Port innerhalb von %1 ms geantwortet.</translation>
    </message>
    <message>
        <source>No device answered on %1 ports in %2 ms.</source>
        <translation>Kein Gerät hat auf %1 Ports innerhalb von %2 ms geantwortet.</translation>
    </message>
    <message>
        <source>1 device answered.</source>
        <translation>1 Gerät hat geantwortet.</translation>
    </message>
    <message>
        <source>%1 devices answered.</source>
        <translation>%1 Geräte haben geantwortet.</translation>
    </message>
    <message>
        <source>Use device ID %1</source>
        <translation>Geräte-ID %1 übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>orv::CInputPortMenu</name>
    <message>
        <source>&amp;Input Port</source>
        <translation>&amp;Eingangsport</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
</context>
<context>
    <name>orv::CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Strg+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Strg+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export Setup...</source>
        <translation>Setup &amp;exportieren...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Orvane Programmer...</source>
        <translation>&amp;Über Orvane Programmer...</translation>
    </message>
    <message>
        <source>&amp;Import Setup...</source>
        <translation>Setup &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Gerät</translation>
    </message>
    <message>
        <source>&amp;Find Device...</source>
        <translation>Gerät &amp;suchen...</translation>
    </message>
    <message>
        <source>&amp;Get Setup from Device</source>
        <translation>Setup vom Gerät &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Verify Setup</source>
        <translation>Setup &amp;prüfen</translation>
    </message>
    <message>
        <source>F&amp;ollow Input</source>
        <translation>Dem Eingang &amp;folgen</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgApp</name>
    <message>
        <source>Export Setup</source>
        <translation>Setup exportieren</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid)</source>
        <translation>Standard-MIDI-Datei (*.mid)</translation>
    </message>
    <message>
        <source>Raw MIDI (*.syx)</source>
        <translation>MIDI-Rohdaten (*.syx)</translation>
    </message>
    <message>
        <source>Import Setup</source>
        <translation>Setup importieren</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid *.midi)</source>
        <translation>Standard-MIDI-Datei (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Imported %1: %2.</source>
        <translation>%1 importiert: %2.</translation>
    </message>
    <message>
        <source>To read the device, choose the port it takes messages on in the port list and the port it answers on under Device &gt; Input Port.</source>
        <translation>Um das Gerät auszulesen, wählen Sie in der Portliste den Port, über den es Nachrichten empfängt, und unter Gerät &gt; Eingangsport den Port, über den es antwortet.</translation>
    </message>
    <message>
        <source>Reading the device behind %1...</source>
        <translation>Das Gerät an %1 wird ausgelesen...</translation>
    </message>
    <message>
        <source>Reading the device was cancelled.</source>
        <translation>Das Auslesen des Geräts wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The device behind %1 did not answer.</source>
        <translation>Das Gerät an %1 hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1.</source>
        <translation>Setup des Geräts an %1 gelesen.</translation>
    </message>
    <message>
        <source>Read part of the setup of the device behind %1.</source>
        <translation>Einen Teil des Setups des Geräts an %1 gelesen.</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgDoc</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Orvane settings (*.orv)</source>
        <translation>Orvane-Einstellungen (*.orv)</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgView</name>
    <message>
        <source>Room 1</source>
        <translation>Room 1</translation>
    </message>
    <message>
        <source>Room 2</source>
        <translation>Room 2</translation>
    </message>
    <message>
        <source>Room 3</source>
        <translation>Room 3</translation>
    </message>
    <message>
        <source>Hall 1</source>
        <translation>Hall 1</translation>
    </message>
    <message>
        <source>Hall 2</source>
        <translation>Hall 2</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Pan Delay</source>
        <translation>Pan Delay</translation>
    </message>
    <message>
        <source>Chorus 1</source>
        <translation>Chorus 1</translation>
    </message>
    <message>
        <source>Chorus 2</source>
        <translation>Chorus 2</translation>
    </message>
    <message>
        <source>Chorus 3</source>
        <translation>Chorus 3</translation>
    </message>
    <message>
        <source>Chorus 4</source>
        <translation>Chorus 4</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Flanger</source>
        <translation>Flanger</translation>
    </message>
    <message>
        <source>Short Delay</source>
        <translation>Short Delay</translation>
    </message>
    <message>
        <source>Feedback Delay</source>
        <translation>Feedback Delay</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>%1 (Wert)</translation>
    </message>
    <message>
        <source>MIDI Port Orvane is connected to:</source>
        <translation>MIDI-Port, mit dem Orvane verbunden ist:</translation>
    </message>
    <message>
        <source>MIDI port</source>
        <translation>MIDI-Port</translation>
    </message>
    <message>
        <source>Reverb Type</source>
        <translation>Hall-Typ</translation>
    </message>
    <message>
        <source>Reverb type</source>
        <translation>Hall-Typ</translation>
    </message>
    <message>
        <source>Reverb level</source>
        <translation>Hall-Pegel</translation>
    </message>
    <message>
        <source>Lvl</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Reverb time</source>
        <translation>Hall-Zeit</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Reverb feedback</source>
        <translation>Hall-Rückkopplung</translation>
    </message>
    <message>
        <source>Feed back</source>
        <translation>Rück- kopp.</translation>
    </message>
    <message>
        <source>Chorus Type</source>
        <translation>Chorus-Typ</translation>
    </message>
    <message>
        <source>Chorus type</source>
        <translation>Chorus-Typ</translation>
    </message>
    <message>
        <source>Chorus level</source>
        <translation>Chorus-Pegel</translation>
    </message>
    <message>
        <source>Chorus depth</source>
        <translation>Chorus-Tiefe</translation>
    </message>
    <message>
        <source>Dpth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>Chorus rate</source>
        <translation>Chorus-Frequenz</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>Chorus delay</source>
        <translation>Chorus-Verzögerung</translation>
    </message>
    <message>
        <source>Dly</source>
        <translation>Verz.</translation>
    </message>
    <message>
        <source>Chorus feedback</source>
        <translation>Chorus-Rückkopplung</translation>
    </message>
    <message>
        <source>Note#</source>
        <translation>Note Nr.</translation>
    </message>
    <message>
        <source>Chan</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Test note number</source>
        <translation>Nummer der Testnote</translation>
    </message>
    <message>
        <source>Test channel</source>
        <translation>Kanal der Testnote</translation>
    </message>
    <message>
        <source>Test patch</source>
        <translation>Klang der Testnote</translation>
    </message>
    <message>
        <source>All Channels Effects Max</source>
        <translation>Effekte aller Kanäle max.</translation>
    </message>
    <message>
        <source>All Channels Effects Off</source>
        <translation>Effekte aller Kanäle aus</translation>
    </message>
    <message>
        <source>DRUM PROGRAMMER</source>
        <translation>DRUM-EDITOR</translation>
    </message>
    <message>
        <source>Drum slot %1</source>
        <translation>Drum-Speicherplatz %1</translation>
    </message>
    <message>
        <source>Select a drum slot</source>
        <translation>Speicherplatz wählen</translation>
    </message>
    <message>
        <source>Drum note</source>
        <translation>Drum-Note</translation>
    </message>
    <message>
        <source>Set Drum Note (27-87)</source>
        <translation>Drum-Note (27-87)</translation>
    </message>
    <message>
        <source>Test This Drum</source>
        <translation>Diesen Sound testen</translation>
    </message>
    <message>
        <source>THIS DRUM&apos;S EFFECTS</source>
        <translation>EFFEKTE DIESES SOUNDS</translation>
    </message>
    <message>
        <source>Drum pan value</source>
        <translation>Drum-Panorama (Wert)</translation>
    </message>
    <message>
        <source>Drum pan</source>
        <translation>Drum-Panorama</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Drum pitch</source>
        <translation>Drum-Tonhöhe</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonh.</translation>
    </message>
    <message>
        <source>Drum level</source>
        <translation>Drum-Pegel</translation>
    </message>
    <message>
        <source>Drum reverb</source>
        <translation>Drum-Hall</translation>
    </message>
    <message>
        <source>Rev</source>
        <translation>Hall</translation>
    </message>
    <message>
        <source>Drum chorus</source>
        <translation>Drum-Chorus</translation>
    </message>
    <message>
        <source>Chor</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>CHAN ON/OFF</source>
        <translation>KANAL AN/AUS</translation>
    </message>
    <message>
        <source>drums</source>
        <translation>Drums</translation>
    </message>
    <message>
        <source>Channel %1 on</source>
        <translation>Kanal %1 an</translation>
    </message>
    <message>
        <source> (not available)</source>
        <translation> (nicht verfügbar)</translation>
    </message>
    <message>
        <source>Number must be between 1-16</source>
        <translation>Die Zahl muss zwischen 1 und 16 liegen</translation>
    </message>
    <message>
        <source>Number must be between 0-127</source>
        <translation>Die Zahl muss zwischen 0 und 127 liegen</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) above before entering data</source>
        <translation>Bitte wählen Sie oben zuerst einen Drum-Sound (1-20), bevor Sie Werte eingeben</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) and note # above</source>
        <translation>Bitte wählen Sie oben einen Drum-Sound (1-20) und eine Notennummer</translation>
    </message>
    <message>
        <source>Note number above must be between 27-87</source>
        <translation>Die Notennummer oben muss zwischen 27 und 87 liegen</translation>
    </message>
    <message>
        <source>Test Note</source>
        <translation>Testnote</translation>
    </message>
    <message>
        <source>C</source>
        <comment>note name</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>C#</source>
        <comment>note name</comment>
        <translation>Cis</translation>
    </message>
    <message>
        <source>D</source>
        <comment>note name</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>D#</source>
        <comment>note name</comment>
        <translation>Dis</translation>
    </message>
    <message>
        <source>E</source>
        <comment>note name</comment>
        <translation>E</translation>
    </message>
    <message>
        <source>F</source>
        <comment>note name</comment>
        <translation>F</translation>
    </message>
    <message>
        <source>F#</source>
        <comment>note name</comment>
        <translation>Fis</translation>
    </message>
    <message>
        <source>G</source>
        <comment>note name</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>G#</source>
        <comment>note name</comment>
        <translation>Gis</translation>
    </message>
    <message>
        <source>A</source>
        <comment>note name</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>A#</source>
        <comment>note name</comment>
        <translation>Ais</translation>
    </message>
    <message>
        <source>B</source>
        <comment>note name</comment>
        <translation>H</translation>
    </message>
    <message>
        <source>0</source>
        <comment>the octave number of MIDI note 0, as the language counts octaves</comment>
        <translation>0</translation>
    </message>
</context>
<context>
    <name>orv::CSetupImport</name>
    <message>
        <source>it is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte</source>
        <translation>die Datei ist weder eine Standard-MIDI-Datei noch MIDI-Bytes, die mit einem Statusbyte beginnen</translation>
    </message>
    <message>
        <source>%1 cannot be imported: it is larger than 16 MiB, more than any setup.</source>
        <translation>%1 kann nicht importiert werden: Die Datei ist größer als 16 MiB, mehr als jedes Setup.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 kann nicht importiert werden: %2.</translation>
    </message>
    <message>
        <source>%1 GS or GM reset</source>
        <translation>%1 GS- oder GM-Reset</translation>
    </message>
    <message>
        <source>%1 GS or GM resets</source>
        <translation>%1 GS- oder GM-Resets</translation>
    </message>
    <message>
        <source>%1 note message</source>
        <translation>%1 Notennachricht</translation>
    </message>
    <message>
        <source>%1 note messages</source>
        <translation>%1 Notennachrichten</translation>
    </message>
    <message>
        <source>%1 other controller</source>
        <translation>%1 anderer Controller</translation>
    </message>
    <message>
        <source>%1 other controllers</source>
        <translation>%1 andere Controller</translation>
    </message>
    <message>
        <source>%1 other channel message</source>
        <translation>%1 andere Kanalnachricht</translation>
    </message>
    <message>
        <source>%1 other channel messages</source>
        <translation>%1 andere Kanalnachrichten</translation>
    </message>
    <message>
        <source>%1 system-exclusive message for another device</source>
        <translation>%1 System-Exclusive-Nachricht für ein anderes Gerät</translation>
    </message>
    <message>
        <source>%1 system-exclusive messages for other devices</source>
        <translation>%1 System-Exclusive-Nachrichten für andere Geräte</translation>
    </message>
    <message>
        <source>%1 data set with a wrong checksum</source>
        <translation>%1 Datensatz mit falscher Prüfsumme</translation>
    </message>
    <message>
        <source>%1 data sets with a wrong checksum</source>
        <translation>%1 Datensätze mit falscher Prüfsumme</translation>
    </message>
    <message>
        <source>%1 value out of range</source>
        <translation>%1 Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>%1 values out of range</source>
        <translation>%1 Werte außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>%1 GS message for a parameter the panel has not</source>
        <translation>%1 GS-Nachricht für einen Parameter, den das Bedienfeld nicht hat</translation>
    </message>
    <message>
        <source>%1 GS messages for parameters the panel has not</source>
        <translation>%1 GS-Nachrichten für Parameter, die das Bedienfeld nicht hat</translation>
    </message>
    <message>
        <source>%1 message for a drum note beyond the 20 slots</source>
        <translation>%1 Nachricht für eine Drum-Note über die 20 Speicherplätze hinaus</translation>
    </message>
    <message>
        <source>%1 messages for drum notes beyond the 20 slots</source>
        <translation>%1 Nachrichten für Drum-Noten über die 20 Speicherplätze hinaus</translation>
    </message>
    <message>
        <source>%1 system message</source>
        <translation>%1 Systemnachricht</translation>
    </message>
    <message>
        <source>%1 system messages</source>
        <translation>%1 Systemnachrichten</translation>
    </message>
    <message>
        <source>%1 incomplete message</source>
        <translation>%1 unvollständige Nachricht</translation>
    </message>
    <message>
        <source>%1 incomplete messages</source>
        <translation>%1 unvollständige Nachrichten</translation>
    </message>
    <message>
        <source>read %1 message, took %2, left aside %3</source>
        <translation>%1 Nachricht gelesen, %2 übernommen, %3 beiseitegelassen</translation>
    </message>
    <message>
        <source>read %1 messages, took %2, left aside %3</source>
        <translation>%1 Nachrichten gelesen, %2 übernommen, %3 beiseitegelassen</translation>
    </message>
    <message>
        <source>its name says Standard MIDI File, but it does not begin as one (&quot;MThd&quot;)</source>
        <translation>laut Name eine Standard-MIDI-Datei, sie beginnt aber nicht wie eine (&quot;MThd&quot;)</translation>
    </message>
    <message>
        <source>it is not well-formed MIDI: %1</source>
        <translation>die Datei ist kein wohlgeformtes MIDI: %1</translation>
    </message>
</context>
<context>
    <name>orv::CSetupReadBack</name>
    <message>
        <source>reverb type</source>
        <translation>Hall-Typ</translation>
    </message>
    <message>
        <source>reverb level</source>
        <translation>Hall-Pegel</translation>
    </message>
    <message>
        <source>reverb time</source>
        <translation>Hall-Zeit</translation>
    </message>
    <message>
        <source>reverb feedback</source>
        <translation>Hall-Rückkopplung</translation>
    </message>
    <message>
        <source>chorus type</source>
        <translation>Chorus-Typ</translation>
    </message>
    <message>
        <source>chorus level</source>
        <translation>Chorus-Pegel</translation>
    </message>
    <message>
        <source>chorus feedback</source>
        <translation>Chorus-Rückkopplung</translation>
    </message>
    <message>
        <source>chorus delay</source>
        <translation>Chorus-Verzögerung</translation>
    </message>
    <message>
        <source>chorus rate</source>
        <translation>Chorus-Frequenz</translation>
    </message>
    <message>
        <source>chorus depth</source>
        <translation>Chorus-Tiefe</translation>
    </message>
    <message>
        <source>part %1 receive channel</source>
        <translation>Empfangskanal von Part %1</translation>
    </message>
    <message>
        <source>The device holds the setup: %1 of %2 parameters read back are equal.</source>
        <translation>Das Setup ist im Gerät eingestellt: %1 von %2 zurückgelesenen Parametern stimmen überein.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters.</source>
        <translation>Das Gerät weicht in %1 von %2 Parametern ab.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters; %3 were not answered.</source>
        <translation>Das Gerät weicht in %1 von %2 Parametern ab; %3 wurden nicht beantwortet.</translation>
    </message>
    <message>
        <source>%1: sent %2, the device reports %3</source>
        <translation>%1: gesendet %2, das Gerät meldet %3</translation>
    </message>
    <message>
        <source>%1: sent %2, the device did not answer</source>
        <translation>%1: gesendet %2, das Gerät hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Read %1 reverb and chorus values and the receive switch of %2 parts.</source>
        <translation>%1 Hall- und Chorus-Werte und die Empfangsschalter von %2 Parts gelesen.</translation>
    </message>
    <message>
        <source>Not carried back by the wire: the test note and program and the drum instruments (sent as NRPNs); they are as at a first start.</source>
        <translation>Über die Leitung nicht zurückgelesen: Testnote, Klang und die Drum-Sounds (als NRPNs gesendet); sie stehen wie beim ersten Start.</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>Nicht beantwortet: %1.</translation>
    </message>
</context>
<context>
    <name>orv::CShellRegistration</name>
    <message>
        <source>Program a GS-compatible MIDI tone generator</source>
        <translation>Einen GS-kompatiblen MIDI-Klangerzeuger programmieren</translation>
    </message>
    <message>
        <source>%1 (build tree)</source>
        <extracomment>The name of a desktop entry of a program started from a build tree.</extracomment>
        <translation>%1 (Build-Verzeichnis)</translation>
    </message>
</context>
<context>
    <name>orv::CSingleDocTemplate</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
</context>
<context>
    <name>orv::CStatusBar</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>MIDI in</source>
        <translation>MIDI-Eingang</translation>
    </message>
    <message>
        <source>MIDI out</source>
        <translation>MIDI-Ausgang</translation>
    </message>
</context>
<context>
    <name>orv::CTypeSelectMenu</name>
    <message>
        <source>&amp;Type Select</source>
        <translation>&amp;Typauswahl</translation>
    </message>
    <message>
        <source>Controllers 80 and 81</source>
        <translation>Controller 80 und 81</translation>
    </message>
    <message>
        <source>GS macros</source>
        <translation>GS-Makros</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Beides</translation>
    </message>
</context>
<context>
    <name>orv::CUpDown</name>
    <message>
        <source>%1 up-down</source>
        <translation>%1, Drehfeld</translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1 verringern</translation>
    </message>
</context>
<context>
    <name>orv::CWinApp</name>
    <message>
        <source>The last session ended with unsaved changes, which were kept. Restore them?</source>
        <translation>Die letzte Sitzung endete mit ungespeicherten Änderungen, die aufbewahrt wurden. Wiederherstellen?</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>Die Einträge in der Systemregistrierung wurden entfernt und die INI-Datei (falls vorhanden) gelöscht.</translation>
    </message>
    <message>
        <source>the folder is not this user&apos;s own</source>
        <translation>der Ordner gehört nicht diesem Benutzer</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: the document could not be written.</source>
        <translation>die ungespeicherten Änderungen konnten nicht aufbewahrt werden: Das Dokument konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the unsaved changes were kept in %1.</source>
        <translation>die ungespeicherten Änderungen wurden in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder and the system&apos;s reason why the recovery copy could not go there.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: %1.</source>
        <extracomment>%1 is one or more &quot;folder: reason&quot; items, separated by &quot;; &quot;.</extracomment>
        <translation>die ungespeicherten Änderungen konnten nicht aufbewahrt werden: %1.</translation>
    </message>
    <message>
        <source>%1: the recovery copy holds %2 bytes, not %3; it was removed.</source>
        <translation>%1: die Wiederherstellungskopie enthält %2 Bytes statt %3; sie wurde entfernt.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>others may write in the folder</source>
        <translation>andere dürfen in den Ordner schreiben</translation>
    </message>
    <message>
        <source>%1: %2; no recovery copy is taken from it.</source>
        <translation>%1: %2; daraus wird keine Wiederherstellungskopie übernommen.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: the settings are neither read nor written.</source>
        <translation>%1 ist keine reguläre Datei: Die Einstellungen werden weder gelesen noch geschrieben.</translation>
    </message>
    <message>
        <source>the settings moved from %1 to %2.</source>
        <translation>die Einstellungen wurden von %1 nach %2 verschoben.</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>ein anderes Programm hält sie belegt</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>ihr Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: %2; the settings are not merged now.</source>
        <translation>%1: %2; die Einstellungen werden jetzt nicht zusammengeführt.</translation>
    </message>
</context>
<context>
    <name>orv::MidiFileReader</name>
    <message>
        <source>the event kind %1 is unknown</source>
        <translation>die Ereignisart %1 ist unbekannt</translation>
    </message>
    <message>
        <source>a data byte has no status before it</source>
        <translation>vor einem Datenbyte steht kein Status</translation>
    </message>
    <message>
        <source>a channel message holds the status byte %1</source>
        <translation>eine Kanalnachricht enthält das Statusbyte %1</translation>
    </message>
    <message>
        <source>a time or length has more than four bytes</source>
        <translation>eine Zeit- oder Längenangabe hat mehr als vier Bytes</translation>
    </message>
    <message>
        <source>an event runs past the end of the track&apos;s chunk</source>
        <translation>ein Ereignis reicht über das Ende des Spur-Chunks hinaus</translation>
    </message>
    <message>
        <source>track %1 is damaged at byte %2: %3</source>
        <translation>Spur %1 ist bei Byte %2 beschädigt: %3</translation>
    </message>
    <message>
        <source>its header chunk is cut short</source>
        <translation>der Header-Chunk der Datei ist abgeschnitten</translation>
    </message>
    <message>
        <source>its header chunk is %1 bytes long, where a Standard MIDI File&apos;s has 6</source>
        <translation>der Header-Chunk der Datei ist %1 Bytes lang, der einer Standard-MIDI-Datei hat 6</translation>
    </message>
    <message>
        <source>its header chunk is cut short: it claims %1 bytes, %2 follow</source>
        <translation>der Header-Chunk der Datei ist abgeschnitten: Er gibt %1 Bytes an, es folgen %2</translation>
    </message>
    <message>
        <source>it is of format %1, where formats 0, 1 and 2 are known</source>
        <translation>die Datei hat das Format %1, bekannt sind die Formate 0, 1 und 2</translation>
    </message>
    <message>
        <source>it ends after %1 of its %2 tracks</source>
        <translation>die Datei endet nach %1 ihrer %2 Spuren</translation>
    </message>
    <message>
        <source>it ends inside the chunk header of track %1 of %2</source>
        <translation>die Datei endet im Chunk-Header von Spur %1 von %2</translation>
    </message>
    <message>
        <source>track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>Spur %1 ist abgeschnitten: Ihr Chunk gibt %2 Bytes an, es folgen %3</translation>
    </message>
    <message>
        <source>a chunk before track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>ein Chunk vor Spur %1 ist abgeschnitten: Er gibt %2 Bytes an, es folgen %3</translation>
    </message>
    <message>
        <source>byte %1 (%2) cuts short the message that begins at byte %3</source>
        <translation>Byte %1 (%2) bricht die Nachricht ab, die bei Byte %3 beginnt</translation>
    </message>
    <message>
        <source>byte %1 (F7) ends a system-exclusive message that never began</source>
        <translation>Byte %1 (F7) beendet eine System-Exclusive-Nachricht, die nie begonnen hat</translation>
    </message>
    <message>
        <source>byte %1 (%2) is a data byte with no status byte before it</source>
        <translation>Byte %1 (%2) ist ein Datenbyte ohne vorangehendes Statusbyte</translation>
    </message>
    <message>
        <source>it ends inside the message that begins at byte %1</source>
        <translation>die Datei endet innerhalb der Nachricht, die bei Byte %1 beginnt</translation>
    </message>
</context>
<context>
    <name>orv::RegularFile</name>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Der Zugriff auf %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Das Dokument konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Das Dokument konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Invalid filename.</source>
        <translation>Ungültiger Dateiname.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The second line of a failure: the path, then the system&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a link of another user in a shared folder is not followed</source>
        <translation>einem Link eines anderen Benutzers in einem gemeinsamen Ordner wird nicht gefolgt</translation>
    </message>
</context>
<context>
    <name>orv::SetupMessages</name>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: Der Name muss auf .mid (Standard-MIDI-Datei) oder .syx (MIDI-Rohdaten) enden.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
