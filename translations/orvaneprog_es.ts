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
</context>
<context>
    <name>orv::CConsoleCommands</name>
    <message>
        <source>%1 is empty: it holds no settings.</source>
        <translation>%1 está vacío: el archivo no contiene ningún ajuste.</translation>
    </message>
    <message>
        <source>Programs a GS-compatible MIDI tone generator.
Without options the window opens, with FILE (a .orv settings file) if one is named.

The window&apos;s own switches work as before, with &apos;/&apos; or &apos;-&apos;: /p FILE and
/pt FILE PRINTER DRIVER PORT open FILE without showing the window and end;
/Unregister and /Unregserver remove the desktop registration and the
program&apos;s settings; /Embedding, /Automation and /dde start as without switches.</source>
        <translation>Programa un módulo de sonido MIDI compatible con GS.
Sin opciones se abre la ventana, con ARCHIVO (un archivo de ajustes .orv) si se indica uno.

Los modificadores propios de la ventana funcionan como antes, con &apos;/&apos; o &apos;-&apos;: /p ARCHIVO y
/pt ARCHIVO IMPRESORA CONTROLADOR PUERTO abren ARCHIVO sin mostrar la ventana y terminan;
/Unregister y /Unregserver eliminan el registro en el escritorio y los
ajustes del programa; /Embedding, /Automation y /dde arrancan como sin modificadores.</translation>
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
        <source>--list-ports, --send and --export exclude each other</source>
        <translation>--list-ports, --send y --export se excluyen entre sí</translation>
    </message>
    <message>
        <source>--port goes with --send</source>
        <translation>--port va con --send</translation>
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
        <translation>ningún puerto de salida MIDI: no hay ningún sistema MIDI en marcha o no tiene ningún puerto al que enviar.</translation>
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
        <source>Failed to open document.</source>
        <translation>No se pudo abrir el documento.</translation>
    </message>
    <message>
        <source>Failed to save document.</source>
        <translation>No se pudo guardar el documento.</translation>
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
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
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
</context>
<context>
    <name>orv::COrvaneProgDoc</name>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Orvane Save (*.orv)</source>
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
        <translation>Niv</translation>
    </message>
    <message>
        <source>Reverb time</source>
        <translation>Tiempo de reverberación</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tpo</translation>
    </message>
    <message>
        <source>Reverb feedback</source>
        <translation>Realimentación de reverberación</translation>
    </message>
    <message>
        <source>Feed back</source>
        <translation>Feed back</translation>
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
        <translation>Prof</translation>
    </message>
    <message>
        <source>Chorus rate</source>
        <translation>Velocidad de chorus</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Vel</translation>
    </message>
    <message>
        <source>Chorus delay</source>
        <translation>Retardo de chorus</translation>
    </message>
    <message>
        <source>Dly</source>
        <translation>Ret</translation>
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
        <translation>Patch</translation>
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
        <translation>Patch de la nota de prueba</translation>
    </message>
    <message>
        <source>All Channels Effects Max</source>
        <translation>Efectos al máx. en todos</translation>
    </message>
    <message>
        <source>All Channels Effects Off</source>
        <translation>Sin efectos en todos</translation>
    </message>
    <message>
        <source>DRUM PROGRAMMER</source>
        <translation>PROG. BATERÍA</translation>
    </message>
    <message>
        <source>Drum slot %1</source>
        <translation>Ranura de batería %1</translation>
    </message>
    <message>
        <source>Select a drum slot</source>
        <translation>Elija una ranura</translation>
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
        <translation>Chor</translation>
    </message>
    <message>
        <source>CHAN ON/OFF</source>
        <translation>CANAL ON/OFF</translation>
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
        <translation>Probar nota</translation>
    </message>
</context>
<context>
    <name>orv::CShellRegistration</name>
    <message>
        <source>Program a GS-compatible MIDI tone generator</source>
        <translation>Programar un módulo de sonido MIDI compatible con GS</translation>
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
