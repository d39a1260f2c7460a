<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the four save slots of a Game Boy Advance Doom save file.</source>
        <translation>Modifica le quattro partite di un file di salvataggio di Doom per Game Boy Advance.</translation>
    </message>
    <message>
        <source>The save file to load at start.</source>
        <translation>Il file di salvataggio da caricare all&apos;avvio.</translation>
    </message>
    <message>
        <source>%1: Only one save file can be given, not %2: %3
</source>
        <translation>%1: si può indicare un solo file di salvataggio, non %2: %3
</translation>
    </message>
    <message>
        <source>file</source>
        <translation>file</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[file]</translation>
    </message>
</context>
<context>
    <name>vmx::layout</name>
    <message>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save Slot:</source>
        <translation>Partita:</translation>
    </message>
    <message>
        <source>Slot 1</source>
        <translation>N. 1</translation>
    </message>
    <message>
        <source>Slot 2</source>
        <translation>N. 2</translation>
    </message>
    <message>
        <source>Slot 3</source>
        <translation>N. 3</translation>
    </message>
    <message>
        <source>Slot 4</source>
        <translation>N. 4</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Diffic.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Salute</translation>
    </message>
    <message>
        <source>Armour</source>
        <translation>Corazza</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Arma</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musica</translation>
    </message>
    <message>
        <source>SFX</source>
        <translation>Effetti</translation>
    </message>
    <message>
        <source>Dynamic Lighting</source>
        <translation>Luce dinamica</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Corsa</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Armi</translation>
    </message>
    <message>
        <source>Fists</source>
        <translation>Pugni</translation>
    </message>
    <message>
        <source>Pistol</source>
        <translation>Pistola</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Fucile</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <translation>Mitraglia</translation>
    </message>
    <message>
        <source>Rocket Launcher</source>
        <translation>Lanciarazzi</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <translation>Plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation>Motosega</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Munizioni</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <translation>Celle</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <translation>Celle max.</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <translation>Razzi</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <translation>Razzi max.</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <translation>Cartucce</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <translation>Cartucce max.</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <translation>Proiettili max.</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <translation>Proiettili</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>File:</source>
        <comment>full form</comment>
        <translation>File:</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>full form</comment>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <comment>full form</comment>
        <translation>Difficoltà</translation>
    </message>
    <message>
        <source>Level</source>
        <comment>full form</comment>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Music</source>
        <comment>full form</comment>
        <translation>Musica</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <comment>full form</comment>
        <translation>Effetti sonori</translation>
    </message>
    <message>
        <source>Autorun</source>
        <comment>full form</comment>
        <translation>Corsa automatica</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <comment>full form</comment>
        <translation>Fucile a pompa</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <comment>full form</comment>
        <translation>Mitragliatrice</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <comment>full form</comment>
        <translation>Fucile al plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <comment>full form</comment>
        <translation>Motosega</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <comment>full form</comment>
        <translation>Celle attuali</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <comment>full form</comment>
        <translation>Celle massime</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <comment>full form</comment>
        <translation>Razzi attuali</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <comment>full form</comment>
        <translation>Razzi massimi</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <comment>full form</comment>
        <translation>Cartucce attuali</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <comment>full form</comment>
        <translation>Cartucce massime</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <comment>full form</comment>
        <translation>Proiettili massimi</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <comment>full form</comment>
        <translation>Proiettili attuali</translation>
    </message>
</context>
<context>
    <name>vmx::texts</name>
    <message>
        <source>Choose the save file</source>
        <translation>Scegli il file di salvataggio</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown.</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare.</translation>
    </message>
    <message>
        <source>Error in file name</source>
        <translation>Errore nel nome del file</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Errore durante il salvataggio del file</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>Tutti i file (*.*)</translation>
    </message>
    <message>
        <source>GBA Save Files(*.sav)</source>
        <translation>Salvataggi GBA (*.sav)</translation>
    </message>
    <message>
        <source>By %1.</source>
        <translation>Di %1.</translation>
    </message>
    <message>
        <source>%1 holds no saved game. Write the four slots into it?</source>
        <translation>%1 non contiene alcuna partita salvata. Scrivervi le quattro partite?</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Scrivi</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>Non è stato scelto alcun file.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>Il nome del file è vuoto.</translation>
    </message>
    <message>
        <source>A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion&apos;s convert --to sav.</source>
        <translation>Un file GameShark SP (.gsv) non viene scritto, perché il suo checksum non si può calcolare: salva con un nome .sav o convertilo con convert --to sav del programma di accompagnamento.</translation>
    </message>
    <message>
        <source>This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.</source>
        <translation>Questo file SharkPort non viene scritto, perché le sue lunghezze sono errate: vanno oltre la sua fine o lasciano meno di 512 byte al salvataggio.</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (level %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (fase %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (difficulty %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (difficoltà %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (weapon %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (arma %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Fists: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Pugni: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Pistol: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Pistola: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Shotgun: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Fucile: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chaingun: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Mitraglia: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Rocket Launcher: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Lanciarazzi: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Plasma Rifle: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Plasma: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (BFG 9000: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (BFG 9000: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chainsaw: %2).</source>
        <translation>La partita n. %1 contiene valori che non si possono mostrare (Motosega: %2).</translation>
    </message>
    <message>
        <source>%1: no slot holds a game</source>
        <translation>%1: nessuna partita salvata</translation>
    </message>
    <message>
        <source>%1: slot %2 holds a game</source>
        <translation>%1: partita n. %2 salvata</translation>
    </message>
    <message>
        <source>%1: slots %2 hold games</source>
        <translation>%1: partite n. %2 salvate</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 e %2</translation>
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
        <translation>ordine dei blocchi invertito</translation>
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
        <translation>Salvato in %1</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back into the emulator&apos;s save folder under the game&apos;s name.</source>
        <translation>%1 è stato scaricato: rimettilo nella cartella dei salvataggi dell&apos;emulatore con il nome del gioco.</translation>
    </message>
    <message>
        <source>Waiting for permission to write into %1</source>
        <translation>In attesa del permesso di scrivere in %1</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Scegli file</translation>
    </message>
    <message>
        <source>GBA save files</source>
        <translation>Salvataggi GBA</translation>
    </message>
    <message>
        <source>Its save could not be read, so Save writes nothing into it.</source>
        <translation>Il suo salvataggio non è stato letto, quindi Salva non vi scrive nulla.</translation>
    </message>
    <message>
        <source>A new version is ready: close this page and open it again.</source>
        <translation>È pronta una nuova versione: chiudi questa pagina e riaprila.</translation>
    </message>
    <message>
        <source>%1 holds saved games that are not the ones shown. Write the four slots over them?</source>
        <translation>%1 contiene partite salvate diverse da quelle mostrate. Scrivervi sopra le quattro partite?</translation>
    </message>
    <message>
        <source>%1 is a picture, not a save file.</source>
        <translation>%1 è un&apos;immagine, non un file di salvataggio.</translation>
    </message>
    <message>
        <source>%1 is a game&apos;s ROM, not its save file.</source>
        <translation>%1 è la ROM di un gioco, non il suo file di salvataggio.</translation>
    </message>
    <message>
        <source>%1 is an archive, not a save file.</source>
        <translation>%1 è un archivio, non un file di salvataggio.</translation>
    </message>
    <message>
        <source>%1 ends at byte %2, before its save.</source>
        <translation>%1 finisce al byte %2, prima del suo salvataggio.</translation>
    </message>
    <message>
        <source>%1 does not exist yet: four empty slots; Save makes it.</source>
        <translation>%1 non esiste ancora: quattro partite vuote; Salva lo crea.</translation>
    </message>
    <message>
        <source>No save file was chosen. Download a new save file that holds only the slots shown?</source>
        <translation>Non è stato scelto alcun file di salvataggio. Scaricare un nuovo file di salvataggio che contiene solo le partite mostrate?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Discard the changes you have not saved?</source>
        <translation>Scartare le modifiche non salvate?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.</source>
        <translation>%1 è stato scaricato come nuovo file di salvataggio che contiene solo le partite mostrate, non quelle di un altro file.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Lettura di %1…</translation>
    </message>
    <message>
        <source>Written into %1 itself: start the game again in the emulator.</source>
        <translation>Scritto direttamente in %1: riavvia il gioco nell&apos;emulatore.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under the game&apos;s name in the emulator&apos;s save folder (Save to Files), or import it in the emulator.</source>
        <translation>%1 è stato condiviso: tienilo con il nome del gioco nella cartella dei salvataggi dell&apos;emulatore (Salva su File), oppure importalo nell&apos;emulatore.</translation>
    </message>
    <message>
        <source>Open %1 again</source>
        <translation>Riapri %1</translation>
    </message>
    <message>
        <source>This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.</source>
        <translation>Questo file SharkPort contiene un salvataggio di un&apos;altra console, non del GBA, quindi non viene né letto né scritto.</translation>
    </message>
    <message>
        <source>plain .sav</source>
        <translation>.sav semplice</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>This mGBA save state holds no save: it was made without its save data, so it is neither read nor written.</source>
        <translation>Questo stato salvato di mGBA non contiene salvataggi: è stato creato senza i suoi dati di salvataggio, quindi non viene né letto né scritto.</translation>
    </message>
    <message>
        <source>This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Questo stato salvato di mGBA è danneggiato (troncato, o con una sua parte rovinata), quindi il suo salvataggio non viene né letto né scritto.</translation>
    </message>
    <message>
        <source>This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Questo file Retron 5 è danneggiato (troncato, o con una sua parte rovinata), quindi il suo salvataggio non viene né letto né scritto.</translation>
    </message>
    <message>
        <source>mGBA save state</source>
        <translation>stato salvato di mGBA</translation>
    </message>
    <message>
        <source>mGBA save state (PNG)</source>
        <translation>stato salvato di mGBA (PNG)</translation>
    </message>
    <message>
        <source>Retron 5</source>
        <translation>Retron 5</translation>
    </message>
    <message>
        <source>mGBA restores this state&apos;s save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.</source>
        <translation>mGBA ripristina il salvataggio di questo stato quando lo stato viene caricato: le partite modificate compaiono quando il gioco rilegge il suo salvataggio, per esempio caricando una partita, e mGBA scrive poi quel salvataggio nel .sav. La fase in corso viene dallo stato così com&apos;era.</translation>
    </message>
    <message>
        <source>Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Salvato in %1. Carica lo stato in mGBA, poi una partita nel gioco: mostra le partite modificate; la fase in corso è quella dello stato.</translation>
    </message>
    <message>
        <source>A new %1 cannot be made from a save alone.</source>
        <translation>Un nuovo file di tipo «%1» non si può creare dai soli dati di salvataggio.</translation>
    </message>
    <message>
        <source>A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.</source>
        <translation>Un nuovo file di tipo «%1» richiede la tua immagine della cartuccia, perché il file contiene una copia della sua intestazione.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back under this name where mGBA keeps the game&apos;s states, then load the state in mGBA and a slot in the game.</source>
        <translation>%1 è stato scaricato: rimettilo con questo nome dove mGBA tiene gli stati del gioco, poi carica lo stato in mGBA e una partita nel gioco.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under this name where mGBA keeps the game&apos;s states (Save to Files), then load the state in mGBA and a slot in the game.</source>
        <translation>%1 è stato condiviso: tienilo con questo nome dove mGBA tiene gli stati del gioco (Salva su File), poi carica lo stato in mGBA e una partita nel gioco.</translation>
    </message>
    <message>
        <source>After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Dopo il salvataggio, carica lo stato in mGBA, poi una partita nel gioco: mostra le partite modificate; la fase in corso è quella dello stato.</translation>
    </message>
    <message>
        <source>%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.</source>
        <translation>%1 tiene il suo salvataggio nell&apos;ordine dei blocchi consueto, perché la macchina che lo legge prende il salvataggio così com&apos;è: con l&apos;ordine dei blocchi invertito, il gioco troverebbe le sue partite alterate.</translation>
    </message>
    <message>
        <source>Save states and other save files(%1)</source>
        <translation>Stati salvati e altri file di salvataggio (%1)</translation>
    </message>
</context>
</TS>
