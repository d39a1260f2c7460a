<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the four save slots of a Game Boy Advance Doom save file.</source>
        <translation>Modifie les quatre parties d&apos;un fichier de sauvegarde de Doom sur Game Boy Advance.</translation>
    </message>
    <message>
        <source>The save file to load at start.</source>
        <translation>Le fichier de sauvegarde à charger au démarrage.</translation>
    </message>
    <message>
        <source>%1: Only one save file can be given, not %2: %3
</source>
        <translation>%1 : un seul fichier de sauvegarde peut être indiqué, pas %2 : %3
</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[fichier]</translation>
    </message>
</context>
<context>
    <name>vmx::layout</name>
    <message>
        <source>File:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sauver</translation>
    </message>
    <message>
        <source>Save Slot:</source>
        <translation>Partie :</translation>
    </message>
    <message>
        <source>Slot 1</source>
        <translation>N° 1</translation>
    </message>
    <message>
        <source>Slot 2</source>
        <translation>N° 2</translation>
    </message>
    <message>
        <source>Slot 3</source>
        <translation>N° 3</translation>
    </message>
    <message>
        <source>Slot 4</source>
        <translation>N° 4</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Diffic.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niv.</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Santé</translation>
    </message>
    <message>
        <source>Armour</source>
        <translation>Armure</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Arme</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Mus.</translation>
    </message>
    <message>
        <source>SFX</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>Dynamic Lighting</source>
        <translation>Effets de lumière</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Courir</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Armes</translation>
    </message>
    <message>
        <source>Fists</source>
        <translation>Poings</translation>
    </message>
    <message>
        <source>Pistol</source>
        <translation>Pistolet</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Fusil</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <translation>Gatling</translation>
    </message>
    <message>
        <source>Rocket Launcher</source>
        <translation>Lance-roquettes</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <translation>Fusil plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation>Scie</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Munitions</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <translation>Cellules</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <translation>Cellules max.</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <translation>Roquettes</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <translation>Roquettes max.</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <translation>Cartouches</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <translation>Cartouches max.</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <translation>Balles max.</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <translation>Balles</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>File:</source>
        <comment>full form</comment>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>full form</comment>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <comment>full form</comment>
        <translation>Difficulté</translation>
    </message>
    <message>
        <source>Level</source>
        <comment>full form</comment>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Music</source>
        <comment>full form</comment>
        <translation>Musique</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <comment>full form</comment>
        <translation>Effets sonores</translation>
    </message>
    <message>
        <source>Autorun</source>
        <comment>full form</comment>
        <translation>Toujours courir</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <comment>full form</comment>
        <translation>Fusil à pompe</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <comment>full form</comment>
        <translation>Mitrailleuse</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <comment>full form</comment>
        <translation>Fusil à plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <comment>full form</comment>
        <translation>Tronçonneuse</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <comment>full form</comment>
        <translation>Cellules actuelles</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <comment>full form</comment>
        <translation>Maximum de cellules</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <comment>full form</comment>
        <translation>Roquettes actuelles</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <comment>full form</comment>
        <translation>Maximum de roquettes</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <comment>full form</comment>
        <translation>Cartouches actuelles</translation>
    </message>
    <message>
        <source>Maximum Shells</source>
        <comment>full form</comment>
        <translation>Maximum de cartouches</translation>
    </message>
    <message>
        <source>Maximum Bullets</source>
        <comment>full form</comment>
        <translation>Maximum de balles</translation>
    </message>
    <message>
        <source>Current Bullets</source>
        <comment>full form</comment>
        <translation>Balles actuelles</translation>
    </message>
</context>
<context>
    <name>vmx::texts</name>
    <message>
        <source>Choose the save file</source>
        <translation>Choisir le fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown.</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher.</translation>
    </message>
    <message>
        <source>Error in file name</source>
        <translation>Erreur dans le nom de fichier</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Erreur lors de l&apos;enregistrement du fichier</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>GBA Save Files(*.sav)</source>
        <translation>Sauvegardes GBA (*.sav)</translation>
    </message>
    <message>
        <source>By %1.</source>
        <translation>Par %1.</translation>
    </message>
    <message>
        <source>%1 holds no saved game. Write the four slots into it?</source>
        <translation>%1 ne contient aucune partie sauvegardée. Y écrire les quatre parties ?</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>Aucun fichier n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>Le nom de fichier est vide.</translation>
    </message>
    <message>
        <source>A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion&apos;s convert --to sav.</source>
        <translation>Un fichier GameShark SP (.gsv) n&apos;est pas écrit, car sa somme de contrôle ne peut pas être calculée : enregistrez sous un nom en .sav, ou convertissez-le avec convert --to sav du programme compagnon.</translation>
    </message>
    <message>
        <source>This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.</source>
        <translation>Ce fichier SharkPort n&apos;est pas écrit, car ses longueurs sont incohérentes : elles dépassent sa fin ou laissent moins de 512 octets à la sauvegarde.</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (level %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (niveau %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (difficulty %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (difficulté %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (weapon %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (arme %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Fists: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Poings : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Pistol: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Pistolet : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Shotgun: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Fusil : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chaingun: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Gatling : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Rocket Launcher: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Lance-roquettes : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Plasma Rifle: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Fusil plasma : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (BFG 9000: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (BFG 9000 : %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chainsaw: %2).</source>
        <translation>La partie n° %1 contient des valeurs impossibles à afficher (Scie : %2).</translation>
    </message>
    <message>
        <source>%1: no slot holds a game</source>
        <translation>%1 : aucune partie enregistrée</translation>
    </message>
    <message>
        <source>%1: slot %2 holds a game</source>
        <translation>%1 : partie n° %2 enregistrée</translation>
    </message>
    <message>
        <source>%1: slots %2 hold games</source>
        <translation>%1 : parties n° %2 enregistrées</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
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
        <translation>ordre des blocs inversé</translation>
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
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back into the emulator&apos;s save folder under the game&apos;s name.</source>
        <translation>%1 a été téléchargé : remettez-le dans le dossier de sauvegardes de l&apos;émulateur, sous le nom du jeu.</translation>
    </message>
    <message>
        <source>Waiting for permission to write into %1</source>
        <translation>En attente de l&apos;autorisation d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>GBA save files</source>
        <translation>Sauvegardes GBA</translation>
    </message>
    <message>
        <source>Its save could not be read, so Save writes nothing into it.</source>
        <translation>Sa sauvegarde n&apos;a pas pu être lue : Sauver n&apos;y écrit donc rien.</translation>
    </message>
    <message>
        <source>A new version is ready: close this page and open it again.</source>
        <translation>Une nouvelle version est prête : fermez cette page et rouvrez-la.</translation>
    </message>
    <message>
        <source>%1 holds saved games that are not the ones shown. Write the four slots over them?</source>
        <translation>%1 contient des parties sauvegardées qui ne sont pas celles affichées. Écrire les quatre parties par-dessus ?</translation>
    </message>
    <message>
        <source>%1 is a picture, not a save file.</source>
        <translation>%1 est une image, pas un fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>%1 is a game&apos;s ROM, not its save file.</source>
        <translation>%1 est la ROM d&apos;un jeu, pas son fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>%1 is an archive, not a save file.</source>
        <translation>%1 est une archive, pas un fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>%1 ends at byte %2, before its save.</source>
        <translation>%1 se termine à l&apos;octet %2, avant sa sauvegarde.</translation>
    </message>
    <message>
        <source>%1 does not exist yet: four empty slots; Save makes it.</source>
        <translation>%1 n&apos;existe pas encore : quatre parties vides ; Sauver le crée.</translation>
    </message>
    <message>
        <source>No save file was chosen. Download a new save file that holds only the slots shown?</source>
        <translation>Aucun fichier de sauvegarde n&apos;a été choisi. Télécharger un nouveau fichier de sauvegarde qui ne contient que les parties affichées ?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Discard the changes you have not saved?</source>
        <translation>Abandonner les modifications que vous n&apos;avez pas enregistrées ?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.</source>
        <translation>%1 a été téléchargé comme nouveau fichier de sauvegarde : il ne contient que les parties affichées, pas celles d&apos;un autre fichier.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Lecture de %1…</translation>
    </message>
    <message>
        <source>Written into %1 itself: start the game again in the emulator.</source>
        <translation>Écrit dans %1 même : relancez le jeu dans l&apos;émulateur.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under the game&apos;s name in the emulator&apos;s save folder (Save to Files), or import it in the emulator.</source>
        <translation>%1 a été partagé : rangez-le sous le nom du jeu dans le dossier de sauvegardes de l&apos;émulateur (Enregistrer dans Fichiers), ou importez-le dans l&apos;émulateur.</translation>
    </message>
    <message>
        <source>Open %1 again</source>
        <translation>Rouvrir %1</translation>
    </message>
    <message>
        <source>This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.</source>
        <translation>Ce fichier SharkPort contient une sauvegarde d&apos;une autre console que la GBA : il n&apos;est ni lu ni écrit.</translation>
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
        <translation>Cet état sauvegardé de mGBA ne contient aucune sauvegarde : il a été créé sans ses données de sauvegarde, il n&apos;est donc ni lu ni écrit.</translation>
    </message>
    <message>
        <source>This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Cet état sauvegardé de mGBA est endommagé (tronqué, ou une de ses parties abîmée) : sa sauvegarde n&apos;est ni lue ni écrite.</translation>
    </message>
    <message>
        <source>This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Ce fichier Retron 5 est endommagé (tronqué, ou une de ses parties abîmée) : sa sauvegarde n&apos;est ni lue ni écrite.</translation>
    </message>
    <message>
        <source>mGBA save state</source>
        <translation>état sauvegardé de mGBA</translation>
    </message>
    <message>
        <source>mGBA save state (PNG)</source>
        <translation>état sauvegardé de mGBA (PNG)</translation>
    </message>
    <message>
        <source>Retron 5</source>
        <translation>Retron 5</translation>
    </message>
    <message>
        <source>mGBA restores this state&apos;s save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.</source>
        <translation>mGBA restaure la sauvegarde de cet état quand l&apos;état est chargé : les parties modifiées apparaissent quand le jeu relit sa sauvegarde, par exemple au chargement d&apos;une partie, et mGBA écrit ensuite cette sauvegarde dans le .sav. Le niveau en cours vient de l&apos;état tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Enregistré dans %1. Chargez l&apos;état dans mGBA, puis une partie dans le jeu : elle montre les parties modifiées ; le niveau en cours est celui de l&apos;état.</translation>
    </message>
    <message>
        <source>A new %1 cannot be made from a save alone.</source>
        <translation>Un nouveau fichier de type « %1 » ne peut pas être créé à partir de la seule sauvegarde.</translation>
    </message>
    <message>
        <source>A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.</source>
        <translation>Un nouveau fichier de type « %1 » a besoin de votre propre image de la cartouche, car le fichier contient une copie de son en-tête.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back under this name where mGBA keeps the game&apos;s states, then load the state in mGBA and a slot in the game.</source>
        <translation>%1 a été téléchargé : remettez-le sous ce nom là où mGBA range les états du jeu, puis chargez l&apos;état dans mGBA et une partie dans le jeu.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under this name where mGBA keeps the game&apos;s states (Save to Files), then load the state in mGBA and a slot in the game.</source>
        <translation>%1 a été partagé : rangez-le sous ce nom là où mGBA range les états du jeu (Enregistrer dans Fichiers), puis chargez l&apos;état dans mGBA et une partie dans le jeu.</translation>
    </message>
    <message>
        <source>After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Après l&apos;enregistrement, chargez l&apos;état dans mGBA, puis une partie : le jeu montre les parties modifiées ; le niveau en cours est celui de l&apos;état.</translation>
    </message>
    <message>
        <source>%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.</source>
        <translation>%1 garde sa sauvegarde dans l&apos;ordre des blocs habituel, car la machine qui le lit prend la sauvegarde telle quelle : avec l&apos;ordre des blocs inversé, le jeu trouverait ses parties brouillées.</translation>
    </message>
    <message>
        <source>Save states and other save files(%1)</source>
        <translation>États sauvegardés et autres fichiers de sauvegarde (%1)</translation>
    </message>
</context>
</TS>
