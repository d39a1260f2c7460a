<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the four save slots of a Game Boy Advance Doom save file.</source>
        <translation>Edita las cuatro partidas de un archivo de partidas de Doom para Game Boy Advance.</translation>
    </message>
    <message>
        <source>The save file to load at start.</source>
        <translation>El archivo de partidas que se carga al iniciar.</translation>
    </message>
    <message>
        <source>%1: Only one save file can be given, not %2: %3
</source>
        <translation>%1: Solo se puede indicar un archivo de partidas, no %2: %3
</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[archivo]</translation>
    </message>
</context>
<context>
    <name>vmx::layout</name>
    <message>
        <source>File:</source>
        <translation>Ruta:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Save Slot:</source>
        <translation>Partida:</translation>
    </message>
    <message>
        <source>Slot 1</source>
        <translation>N.º 1</translation>
    </message>
    <message>
        <source>Slot 2</source>
        <translation>N.º 2</translation>
    </message>
    <message>
        <source>Slot 3</source>
        <translation>N.º 3</translation>
    </message>
    <message>
        <source>Slot 4</source>
        <translation>N.º 4</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Dificult.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Salud</translation>
    </message>
    <message>
        <source>Armour</source>
        <translation>Blindaje</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Arma</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>SFX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Dynamic Lighting</source>
        <translation>Luz dinámica</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Correr</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Armas</translation>
    </message>
    <message>
        <source>Fists</source>
        <translation>Puños</translation>
    </message>
    <message>
        <source>Pistol</source>
        <translation>Pistola</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Cal. 12</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <translation>Metralleta</translation>
    </message>
    <message>
        <source>Rocket Launcher</source>
        <translation>Lanzacohetes</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <translation>Rifle plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation>Sierra</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Munición</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <translation>Células</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <translation>Células máx.</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <translation>Cohetes</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <translation>Cohetes máx.</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <translation>Cartuchos</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <translation>Cartuchos máx.</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <translation>Balas máx.</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <translation>Balas</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>File:</source>
        <comment>full form</comment>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>full form</comment>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <comment>full form</comment>
        <translation>Dificultad</translation>
    </message>
    <message>
        <source>Level</source>
        <comment>full form</comment>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Music</source>
        <comment>full form</comment>
        <translation>Música</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <comment>full form</comment>
        <translation>Efectos de sonido</translation>
    </message>
    <message>
        <source>Autorun</source>
        <comment>full form</comment>
        <translation>Correr siempre</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <comment>full form</comment>
        <translation>Escopeta</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <comment>full form</comment>
        <translation>Ametralladora</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <comment>full form</comment>
        <translation>Rifle de plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <comment>full form</comment>
        <translation>Motosierra</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <comment>full form</comment>
        <translation>Células actuales</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <comment>full form</comment>
        <translation>Células máximas</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <comment>full form</comment>
        <translation>Cohetes actuales</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <comment>full form</comment>
        <translation>Cohetes máximos</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <comment>full form</comment>
        <translation>Cartuchos actuales</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <comment>full form</comment>
        <translation>Cartuchos máximos</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <comment>full form</comment>
        <translation>Balas máximas</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <comment>full form</comment>
        <translation>Balas actuales</translation>
    </message>
</context>
<context>
    <name>vmx::texts</name>
    <message>
        <source>Choose the save file</source>
        <translation>Elegir el archivo de partidas</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown.</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar.</translation>
    </message>
    <message>
        <source>Error in file name</source>
        <translation>Error en el nombre de archivo</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Error al guardar el archivo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>GBA Save Files(*.sav)</source>
        <translation>Partidas de GBA (*.sav)</translation>
    </message>
    <message>
        <source>By %1.</source>
        <translation>Por %1.</translation>
    </message>
    <message>
        <source>%1 holds no saved game. Write the four slots into it?</source>
        <translation>%1 no contiene ninguna partida guardada. ¿Escribir en él las cuatro partidas?</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>No se eligió ningún archivo.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>El nombre de archivo está vacío.</translation>
    </message>
    <message>
        <source>A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion&apos;s convert --to sav.</source>
        <translation>Un archivo de GameShark SP (.gsv) no se escribe, porque su suma de comprobación no se puede calcular: guarde con un nombre .sav o conviértalo con convert --to sav del programa complementario.</translation>
    </message>
    <message>
        <source>This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.</source>
        <translation>Este archivo de SharkPort no se escribe, porque sus longitudes están dañadas: van más allá de su final o dejan menos de 512 bytes para la partida.</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (level %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (fase %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (difficulty %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (dificultad %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (weapon %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (arma %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Fists: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Puños: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Pistol: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Pistola: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Shotgun: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Cal. 12: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chaingun: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Metralleta: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Rocket Launcher: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Lanzacohetes: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Plasma Rifle: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Rifle plasma: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (BFG 9000: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (BFG 9000: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chainsaw: %2).</source>
        <translation>La partida n.º %1 contiene valores que no se pueden mostrar (Sierra: %2).</translation>
    </message>
    <message>
        <source>%1: no slot holds a game</source>
        <translation>%1: ninguna partida guardada</translation>
    </message>
    <message>
        <source>%1: slot %2 holds a game</source>
        <translation>%1: partida n.º %2 guardada</translation>
    </message>
    <message>
        <source>%1: slots %2 hold games</source>
        <translation>%1: partidas n.º %2 guardadas</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>RetroArch .srm</source>
        <translation>RetroArch .srm</translation>
    </message>
    <message>
        <source>reversed block order</source>
        <translation>orden de bloques invertido</translation>
    </message>
    <message>
        <source>SharkPort (GameShark / Action Replay)</source>
        <translation>SharkPort (GameShark / Action Replay)</translation>
    </message>
    <message>
        <source>GameShark SP .gsv</source>
        <translation>GameShark SP .gsv</translation>
    </message>
    <message>
        <source>Saved into %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back into the emulator&apos;s save folder under the game&apos;s name.</source>
        <translation>%1 se ha descargado: vuelva a ponerlo en la carpeta de partidas del emulador con el nombre del juego.</translation>
    </message>
    <message>
        <source>Waiting for permission to write into %1</source>
        <translation>Esperando permiso para escribir en %1</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Elegir archivo</translation>
    </message>
    <message>
        <source>GBA save files</source>
        <translation>Partidas de GBA</translation>
    </message>
    <message>
        <source>Its save could not be read, so Save writes nothing into it.</source>
        <translation>Su partida guardada no se pudo leer, así que Grabar no escribe nada en él.</translation>
    </message>
    <message>
        <source>A new version is ready: close this page and open it again.</source>
        <translation>Hay una versión nueva lista: cierre esta página y vuelva a abrirla.</translation>
    </message>
    <message>
        <source>%1 holds saved games that are not the ones shown. Write the four slots over them?</source>
        <translation>%1 contiene partidas guardadas que no son las que se muestran. ¿Escribir las cuatro partidas sobre ellas?</translation>
    </message>
    <message>
        <source>%1 is a picture, not a save file.</source>
        <translation>%1 es una imagen, no un archivo de partidas.</translation>
    </message>
    <message>
        <source>%1 is a game&apos;s ROM, not its save file.</source>
        <translation>%1 es la ROM de un juego, no su archivo de partidas.</translation>
    </message>
    <message>
        <source>%1 is an archive, not a save file.</source>
        <translation>%1 es un archivo comprimido, no un archivo de partidas.</translation>
    </message>
    <message>
        <source>%1 ends at byte %2, before its save.</source>
        <translation>%1 termina en el byte %2, antes de su partida guardada.</translation>
    </message>
    <message>
        <source>%1 does not exist yet: four empty slots; Save makes it.</source>
        <translation>%1 aún no existe: cuatro partidas vacías; Grabar lo crea.</translation>
    </message>
    <message>
        <source>No save file was chosen. Download a new save file that holds only the slots shown?</source>
        <translation>No se eligió ningún archivo de partidas. ¿Descargar un archivo de partidas nuevo que contenga solo las partidas mostradas?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Discard the changes you have not saved?</source>
        <translation>¿Descartar los cambios que no ha guardado?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.</source>
        <translation>%1 se ha descargado como un archivo de partidas nuevo que contiene solo las partidas mostradas, no las de ningún otro archivo.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Leyendo %1…</translation>
    </message>
    <message>
        <source>Written into %1 itself: start the game again in the emulator.</source>
        <translation>Escrito en el propio %1: vuelva a iniciar el juego en el emulador.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under the game&apos;s name in the emulator&apos;s save folder (Save to Files), or import it in the emulator.</source>
        <translation>%1 se ha compartido: guárdelo con el nombre del juego en la carpeta de partidas del emulador (Guardar en Archivos) o impórtelo en el emulador.</translation>
    </message>
    <message>
        <source>Open %1 again</source>
        <translation>Volver a abrir %1</translation>
    </message>
    <message>
        <source>This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.</source>
        <translation>Este archivo de SharkPort guarda una partida de otra consola, no de la GBA, así que ni se lee ni se escribe.</translation>
    </message>
    <message>
        <source>plain .sav</source>
        <translation>.sav simple</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>This mGBA save state holds no save: it was made without its save data, so it is neither read nor written.</source>
        <translation>Este estado guardado de mGBA no contiene partidas: se creó sin sus datos de guardado, así que ni se lee ni se escribe.</translation>
    </message>
    <message>
        <source>This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Este estado guardado de mGBA está dañado (cortado o con una parte rota), así que sus partidas ni se leen ni se escriben.</translation>
    </message>
    <message>
        <source>This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Este archivo de Retron 5 está dañado (cortado o con una parte rota), así que sus partidas ni se leen ni se escriben.</translation>
    </message>
    <message>
        <source>mGBA save state</source>
        <translation>estado guardado de mGBA</translation>
    </message>
    <message>
        <source>mGBA save state (PNG)</source>
        <translation>estado guardado de mGBA (PNG)</translation>
    </message>
    <message>
        <source>Retron 5</source>
        <translation>Retron 5</translation>
    </message>
    <message>
        <source>mGBA restores this state&apos;s save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.</source>
        <translation>mGBA restaura las partidas de este estado al cargar el estado: las partidas editadas aparecen cuando el juego vuelve a leerlas, como al cargar una partida, y mGBA las escribe después en el .sav. La fase en curso viene del estado tal como era.</translation>
    </message>
    <message>
        <source>Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Guardado en %1. Cargue el estado en mGBA y luego una partida: muestra las partidas editadas; la fase en curso es la del estado.</translation>
    </message>
    <message>
        <source>A new %1 cannot be made from a save alone.</source>
        <translation>No se puede crear un archivo nuevo de tipo «%1» solo a partir de los datos de guardado.</translation>
    </message>
    <message>
        <source>A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.</source>
        <translation>Un archivo nuevo de tipo «%1» necesita su propia imagen del cartucho, porque el archivo lleva una copia de su cabecera.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back under this name where mGBA keeps the game&apos;s states, then load the state in mGBA and a slot in the game.</source>
        <translation>%1 se ha descargado: vuelva a ponerlo con este nombre donde mGBA guarda los estados del juego y luego cargue el estado en mGBA y una partida en el juego.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under this name where mGBA keeps the game&apos;s states (Save to Files), then load the state in mGBA and a slot in the game.</source>
        <translation>%1 se ha compartido: guárdelo con este nombre donde mGBA guarda los estados del juego (Guardar en Archivos) y luego cargue el estado en mGBA y una partida en el juego.</translation>
    </message>
    <message>
        <source>After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Tras guardar, cargue el estado en mGBA y luego una partida: muestra las partidas editadas; la fase en curso es la del estado.</translation>
    </message>
    <message>
        <source>%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.</source>
        <translation>%1 guarda su partida en el orden de bloques habitual, ya que la máquina que lo lee toma la partida tal como está: con el orden de bloques invertido, el juego encontraría sus partidas desordenadas.</translation>
    </message>
    <message>
        <source>Save states and other save files(%1)</source>
        <translation>Estados guardados y otros archivos de partidas (%1)</translation>
    </message>
</context>
</TS>
