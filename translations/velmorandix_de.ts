<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the four save slots of a Game Boy Advance Doom save file.</source>
        <translation>Bearbeitet die vier Spielstände einer Spielstanddatei von Doom für den Game Boy Advance.</translation>
    </message>
    <message>
        <source>The save file to load at start.</source>
        <translation>Die Spielstanddatei, die beim Start geladen wird.</translation>
    </message>
    <message>
        <source>%1: Only one save file can be given, not %2: %3
</source>
        <translation>%1: Es kann nur eine Spielstanddatei angegeben werden, nicht %2: %3
</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[Datei]</translation>
    </message>
</context>
<context>
    <name>vmx::layout</name>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Save Slot:</source>
        <translation>Spiel:</translation>
    </message>
    <message>
        <source>Slot 1</source>
        <translation>Nr. 1</translation>
    </message>
    <message>
        <source>Slot 2</source>
        <translation>Nr. 2</translation>
    </message>
    <message>
        <source>Slot 3</source>
        <translation>Nr. 3</translation>
    </message>
    <message>
        <source>Slot 4</source>
        <translation>Nr. 4</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Leben</translation>
    </message>
    <message>
        <source>Armour</source>
        <translation>Rüstung</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Waffe</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>SFX</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Dynamic Lighting</source>
        <translation>Lichteffekte</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Autolauf</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Waffen</translation>
    </message>
    <message>
        <source>Fists</source>
        <translation>Fäuste</translation>
    </message>
    <message>
        <source>Pistol</source>
        <translation>Pistole</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Flinte</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <translation>Minigun</translation>
    </message>
    <message>
        <source>Rocket Launcher</source>
        <translation>Raketenwerfer</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <translation>Plasmawaffe</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation>Säge</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Munition</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <translation>Zellen aktuell</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <translation>Zellen maximal</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <translation>Raketen aktuell</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <translation>Raketen maximal</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <translation>Schrot aktuell</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <translation>Schrot maximal</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <translation>Patronen maximal</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <translation>Patronen aktuell</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>File:</source>
        <comment>full form</comment>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>full form</comment>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <comment>full form</comment>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Level</source>
        <comment>full form</comment>
        <translation>Level</translation>
    </message>
    <message>
        <source>Music</source>
        <comment>full form</comment>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <comment>full form</comment>
        <translation>Soundeffekte</translation>
    </message>
    <message>
        <source>Autorun</source>
        <comment>full form</comment>
        <translation>Immer rennen</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <comment>full form</comment>
        <translation>Schrotflinte</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <comment>full form</comment>
        <translation>Minigun</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <comment>full form</comment>
        <translation>Plasmagewehr</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <comment>full form</comment>
        <translation>Kettensäge</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <comment>full form</comment>
        <translation>Zellen aktuell</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <comment>full form</comment>
        <translation>Zellen maximal</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <comment>full form</comment>
        <translation>Raketen aktuell</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <comment>full form</comment>
        <translation>Raketen maximal</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <comment>full form</comment>
        <translation>Schrot aktuell</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <comment>full form</comment>
        <translation>Schrot maximal</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <comment>full form</comment>
        <translation>Patronen maximal</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <comment>full form</comment>
        <translation>Patronen aktuell</translation>
    </message>
</context>
<context>
    <name>vmx::texts</name>
    <message>
        <source>Choose the save file</source>
        <translation>Spielstanddatei wählen</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown.</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen.</translation>
    </message>
    <message>
        <source>Error in file name</source>
        <translation>Fehler im Dateinamen</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Fehler beim Speichern der Datei</translation>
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
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>GBA Save Files(*.sav)</source>
        <translation>GBA-Spielstände (*.sav)</translation>
    </message>
    <message>
        <source>By %1.</source>
        <translation>Von %1.</translation>
    </message>
    <message>
        <source>%1 holds no saved game. Write the four slots into it?</source>
        <translation>%1 enthält keinen Spielstand. Die vier Spielstände hineinschreiben?</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>Es wurde keine Datei gewählt.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>Der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion&apos;s convert --to sav.</source>
        <translation>Eine GameShark-SP-Datei (.gsv) wird nicht geschrieben, da sich ihre Prüfsumme nicht bilden lässt: Speichern Sie unter einem Namen mit .sav, oder wandeln Sie sie mit convert --to sav des Begleitprogramms um.</translation>
    </message>
    <message>
        <source>This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.</source>
        <translation>Diese SharkPort-Datei wird nicht geschrieben, da ihre Längenangaben fehlerhaft sind: Sie reichen über ihr Ende hinaus oder lassen dem Spielstand weniger als 512 Bytes.</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (level %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Level %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (difficulty %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Schwierigkeitsgrad %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (weapon %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Waffe %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Fists: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Fäuste: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Pistol: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Pistole: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Shotgun: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Flinte: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chaingun: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Minigun: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Rocket Launcher: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Raketenwerfer: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Plasma Rifle: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Plasmawaffe: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (BFG 9000: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (BFG 9000: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chainsaw: %2).</source>
        <translation>Spielstand Nr. %1 enthält Werte, die sich nicht anzeigen lassen (Säge: %2).</translation>
    </message>
    <message>
        <source>%1: no slot holds a game</source>
        <translation>%1: kein Spielstand belegt</translation>
    </message>
    <message>
        <source>%1: slot %2 holds a game</source>
        <translation>%1: Spielstand %2 belegt</translation>
    </message>
    <message>
        <source>%1: slots %2 hold games</source>
        <translation>%1: Spielstände %2 belegt</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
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
        <translation>umgekehrte Blockreihenfolge</translation>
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
        <translation>In %1 gespeichert</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back into the emulator&apos;s save folder under the game&apos;s name.</source>
        <translation>%1 wurde heruntergeladen: Legen Sie die Datei unter dem Namen des Spiels wieder in den Spielstandordner des Emulators.</translation>
    </message>
    <message>
        <source>Waiting for permission to write into %1</source>
        <translation>Warte auf die Erlaubnis, in %1 zu schreiben</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>GBA save files</source>
        <translation>GBA-Spielstände</translation>
    </message>
    <message>
        <source>Its save could not be read, so Save writes nothing into it.</source>
        <translation>Sein Spielstand konnte nicht gelesen werden, daher schreibt Sichern nichts hinein.</translation>
    </message>
    <message>
        <source>A new version is ready: close this page and open it again.</source>
        <translation>Eine neue Version ist bereit: Schließen Sie diese Seite und öffnen Sie sie wieder.</translation>
    </message>
    <message>
        <source>%1 holds saved games that are not the ones shown. Write the four slots over them?</source>
        <translation>%1 enthält Spielstände, die nicht die angezeigten sind. Die vier Spielstände darüberschreiben?</translation>
    </message>
    <message>
        <source>%1 is a picture, not a save file.</source>
        <translation>%1 ist ein Bild, keine Spielstanddatei.</translation>
    </message>
    <message>
        <source>%1 is a game&apos;s ROM, not its save file.</source>
        <translation>%1 ist das ROM eines Spiels, nicht seine Spielstanddatei.</translation>
    </message>
    <message>
        <source>%1 is an archive, not a save file.</source>
        <translation>%1 ist ein Archiv, keine Spielstanddatei.</translation>
    </message>
    <message>
        <source>%1 ends at byte %2, before its save.</source>
        <translation>%1 endet bei Byte %2, vor dem Spielstand.</translation>
    </message>
    <message>
        <source>%1 does not exist yet: four empty slots; Save makes it.</source>
        <translation>%1 gibt es noch nicht: vier leere Spielstände; Sichern legt die Datei an.</translation>
    </message>
    <message>
        <source>No save file was chosen. Download a new save file that holds only the slots shown?</source>
        <translation>Es wurde keine Spielstanddatei gewählt. Eine neue Spielstanddatei herunterladen, die nur die angezeigten Spielstände enthält?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Discard the changes you have not saved?</source>
        <translation>Die nicht gespeicherten Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.</source>
        <translation>%1 wurde als neue Spielstanddatei heruntergeladen, die nur die angezeigten Spielstände enthält, nicht die einer anderen Datei.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen…</translation>
    </message>
    <message>
        <source>Written into %1 itself: start the game again in the emulator.</source>
        <translation>Direkt in %1 geschrieben: Starten Sie das Spiel im Emulator erneut.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under the game&apos;s name in the emulator&apos;s save folder (Save to Files), or import it in the emulator.</source>
        <translation>%1 wurde geteilt: Legen Sie die Datei unter dem Namen des Spiels in den Spielstandordner des Emulators (In Dateien sichern), oder importieren Sie sie im Emulator.</translation>
    </message>
    <message>
        <source>Open %1 again</source>
        <translation>%1 erneut öffnen</translation>
    </message>
    <message>
        <source>This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.</source>
        <translation>Diese SharkPort-Datei enthält einen Spielstand einer anderen Konsole, nicht des GBA, und wird daher weder gelesen noch geschrieben.</translation>
    </message>
    <message>
        <source>plain .sav</source>
        <translation>einfache .sav</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>This mGBA save state holds no save: it was made without its save data, so it is neither read nor written.</source>
        <translation>Dieser mGBA-Savestate enthält keinen Spielstandspeicher: Er wurde ohne seine Speicherdaten erstellt und wird daher weder gelesen noch geschrieben.</translation>
    </message>
    <message>
        <source>This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Dieser mGBA-Savestate ist beschädigt (abgeschnitten oder in einem Teil fehlerhaft), daher wird sein Spielstandspeicher weder gelesen noch geschrieben.</translation>
    </message>
    <message>
        <source>This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Diese Retron-5-Datei ist beschädigt (abgeschnitten oder in einem Teil fehlerhaft), daher wird ihr Spielstandspeicher weder gelesen noch geschrieben.</translation>
    </message>
    <message>
        <source>mGBA save state</source>
        <translation>mGBA-Savestate</translation>
    </message>
    <message>
        <source>mGBA save state (PNG)</source>
        <translation>mGBA-Savestate (PNG)</translation>
    </message>
    <message>
        <source>Retron 5</source>
        <translation>Retron 5</translation>
    </message>
    <message>
        <source>mGBA restores this state&apos;s save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.</source>
        <translation>mGBA stellt den Spielstandspeicher dieses Savestates wieder her, wenn der Savestate geladen wird: Die bearbeiteten Spielstände erscheinen, sobald das Spiel seinen Speicher das nächste Mal liest, etwa beim Laden eines Spielstands, und mGBA schreibt diesen Speicher später in die .sav. Das laufende Level kommt aus dem Savestate, wie er war.</translation>
    </message>
    <message>
        <source>Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>In %1 gespeichert. Laden Sie den Savestate in mGBA, dann einen Spielstand: Das Spiel zeigt die Änderungen; das laufende Level ist das des Savestates.</translation>
    </message>
    <message>
        <source>A new %1 cannot be made from a save alone.</source>
        <translation>Eine neue Datei der Art „%1“ lässt sich nicht aus den Speicherdaten allein erstellen.</translation>
    </message>
    <message>
        <source>A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.</source>
        <translation>Eine neue Datei der Art „%1“ braucht Ihr eigenes Abbild des Moduls, da die Datei eine Kopie seines Headers enthält.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back under this name where mGBA keeps the game&apos;s states, then load the state in mGBA and a slot in the game.</source>
        <translation>%1 wurde heruntergeladen: Legen Sie die Datei unter diesem Namen dorthin zurück, wo mGBA die Savestates des Spiels ablegt, und laden Sie dann den Savestate in mGBA und einen Spielstand im Spiel.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under this name where mGBA keeps the game&apos;s states (Save to Files), then load the state in mGBA and a slot in the game.</source>
        <translation>%1 wurde geteilt: Legen Sie die Datei unter diesem Namen dort ab, wo mGBA die Savestates des Spiels ablegt (In Dateien sichern), und laden Sie dann den Savestate in mGBA und einen Spielstand im Spiel.</translation>
    </message>
    <message>
        <source>After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Laden Sie nach dem Speichern den Savestate in mGBA, dann einen Spielstand: Das Spiel zeigt die Änderungen; das laufende Level ist das des Savestates.</translation>
    </message>
    <message>
        <source>%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.</source>
        <translation>%1 hält seinen Spielstand in der üblichen Blockreihenfolge, da die Maschine, die die Datei liest, den Spielstand so nimmt, wie er ist: In umgekehrter Blockreihenfolge fände das Spiel seine Spielstände verstümmelt vor.</translation>
    </message>
    <message>
        <source>Save states and other save files(%1)</source>
        <translation>Savestates und andere Spielstanddateien (%1)</translation>
    </message>
</context>
</TS>
