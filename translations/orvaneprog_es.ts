<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>orv::CAboutDialog</name>
    <message>
        <source>About OrvaneProg</source>
        <translation>Acerca de OrvaneProg</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Orvane Programmer Version %1</source>
        <translation>Orvane Programmer versión %1</translation>
    </message>
    <message>
        <source>This program is free software under the GNU General Public License, version 3 or later, and comes with no warranty.</source>
        <translation>Este programa es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior, y se ofrece sin ninguna garantía.</translation>
    </message>
</context>
<context>
    <name>orv::CConsoleCommands</name>
    <message>
        <source>%1 is empty: it holds no settings.</source>
        <translation>%1 está vacío: el archivo no contiene ningún ajuste.</translation>
    </message>
    <message>
        <source>Print this help and end.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Print the version and end.</source>
        <translation>Muestra la versión y termina.</translation>
    </message>
    <message>
        <source>Print the MIDI output ports, one a line: its device number, a tab and its name.</source>
        <translation>Muestra los puertos de salida MIDI, uno por línea: su número de dispositivo, un tabulador y su nombre.</translation>
    </message>
    <message>
        <source>Send the whole setup of settings file FILE to a MIDI output port, in the order the window sends it when the file is opened, and end.</source>
        <translation>Envía toda la configuración del archivo de ajustes ARCHIVO a un puerto de salida MIDI, en el orden en que la ventana la envía al abrir el archivo, y termina.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>With --send: the port, by its full name, by its device number, or by a part of its name that only one port has. Without it, the port last chosen in the window, else device 0.</source>
        <translation>Con --send: el puerto, por su nombre completo, por su número de dispositivo o por una parte de su nombre que solo tenga un puerto. Sin esta opción, el último puerto elegido en la ventana; si no, el dispositivo 0.</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>PUERTO</translation>
    </message>
    <message>
        <source>--export FILE OUT: write the setup of FILE to OUT instead of sending it: OUT ending in .mid as a Standard MIDI File (format 0), ending in .syx as the raw MIDI bytes. Other names are refused.</source>
        <translation>--export ARCHIVO SALIDA: escribe la configuración de ARCHIVO en SALIDA en lugar de enviarla: SALIDA terminada en .mid como archivo MIDI estándar (formato 0), terminada en .syx como bytes MIDI sin procesar. Se rechazan otros nombres.</translation>
    </message>
    <message>
        <source>A settings file to open in the window.</source>
        <translation>Un archivo de ajustes para abrir en la ventana.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[ARCHIVO]</translation>
    </message>
    <message>
        <source>Usage: orvaneprog [options] [FILE]</source>
        <translation>Uso: orvaneprog [opciones] [ARCHIVO]</translation>
    </message>
    <message>
        <source>unknown option &apos;--%1&apos;</source>
        <translation>opción desconocida &apos;--%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;-%1&apos;</source>
        <translation>opción desconocida &apos;-%1&apos;</translation>
    </message>
    <message>
        <source>--export needs FILE and OUT</source>
        <translation>--export necesita ARCHIVO y SALIDA</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no MIDI output port: no MIDI system is running, or it has no port to send to.</source>
        <translation>no hay ningún puerto de salida MIDI: no hay ningún sistema MIDI en marcha o no tiene ningún puerto al que enviar.</translation>
    </message>
    <message>
        <source>MIDI output device 0 cannot be read.</source>
        <translation>no se puede leer el dispositivo de salida MIDI 0.</translation>
    </message>
    <message>
        <source>there is no MIDI output port %1.</source>
        <translation>no existe ningún puerto de salida MIDI %1.</translation>
    </message>
    <message>
        <source>no MIDI output port matches &apos;%1&apos;.</source>
        <translation>ningún puerto de salida MIDI coincide con &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>el puerto &apos;%1&apos; es ambiguo: %2.</translation>
    </message>
    <message>
        <source>port %1 cannot be opened: %2</source>
        <translation>no se puede abrir el puerto %1: %2</translation>
    </message>
    <message>
        <source>%1 of %2 messages did not reach port %3: %4</source>
        <translation>%1 de %2 mensajes no llegaron al puerto %3: %4</translation>
    </message>
    <message>
        <source>Sent %1 messages to port %2 %3.</source>
        <translation>Se enviaron %1 mensajes al puerto %2 %3.</translation>
    </message>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: el nombre debe terminar en .mid (archivo MIDI estándar) o .syx (MIDI sin procesar).</translation>
    </message>
    <message>
        <source>Wrote %1 messages to %2.</source>
        <translation>Se escribieron %1 mensajes en %2.</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>ENTRADA</translation>
    </message>
    <message>
        <source>N|all</source>
        <translation>N|all</translation>
    </message>
    <message>
        <source>--device-id takes 1 to 32 or all, not &apos;%1&apos;</source>
        <translation>--device-id admite de 1 a 32 o all, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--import needs IN and OUT</source>
        <translation>--import necesita ENTRADA y SALIDA</translation>
    </message>
    <message>
        <source>%1 is the file to import from; the settings go to another file.</source>
        <translation>%1 es el archivo del que se importa; los ajustes van a otro archivo.</translation>
    </message>
    <message>
        <source>Imported %1 into %2: %3.</source>
        <translation>Se importó %1 en %2: %3.</translation>
    </message>
    <message>
        <source>With --send: &apos;cable&apos; sends no faster than a MIDI cable carries (31250 baud), &apos;none&apos; as fast as the MIDI system takes the messages. Without it: cable to a hardware port (on ALSA one the sequencer types as hardware or as a port to a device), none to a program&apos;s port, unless ORVANEPROG_PACE says otherwise.</source>
        <translation>Con --send: &apos;cable&apos; no envía más rápido de lo que transmite un cable MIDI (31250 baudios), &apos;none&apos; tan rápido como el sistema MIDI acepta los mensajes. Sin esta opción: cable hacia un puerto de hardware (en ALSA, uno que el secuenciador marca como hardware o como puerto hacia un dispositivo), none hacia el puerto de un programa, salvo que ORVANEPROG_PACE indique otra cosa.</translation>
    </message>
    <message>
        <source>--pace goes with --send</source>
        <translation>--pace solo se admite junto con --send</translation>
    </message>
    <message>
        <source>--pace takes &apos;cable&apos; or &apos;none&apos;, not &apos;%1&apos;</source>
        <translation>--pace admite &apos;cable&apos; o &apos;none&apos;, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>only %1 of %2 messages left for port %3: %4</source>
        <translation>solo se enviaron %1 de %2 mensajes al puerto %3: %4</translation>
    </message>
    <message>
        <source>--import IN OUT: read the setup that the Standard MIDI File (format 0, 1 or 2; a name ending in .mid or .midi must be one) or raw MIDI file (well-formed from its first byte to its last) IN carries (an export of this program, or a sequencer&apos;s or librarian&apos;s file) and write it to the settings file OUT. Prints what was read, taken and left aside.</source>
        <translation>--import ENTRADA SALIDA: lee la configuración que contiene el archivo MIDI estándar (formato 0, 1 o 2; un nombre terminado en .mid o .midi debe serlo) o el archivo MIDI sin procesar (bien formado desde el primer byte hasta el último) ENTRADA (una exportación de este programa o un archivo de un secuenciador o de un gestor de bibliotecas) y la escribe en el archivo de ajustes SALIDA. Muestra lo que se leyó, se tomó y se apartó.</translation>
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
Ejemplos:
  orvaneprog --import song.mid setup.orv     la configuración de un tema
  orvaneprog --send setup.orv --device-id all  a todos los módulos del cable

Qué ID de dispositivo: un módulo GS con el ajuste de fábrica responde al 17;
TiMidity++ solo al 17 (ningún otro ID, ni all); FluidSynth comprueba el
ID pero no aplica ninguno de estos conjuntos de datos, solo los mensajes
de canal. &apos;all&apos; llega a todos los módulos del cable.
</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>no se puede escribir %1.</translation>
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
        <translation>Programa un módulo de sonido MIDI compatible con GS.
Sin opciones se abre la ventana, con ARCHIVO (un archivo de ajustes .orv) si se
indica uno.

Modificadores para gestores de archivos y scripts, escritos con &apos;/&apos; o &apos;-&apos;:
  /p ARCHIVO, /pt ARCHIVO IMPRESORA CONTROLADOR PUERTO
                   abren ARCHIVO sin mostrar la ventana y terminan (no se
                   imprime nada)
  /Unregister, /Unregserver
                   eliminan el registro en el escritorio y los ajustes del
                   programa, lo indican y terminan; con /Embedding sin
                   indicarlo
  /Embedding, /Automation, /dde
                   la ventana se abre como sin ellos
Cualquier otra palabra que empiece por un solo &apos;-&apos; se ignora: se abre la
ventana.

La página del manual, man orvaneprog, describe además el panel, los archivos
que escribe el programa y qué ocurre al terminarlo con una señal.</translation>
    </message>
    <message>
        <source>With --send, --export, --import, --get and --verify: the GS device ID, 1 to 32 as the device shows it (17 at its factory setting), or &apos;all&apos; (in any case) for every device. Without it, the ID chosen in the window, else 17. An import takes data sets for this ID and for all.</source>
        <translation>Con --send, --export, --import, --get y --verify: el ID de dispositivo GS, de 1 a 32 tal como lo muestra el dispositivo (17 con el ajuste de fábrica), o &apos;all&apos; (en mayúsculas o minúsculas) para todos los dispositivos. Sin esta opción, el ID elegido en la ventana; si no, 17. Una importación toma los conjuntos de datos para este ID y los dirigidos a todos.</translation>
    </message>
    <message>
        <source>With --send, --export, --get and --verify: how the reverb and chorus types go to the module: &apos;cc&apos; as control changes 80 and 81 on channel 1, &apos;gs&apos; as the GS macros (data sets 40 01 30 and 40 01 38, which also reset that effect&apos;s other parameters, so all of them are sent after it), &apos;both&apos; the controller first. --verify compares the types only with &apos;gs&apos; or &apos;both&apos;. Without it, the choice made in the window (Device &gt; Type Select); with none made, &apos;both&apos; while the program has kept no settings yet, else &apos;cc&apos;.</source>
        <translation>Con --send, --export, --get y --verify: cómo llegan al módulo los tipos de reverberación y de chorus: &apos;cc&apos; como cambios de control 80 y 81 en el canal 1, &apos;gs&apos; como macros GS (conjuntos de datos 40 01 30 y 40 01 38, que además restablecen los demás parámetros de ese efecto, por lo que todos ellos se envían después), &apos;both&apos; de las dos formas, primero el controlador. --verify solo compara los tipos con &apos;gs&apos; o &apos;both&apos;. Sin esta opción, lo elegido en la ventana (Dispositivo &gt; Selección de tipo); si no se ha elegido nada, &apos;both&apos; mientras el programa aún no haya guardado ningún ajuste y, si no, &apos;cc&apos;.</translation>
    </message>
    <message>
        <source>WAY</source>
        <translation>MODO</translation>
    </message>
    <message>
        <source>With --list-ports: the ports the program can listen to (other programs&apos; and devices&apos; MIDI output ports) instead.</source>
        <translation>Con --list-ports: muestra en su lugar los puertos que el programa puede escuchar (los puertos de salida MIDI de otros programas y de los dispositivos).</translation>
    </message>
    <message>
        <source>Send the MIDI identity request to every MIDI output port in turn while listening on every input port, and print a line for each device that answered: output port, input port, device ID, manufacturer, family, model and version in hex, tab-separated. Exit 1 when none did.</source>
        <translation>Envía la solicitud de identidad MIDI a cada puerto de salida MIDI por turno mientras escucha en todos los puertos de entrada, y muestra una línea por cada dispositivo que respondió: puerto de salida, puerto de entrada, ID de dispositivo, fabricante, familia, modelo y versión en hexadecimal, separados por tabuladores. Termina con el código 1 si no respondió ninguno.</translation>
    </message>
    <message>
        <source>Read the setup the GS module holds (reverb, chorus, the parts&apos; receive switches) with data requests and write it to the settings file OUT, only when every request was answered.</source>
        <translation>Lee mediante solicitudes de datos la configuración que tiene el módulo GS (reverberación, chorus, la activación de la recepción de cada parte) y la escribe en el archivo de ajustes SALIDA, solo si se respondieron todas las solicitudes.</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>SALIDA</translation>
    </message>
    <message>
        <source>--verify FILE, or with --send: read the module&apos;s setup back and compare it with FILE&apos;s; each difference is named, exit 1 on any difference or silence.</source>
        <translation>--verify ARCHIVO, o junto con --send: vuelve a leer la configuración del módulo y la compara con la de ARCHIVO; indica cada diferencia y termina con el código 1 si hay alguna diferencia o el módulo no responde.</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the input port the module answers on, by its full name, its number in --list-ports --inputs, or a unique part of its name. Without it, the input chosen in the window (Device &gt; Input Port).</source>
        <translation>Con --find-device, --get y --verify: el puerto de entrada por el que responde el módulo, por su nombre completo, por su número en --list-ports --inputs o por una parte de su nombre que solo tenga un puerto. Sin esta opción, la entrada elegida en la ventana (Dispositivo &gt; Puerto de entrada).</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>ENTRADA</translation>
    </message>
    <message>
        <source>With --find-device, --get and --verify: the time in milliseconds a module is given to answer, over the cable time (200 for --find-device, 250 for the others).</source>
        <translation>Con --find-device, --get y --verify: el tiempo en milisegundos que se da a un módulo para responder, además del tiempo de transmisión por el cable (200 para --find-device, 250 para las demás).</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>--import excludes the other commands</source>
        <translation>--import no se puede combinar con los demás comandos</translation>
    </message>
    <message>
        <source>--list-ports, --send, --export, --find-device, --get and --verify exclude each other</source>
        <translation>--list-ports, --send, --export, --find-device, --get y --verify se excluyen entre sí</translation>
    </message>
    <message>
        <source>--inputs goes with --list-ports</source>
        <translation>--inputs solo se admite junto con --list-ports</translation>
    </message>
    <message>
        <source>--port goes with --send, --find-device, --get or --verify</source>
        <translation>--port solo se admite junto con --send, --find-device, --get o --verify</translation>
    </message>
    <message>
        <source>--input goes with --find-device, --get or --verify</source>
        <translation>--input solo se admite junto con --find-device, --get o --verify</translation>
    </message>
    <message>
        <source>--timeout goes with --find-device, --get or --verify</source>
        <translation>--timeout solo se admite junto con --find-device, --get o --verify</translation>
    </message>
    <message>
        <source>--device-id goes with --send, --export, --import, --get or --verify</source>
        <translation>--device-id solo se admite junto con --send, --export, --import, --get o --verify</translation>
    </message>
    <message>
        <source>--types goes with --send, --export, --get or --verify</source>
        <translation>--types solo se admite junto con --send, --export, --get o --verify</translation>
    </message>
    <message>
        <source>--types takes cc, gs or both, not &apos;%1&apos;</source>
        <translation>--types admite cc, gs o both, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--timeout takes milliseconds from 1 to 60000, not &apos;%1&apos;</source>
        <translation>--timeout admite de 1 a 60000 milisegundos, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--verify needs FILE, or goes with --send</source>
        <translation>--verify necesita ARCHIVO, salvo junto con --send</translation>
    </message>
    <message>
        <source>no MIDI input port: no MIDI system is running, or no program or device sends on it.</source>
        <translation>no hay ningún puerto de entrada MIDI: no hay ningún sistema MIDI en marcha o ningún programa ni dispositivo envía por él.</translation>
    </message>
    <message>
        <source>there is no MIDI input port %1.</source>
        <translation>no existe ningún puerto de entrada MIDI %1.</translation>
    </message>
    <message>
        <source>no MIDI input port matches &apos;%1&apos;.</source>
        <translation>ningún puerto de entrada MIDI coincide con &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>input port &apos;%1&apos; is ambiguous: %2.</source>
        <translation>el puerto de entrada &apos;%1&apos; es ambiguo: %2.</translation>
    </message>
    <message>
        <source>no MIDI input: the MIDI system gives the program none.</source>
        <translation>no hay entrada MIDI: el sistema MIDI no ofrece ninguna al programa.</translation>
    </message>
    <message>
        <source>no device answered on 1 port in %1 ms</source>
        <translation>ningún dispositivo respondió en %1 ms (se consultó 1 puerto)</translation>
    </message>
    <message>
        <source>no device answered on %1 ports in %2 ms</source>
        <translation>ningún dispositivo respondió en %2 ms (se consultaron %1 puertos)</translation>
    </message>
    <message>
        <source>the input port %1 chosen in the window is not there.</source>
        <translation>el puerto de entrada %1 elegido en la ventana no está disponible.</translation>
    </message>
    <message>
        <source>no input port chosen: name the module&apos;s output with --input, or choose it in the window (Device &gt; Input Port).</source>
        <translation>no se ha elegido ningún puerto de entrada: indique la salida del módulo con --input o elíjala en la ventana (Dispositivo &gt; Puerto de entrada).</translation>
    </message>
    <message>
        <source>port &quot;%1&quot; cannot be opened: %2</source>
        <translation>no se puede abrir el puerto &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the device behind %1 and %2 did not answer for %3; %4 is left as it was.</source>
        <translation>el dispositivo conectado a %1 y %2 no devolvió %3; %4 queda como estaba.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1 and %2 into %3.</source>
        <translation>Se leyó la configuración del dispositivo conectado a %1 y %2 y se escribió en %3.</translation>
    </message>
</context>
<context>
    <name>orv::CDeliveryReport</name>
    <message>
        <source>Sending 1 message to %1...</source>
        <translation>Enviando 1 mensaje a %1...</translation>
    </message>
    <message>
        <source>Sending %1 messages to %2...</source>
        <translation>Enviando %1 mensajes a %2...</translation>
    </message>
    <message>
        <source>Sent 1 message to %1.</source>
        <translation>Se envió 1 mensaje a %1.</translation>
    </message>
    <message>
        <source>Sent %1 messages to %2.</source>
        <translation>Se enviaron %1 mensajes a %2.</translation>
    </message>
    <message>
        <source>Nothing was sent: %1 did not open.</source>
        <translation>No se envió nada: no se pudo abrir %1.</translation>
    </message>
    <message>
        <source>The message did not reach %1</source>
        <translation>El mensaje no llegó a %1</translation>
    </message>
    <message>
        <source>Only %1 of %2 messages left for %3</source>
        <translation>Solo se enviaron %1 de %2 mensajes a %3</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceIdMenu</name>
    <message>
        <source>&amp;Device ID</source>
        <translation>ID de &amp;dispositivo</translation>
    </message>
    <message>
        <source>%1 (factory setting)</source>
        <translation>%1 (ajuste de fábrica)</translation>
    </message>
    <message>
        <source>&amp;All (broadcast)</source>
        <translation>&amp;Todos (difusión)</translation>
    </message>
</context>
<context>
    <name>orv::CDeviceStatus</name>
    <message>
        <source>A message did not reach %1</source>
        <translation>Un mensaje no llegó a %1</translation>
    </message>
    <message>
        <source>%1 messages did not reach %2</source>
        <translation>%1 mensajes no llegaron a %2</translation>
    </message>
    <message>
        <source>Out: %1  In: %2  ID %3</source>
        <translation>Salida: %1  Entrada: %2  ID %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
</context>
<context>
    <name>orv::CDocument</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Unexpected file format.</source>
        <translation>Formato de archivo inesperado.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>¿Guardar los cambios en %1?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>orv::CFindDeviceDialog</name>
    <message>
        <source>Find Device</source>
        <translation>Buscar dispositivo</translation>
    </message>
    <message>
        <source>Output port</source>
        <translation>Puerto de salida</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>Puerto de entrada</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>ID de dispositivo</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricante</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Devices that answered</source>
        <translation>Dispositivos que respondieron</translation>
    </message>
    <message>
        <source>Use device ID</source>
        <translation>Usar el ID de dispositivo</translation>
    </message>
    <message>
        <source>Use these ports</source>
        <translation>Usar estos puertos</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>Buscar de nuevo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Listening...</source>
        <translation>Escuchando...</translation>
    </message>
    <message>
        <source>Asking %1...</source>
        <translation>Consultando %1...</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>Se canceló la búsqueda.</translation>
    </message>
    <message>
        <source>No device answered on 1 port in %1 ms.</source>
        <translation>Ningún dispositivo respondió en %1 ms (se consultó 1 puerto).</translation>
    </message>
    <message>
        <source>No device answered on %1 ports in %2 ms.</source>
        <translation>Ningún dispositivo respondió en %2 ms (se consultaron %1 puertos).</translation>
    </message>
    <message>
        <source>1 device answered.</source>
        <translation>Respondió 1 dispositivo.</translation>
    </message>
    <message>
        <source>%1 devices answered.</source>
        <translation>Respondieron %1 dispositivos.</translation>
    </message>
    <message>
        <source>Use device ID %1</source>
        <translation>Usar el ID de dispositivo %1</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>orv::CInputPortMenu</name>
    <message>
        <source>&amp;Input Port</source>
        <translation>Puerto de &amp;entrada</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>orv::CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Abrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Guardar	Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Export Setup...</source>
        <translation>&amp;Exportar configuración...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Archivo reciente</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About Orvane Programmer...</source>
        <translation>&amp;Acerca de Orvane Programmer...</translation>
    </message>
    <message>
        <source>&amp;Import Setup...</source>
        <translation>&amp;Importar configuración...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Barra de estado</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Dispositivo</translation>
    </message>
    <message>
        <source>&amp;Find Device...</source>
        <translation>&amp;Buscar dispositivo...</translation>
    </message>
    <message>
        <source>&amp;Get Setup from Device</source>
        <translation>&amp;Leer configuración del dispositivo</translation>
    </message>
    <message>
        <source>&amp;Verify Setup</source>
        <translation>&amp;Verificar configuración</translation>
    </message>
    <message>
        <source>F&amp;ollow Input</source>
        <translation>&amp;Seguir la entrada</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgApp</name>
    <message>
        <source>Export Setup</source>
        <translation>Exportar configuración</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid)</source>
        <translation>Archivo MIDI estándar (*.mid)</translation>
    </message>
    <message>
        <source>Raw MIDI (*.syx)</source>
        <translation>Datos MIDI sin procesar (*.syx)</translation>
    </message>
    <message>
        <source>Import Setup</source>
        <translation>Importar configuración</translation>
    </message>
    <message>
        <source>Standard MIDI File (*.mid *.midi)</source>
        <translation>Archivo MIDI estándar (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Imported %1: %2.</source>
        <translation>Se importó %1: %2.</translation>
    </message>
    <message>
        <source>To read the device, choose the port it takes messages on in the port list and the port it answers on under Device &gt; Input Port.</source>
        <translation>Para leer el dispositivo, elija en la lista de puertos el puerto por el que recibe los mensajes y, en Dispositivo &gt; Puerto de entrada, el puerto por el que responde.</translation>
    </message>
    <message>
        <source>Reading the device behind %1...</source>
        <translation>Leyendo el dispositivo conectado a %1...</translation>
    </message>
    <message>
        <source>Reading the device was cancelled.</source>
        <translation>Se canceló la lectura del dispositivo.</translation>
    </message>
    <message>
        <source>The device behind %1 did not answer.</source>
        <translation>El dispositivo conectado a %1 no respondió.</translation>
    </message>
    <message>
        <source>Read the setup of the device behind %1.</source>
        <translation>Se leyó la configuración del dispositivo conectado a %1.</translation>
    </message>
    <message>
        <source>Read part of the setup of the device behind %1.</source>
        <translation>Se leyó parte de la configuración del dispositivo conectado a %1.</translation>
    </message>
</context>
<context>
    <name>orv::COrvaneProgDoc</name>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Orvane settings (*.orv)</source>
        <translation>Ajustes de Orvane (*.orv)</translation>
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
        <translation>%1 (valor)</translation>
    </message>
    <message>
        <source>MIDI Port Orvane is connected to:</source>
        <translation>Puerto MIDI conectado a Orvane:</translation>
    </message>
    <message>
        <source>MIDI port</source>
        <translation>Puerto MIDI</translation>
    </message>
    <message>
        <source>Reverb Type</source>
        <translation>Tipo reverb</translation>
    </message>
    <message>
        <source>Reverb type</source>
        <translation>Tipo de reverberación</translation>
    </message>
    <message>
        <source>Reverb level</source>
        <translation>Nivel de reverberación</translation>
    </message>
    <message>
        <source>Lvl</source>
        <translation>Niv.</translation>
    </message>
    <message>
        <source>Reverb time</source>
        <translation>Tiempo de reverberación</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tiem.</translation>
    </message>
    <message>
        <source>Reverb feedback</source>
        <translation>Realimentación de reverberación</translation>
    </message>
    <message>
        <source>Feed back</source>
        <translation>Reali- ment.</translation>
    </message>
    <message>
        <source>Chorus Type</source>
        <translation>Tipo chorus</translation>
    </message>
    <message>
        <source>Chorus type</source>
        <translation>Tipo de chorus</translation>
    </message>
    <message>
        <source>Chorus level</source>
        <translation>Nivel de chorus</translation>
    </message>
    <message>
        <source>Chorus depth</source>
        <translation>Profundidad de chorus</translation>
    </message>
    <message>
        <source>Dpth</source>
        <translation>Prof.</translation>
    </message>
    <message>
        <source>Chorus rate</source>
        <translation>Velocidad de chorus</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Vel.</translation>
    </message>
    <message>
        <source>Chorus delay</source>
        <translation>Retardo de chorus</translation>
    </message>
    <message>
        <source>Dly</source>
        <translation>Ret.</translation>
    </message>
    <message>
        <source>Chorus feedback</source>
        <translation>Realimentación de chorus</translation>
    </message>
    <message>
        <source>Note#</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Chan</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Test note number</source>
        <translation>Número de la nota de prueba</translation>
    </message>
    <message>
        <source>Test channel</source>
        <translation>Canal de la nota de prueba</translation>
    </message>
    <message>
        <source>Test patch</source>
        <translation>Sonido de la nota de prueba</translation>
    </message>
    <message>
        <source>All Channels Effects Max</source>
        <translation>Todos: efectos máx.</translation>
    </message>
    <message>
        <source>All Channels Effects Off</source>
        <translation>Todos: sin efectos</translation>
    </message>
    <message>
        <source>DRUM PROGRAMMER</source>
        <translation>PROG. BATERÍA</translation>
    </message>
    <message>
        <source>Drum slot %1</source>
        <translation>Casilla de batería %1</translation>
    </message>
    <message>
        <source>Select a drum slot</source>
        <translation>Elija una casilla</translation>
    </message>
    <message>
        <source>Drum note</source>
        <translation>Nota de batería</translation>
    </message>
    <message>
        <source>Set Drum Note (27-87)</source>
        <translation>Nota batería (27-87)</translation>
    </message>
    <message>
        <source>Test This Drum</source>
        <translation>Probar este sonido</translation>
    </message>
    <message>
        <source>THIS DRUM&apos;S EFFECTS</source>
        <translation>EFECTOS DE ESTE SONIDO</translation>
    </message>
    <message>
        <source>Drum pan value</source>
        <translation>Panorama de la percusión (valor)</translation>
    </message>
    <message>
        <source>Drum pan</source>
        <translation>Panorama de la percusión</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Drum pitch</source>
        <translation>Afinación de la percusión</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Afin.</translation>
    </message>
    <message>
        <source>Drum level</source>
        <translation>Nivel de la percusión</translation>
    </message>
    <message>
        <source>Drum reverb</source>
        <translation>Reverberación de la percusión</translation>
    </message>
    <message>
        <source>Rev</source>
        <translation>Rev</translation>
    </message>
    <message>
        <source>Drum chorus</source>
        <translation>Chorus de la percusión</translation>
    </message>
    <message>
        <source>Chor</source>
        <translation>Cho.</translation>
    </message>
    <message>
        <source>CHAN ON/OFF</source>
        <translation>CANAL ACTIVO</translation>
    </message>
    <message>
        <source>drums</source>
        <translation>bat.</translation>
    </message>
    <message>
        <source>Channel %1 on</source>
        <translation>Canal %1 activo</translation>
    </message>
    <message>
        <source> (not available)</source>
        <translation> (no disponible)</translation>
    </message>
    <message>
        <source>Number must be between 1-16</source>
        <translation>El número debe estar entre 1 y 16</translation>
    </message>
    <message>
        <source>Number must be between 0-127</source>
        <translation>El número debe estar entre 0 y 127</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) above before entering data</source>
        <translation>Seleccione una percusión (1-20) arriba antes de introducir valores</translation>
    </message>
    <message>
        <source>Please select a drum (1-20) and note # above</source>
        <translation>Seleccione arriba una percusión (1-20) y un número de nota</translation>
    </message>
    <message>
        <source>Note number above must be between 27-87</source>
        <translation>El número de nota de arriba debe estar entre 27 y 87</translation>
    </message>
    <message>
        <source>Test Note</source>
        <translation>Tocar nota</translation>
    </message>
    <message>
        <source>C</source>
        <comment>note name</comment>
        <translation>Do</translation>
    </message>
    <message>
        <source>C#</source>
        <comment>note name</comment>
        <translation>Do#</translation>
    </message>
    <message>
        <source>D</source>
        <comment>note name</comment>
        <translation>Re</translation>
    </message>
    <message>
        <source>D#</source>
        <comment>note name</comment>
        <translation>Re#</translation>
    </message>
    <message>
        <source>E</source>
        <comment>note name</comment>
        <translation>Mi</translation>
    </message>
    <message>
        <source>F</source>
        <comment>note name</comment>
        <translation>Fa</translation>
    </message>
    <message>
        <source>F#</source>
        <comment>note name</comment>
        <translation>Fa#</translation>
    </message>
    <message>
        <source>G</source>
        <comment>note name</comment>
        <translation>Sol</translation>
    </message>
    <message>
        <source>G#</source>
        <comment>note name</comment>
        <translation>Sol#</translation>
    </message>
    <message>
        <source>A</source>
        <comment>note name</comment>
        <translation>La</translation>
    </message>
    <message>
        <source>A#</source>
        <comment>note name</comment>
        <translation>La#</translation>
    </message>
    <message>
        <source>B</source>
        <comment>note name</comment>
        <translation>Si</translation>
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
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>it is neither a Standard MIDI File nor MIDI bytes that begin with a status byte</source>
        <translation>el archivo no es un archivo MIDI estándar ni bytes MIDI que empiecen por un byte de estado</translation>
    </message>
    <message>
        <source>%1 cannot be imported: it is larger than 16 MiB, more than any setup.</source>
        <translation>no se puede importar %1: el archivo ocupa más de 16 MiB, más que cualquier configuración.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be imported: %2.</source>
        <translation>no se puede importar %1: %2.</translation>
    </message>
    <message>
        <source>%1 GS or GM reset</source>
        <translation>%1 reinicio GS o GM</translation>
    </message>
    <message>
        <source>%1 GS or GM resets</source>
        <translation>%1 reinicios GS o GM</translation>
    </message>
    <message>
        <source>%1 note message</source>
        <translation>%1 mensaje de nota</translation>
    </message>
    <message>
        <source>%1 note messages</source>
        <translation>%1 mensajes de nota</translation>
    </message>
    <message>
        <source>%1 other controller</source>
        <translation>%1 otro controlador</translation>
    </message>
    <message>
        <source>%1 other controllers</source>
        <translation>%1 otros controladores</translation>
    </message>
    <message>
        <source>%1 other channel message</source>
        <translation>%1 otro mensaje de canal</translation>
    </message>
    <message>
        <source>%1 other channel messages</source>
        <translation>%1 otros mensajes de canal</translation>
    </message>
    <message>
        <source>%1 system-exclusive message for another device</source>
        <translation>%1 mensaje de sistema exclusivo para otro dispositivo</translation>
    </message>
    <message>
        <source>%1 system-exclusive messages for other devices</source>
        <translation>%1 mensajes de sistema exclusivo para otros dispositivos</translation>
    </message>
    <message>
        <source>%1 data set with a wrong checksum</source>
        <translation>%1 conjunto de datos con una suma de comprobación errónea</translation>
    </message>
    <message>
        <source>%1 data sets with a wrong checksum</source>
        <translation>%1 conjuntos de datos con una suma de comprobación errónea</translation>
    </message>
    <message>
        <source>%1 value out of range</source>
        <translation>%1 valor fuera de rango</translation>
    </message>
    <message>
        <source>%1 values out of range</source>
        <translation>%1 valores fuera de rango</translation>
    </message>
    <message>
        <source>%1 GS message for a parameter the panel has not</source>
        <translation>%1 mensaje GS para un parámetro que el panel no tiene</translation>
    </message>
    <message>
        <source>%1 GS messages for parameters the panel has not</source>
        <translation>%1 mensajes GS para parámetros que el panel no tiene</translation>
    </message>
    <message>
        <source>%1 message for a drum note beyond the 20 slots</source>
        <translation>%1 mensaje para una nota de batería más allá de las 20 casillas</translation>
    </message>
    <message>
        <source>%1 messages for drum notes beyond the 20 slots</source>
        <translation>%1 mensajes para notas de batería más allá de las 20 casillas</translation>
    </message>
    <message>
        <source>%1 system message</source>
        <translation>%1 mensaje de sistema</translation>
    </message>
    <message>
        <source>%1 system messages</source>
        <translation>%1 mensajes de sistema</translation>
    </message>
    <message>
        <source>%1 incomplete message</source>
        <translation>%1 mensaje incompleto</translation>
    </message>
    <message>
        <source>%1 incomplete messages</source>
        <translation>%1 mensajes incompletos</translation>
    </message>
    <message>
        <source>read %1 message, took %2, left aside %3</source>
        <translation>mensajes leídos: %1, tomados: %2, apartados: %3</translation>
    </message>
    <message>
        <source>read %1 messages, took %2, left aside %3</source>
        <translation>mensajes leídos: %1, tomados: %2, apartados: %3</translation>
    </message>
    <message>
        <source>its name says Standard MIDI File, but it does not begin as one (&quot;MThd&quot;)</source>
        <translation>su nombre indica un archivo MIDI estándar, pero no empieza como tal (&quot;MThd&quot;)</translation>
    </message>
    <message>
        <source>it is not well-formed MIDI: %1</source>
        <translation>no es MIDI bien formado: %1</translation>
    </message>
</context>
<context>
    <name>orv::CSetupReadBack</name>
    <message>
        <source>reverb type</source>
        <translation>tipo de reverberación</translation>
    </message>
    <message>
        <source>reverb level</source>
        <translation>nivel de reverberación</translation>
    </message>
    <message>
        <source>reverb time</source>
        <translation>tiempo de reverberación</translation>
    </message>
    <message>
        <source>reverb feedback</source>
        <translation>realimentación de reverberación</translation>
    </message>
    <message>
        <source>chorus type</source>
        <translation>tipo de chorus</translation>
    </message>
    <message>
        <source>chorus level</source>
        <translation>nivel de chorus</translation>
    </message>
    <message>
        <source>chorus feedback</source>
        <translation>realimentación de chorus</translation>
    </message>
    <message>
        <source>chorus delay</source>
        <translation>retardo de chorus</translation>
    </message>
    <message>
        <source>chorus rate</source>
        <translation>velocidad de chorus</translation>
    </message>
    <message>
        <source>chorus depth</source>
        <translation>profundidad de chorus</translation>
    </message>
    <message>
        <source>part %1 receive channel</source>
        <translation>canal de recepción de la parte %1</translation>
    </message>
    <message>
        <source>The device holds the setup: %1 of %2 parameters read back are equal.</source>
        <translation>El dispositivo tiene la configuración: coinciden %1 de los %2 parámetros leídos.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters.</source>
        <translation>El dispositivo difiere en %1 de %2 parámetros.</translation>
    </message>
    <message>
        <source>The device differs in %1 of %2 parameters; %3 were not answered.</source>
        <translation>El dispositivo difiere en %1 de %2 parámetros; %3 quedaron sin respuesta.</translation>
    </message>
    <message>
        <source>%1: sent %2, the device reports %3</source>
        <translation>%1: se envió %2, el dispositivo indica %3</translation>
    </message>
    <message>
        <source>%1: sent %2, the device did not answer</source>
        <translation>%1: se envió %2, el dispositivo no respondió</translation>
    </message>
    <message>
        <source>Read %1 reverb and chorus values and the receive switch of %2 parts.</source>
        <translation>Se leyeron %1 valores de reverberación y chorus y la activación de la recepción de %2 partes.</translation>
    </message>
    <message>
        <source>Not carried back by the wire: the test note and program and the drum instruments (sent as NRPNs); they are as at a first start.</source>
        <translation>No se pueden leer por el cable: la nota de prueba, su sonido y los instrumentos de batería (se envían como NRPN); quedan como en un primer inicio.</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>Sin respuesta: %1.</translation>
    </message>
</context>
<context>
    <name>orv::CShellRegistration</name>
    <message>
        <source>Program a GS-compatible MIDI tone generator</source>
        <translation>Programar un módulo de sonido MIDI compatible con GS</translation>
    </message>
    <message>
        <source>%1 (build tree)</source>
        <extracomment>The name of a desktop entry of a program started from a build tree.</extracomment>
        <translation>%1 (árbol de compilación)</translation>
    </message>
</context>
<context>
    <name>orv::CSingleDocTemplate</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
</context>
<context>
    <name>orv::CStatusBar</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>MIDI in</source>
        <translation>Entrada MIDI</translation>
    </message>
    <message>
        <source>MIDI out</source>
        <translation>Salida MIDI</translation>
    </message>
</context>
<context>
    <name>orv::CTypeSelectMenu</name>
    <message>
        <source>&amp;Type Select</source>
        <translation>Selección de &amp;tipo</translation>
    </message>
    <message>
        <source>Controllers 80 and 81</source>
        <translation>Controladores 80 y 81</translation>
    </message>
    <message>
        <source>GS macros</source>
        <translation>Macros GS</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Ambos</translation>
    </message>
</context>
<context>
    <name>orv::CUpDown</name>
    <message>
        <source>%1 up-down</source>
        <translation>%1, selector numérico</translation>
    </message>
    <message>
        <source>%1 up</source>
        <translation>%1: aumentar</translation>
    </message>
    <message>
        <source>%1 down</source>
        <translation>%1: disminuir</translation>
    </message>
</context>
<context>
    <name>orv::CWinApp</name>
    <message>
        <source>The last session ended with unsaved changes, which were kept. Restore them?</source>
        <translation>La última sesión terminó con cambios sin guardar, que se conservaron. ¿Restaurarlos?</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>Se eliminaron las entradas del registro del sistema y se borró el archivo INI (si existía).</translation>
    </message>
    <message>
        <source>the folder is not this user&apos;s own</source>
        <translation>la carpeta no es de este usuario</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: the document could not be written.</source>
        <translation>no se pudieron conservar los cambios sin guardar: no se pudo escribir el documento.</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>no se puede crear la carpeta</translation>
    </message>
    <message>
        <source>the unsaved changes were kept in %1.</source>
        <translation>los cambios sin guardar se conservaron en %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A folder and the system&apos;s reason why the recovery copy could not go there.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the unsaved changes could not be kept: %1.</source>
        <extracomment>%1 is one or more &quot;folder: reason&quot; items, separated by &quot;; &quot;.</extracomment>
        <translation>no se pudieron conservar los cambios sin guardar: %1.</translation>
    </message>
    <message>
        <source>%1: the recovery copy holds %2 bytes, not %3; it was removed.</source>
        <translation>%1: la copia de recuperación tiene %2 bytes, no %3; se ha eliminado.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es un enlace simbólico</translation>
    </message>
    <message>
        <source>others may write in the folder</source>
        <translation>otros pueden escribir en la carpeta</translation>
    </message>
    <message>
        <source>%1: %2; no recovery copy is taken from it.</source>
        <translation>%1: %2; no se toma de ahí ninguna copia de recuperación.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: the settings are neither read nor written.</source>
        <translation>%1 no es un archivo normal: los ajustes no se leen ni se escriben.</translation>
    </message>
    <message>
        <source>the settings moved from %1 to %2.</source>
        <translation>los ajustes se trasladaron de %1 a %2.</translation>
    </message>
    <message>
        <source>another program holds it</source>
        <translation>otro programa lo tiene bloqueado</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>no se puede crear su carpeta</translation>
    </message>
    <message>
        <source>%1: %2; the settings are not merged now.</source>
        <translation>%1: %2; los ajustes no se combinan ahora.</translation>
    </message>
</context>
<context>
    <name>orv::MidiFileReader</name>
    <message>
        <source>the event kind %1 is unknown</source>
        <translation>el tipo de evento %1 es desconocido</translation>
    </message>
    <message>
        <source>a data byte has no status before it</source>
        <translation>un byte de datos no tiene ningún estado delante</translation>
    </message>
    <message>
        <source>a channel message holds the status byte %1</source>
        <translation>un mensaje de canal contiene el byte de estado %1</translation>
    </message>
    <message>
        <source>a time or length has more than four bytes</source>
        <translation>un tiempo o una longitud ocupa más de cuatro bytes</translation>
    </message>
    <message>
        <source>an event runs past the end of the track&apos;s chunk</source>
        <translation>un evento sobrepasa el final del bloque de la pista</translation>
    </message>
    <message>
        <source>track %1 is damaged at byte %2: %3</source>
        <translation>la pista %1 está dañada en el byte %2: %3</translation>
    </message>
    <message>
        <source>its header chunk is cut short</source>
        <translation>el bloque de cabecera del archivo está truncado</translation>
    </message>
    <message>
        <source>its header chunk is %1 bytes long, where a Standard MIDI File&apos;s has 6</source>
        <translation>el bloque de cabecera del archivo mide %1 bytes, y el de un archivo MIDI estándar mide 6</translation>
    </message>
    <message>
        <source>its header chunk is cut short: it claims %1 bytes, %2 follow</source>
        <translation>el bloque de cabecera del archivo está truncado: indica %1 bytes y siguen %2</translation>
    </message>
    <message>
        <source>it is of format %1, where formats 0, 1 and 2 are known</source>
        <translation>el archivo tiene el formato %1, y los formatos conocidos son 0, 1 y 2</translation>
    </message>
    <message>
        <source>it ends after %1 of its %2 tracks</source>
        <translation>el archivo termina tras %1 de sus %2 pistas</translation>
    </message>
    <message>
        <source>it ends inside the chunk header of track %1 of %2</source>
        <translation>el archivo termina dentro de la cabecera del bloque de la pista %1 de %2</translation>
    </message>
    <message>
        <source>track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>la pista %1 está truncada: su bloque indica %2 bytes y siguen %3</translation>
    </message>
    <message>
        <source>a chunk before track %1 is cut short: its chunk claims %2 bytes, %3 follow</source>
        <translation>un bloque anterior a la pista %1 está truncado: indica %2 bytes y siguen %3</translation>
    </message>
    <message>
        <source>byte %1 (%2) cuts short the message that begins at byte %3</source>
        <translation>el byte %1 (%2) interrumpe el mensaje que empieza en el byte %3</translation>
    </message>
    <message>
        <source>byte %1 (F7) ends a system-exclusive message that never began</source>
        <translation>el byte %1 (F7) cierra un mensaje de sistema exclusivo que nunca empezó</translation>
    </message>
    <message>
        <source>byte %1 (%2) is a data byte with no status byte before it</source>
        <translation>el byte %1 (%2) es un byte de datos sin byte de estado delante</translation>
    </message>
    <message>
        <source>it ends inside the message that begins at byte %1</source>
        <translation>termina dentro del mensaje que empieza en el byte %1</translation>
    </message>
</context>
<context>
    <name>orv::RegularFile</name>
    <message>
        <source>Access to %1 was denied.</source>
        <translation>Se denegó el acceso a %1.</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>No se encontró %1.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>No se pudo guardar el documento.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 no es un archivo normal.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>No se pudo abrir el documento.</translation>
    </message>
    <message>
        <source>Invalid filename.</source>
        <translation>Nombre de archivo no válido.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>The second line of a failure: the path, then the system&apos;s reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>a link of another user in a shared folder is not followed</source>
        <translation>no se sigue un enlace de otro usuario en una carpeta compartida</translation>
    </message>
</context>
<context>
    <name>orv::SetupMessages</name>
    <message>
        <source>%1: the name must end in .mid (Standard MIDI File) or .syx (raw MIDI).</source>
        <translation>%1: el nombre debe terminar en .mid (archivo MIDI estándar) o .syx (MIDI sin procesar).</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
</TS>
