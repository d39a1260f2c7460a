<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>Edits the four save slots of a Game Boy Advance Doom save file.</source>
        <translation>Edita os quatro jogos salvos de um arquivo de Doom para Game Boy Advance.</translation>
    </message>
    <message>
        <source>The save file to load at start.</source>
        <translation>O arquivo de jogos salvos a abrir ao iniciar.</translation>
    </message>
    <message>
        <source>%1: Only one save file can be given, not %2: %3
</source>
        <translation>%1: Só é possível indicar um arquivo de jogos salvos, não %2: %3
</translation>
    </message>
    <message>
        <source>file</source>
        <translation>arquivo</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[arquivo]</translation>
    </message>
</context>
<context>
    <name>vmx::layout</name>
    <message>
        <source>File:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Ler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Save Slot:</source>
        <translation>Jogo:</translation>
    </message>
    <message>
        <source>Slot 1</source>
        <translation>Nº 1</translation>
    </message>
    <message>
        <source>Slot 2</source>
        <translation>Nº 2</translation>
    </message>
    <message>
        <source>Slot 3</source>
        <translation>Nº 3</translation>
    </message>
    <message>
        <source>Slot 4</source>
        <translation>Nº 4</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Dificuld.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Saúde</translation>
    </message>
    <message>
        <source>Armour</source>
        <translation>Colete</translation>
    </message>
    <message>
        <source>Weapon</source>
        <translation>Arma</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>SFX</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Dynamic Lighting</source>
        <translation>Luz dinâmica</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Correr</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brilho</translation>
    </message>
    <message>
        <source>Weapons</source>
        <translation>Armas</translation>
    </message>
    <message>
        <source>Fists</source>
        <translation>Punho</translation>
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
        <translation>Metralha</translation>
    </message>
    <message>
        <source>Rocket Launcher</source>
        <translation>Lança-foguetes</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <translation>Rifle plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <translation>Serra</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Ammunition</source>
        <translation>Munição</translation>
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
        <translation>Foguetes</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <translation>Foguetes máx.</translation>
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
        <translation>Sobre</translation>
    </message>
    <message>
        <source>File:</source>
        <comment>full form</comment>
        <translation>Arquivo:</translation>
    </message>
    <message>
        <source>Load</source>
        <comment>full form</comment>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <comment>full form</comment>
        <translation>Dificuldade</translation>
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
        <translation>Efeitos sonoros</translation>
    </message>
    <message>
        <source>Autorun</source>
        <comment>full form</comment>
        <translation>Correr sempre</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <comment>full form</comment>
        <translation>Espingarda</translation>
    </message>
    <message>
        <source>Chaingun</source>
        <comment>full form</comment>
        <translation>Metralhadora</translation>
    </message>
    <message>
        <source>Plasma Rifle</source>
        <comment>full form</comment>
        <translation>Rifle de plasma</translation>
    </message>
    <message>
        <source>Chainsaw</source>
        <comment>full form</comment>
        <translation>Motosserra</translation>
    </message>
    <message>
        <source>Current Cells</source>
        <comment>full form</comment>
        <translation>Células atuais</translation>
    </message>
    <message>
        <source>Maximum Cells</source>
        <comment>full form</comment>
        <translation>Células máximas</translation>
    </message>
    <message>
        <source>Current Rockets</source>
        <comment>full form</comment>
        <translation>Foguetes atuais</translation>
    </message>
    <message>
        <source>Maximum Rockets</source>
        <comment>full form</comment>
        <translation>Foguetes máximos</translation>
    </message>
    <message>
        <source>Current Shells</source>
        <comment>full form</comment>
        <translation>Cartuchos atuais</translation>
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
        <translation>Balas atuais</translation>
    </message>
</context>
<context>
    <name>vmx::texts</name>
    <message>
        <source>Choose the save file</source>
        <translation>Escolher o arquivo de jogos salvos</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown.</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos.</translation>
    </message>
    <message>
        <source>Error in file name</source>
        <translation>Erro no nome do arquivo</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Erro ao salvar o arquivo</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
    <message>
        <source>GBA Save Files(*.sav)</source>
        <translation>Jogos salvos do GBA (*.sav)</translation>
    </message>
    <message>
        <source>By %1.</source>
        <translation>Por %1.</translation>
    </message>
    <message>
        <source>%1 holds no saved game. Write the four slots into it?</source>
        <translation>%1 não contém nenhum jogo salvo. Gravar nele os quatro jogos?</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>Nenhum arquivo foi escolhido.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>O nome do arquivo está vazio.</translation>
    </message>
    <message>
        <source>A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion&apos;s convert --to sav.</source>
        <translation>Um arquivo do GameShark SP (.gsv) não é gravado, pois sua soma de verificação não pode ser calculada: salve com um nome .sav ou converta-o com o convert --to sav do programa auxiliar.</translation>
    </message>
    <message>
        <source>This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.</source>
        <translation>Este arquivo do SharkPort não é gravado, pois seus comprimentos estão corrompidos: passam do seu fim ou deixam menos de 512 bytes para o jogo salvo.</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (level %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (fase %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (difficulty %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (dificuldade %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (weapon %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (arma %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Fists: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Punho: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Pistol: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Pistola: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Shotgun: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Cal. 12: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chaingun: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Metralha: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Rocket Launcher: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Lança-foguetes: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Plasma Rifle: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Rifle plasma: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (BFG 9000: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (BFG 9000: %2).</translation>
    </message>
    <message>
        <source>Slot %1 holds values that cannot be shown (Chainsaw: %2).</source>
        <translation>O jogo nº %1 contém valores que não podem ser exibidos (Serra: %2).</translation>
    </message>
    <message>
        <source>%1: no slot holds a game</source>
        <translation>%1: nenhum jogo salvo</translation>
    </message>
    <message>
        <source>%1: slot %2 holds a game</source>
        <translation>%1: jogo nº %2 salvo</translation>
    </message>
    <message>
        <source>%1: slots %2 hold games</source>
        <translation>%1: jogos nº %2 salvos</translation>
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
        <translation>ordem de blocos invertida</translation>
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
        <translation>Salvo em %1</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back into the emulator&apos;s save folder under the game&apos;s name.</source>
        <translation>%1 foi baixado: coloque-o de volta na pasta de jogos salvos do emulador com o nome do jogo.</translation>
    </message>
    <message>
        <source>Waiting for permission to write into %1</source>
        <translation>Aguardando permissão para gravar em %1</translation>
    </message>
    <message>
        <source>Choose file</source>
        <translation>Escolher arquivo</translation>
    </message>
    <message>
        <source>GBA save files</source>
        <translation>Jogos salvos do GBA</translation>
    </message>
    <message>
        <source>Its save could not be read, so Save writes nothing into it.</source>
        <translation>O jogo salvo dele não pôde ser lido, por isso Salvar não grava nada nele.</translation>
    </message>
    <message>
        <source>A new version is ready: close this page and open it again.</source>
        <translation>Uma nova versão está pronta: feche esta página e abra-a de novo.</translation>
    </message>
    <message>
        <source>%1 holds saved games that are not the ones shown. Write the four slots over them?</source>
        <translation>%1 contém jogos salvos que não são os mostrados. Gravar os quatro jogos por cima deles?</translation>
    </message>
    <message>
        <source>%1 is a picture, not a save file.</source>
        <translation>%1 é uma imagem, não um arquivo de jogos salvos.</translation>
    </message>
    <message>
        <source>%1 is a game&apos;s ROM, not its save file.</source>
        <translation>%1 é a ROM de um jogo, não o seu arquivo de jogos salvos.</translation>
    </message>
    <message>
        <source>%1 is an archive, not a save file.</source>
        <translation>%1 é um arquivo compactado, não um arquivo de jogos salvos.</translation>
    </message>
    <message>
        <source>%1 ends at byte %2, before its save.</source>
        <translation>%1 termina no byte %2, antes do seu jogo salvo.</translation>
    </message>
    <message>
        <source>%1 does not exist yet: four empty slots; Save makes it.</source>
        <translation>%1 ainda não existe: quatro jogos vazios; Salvar o cria.</translation>
    </message>
    <message>
        <source>No save file was chosen. Download a new save file that holds only the slots shown?</source>
        <translation>Nenhum arquivo de jogos salvos foi escolhido. Baixar um novo arquivo de jogos salvos que contém só os jogos mostrados?</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Baixar</translation>
    </message>
    <message>
        <source>Discard the changes you have not saved?</source>
        <translation>Descartar as alterações que você não salvou?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.</source>
        <translation>%1 foi baixado como um novo arquivo de jogos salvos que contém só os jogos mostrados, não os de nenhum outro arquivo.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Lendo %1…</translation>
    </message>
    <message>
        <source>Written into %1 itself: start the game again in the emulator.</source>
        <translation>Gravado no próprio %1: inicie o jogo de novo no emulador.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under the game&apos;s name in the emulator&apos;s save folder (Save to Files), or import it in the emulator.</source>
        <translation>%1 foi compartilhado: guarde-o com o nome do jogo na pasta de jogos salvos do emulador (Salvar em Arquivos) ou importe-o no emulador.</translation>
    </message>
    <message>
        <source>Open %1 again</source>
        <translation>Abrir %1 de novo</translation>
    </message>
    <message>
        <source>This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.</source>
        <translation>Este arquivo do SharkPort guarda um jogo salvo de outro console, não do GBA, por isso não é lido nem gravado.</translation>
    </message>
    <message>
        <source>plain .sav</source>
        <translation>.sav simples</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>This mGBA save state holds no save: it was made without its save data, so it is neither read nor written.</source>
        <translation>Este estado salvo do mGBA não contém jogos salvos: foi criado sem seus dados de salvamento, por isso não é lido nem gravado.</translation>
    </message>
    <message>
        <source>This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Este estado salvo do mGBA está danificado (cortado, ou com uma parte corrompida), por isso seus jogos salvos não são lidos nem gravados.</translation>
    </message>
    <message>
        <source>This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.</source>
        <translation>Este arquivo do Retron 5 está danificado (cortado, ou com uma parte corrompida), por isso seus jogos salvos não são lidos nem gravados.</translation>
    </message>
    <message>
        <source>mGBA save state</source>
        <translation>estado salvo do mGBA</translation>
    </message>
    <message>
        <source>mGBA save state (PNG)</source>
        <translation>estado salvo do mGBA (PNG)</translation>
    </message>
    <message>
        <source>Retron 5</source>
        <translation>Retron 5</translation>
    </message>
    <message>
        <source>mGBA restores this state&apos;s save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.</source>
        <translation>O mGBA restaura os jogos salvos deste estado quando o estado é carregado: os jogos editados aparecem quando o jogo lê de novo seus jogos salvos, como ao carregar um jogo salvo, e o mGBA grava depois esses jogos no .sav. A fase em andamento vem do estado tal como estava.</translation>
    </message>
    <message>
        <source>Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Salvo em %1. Carregue o estado no mGBA e depois um jogo salvo: ele mostra os jogos editados; a fase em andamento é a do estado.</translation>
    </message>
    <message>
        <source>A new %1 cannot be made from a save alone.</source>
        <translation>Um novo arquivo do tipo “%1” não pode ser criado só a partir dos dados de salvamento.</translation>
    </message>
    <message>
        <source>A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.</source>
        <translation>Um novo arquivo do tipo “%1” precisa da sua própria imagem do cartucho, pois o arquivo leva uma cópia do cabeçalho dele.</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 was downloaded: put it back under this name where mGBA keeps the game&apos;s states, then load the state in mGBA and a slot in the game.</source>
        <translation>%1 foi baixado: coloque-o de volta com este nome onde o mGBA guarda os estados do jogo e depois carregue o estado no mGBA e um jogo salvo no jogo.</translation>
    </message>
    <message>
        <source>%1 was shared: keep it under this name where mGBA keeps the game&apos;s states (Save to Files), then load the state in mGBA and a slot in the game.</source>
        <translation>%1 foi compartilhado: guarde-o com este nome onde o mGBA guarda os estados do jogo (Salvar em Arquivos) e depois carregue o estado no mGBA e um jogo salvo no jogo.</translation>
    </message>
    <message>
        <source>After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state&apos;s.</source>
        <translation>Após salvar, carregue o estado no mGBA e depois um jogo salvo: ele mostra os jogos editados; a fase em andamento é a do estado.</translation>
    </message>
    <message>
        <source>%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.</source>
        <translation>%1 mantém seu salvamento na ordem de blocos usual, pois a máquina que o lê usa o salvamento como está: com a ordem de blocos invertida, o jogo encontraria seus jogos salvos embaralhados.</translation>
    </message>
    <message>
        <source>Save states and other save files(%1)</source>
        <translation>Estados salvos e outros arquivos de jogos salvos (%1)</translation>
    </message>
</context>
</TS>
