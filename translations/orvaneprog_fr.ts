<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>orv::CAboutDialog</name>
    <message>
        <source>About OrvaneProg</source>
        <translation>À propos d&apos;OrvaneProg</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orvane Programmer Version %1</source>
        <translation>Orvane Programmer version %1</translation>
    </message>
    <message>
        <source>This program is free software under the GNU General Public License, version 3 or later, and comes with no warranty.</source>
        <translation>Ce programme est un logiciel libre sous licence publique générale GNU, version 3 ou ultérieure, et est fourni sans aucune garantie.</translation>
    </message>
</context>
<context>
    <name>orv::CConsoleCommands</name>
    <message>
        <source>%1 is empty: it holds no settings.</source>
        <translation>%1 est vide : le fichier ne contient aucun réglage.</translation>
    </message>
    <message>
        <source>Print this help and end.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Print the version and end.</source>
        <translation>Affiche la version et quitte.</translation>
    </message>
    <message>
        <source>Print the MIDI output ports, one a line: its device number, a tab and its name.</source>
        <translation>Affiche les ports de sortie MIDI, un par ligne : son numéro de périphérique, une tabulation et son nom.</translation>
    </message>
    <message>
        <source>Send the whole setup of settings file FILE to a MIDI output port, in the order the window sends it when the file is opened, and end.</source>
        <translation>Envoie toute la configuration du fichier de réglages FICHIER à un port de sortie MIDI, dans l&apos;ordre où la fenêtre l&apos;envoie à l&apos;ouverture du fichier, puis quitte.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>With --send: the port, by its full name, by its device number, or by a part of its name that only one port has. Without it, the port last chosen in the window, else device 0.</source>
        <translation>Avec --send : le port, désigné par son nom complet, par son numéro de périphérique ou par une partie de son nom qu&apos;un seul port possède. Sans cette option, le dernier port choisi dans la fenêtre, sinon le périphérique 0.</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>PORT</translation>
    </message>
    <message>
        <source>--export FILE OUT: write the setup of FILE to OUT instead of sending it: OUT ending in .mid as a Standard MIDI File (format 0), ending in .syx as the raw MIDI bytes. Other names are refused.</source>
        <translation>--export FICHIER SORTIE : écrit la configuration de FICHIER dans SORTIE au lieu de l&apos;envoyer : SORTIE se terminant par .mid en fichier MIDI standard (format 0), par .syx en octets MIDI bruts. Les autres noms sont refusés.</translation>
    </message>
    <message>
        <source>A settings file to open in the window.</source>
        <translation>Un fichier de réglages à ouvrir dans la fenêtre.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FICHIER]</translation>
    </message>
    <message>
        <source>Usage: orvaneprog [options] [FILE]</source>
        <translation>Utilisation : orvaneprog [options] [FICHIER]</translation>
    </message>
    <message>
        <source>unknown option &apos;--%1&apos;</source>
        <translation>option inconnue &apos;--%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;-%1&apos;</source>
        <translation>option inconnue &apos;-%1&apos;</translation>
    </message>
    <message>
        <source>--export needs FILE and OUT</source>
        <translation>--export demande FICHIER et SORTIE</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no MIDI output port: no MIDI system is running, or it has no port to send to.</source>
        <translation>aucun port de sortie MIDI : aucun système MIDI n&apos;est en marche, ou il n&apos;a aucun port vers lequel envoyer.</translation>
    </message>
    <message>
        <source>MIDI output device 0 cannot be read.</source>
        <translation>le périphérique de sortie MIDI 0 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>there is no MIDI output port %1.</source>
        <translation>il n&apos;existe aucun port de sortie MIDI %1.</translation>
    </message>
    <message>
        <source>no MIDI output port matches &apos;%1&apos;.</source>
        <translation>aucun port de sortie MIDI ne correspond à &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>le port &apos;%1&apos; est ambigu : %2.</translation>
    </message>
    <message>
        <source>port %1 cannot be opened: %2</source>
        <translation>le port %1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>%1 of %2 messages did not reach port %3: %4</source>
        <translation>%1 messages sur %2 ne sont pas parvenus au port %3 : %4</translation>
    </message>
    <message>
        <source>Sent %1 messages to port %2 %3.</source>
        <translation>%1 messages envoyés au port %2 %3.</translation>
    </message>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1 : le nom doit se terminer par .mid (fichier MIDI standard) ou .syx (MIDI brut).</translation>
    </message>
    <message>
        <source>Wrote %1 messages to %2.</source>
        <translation>%1 messages écrits dans %2.</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>ENTRÉE</translation>
    </message>
    <message>
        <source>N|all</source>
        <translation>N|all</translation>
    </message>
    <message>
        <source>--device-id takes 1 to 32 or all, not &apos;%1&apos;</source>
        <translation>--device-id accepte 1 à 32 ou all, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--import needs IN and OUT</source>
        <translation>--import demande ENTRÉE et SORTIE</translation>
    </message>
    <message>
        <source>%1 is the file to import from; the settings go to another file.</source>
        <translation>%1 est le fichier à importer ; les réglages vont dans un autre fichier.</translation>
    </message>
    <message>
        <source>Imported %1 into %2: %3.</source>
        <translation>%1 importé dans %2 : %3.</translation>
    </message>
    <message>
        <source>With --send: &apos;cable&apos; sends no faster than a MIDI cable carries (31250 baud), &apos;none&apos; as fast as the MIDI system takes the messages. Without it: cable to a hardware port (on ALSA one the sequencer types as hardware or as a port to a device), none to a program&apos;s port, unless ORVANEPROG_PACE says otherwise.</source>
        <translation>Avec --send : &apos;cable&apos; n&apos;envoie pas plus vite que ne transmet un câble MIDI (31250 bauds), &apos;none&apos; aussi vite que le système MIDI accepte les messages. Sans cette option : cable vers un port matériel (sous ALSA, un port que le séquenceur déclare matériel ou relié à un appareil), none vers le port d&apos;un programme, sauf si ORVANEPROG_PACE en décide autrement.</translation>
    </message>
    <message>
        <source>--pace goes with --send</source>
        <translation>--pace s&apos;utilise avec --send</translation>
    </message>
    <message>
        <source>--pace takes &apos;cable&apos; or &apos;none&apos;, not &apos;%1&apos;</source>
        <translation>--pace accepte &apos;cable&apos; ou &apos;none&apos;, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>only %1 of %2 messages left for port %3: %4</source>
        <translation>seuls %1 messages sur %2 ont été envoyés au port %3 : %4</translation>
    </message>
    <message>
        <source>--import IN OUT: read the setup that the Standard MIDI File (format 0, 1 or 2; a name ending in .mid or .midi must be one) or raw MIDI file (well-formed from its first byte to its last) IN carries (an export of this program, or a sequencer&apos;s or librarian&apos;s file) and write it to the settings file OUT. Prints what was read, taken and left aside.</source>
        <translation>--import ENTRÉE SORTIE : lit la configuration que contient le fichier MIDI standard (format 0, 1 ou 2 ; un nom terminé par .mid ou .midi doit en être un) ou le fichier MIDI brut (bien formé du premier au dernier octet) ENTRÉE (un export de ce programme, ou un fichier de séquenceur ou de gestionnaire de banques) et l&apos;écrit dans le fichier de réglages SORTIE. Affiche ce qui a été lu, repris et laissé de côté.</translation>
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
Exemples :
  orvaneprog --import song.mid setup.orv     la configuration d&apos;un morceau
  orvaneprog --send setup.orv --device-id all  vers tous les modules du câble

Quel ID de périphérique : un module GS en réglage d&apos;usine répond à 17 ;
TiMidity++ à 17 seulement (aucun autre ID, pas all) ; FluidSynth vérifie
l&apos;ID mais n&apos;applique aucun de ces jeux de données, seulement les messages
de canal. &apos;all&apos; atteint tous les modules du câble.
</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 ne peut pas être écrit.</translation>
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
        <translation>Programme un module de sons MIDI compatible GS.
Sans option, la fenêtre s&apos;ouvre, avec FICHIER (un fichier de réglages .orv)
s&apos;il est indiqué.

Options pour gestionnaires de fichiers et scripts, écrites avec &apos;/&apos; ou &apos;-&apos; :
  /p FICHIER, /pt FICHIER IMPRIMANTE PILOTE PORT
                   ouvrent FICHIER sans afficher la fenêtre, puis quittent
                   (rien n&apos;est imprimé)
  /Unregister, /Unregserver
                   suppriment l&apos;enregistrement auprès du bureau et les
                   réglages du programme, le signalent et quittent ; avec
                   /Embedding sans le signaler
  /Embedding, /Automation, /dde
                   la fenêtre s&apos;ouvre comme sans elles
Tout autre mot commençant par un seul &apos;-&apos; est ignoré : la fenêtre s&apos;ouvre.

La page de manuel, man orvaneprog, décrit aussi le panneau, les fichiers
qu&apos;écrit le programme et l&apos;effet d&apos;un arrêt par un signal.</translation>
    </message>
    <message>
        <source>With --send, --export, --import, --get and --verify: the GS device ID, 1 to 32 as the device shows it (17 at its factory setting), or &apos;all&apos; (in any case) for every device. Without it, the ID chosen in the window, else 17. An import takes data sets for this ID and for all.</source>
        <translation>Avec --send, --export, --import, --get et --verify : l&apos;ID de périphérique GS, de 1 à 32 tel que le périphérique l&apos;affiche (17 en réglage d&apos;usine), ou &apos;all&apos; (en majuscules ou minuscules) pour tous les périphériques. Sans cette option, l&apos;ID choisi dans la fenêtre, sinon 17. Une importation reprend les jeux de données pour cet ID et pour tous.</translation>
    </message>
    <message>
        <source>With --send, --export, --get and --verify: how the reverb and chorus types go to the module: &apos;cc&apos; as control changes 80 and 81 on channel 1, &apos;gs&apos; as the GS macros (data sets 40 01 30 and 40 01 38, which also reset that effect&apos;s other parameters, so all of them are sent after it), &apos;both&apos; the controller first. --verify compares the types only with &apos;gs&apos; or &apos;both&apos;. Without it, the choice made in the window (Device &gt; Type Select); with none made, &apos;both&apos; while the program has kept no settings yet, else &apos;cc&apos;.</source>
        <translation>Avec --send, --export, --get et --verify : la façon dont les types de réverbération et de chorus parviennent au module : &apos;cc&apos; en changements de contrôle 80 et 81 sur le canal 1, &apos;gs&apos; en macros GS (jeux de données 40 01 30 et 40 01 38, qui réinitialisent aussi les autres paramètres de l&apos;effet, si bien que tous sont envoyés ensuite), &apos;both&apos; les deux, le contrôleur d&apos;abord. --verify ne compare les types qu&apos;avec &apos;gs&apos; ou &apos;both&apos;. Sans cette option, le choix fait dans la fenêtre (Périphérique &gt; Envoi des types) ; à défaut, &apos;both&apos; tant que le programme n&apos;a encore conservé aucun réglage, sinon &apos;cc&apos;.</translation>
    </message>
    <message>
        <source>WAY</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>With --list-ports: the ports the program can listen to (other programs&apos; and devices&apos; MIDI output ports) instead.</source>
        <translation>Avec --list-ports : affiche à la place les ports que le programme peut écouter (les ports de sortie MIDI des autres programmes et des périphériques).</translation>
    </message>
    <message>
        <source>Send the MIDI identity request to every MIDI output port in turn while listening on every input port, and print a line for each device that answered: output port, input port, device ID, manufacturer, family, model and version in hex, tab-separated. Exit 1 when none did.</source>
        <translation>Envoie la requête d&apos;identité MIDI à chaque port de sortie MIDI tour à tour en écoutant tous les ports d&apos;entrée, et affiche une ligne par périphérique qui a répondu : port de sortie, port d&apos;entrée, ID de périphérique, fabricant, famille, modèle et version en hexadécimal, séparés par des tabulations. Quitte avec le code 1 si aucun n&apos;a répondu.</translation>
    </message>
    <message>
        <source>Read the setup the GS module holds (reverb, chorus, the parts&apos; receive switches) with data requests and write it to the settings file OUT, only when every request was answered.</source>
        <translation>Lit par des requêtes de données la configuration que contient le module GS (réverbération, chorus, réception des parties) et l&apos;écrit dans le fichier de réglages SORTIE, seulement si toutes les requêtes ont reçu une réponse.</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>SORTIE</translation>
    </message>
    <message>
        <source>--verify FILE, or with --send: read the module&apos;s setup back and compare it with FILE&apos;s; each difference is named, exit 1 on any difference or silence.</source>
        <translation>--verify FICHIER, ou avec --send : relit la configuration du module, la compare à celle de FICHIER et nomme chaque différence. Quitte avec le code 1 à la moindre différence ou absence de réponse.</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the input port the module answers on, by its full name, its number in --list-ports --inputs, or a unique part of its name. Without it, the input chosen in the window (Device &gt; Input Port).</source>
        <translation>Avec --find-device, --get et --verify : le port d&apos;entrée sur lequel le module répond, désigné par son nom complet, par son numéro dans --list-ports --inputs ou par une partie de son nom qu&apos;il est seul à posséder. Sans cette option, l&apos;entrée choisie dans la fenêtre (Périphérique &gt; Port d&apos;entrée).</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>ENTRÉE</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the time in milliseconds a module is given to answer, over the cable time (200 for --find-device, 250 for the others).</source>
        <translation>Avec --find-device, --get et --verify : le temps en millisecondes laissé à un module pour répondre, en plus de la durée de transmission sur le câble (200 pour --find-device, 250 pour les autres).</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>--import excludes the other commands</source>
        <translation>--import exclut les autres commandes</translation>
    </message>
    <message>
        <source>--list-ports, --send, --export, --find-device, --get and --verify exclude each other</source>
        <translation>--list-ports, --send, --export, --find-device, --get et --verify s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>--inputs goes with --list-ports</source>
        <translation>--inputs s&apos;utilise avec --list-ports</translation>
    </message>
    <message>
        <source>--port goes with --send, --find-device, --get or --verify</source>
        <translation>--port s&apos;utilise avec --send, --find-device, --get ou --verify</translation>
    </message>
    <message>
        <source>--input goes with --find-device, --get or --verify</source>
        <translation>--input s&apos;utilise avec --find-device, --get ou --verify</translation>
    </message>
    <message>
        <source>--timeout goes with --find-device, --get or --verify</source>
        <translation>--timeout s&apos;utilise avec --find-device, --get ou --verify</translation>
    </message>
    <message>
        <source>--device-id goes with --send, --export, --import, --get or --verify</source>
        <translation>--device-id s&apos;utilise avec --send, --export, --import, --get ou --verify</translation>
    </message>
    <message>
        <source>--types goes with --send, --export, --get or --verify</source>
        <translation>--types s&apos;utilise avec --send, --export, --get ou --verify</translation>
    </message>
    <message>
        <source>--types takes cc, gs or both, not &apos;%1&apos;</source>
        <translation>--types accepte cc, gs ou both, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--timeout takes milliseconds from 1 to 60000, not &apos;%1&apos;</source>
        <translation>--timeout accepte de 1 à 60000 millisecondes, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--verify needs FILE, or goes with --send</source>
        <translation>--verify demande FICHIER, ou s&apos;utilise avec --send</translation>
    </message>
    <message>
        <source>no MIDI input port: no MIDI system is running, or no program or device sends on it.</source>
        <translation>aucun port d&apos;entrée MIDI : aucun système MIDI n&apos;est en marche, ou aucun programme ni périphérique n&apos;y émet.</translation>
    </message>
    <message>
        <source>there is no MIDI input port %1.</source>
        <translation>il n&apos;existe aucun port d&apos;entrée MIDI %1.</translation>
    </message>
    <message>
        <source>no MIDI input port matches &apos;%1&apos;.</source>
        <translation>aucun port d&apos;entrée MIDI ne correspond à &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>input port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>le port d&apos;entrée &apos;%1&apos; est ambigu : %2.</translation>
    </message>
    <message>
        <source>no MIDI input: the MIDI system gives the program none.</source>
        <translation>aucune entrée MIDI : le système MIDI n&apos;en fournit aucune au programme.</translation>
    </message>
    <message>
        <source>no device answered on 1 port in %1 ms</source>
        <translation>aucun périphérique n&apos;a répondu sur 1 port en %1 ms</translation>
    </message>
    <message>
        <source>no device answered on %1 ports in %2 ms</source>
        <translation>aucun périphérique n&apos;a répondu sur %1 ports en %2 ms</translation>
    </message>
    <message>
        <source>the input port %1 chosen in the window is not there.</source>
        <translation>le port d&apos;entrée %1 choisi dans la fenêtre est absent.</translation>
    </message>
    <message>
        <source>no input port chosen: name the module&apos;s output with --input, or choose it in the window (Device &gt; Input Port).</source>
        <translation>aucun port d&apos;entrée choisi : indiquez la sortie du module avec --input, ou choisissez-la dans la fenêtre (Périphérique &gt; Port d&apos;entrée).</translation>
    </message>
    <message>
        <source>port &quot;%1&quot; cannot be opened: %2</source>
        <translation>le port « %1 » ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>the device behind %1 and %2 did not answer for %3; %4 is left as it was.</source>
        <translation>le périphérique relié à %1 et %2 n&apos;a pas répondu pour %3 ; %4 reste inchangé.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1 and %2 into %3.</source>
        <translation>Configuration du périphérique relié à %1 et %2 lue et écrite dans %3.</translation>
    </message>
</context>
<context>
    <name>orv::CDeliveryReport</name>
    <message>
        <source>Sending 1 message to %1...</source>
        <translation>Envoi d&apos;un message à %1...</translation>
    </message>
    <message>
        <source>Sending %1 messages to %2...</source>
        <translation>Envoi de %1 messages à %2...</translation>
    </message>
    <message>
        <source>Sent 1 message to %1.</source>
        <translation>1 message envoyé à %1.</translation>
    </message>
    <message>
        <source>Sent %1 messages to %2.</source>
        <translation>%1 messages envoyés à %2.</translation>
    </message>
    <message>
        <source>Nothing was sent: %1 did not open.</source>
        <translation>Rien n&apos;a été envoyé : %1 ne s&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>The message did not reach %1</source>
        <translation>Le message n&apos;est pas parvenu à %1</translation>
    </message>
    <message>
        <source>Only %1 of %2 messages left for %3</source>
        <translation>Seuls %1 messages sur %2 ont été envoyés à %3</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceIdMenu</name>
    <message>
        <source>&amp;Device ID</source>
        <translation>ID de &amp;périphérique</translation>
    </message>
    <message>
        <source>%1 (factory setting)</source>
        <translation>%1 (réglage d&apos;usine)</translation>
    </message>
    <message>
        <source>&amp;All (broadcast)</source>
        <translation>&amp;Tous (diffusion)</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceStatus</name>
    <message>
        <source>A message did not reach %1</source>
        <translation>Un message n&apos;est pas parvenu à %1</translation>
    </message>
    <message>
        <source>%1 messages did not reach %2</source>
        <translation>%1 messages ne sont pas parvenus à %2</translation>
    </message>
    <message>
        <source>Out: %1  In: %2  ID %3</source>
        <translation>Sortie : %1  Entrée : %2  ID %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
</context>
<context>
    <name>orv::CDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format de fichier inattendu.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>orv::CFindDeviceDialog</name>
    <message>
        <source>Find Device</source>
        <translation>Rechercher un périphérique</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>Port de sortie</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>Port d&apos;entrée</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID de périphérique</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricant</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Devices that answered</source>
        <translation>Périphériques qui ont répondu</translation>
    </message>
    <message>
        <source>Use device ID</source>
        <translation>Utiliser l&apos;ID de périphérique</translation>
    </message>
    <message>
        <source>Use these ports</source>
        <translation>Utiliser ces ports</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Relancer la recherche</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Listening...</source>
        <translation>À l&apos;écoute...</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>Interrogation de %1...</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>La recherche a été annulée.</translation>
    </message>
    <message>
        <source>No device answered on 1 port in %1 ms.</source>
        <translation>Aucun périphérique n&apos;a répondu sur 1 port en %1 ms.</translation>
    </message>
    <message>
        <source>No device answered on %1 ports in %2 ms.</source>
        <translation>Aucun périphérique n&apos;a répondu sur %1 ports en %2 ms.</translation>
    </message>
    <message>
        <source>1 device answered.</source>
        <translation>1 périphérique a répondu.</translation>
    </message>
    <message>
        <source>%1 devices answered.</source>
        <translation>%1 périphériques ont répondu.</translation>
    </message>
    <message>
        <source>Use device ID %1</source>
        <translation>Utiliser l&apos;ID de périphérique %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>orv::CInputPortMenu</name>
    <message>
        <source>&amp;Input Port</source>
        <translation>Port d&apos;&amp;entrée</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>orv::CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Ouvrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Enregistrer	Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Export Setup...</source>
        <translation>E&amp;xporter la configuration...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Fichier récent</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About Orvane Programmer...</source>
        <translation>À &amp;propos d&apos;Orvane Programmer...</translation>
    </message>
    <message>
        <source>&amp;Import Setup...</source>
        <translation>&amp;Importer la configuration...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Barre d&apos;état</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Périphérique</translation>
    </message>
    <message>
        <source>&amp;Find Device...</source>
        <translation>&amp;Rechercher un périphérique...</translation>
    </message>
    <message>
        <source>&amp;Get Setup from Device</source>
        <translation>&amp;Lire la configuration du périphérique</translation>
    </message>
    <message>
        <source>&amp;Verify Setup</source>
        <translation>&amp;Vérifier la configuration</translation>
    </message>
    <message>
        <source>F&amp;ollow Input</source>
        <translation>&amp;Suivre l&apos;entrée</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgApp</name>
    <message>
        <source>Export Setup</source>
        <translation>Exporter la configuration</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid)</source>
        <translation>Fichier MIDI standard (*.mid)</translation>
    </message>
    <message>
        <source>Raw MIDI (*.syx)</source>
        <translation>Données MIDI brutes (*.syx)</translation>
    </message>
    <message>
        <source>Import Setup</source>
        <translation>Importer la configuration</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid *.midi)</source>
        <translation>Fichier MIDI standard (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Imported %1: %2.</source>
        <translation>%1 importé : %2.</translation>
    </message>
    <message>
        <source>To read the device, choose the port it takes messages on in the port list and the port it answers on under Device &gt; Input Port.</source>
        <translation>Pour lire le périphérique, choisissez dans la liste des ports celui par lequel il reçoit les messages, et sous Périphérique &gt; Port d&apos;entrée celui par lequel il répond.</translation>
    </message>
    <message>
        <source>Reading the device behind %1...</source>
        <translation>Lecture du périphérique relié à %1...</translation>
    </message>
    <message>
        <source>Reading the device was cancelled.</source>
        <translation>La lecture du périphérique a été annulée.</translation>
    </message>
    <message>
        <source>The device behind %1 did not answer.</source>
        <translation>Le périphérique relié à %1 n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1.</source>
        <translation>La configuration du périphérique relié à %1 a été lue.</translation>
    </message>
    <message>
        <source>Read part of the setup of the device behind %1.</source>
        <translation>Une partie de la configuration du périphérique relié à %1 a été lue.</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgDoc</name>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Orvane settings (*.orv)</source>
        <translation>Réglages Orvane (*.orv)</translation>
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
        <translation>%1 (valeur)</translation>
    </message>
    <message>
        <source>MIDI Port Orvane is connected to:</source>
        <translation>Port MIDI relié à l&apos;Orvane :</translation>
    </message>
    <message>
        <source>MIDI port</source>
        <translation>Port MIDI</translation>
    </message>
    <message>
        <source>Reverb Type</source>
        <translation>Type réverb</translation>
    </message>
    <message>
        <source>Reverb type</source>
        <translation>Type de réverbération</translation>
    </message>
    <message>
        <source>Reverb level</source>
        <translation>Niveau de réverbération</translation>
    </message>
    <message>
        <source>Lvl</source>
        <translation>Niv.</translation>
    </message>
    <message>
        <source>Reverb time</source>
        <translation>Durée de réverbération</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tps</translation>
    </message>
    <message>
        <source>Reverb feedback</source>
        <translation>Réinjection de réverbération</translation>
    </message>
    <message>
        <source>Feed back</source>
        <translation>Réin- ject.</translation>
    </message>
    <message>
        <source>Chorus Type</source>
        <translation>Type chorus</translation>
    </message>
    <message>
        <source>Chorus type</source>
        <translation>Type de chorus</translation>
    </message>
    <message>
        <source>Chorus level</source>
        <translation>Niveau de chorus</translation>
    </message>
    <message>
        <source>Chorus depth</source>
        <translation>Profondeur de chorus</translation>
    </message>
    <message>
        <source>Dpth</source>
        <translation>Prof.</translation>
    </message>
    <message>
        <source>Chorus rate</source>
        <translation>Vitesse de chorus</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Vit.</translation>
    </message>
    <message>
        <source>Chorus delay</source>
        <translation>Délai de chorus</translation>
    </message>
    <message>
        <source>Dly</source>
        <translation>Dél.</translation>
    </message>
    <message>
        <source>Chorus feedback</source>
        <translation>Réinjection de chorus</translation>
    </message>
    <message>
        <source>Note#</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Chan</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Test note number</source>
        <translation>Numéro de la note de test</translation>
    </message>
    <message>
        <source>Test channel</source>
        <translation>Canal de la note de test</translation>
    </message>
    <message>
        <source>Test patch</source>
        <translation>Son de la note de test</translation>
    </message>
    <message>
        <source>All Channels Effects Max</source>
        <translation>Tous : effets max.</translation>
    </message>
    <message>
        <source>All Channels Effects Off</source>
        <translation>Tous : sans effets</translation>
    </message>
    <message>
        <source>DRUM PROGRAMMER</source>
        <translation>PROG. BATTERIE</translation>
    </message>
    <message>
        <source>Drum slot %1</source>
        <translation>Emplacement de batterie %1</translation>
    </message>
    <message>
        <source>Select a drum slot</source>
        <translation>Choisir un emplacement</translation>
    </message>
    <message>
        <source>Drum note</source>
        <translation>Note de batterie</translation>
    </message>
    <message>
        <source>Set Drum Note (27-87)</source>
        <translation>Note batterie (27-87)</translation>
    </message>
    <message>
        <source>Test This Drum</source>
        <translation>Tester ce son</translation>
    </message>
    <message>
        <source>THIS DRUM&apos;S EFFECTS</source>
        <translation>EFFETS DE CE SON</translation>
    </message>
    <message>
        <source>Drum pan value</source>
        <translation>Panoramique de la percussion (valeur)</translation>
    </message>
    <message>
        <source>Drum pan</source>
        <translation>Panoramique de la percussion</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Drum pitch</source>
        <translation>Hauteur de la percussion</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Haut.</translation>
    </message>
    <message>
        <source>Drum level</source>
        <translation>Niveau de la percussion</translation>
    </message>
    <message>
        <source>Drum reverb</source>
        <translation>Réverbération de la percussion</translation>
    </message>
    <message>
        <source>Rev</source>
        <translation>Rév.</translation>
    </message>
    <message>
        <source>Drum chorus</source>
        <translation>Chorus de la percussion</translation>
    </message>
    <message>
        <source>Chor</source>
        <translation>Cho.</translation>
    </message>
    <message>
        <source>CHAN ON/OFF</source>
        <translation>CANAUX ACTIFS</translation>
    </message>
    <message>
        <source>drums</source>
        <translation>batt.</translation>
    </message>
    <message>
        <source>Channel %1 on</source>
        <translation>Canal %1 actif</translation>
    </message>
    <message>
        <source> (not available)</source>
        <translation> (indisponible)</translation>
    </message>
    <message>
        <source>Number must be between 1-16</source>
        <translation>Le nombre doit être compris entre 1 et 16</translation>
    </message>
    <message>
        <source>Number must be between 0-127</source>
        <translation>Le nombre doit être compris entre 0 et 127</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) above before entering data</source>
        <translation>Veuillez choisir une percussion (1-20) ci-dessus avant de saisir des valeurs</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) and note # above</source>
        <translation>Veuillez choisir ci-dessus une percussion (1-20) et un numéro de note</translation>
    </message>
    <message>
        <source>Note number above must be between 27-87</source>
        <translation>Le numéro de note ci-dessus doit être compris entre 27 et 87</translation>
    </message>
    <message>
        <source>Test Note</source>
        <translation>Jouer la note</translation>
    </message>
    <message>
        <source>C</source>
        <comment>note name</comment>
        <translation>do</translation>
    </message>
    <message>
        <source>C#</source>
        <comment>note name</comment>
        <translation>do♯</translation>
    </message>
    <message>
        <source>D</source>
        <comment>note name</comment>
        <translation>ré</translation>
    </message>
    <message>
        <source>D#</source>
        <comment>note name</comment>
        <translation>ré♯</translation>
    </message>
    <message>
        <source>E</source>
        <comment>note name</comment>
        <translation>mi</translation>
    </message>
    <message>
        <source>F</source>
        <comment>note name</comment>
        <translation>fa</translation>
    </message>
    <message>
        <source>F#</source>
        <comment>note name</comment>
        <translation>fa♯</translation>
    </message>
    <message>
        <source>G</source>
        <comment>note name</comment>
        <translation>sol</translation>
    </message>
    <message>
        <source>G#</source>
        <comment>note name</comment>
        <translation>sol♯</translation>
    </message>
    <message>
        <source>A</source>
        <comment>note name</comment>
        <translation>la</translation>
    </message>
    <message>
        <source>A#</source>
        <comment>note name</comment>
        <translation>la♯</translation>
    </message>
    <message>
        <source>B</source>
        <comment>note name</comment>
        <translation>si</translation>
    </message>
    <message>
        <source>0</source>
        <comment>the octave number of MIDI note 0, as the language counts octaves</comment>
        <translation>-2</translation>
    </message>
</context>
<context>
    <name>orv::CSetupImport</name>
    <message>
        <source>it is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte</source>
        <translation>le fichier n&apos;est ni un fichier MIDI standard ni des octets MIDI commençant par un octet d&apos;état</translation>
    </message>
    <message>
        <source>%1 cannot be imported: it is larger than 16 MiB, more than any setup.</source>
        <translation>%1 ne peut pas être importé : le fichier dépasse 16 Mio, plus que toute configuration.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>%1 ne peut pas être importé : %2.</translation>
    </message>
    <message>
        <source>%1 GS or GM reset</source>
        <translation>%1 réinitialisation GS ou GM</translation>
    </message>
    <message>
        <source>%1 GS or GM resets</source>
        <translation>%1 réinitialisations GS ou GM</translation>
    </message>
    <message>
        <source>%1 note message</source>
        <translation>%1 message de note</translation>
    </message>
    <message>
        <source>%1 note messages</source>
        <translation>%1 messages de note</translation>
    </message>
    <message>
        <source>%1 other controller</source>
        <translation>%1 autre contrôleur</translation>
    </message>
    <message>
        <source>%1 other controllers</source>
        <translation>%1 autres contrôleurs</translation>
    </message>
    <message>
        <source>%1 other channel message</source>
        <translation>%1 autre message de canal</translation>
    </message>
    <message>
        <source>%1 other channel messages</source>
        <translation>%1 autres messages de canal</translation>
    </message>
    <message>
        <source>%1 system-exclusive message for another device</source>
        <translation>%1 message système exclusif pour un autre périphérique</translation>
    </message>
    <message>
        <source>%1 system-exclusive messages for other devices</source>
        <translation>%1 messages système exclusifs pour d&apos;autres périphériques</translation>
    </message>
    <message>
        <source>%1 data set with a wrong checksum</source>
        <translation>%1 jeu de données à la somme de contrôle erronée</translation>
    </message>
    <message>
        <source>%1 data sets with a wrong checksum</source>
        <translation>%1 jeux de données à la somme de contrôle erronée</translation>
    </message>
    <message>
        <source>%1 value out of range</source>
        <translation>%1 valeur hors limites</translation>
    </message>
    <message>
        <source>%1 values out of range</source>
        <translation>%1 valeurs hors limites</translation>
    </message>
    <message>
        <source>%1 GS message for a parameter the panel has not</source>
        <translation>%1 message GS pour un paramètre absent du panneau</translation>
    </message>
    <message>
        <source>%1 GS messages for parameters the panel has not</source>
        <translation>%1 messages GS pour des paramètres absents du panneau</translation>
    </message>
    <message>
        <source>%1 message for a drum note beyond the 20 slots</source>
        <translation>%1 message pour une note de batterie au-delà des 20 emplacements</translation>
    </message>
    <message>
        <source>%1 messages for drum notes beyond the 20 slots</source>
        <translation>%1 messages pour des notes de batterie au-delà des 20 emplacements</translation>
    </message>
    <message>
        <source>%1 system message</source>
        <translation>%1 message système</translation>
    </message>
    <message>
        <source>%1 system messages</source>
        <translation>%1 messages système</translation>
    </message>
    <message>
        <source>%1 incomplete message</source>
        <translation>%1 message incomplet</translation>
    </message>
    <message>
        <source>%1 incomplete messages</source>
        <translation>%1 messages incomplets</translation>
    </message>
    <message>
        <source>read %1 message, took %2, left aside %3</source>
        <translation>messages lus : %1, repris : %2, laissés de côté : %3</translation>
    </message>
    <message>
        <source>read %1 messages, took %2, left aside %3</source>
        <translation>messages lus : %1, repris : %2, laissés de côté : %3</translation>
    </message>
    <message>
        <source>its name says Standard MIDI File, but it does not begin as one (&quot;MThd&quot;)</source>
        <translation>son nom indique un fichier MIDI standard, mais il ne commence pas comme tel (« MThd »)</translation>
    </message>
    <message>
        <source>it is not well-formed MIDI: %1</source>
        <translation>ce n&apos;est pas du MIDI bien formé : %1</translation>
    </message>
</context>
<context>
    <name>orv::CSetupReadBack</name>
    <message>
        <source>reverb type</source>
        <translation>type de réverbération</translation>
    </message>
    <message>
        <source>reverb level</source>
        <translation>niveau de réverbération</translation>
    </message>
    <message>
        <source>reverb time</source>
        <translation>durée de réverbération</translation>
    </message>
    <message>
        <source>reverb feedback</source>
        <translation>réinjection de réverbération</translation>
    </message>
    <message>
        <source>chorus type</source>
        <translation>type de chorus</translation>
    </message>
    <message>
        <source>chorus level</source>
        <translation>niveau de chorus</translation>
    </message>
    <message>
        <source>chorus feedback</source>
        <translation>réinjection de chorus</translation>
    </message>
    <message>
        <source>chorus delay</source>
        <translation>délai de chorus</translation>
    </message>
    <message>
        <source>chorus rate</source>
        <translation>vitesse de chorus</translation>
    </message>
    <message>
        <source>chorus depth</source>
        <translation>profondeur de chorus</translation>
    </message>
    <message>
        <source>part %1 receive channel</source>
        <translation>canal de réception de la partie %1</translation>
    </message>
    <message>
        <source>The device holds the setup: %1 of %2 parameters read back are equal.</source>
        <translation>Le périphérique a bien la configuration : %1 paramètres relus sur %2 sont identiques.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters.</source>
        <translation>Le périphérique diffère pour %1 paramètres sur %2.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters; %3 were not answered.</source>
        <translation>Le périphérique diffère pour %1 paramètres sur %2 ; %3 sont restés sans réponse.</translation>
    </message>
    <message>
        <source>%1: sent %2, the device reports %3</source>
        <translation>%1 : valeur envoyée %2, le périphérique indique %3</translation>
    </message>
    <message>
        <source>%1: sent %2, the device did not answer</source>
        <translation>%1 : valeur envoyée %2, le périphérique n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Read %1 reverb and chorus values and the receive switch of %2 parts.</source>
        <translation>%1 valeurs de réverbération et de chorus et l&apos;état de réception de %2 parties ont été lus.</translation>
    </message>
    <message>
        <source>Not carried back by the wire: the test note and program and the drum instruments (sent as NRPNs); they are as at a first start.</source>
        <translation>Non relus par le câble : la note et le son de test ainsi que les instruments de batterie (envoyés en NRPN) ; ils restent tels qu&apos;au premier démarrage.</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>Sans réponse : %1.</translation>
    </message>
</context>
<context>
    <name>orv::CShellRegistration</name>
    <message>
        <source>Program a GS-compatible MIDI tone generator</source>
        <translation>Programmer un module de sons MIDI compatible GS</translation>
    </message>
    <message>
        <source>%1 (build tree)</source>
        <extracomment>The name of a desktop entry of a program started from a build tree.</extracomment>
        <translation>%1 (arbre de compilation)</translation>
    </message>
</context>
<context>
    <name>orv::CSingleDocTemplate</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>orv::CStatusBar</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>MIDI in</source>
        <translation>Entrée MIDI</translation>
    </message>
    <message>
        <source>MIDI out</source>
        <translation>Sortie MIDI</translation>
    </message>
</context>
<context>
    <name>orv::CTypeSelectMenu</name>
    <message>
        <source>&amp;Type Select</source>
        <translation>Envoi des &amp;types</translation>
    </message>
    <message>
        <source>Controllers 80 and 81</source>
        <translation>Contrôleurs 80 et 81</translation>
    </message>
    <message>
        <source>GS macros</source>
        <translation>Macros GS</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Les deux</translation>
    </message>
</context>
<context>
    <name>orv::CUpDown</name>
    <message>
        <source>%1 up-down</source>
        <translation>%1, compteur</translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation>%1 : augmenter</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1 : diminuer</translation>
    </message>
</context>
<context>
    <name>orv::CWinApp</name>
    <message>
        <source>The last session ended with unsaved changes, which were kept. Restore them?</source>
        <translation>La dernière session s&apos;est terminée avec des modifications non enregistrées, qui ont été conservées. Les restaurer ?</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>Les entrées du registre système ont été supprimées et le fichier INI (s&apos;il existait) a été effacé.</translation>
    </message>
    <message>
        <source>the folder is not this user&apos;s own</source>
        <translation>le dossier n&apos;appartient pas à cet utilisateur</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: the document could not be written.</source>
        <translation>les modifications non enregistrées n&apos;ont pas pu être conservées : le document n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>the unsaved changes were kept in %1.</source>
        <translation>les modifications non enregistrées ont été conservées dans %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder and the system&apos;s reason why the recovery copy could not go there.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: %1.</source>
        <extracomment>%1 is one or more &quot;folder: reason&quot; items, separated by &quot;; &quot;.</extracomment>
        <translation>les modifications non enregistrées n&apos;ont pas pu être conservées : %1.</translation>
    </message>
    <message>
        <source>%1: the recovery copy holds %2 bytes, not %3; it was removed.</source>
        <translation>%1 : la copie de récupération contient %2 octets au lieu de %3 ; elle a été supprimée.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>c&apos;est un lien symbolique</translation>
    </message>
    <message>
        <source>others may write in the folder</source>
        <translation>d&apos;autres peuvent écrire dans le dossier</translation>
    </message>
    <message>
        <source>%1: %2; no recovery copy is taken from it.</source>
        <translation>%1 : %2 ; aucune copie de récupération n&apos;en est reprise.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: the settings are neither read nor written.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire : les réglages ne sont ni lus ni écrits.</translation>
    </message>
    <message>
        <source>the settings moved from %1 to %2.</source>
        <translation>les réglages ont été déplacés de %1 vers %2.</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>un autre programme le verrouille</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>son dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>%1: %2; the settings are not merged now.</source>
        <translation>%1 : %2 ; les réglages ne sont pas fusionnés pour l&apos;instant.</translation>
    </message>
</context>
<context>
    <name>orv::MidiFileReader</name>
    <message>
        <source>the event kind %1 is unknown</source>
        <translation>le type d&apos;événement %1 est inconnu</translation>
    </message>
    <message>
        <source>a data byte has no status before it</source>
        <translation>un octet de données n&apos;est précédé d&apos;aucun état</translation>
    </message>
    <message>
        <source>a channel message holds the status byte %1</source>
        <translation>un message de canal contient l&apos;octet d&apos;état %1</translation>
    </message>
    <message>
        <source>a time or length has more than four bytes</source>
        <translation>un temps ou une longueur occupe plus de quatre octets</translation>
    </message>
    <message>
        <source>an event runs past the end of the track&apos;s chunk</source>
        <translation>un événement dépasse la fin du bloc de la piste</translation>
    </message>
    <message>
        <source>track %1 is damaged at byte %2: %3</source>
        <translation>la piste %1 est endommagée à l&apos;octet %2 : %3</translation>
    </message>
    <message>
        <source>its header chunk is cut short</source>
        <translation>le bloc d&apos;en-tête du fichier est tronqué</translation>
    </message>
    <message>
        <source>its header chunk is %1 bytes long, where a Standard MIDI File&apos;s has 6</source>
        <translation>le bloc d&apos;en-tête du fichier fait %1 octets, celui d&apos;un fichier MIDI standard en fait 6</translation>
    </message>
    <message>
        <source>its header chunk is cut short: it claims %1 bytes, %2 follow</source>
        <translation>le bloc d&apos;en-tête du fichier est tronqué : il annonce %1 octets, %2 suivent</translation>
    </message>
    <message>
        <source>it is of format %1, where formats 0, 1 and 2 are known</source>
        <translation>le fichier est au format %1, alors que les formats connus sont 0, 1 et 2</translation>
    </message>
    <message>
        <source>it ends after %1 of its %2 tracks</source>
        <translation>le fichier s&apos;arrête après %1 de ses %2 pistes</translation>
    </message>
    <message>
        <source>it ends inside the chunk header of track %1 of %2</source>
        <translation>le fichier s&apos;arrête dans l&apos;en-tête de bloc de la piste %1 sur %2</translation>
    </message>
    <message>
        <source>track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>la piste %1 est tronquée : son bloc annonce %2 octets, %3 suivent</translation>
    </message>
    <message>
        <source>a chunk before track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>un bloc précédant la piste %1 est tronqué : il annonce %2 octets, %3 suivent</translation>
    </message>
    <message>
        <source>byte %1 (%2) cuts short the message that begins at byte %3</source>
        <translation>l&apos;octet %1 (%2) interrompt le message qui commence à l&apos;octet %3</translation>
    </message>
    <message>
        <source>byte %1 (F7) ends a system-exclusive message that never began</source>
        <translation>l&apos;octet %1 (F7) termine un message système exclusif qui n&apos;a jamais commencé</translation>
    </message>
    <message>
        <source>byte %1 (%2) is a data byte with no status byte before it</source>
        <translation>l&apos;octet %1 (%2) est un octet de données sans octet d&apos;état avant lui</translation>
    </message>
    <message>
        <source>it ends inside the message that begins at byte %1</source>
        <translation>il se termine à l&apos;intérieur du message qui commence à l&apos;octet %1</translation>
    </message>
</context>
<context>
    <name>orv::RegularFile</name>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>L&apos;accès à %1 a été refusé.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>%1 est introuvable.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>Impossible d&apos;enregistrer le document.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Impossible d&apos;ouvrir le document.</translation>
    </message>
    <message>
        <source>Invalid filename.</source>
        <translation>Nom de fichier non valide.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The second line of a failure: the path, then the system&apos;s reason.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>a link of another user in a shared folder is not followed</source>
        <translation>un lien d&apos;un autre utilisateur dans un dossier partagé n&apos;est pas suivi</translation>
    </message>
</context>
<context>
    <name>orv::SetupMessages</name>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1 : le nom doit se terminer par .mid (fichier MIDI standard) ou .syx (MIDI brut).</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 ne peut pas être écrit : %2</translation>
    </message>
</context>
</TS>
