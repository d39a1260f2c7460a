// The window in the user's language. Each run of this suite starts under the
// environment that tests/CMakeLists.txt gives it (LANG, LANGUAGE, LC_ALL) and
// is told in VMX_EXPECTED_LANGUAGE which translation that should choose; ""
// means none, and then every text must read as the English original.
#include <cerrno>
#include <system_error>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>

#include "foreign_files.h"
#include "gui.h"
#include "mgba_states.h"
#include "reversed_blocks.h"
#include "rom_like.h"
#include "layout.h"
#include "translations.h"

using namespace vmx;
using namespace vmx::gui;
namespace fs = std::filesystem;

namespace {

// A few texts of each language, written out here rather than taken from the
// translation files, so that a file that says something else is caught.
struct Language {
    QString name; // as InstallTranslations reports it
    QString load, save, exit, ammunition, browseHint;
    QString loadFailed, saveFailed, slot3Refused, aboutTitle, aboutAuthor;
    QString allFiles, saveFiles;
    QString cancel; // Qt's own text, from Qt's translations
    QString help, twoFiles; // the command line's description, and its mistake
    QString file;           // the help's name for the file argument
    // Captions that this language writes as English does.
    QStringList sameAsEnglish;
    QString level30;         // the reason under Load's message for slot 1's level 30
    QString question, write; // Save's question about a file without a save (%1 its name), its button
    // The status line (%1 the file's name): after Load of slots 1, 2 and 4 in
    // the reversed order, after Load of a name that names no file, after Save.
    QString loaded, noFileYet, saved;
    // The reasons that stand alone under a message: an empty File:, and a
    // picture (%1 its name).
    QString emptyName, picture;
    // After Save into an mGBA save state: what loading it in mGBA does.
    QString savedState;
    // The dialog's entry for every layout's files (%1 their patterns).
    QString layoutFiles;
};

const Language Languages[] = {
    {"", "Load", "Save", "Exit", "Ammunition", "Choose the save file",
     "Error in file name", "Error saving file", "Slot 3 holds values that cannot be shown.", "About",
     "By Orbelandrimuskov.", "All Files(*.*)", "GBA Save Files(*.sav)", "Cancel",
     "Edits the four save slots of a Game Boy Advance Doom save file.",
     "Velmorandix: Only one save file can be given, not 2: \"a.sav\", \"b.sav\"",
     "file",
     {},
     "Slot 1 holds values that cannot be shown (level 30).",
     "%1 holds no saved game. Write the four slots into it?", "Write",
     "%1: slots 1, 2 and 4 hold games – reversed block order",
     "%1 does not exist yet: four empty slots; Save makes it.", "Saved into %1",
     "The file name is empty.", "%1 is a picture, not a save file.",
     "Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state's.",
     "Save states and other save files(%1)"},
    {"de", "Laden", "Sichern", "Beenden", "Munition", "Spielstanddatei wählen",
     "Fehler im Dateinamen", "Fehler beim Speichern der Datei",
     "Spielstand Nr. 3 enthält Werte, die sich nicht anzeigen lassen.", "Info", "Von Orbelandrimuskov.",
     "Alle Dateien (*.*)", "GBA-Spielstände (*.sav)", "Abbrechen",
     "Bearbeitet die vier Spielstände einer Spielstanddatei von Doom für den Game Boy Advance.",
     "Velmorandix: Es kann nur eine Spielstanddatei angegeben werden, nicht 2: \"a.sav\", \"b.sav\"",
     "Datei",
     {"Level"},
     "Spielstand Nr. 1 enthält Werte, die sich nicht anzeigen lassen (Level 30).",
     "%1 enthält keinen Spielstand. Die vier Spielstände hineinschreiben?", "Schreiben",
     "%1: Spielstände 1, 2 und 4 belegt – umgekehrte Blockreihenfolge",
     "%1 gibt es noch nicht: vier leere Spielstände; Sichern legt die Datei an.", "In %1 gespeichert",
     "Der Dateiname ist leer.", "%1 ist ein Bild, keine Spielstanddatei.",
     "In %1 gespeichert. Laden Sie den Savestate in mGBA, dann einen Spielstand: Das Spiel zeigt die Änderungen; das laufende Level ist das des Savestates.",
     "Savestates und andere Spielstanddateien (%1)"},
    {"fr", "Lire", "Sauver", "Quitter", "Munitions", "Choisir le fichier de sauvegarde",
     "Erreur dans le nom de fichier", "Erreur lors de l'enregistrement du fichier",
     "La partie n° 3 contient des valeurs impossibles à afficher.", "À propos", "Par Orbelandrimuskov.",
     "Tous les fichiers (*.*)", "Sauvegardes GBA (*.sav)", "Annuler",
     "Modifie les quatre parties d'un fichier de sauvegarde de Doom sur Game Boy Advance.",
     "Velmorandix : un seul fichier de sauvegarde peut être indiqué, pas 2 : \"a.sav\", \"b.sav\"",
     "fichier",
     {"Options", "Messages"},
     "La partie n° 1 contient des valeurs impossibles à afficher (niveau 30).",
     "%1 ne contient aucune partie sauvegardée. Y écrire les quatre parties ?", "Écrire",
     "%1 : parties n° 1, 2 et 4 enregistrées – ordre des blocs inversé",
     "%1 n'existe pas encore : quatre parties vides ; Sauver le crée.", "Enregistré dans %1",
     "Le nom de fichier est vide.", "%1 est une image, pas un fichier de sauvegarde.",
     "Enregistré dans %1. Chargez l'état dans mGBA, puis une partie dans le jeu : elle montre les parties modifiées ; le niveau en cours est celui de l'état.",
     "États sauvegardés et autres fichiers de sauvegarde (%1)"},
    {"es", "Cargar", "Grabar", "Salir", "Munición", "Elegir el archivo de partidas",
     "Error en el nombre de archivo", "Error al guardar el archivo",
     "La partida n.º 3 contiene valores que no se pueden mostrar.", "Acerca de", "Por Orbelandrimuskov.",
     "Todos los archivos (*.*)", "Partidas de GBA (*.sav)", "Cancelar",
     "Edita las cuatro partidas de un archivo de partidas de Doom para Game Boy Advance.",
     "Velmorandix: Solo se puede indicar un archivo de partidas, no 2: \"a.sav\", \"b.sav\"",
     "archivo",
     {},
     "La partida n.º 1 contiene valores que no se pueden mostrar (fase 30).",
     "%1 no contiene ninguna partida guardada. ¿Escribir en él las cuatro partidas?", "Escribir",
     "%1: partidas n.º 1, 2 y 4 guardadas – orden de bloques invertido",
     "%1 aún no existe: cuatro partidas vacías; Grabar lo crea.", "Guardado en %1",
     "El nombre de archivo está vacío.", "%1 es una imagen, no un archivo de partidas.",
     "Guardado en %1. Cargue el estado en mGBA y luego una partida: muestra las partidas editadas; la fase en curso es la del estado.",
     "Estados guardados y otros archivos de partidas (%1)"},
    {"it", "Carica", "Salva", "Esci", "Munizioni", "Scegli il file di salvataggio",
     "Errore nel nome del file", "Errore durante il salvataggio del file",
     "La partita n. 3 contiene valori che non si possono mostrare.", "Info", "Di Orbelandrimuskov.",
     "Tutti i file (*.*)", "Salvataggi GBA (*.sav)", "Annulla",
     "Modifica le quattro partite di un file di salvataggio di Doom per Game Boy Advance.",
     "Velmorandix: si può indicare un solo file di salvataggio, non 2: \"a.sav\", \"b.sav\"",
     "file",
     {"File:"},
     "La partita n. 1 contiene valori che non si possono mostrare (fase 30).",
     "%1 non contiene alcuna partita salvata. Scrivervi le quattro partite?", "Scrivi",
     "%1: partite n. 1, 2 e 4 salvate – ordine dei blocchi invertito",
     "%1 non esiste ancora: quattro partite vuote; Salva lo crea.", "Salvato in %1",
     "Il nome del file è vuoto.", "%1 è un'immagine, non un file di salvataggio.",
     "Salvato in %1. Carica lo stato in mGBA, poi una partita nel gioco: mostra le partite modificate; la fase in corso è quella dello stato.",
     "Stati salvati e altri file di salvataggio (%1)"},
    {"pt_BR", "Ler", "Salvar", "Sair", "Munição", "Escolher o arquivo de jogos salvos",
     "Erro no nome do arquivo", "Erro ao salvar o arquivo",
     "O jogo nº 3 contém valores que não podem ser exibidos.", "Sobre", "Por Orbelandrimuskov.",
     "Todos os arquivos (*.*)", "Jogos salvos do GBA (*.sav)", "Cancelar",
     "Edita os quatro jogos salvos de um arquivo de Doom para Game Boy Advance.",
     "Velmorandix: Só é possível indicar um arquivo de jogos salvos, não 2: \"a.sav\", \"b.sav\"",
     "arquivo",
     {},
     "O jogo nº 1 contém valores que não podem ser exibidos (fase 30).",
     "%1 não contém nenhum jogo salvo. Gravar nele os quatro jogos?", "Gravar",
     "%1: jogos nº 1, 2 e 4 salvos – ordem de blocos invertida",
     "%1 ainda não existe: quatro jogos vazios; Salvar o cria.", "Salvo em %1",
     "O nome do arquivo está vazio.", "%1 é uma imagem, não um arquivo de jogos salvos.",
     "Salvo em %1. Carregue o estado no mGBA e depois um jogo salvo: ele mostra os jogos editados; a fase em andamento é a do estado.",
     "Estados salvos e outros arquivos de jogos salvos (%1)"},
};

// Captions that are names and stay as they are in every language.
const QStringList Names{"...", "BFG 9000"};

// Picks the row for this run. An unset variable reads as an empty string, the same as "", and so
// selects the English row. A name without a row aborts the program, so a new translation needs its
// row before its run can start. The reference stays valid because the table is static.
const Language& Expected() {
    const QString name = qEnvironmentVariable("VMX_EXPECTED_LANGUAGE");
    for (const Language& l : Languages)
        if (l.name == name) return l;
    qFatal("no texts for the language \"%s\"", qPrintable(name));
}

// The caption is taken by pointer and length, so it need not end in a zero byte, and is decoded as
// UTF-8.
QString Caption(const layout::Control& c) { return QString::fromUtf8(c.caption.data(), c.caption.size()); }

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCaptionIsInTheLanguageAndFits();
    void accessibleNamesFollowTheCaptions();
    void messageBoxesSpeakTheLanguage();
    void browseOffersTranslatedFiltersAndQtsOwnTexts();
    void loadReasonsAndSavesQuestionSpeakTheLanguage();
    void reasonsThatNameTheFileStandAlone();
    void theStatusLineSpeaksTheLanguage();
    void aLongPathLeavesWhatLoadFoundOnTheStatusLine();
    void theCommandLineSpeaksTheLanguage();

private:
    // Must stay above english, whose initialiser reads lang: members are initialised in the order
    // they are declared.
    const Language& lang = Expected();
    bool english = lang.name.isEmpty();
};

// Installs the translations for the whole process, so it has to come before the first Editor is
// built. If the comparison fails, Qt Test skips the remaining tests, which would otherwise report
// one wrong language choice many times over.
void LanguagesTest::initTestCase() {
    // Logged first, so that a wrong choice can be traced to the languages Qt read from the
    // environment.
    qInfo("languages: %s", qPrintable(QLocale::system().uiLanguages().join(u' ')));
    QCOMPARE(InstallTranslations(), lang.name);
}

void LanguagesTest::everyCaptionIsInTheLanguageAndFits() {
    Editor e;
    QCOMPARE(e.window.windowTitle(), QString("Velmorandix"));
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
    QCOMPARE(ShownText(e["cmdLoad"]), lang.load);
    QCOMPARE(ShownText(e["cmdSave"]), lang.save);
    QCOMPARE(ShownText(e["cmdExit"]), lang.exit);
    QCOMPARE(ShownText(e["Frame3"]), lang.ammunition);
    for (const auto& c : layout::Controls) {
        // Controls without a caption have nothing to translate, and the two kinds of box show
        // values.
        if (c.caption.empty() || c.kind == layout::Kind::TextBox || c.kind == layout::Kind::CountBox) continue;
        // Find needs a zero-terminated name, so the characters are copied into a QByteArray; that
        // temporary lives until the statement ends.
        QWidget* w = Find(e.window, QByteArray(c.name.data(), c.name.size()).constData());
        const QString source = Caption(c);
        const QString shown = ShownText(w);
        // The else branch compares two answers: whether the caption reads as in English, and
        // whether this language lists it as doing so. In German, "Level" shown as "Level" gives
        // true and true and passes; "Load" still shown as "Load" gives true and false and fails. A
        // listed caption that is translated after all fails too, which keeps the lists exact.
        if (english || Names.contains(source))
            QCOMPARE(shown, source);
        else
            QVERIFY2((shown == source) == lang.sameAsEnglish.contains(source),
                     qPrintable(QString("%1 shows \"%2\"").arg(w->objectName(), shown)));
        // Measured for English as well. The helper returns a description of what does not fit,
        // which becomes the failure message; an empty string means the caption fits.
        const QString overflow = CaptionOverflow(w);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
    // The game's own names stay as the game shows them.
    QCOMPARE(e["cmbDifficulty"]->property("currentText").toString(), QString("I'm Too Young To Die"));
    // Without a type argument the index operator returns a plain QWidget, so the entry is read as
    // a property by name.
    QCOMPARE(e["cmbWeapon"]->property("currentText").toString(), QString("Pistol"));
    QCOMPARE(e["cmbLevel"]->property("currentText").toString(), QString("01 - Hanger"));
}

void LanguagesTest::accessibleNamesFollowTheCaptions() {
    Editor e;
    // Labels without a buddy name no other control and are passed over.
    for (QLabel* label : e.window.findChildren<QLabel*>())
        if (label->buddy()) QCOMPARE(label->buddy()->accessibleName(), label->text());
    // Finds check boxes and option buttons too, since both derive from QAbstractButton.
    for (QAbstractButton* button : e.window.findChildren<QAbstractButton*>())
        QCOMPARE(button->accessibleName(), button->text());
    QCOMPARE(e["cmdBrowse"]->accessibleDescription(), lang.browseHint);
}

// Provokes four boxes and checks them in the order of the clicks: a slot that cannot be shown, a
// load without a file name, a save into a folder that does not exist, and About.
void LanguagesTest::messageBoxesSpeakTheLanguage() {
    testing::TempDir dir;
    SaveSlot odd = SampleRecord(2);
    odd.level = 200; // no such entry in the level list
    // The file is loaded before the watcher exists, so the load itself must open no box: nothing
    // would answer it. Slot 3's level therefore has to go unreported until that slot is chosen.
    // Slots 2 and 4 are zeroed records.
    Loaded e({SampleRecord(0), {}, odd, {}});
    ModalWatcher watcher;

    // The option buttons count from 0 and the messages from 1, so optSlot2 brings up the message
    // about slot 3.
    e.click("optSlot2");
    e.setFileName("");
    e.click("cmdLoad");
    e.setFileName(dir / "no-folder" / "Doom.sav");
    e.click("cmdSave");
    e.click("cmdAbout");

    const std::vector<Box>& boxes = watcher.boxes();
    QCOMPARE(boxes.size(), std::size_t{4});
    QCOMPARE(boxes[0].text, lang.slot3Refused);
    QCOMPARE(boxes[1].text, lang.loadFailed);
    // Only the first line is compared; what follows the line break is left open.
    QVERIFY2(boxes[2].text.startsWith(lang.saveFailed + "\n"), qPrintable(boxes[2].text));
    // The first three boxes carry the program's name as their title; About, the fourth, has a
    // translated title of its own.
    for (std::size_t i = 0; i < 3; ++i) QCOMPARE(boxes[i].title, QString("Velmorandix"));
    QCOMPARE(boxes[3].title, lang.aboutTitle);
    const QStringList about = boxes[3].text.split("\n");
    // The third line is counted, but its text is not compared.
    QCOMPARE(about.size(), 3);
    QCOMPARE(about[0], QString("Velmorandix. "));
    QCOMPARE(about[1], lang.aboutAuthor);
}

void LanguagesTest::loadReasonsAndSavesQuestionSpeakTheLanguage() {
    testing::TempDir dir;
    auto records = std::array{SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)};
    // Slot 1 normally gets level 10 from SampleRecord(0). With 30 the load itself reports the
    // slot, unlike the bad slot 3 in the test above.
    records[0].level = 30;
    testing::WriteAll(dir / "odd.sav", FileWith(records));
    const Bytes rom = testing::RomLike(4096);
    testing::WriteAll(dir / "Doom.gba", rom);

    // A plain Editor rather than Loaded, because Loaded would load within its constructor, before
    // the watcher is there to answer the message.
    Editor e;
    ModalWatcher watcher;
    e.setFileName(dir / "odd.sav");
    e.click("cmdLoad");
    const fs::path missing = dir / "no-folder" / "Doom.sav";
    e.setFileName(missing);
    e.click("cmdLoad");
    // From here on boxes are answered with Escape. The default answer clicks the first button,
    // which in Save's question is Write and would overwrite the file. The two load messages above
    // still get the default click.
    watcher.answerWith([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    e.setFileName(dir / "Doom.gba");
    e.click("cmdSave");

    const std::vector<Box>& boxes = watcher.boxes();
    QCOMPARE(boxes.size(), std::size_t{3});
    QCOMPARE(boxes[0].text, lang.loadFailed);
    QCOMPARE(boxes[0].informative, lang.level30);
    // The accessible description joins the message and its reason with a line break.
    QCOMPARE(boxes[0].accessible, lang.loadFailed + "\n" + lang.level30);
    // The path and the system's own reason, in the system's words.
    QCOMPARE(boxes[1].text, lang.loadFailed);
#ifdef _WIN32
    const std::error_code noFolder(3, std::system_category()); // ERROR_PATH_NOT_FOUND
#else
    const std::error_code noFolder(ENOENT, std::generic_category());
#endif
    // The reason must begin with the path and end with the system's message; the words between
    // them are not checked.
    const QString why = boxes[1].informative;
    QVERIFY2(why.startsWith(QString::fromStdString(missing.string())) &&
                 why.endsWith(QString::fromStdString(noFolder.message())),
             qPrintable(why));
    const QString path = QString::fromStdString((dir / "Doom.gba").string());
    QCOMPARE(boxes[2].text, lang.question.arg(path));
    QCOMPARE(boxes[2].buttons, (QStringList{lang.write, lang.cancel}));
    QCOMPARE(boxes[2].defaultButton, lang.cancel);
    // After Cancel the file must still hold the same bytes.
    QCOMPARE(testing::ReadAll(dir / "Doom.gba"), rom);
}

// An empty File: names no file, and the words for a picture name it
// themselves: either reason stands alone, with no path before it.
void LanguagesTest::reasonsThatNameTheFileStandAlone() {
    testing::TempDir dir;
    const Bytes photo = testing::Jpeg();
    testing::WriteAll(dir / "photo.jpg", photo);
    Editor e;
    ModalWatcher watcher;
    e.setFileName("");
    e.click("cmdLoad");
    e.click("cmdSave");
    e.setFileName(dir / "photo.jpg");
    e.click("cmdSave");

    const std::vector<Box>& boxes = watcher.boxes();
    QCOMPARE(boxes.size(), std::size_t{3});
    QCOMPARE(boxes[0].text, lang.loadFailed);
    QCOMPARE(boxes[0].informative, lang.emptyName);
    QCOMPARE(boxes[1].text, lang.saveFailed + "\n" + lang.emptyName);
    QCOMPARE(boxes[2].text, lang.saveFailed + "\n" + lang.picture.arg("photo.jpg"));
    QCOMPARE(testing::ReadAll(dir / "photo.jpg"), photo);
}

void LanguagesTest::theStatusLineSpeaksTheLanguage() {
    testing::TempDir dir;
    auto records = std::array{SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)};
    records[2].marker = 0;
    testing::WriteAll(dir / "Doom.sav", testing::ReversedBlocks(FileWith(records)));
    Editor e;
    const auto* line = e.operator[]<QLabel>("lblStatus");
    ModalWatcher watcher;
    const auto say = [&](const fs::path& p, const char* command) {
        e.setFileName(p);
        e.click(command);
        return line->accessibleName() == line->text() ? line->text() : "unlike its name: " + line->text();
    };
    const QString doom = QString::fromStdString((dir / "Doom.sav").string());
    const QString dom = QString::fromStdString((dir / "Dom.sav").string());
    QCOMPARE(say(dir / "Doom.sav", "cmdLoad"), lang.loaded.arg(doom));
    QCOMPARE(say(dir / "Dom.sav", "cmdLoad"), lang.noFileYet.arg(dom));
    QCOMPARE(say(dir / "Dom.sav", "cmdSave"), lang.saved.arg(dom));
    QVERIFY(watcher.boxes().empty());

    // Into an mGBA state, named without its folder: the words whole, the
    // name uncut, in the line's two lines.
    InFolder inFolder(dir.path());
    testing::mgba::RawState state;
    state.items = {{2, Bytes(512, 0xFF)}};
    testing::WriteAll("Doom.ss1", state.file());
    QCOMPARE(say("Doom.ss1", "cmdSave"), lang.savedState.arg("Doom.ss1"));
    QVERIFY(watcher.boxes().empty());
}

// A player's folders make a long path: the status line cuts the name in
// its middle so that the words fit its two lines, and what Load found shows
// to its end, as the line lays it out and paints it. Names of many lengths
// (the cut falls differently in each), each of them loaded.
void LanguagesTest::aLongPathLeavesWhatLoadFoundOnTheStatusLine() {
    testing::TempDir dir;
    // ASCII names: under Wine, a language whose Unix locale is not generated
    // cannot name a file with "ä" at all. The length is what matters here.
    const fs::path folder = dir / "x" / "Emulatoren" / "Nintendo Game Boy Advance" /
                            "Spielstaende fuer mGBA auf dem Laptop im Wohnzimmer" / "Archiv 2026" /
                            "Doom Ultimate Edition (Europe) (En,Fr,De,Es,It)";
    fs::create_directories(folder);
    auto records = std::array{SampleRecord(0), SampleRecord(1), SampleRecord(2), SampleRecord(3)};
    records[2].marker = 0;
    const Bytes file = testing::ReversedBlocks(FileWith(records));
    const QString words = lang.loaded.arg(QString()); // what Load found, after the name
    Editor e;
    auto* line = e.operator[]<StatusLine>("lblStatus");
    for (int more = 0; more < 40; ++more) {
        const fs::path p = folder / ("Doom - Ultimate Edition (Europe) (En,Fr,De,Es,It) (Rev 1)" + std::string(more, '1') + ".sav");
        testing::WriteAll(p, file);
        e.setFileName(p);
        e.click("cmdLoad");
        const QStringList lines = line->shownLines();
        const QString shown = lines.join(QString());
        QVERIFY2(lines.size() <= 2, qPrintable(QString("%1 lines: %2").arg(lines.size()).arg(lines.join(u'|'))));
        QCOMPARE(shown, line->text());
        QVERIFY2(shown.endsWith(words) && shown.contains(QChar(0x2026)), qPrintable(shown));
        QCOMPARE(line->accessibleName(), QString::fromStdU16String(p.u16string()) + words);
    }
}

void LanguagesTest::browseOffersTranslatedFiltersAndQtsOwnTexts() {
    Editor e;
    QStringList filters;
    QString selected, cancel;
    ModalWatcher watcher([&](QDialog* d) {
        if (auto* dialog = qobject_cast<QFileDialog*>(d)) {
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                cancel = buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&');
        }
        d->reject();
    });
    e.click("cmdBrowse");
    const QString patterns = "*.sav *.srm *.4gs *.sps *.xps *.gsv *.ss0 *.ss1 *.ss2 *.ss3 *.ss4 *.ss5 *.ss6 *.ss7 *.ss8 *.ss9";
    QCOMPARE(filters, QStringList({lang.allFiles, lang.saveFiles, lang.layoutFiles.arg(patterns)}));
    QCOMPARE(selected, lang.saveFiles);
#ifndef _WIN32 // Windows' own dialog labels its buttons in Windows' language
    QCOMPARE(cancel, lang.cancel);
#endif
    QCOMPARE(e.text("txt_FileName"), QString("Doom.sav"));
}

// The program itself, started under this run's environment.
void LanguagesTest::theCommandLineSpeaksTheLanguage() {
#ifdef _WIN32
    QSKIP("a Windows program with a window has no console of its own: its messages and line ends there differ");
#endif
    testing::TempDir dir;
    // Runs the program once and returns its standard output as one string and its error output as
    // lines, both decoded as UTF-8.
    const auto run = [&](const QStringList& arguments) {
        QProcess program;
        // No display: the command line is read before the window system starts.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the display variables are taken out. The language variables stay, so the program
        // chooses its language from the same settings as this suite.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        program.start(QStringLiteral(VELMORANDIX_EXECUTABLE), arguments);
        // A program that hangs is killed after 60 seconds; the checks then fail on whatever it had
        // written.
        if (!program.waitForFinished(60000)) program.kill();
        return std::pair{QString::fromUtf8(program.readAllStandardOutput()),
                         QString::fromUtf8(program.readAllStandardError()).split(u'\n')};
    };
    const auto [help, helpErrors] = run({"--help"});
    const QStringList helpLines = help.split(u'\n');
    // Compares whole lines, so the description must stand unbroken on a line of its own.
    QVERIFY2(helpLines.contains(lang.help), qPrintable(help));
    // The file argument, in the usage line and in the list of arguments.
    QVERIFY2(helpLines.first().endsWith(" [" + lang.file + "]"), qPrintable(help));
    // Looks for a line with two blanks, the argument's name, at least one more blank and then some
    // description, such as "  file  Text".
    QVERIFY2(!helpLines.filter(QRegularExpression("^  " + lang.file + " +\\S")).isEmpty(), qPrintable(help));
    // Neither file is created: the number of arguments alone must bring up the mistake.
    const auto [out, errors] = run({"a.sav", "b.sav"});
    QVERIFY2(errors.contains(lang.twoFiles), qPrintable(errors.join(u'\n')));
}

// Creates the QApplication before the test object, and so before Expected runs. The moc file
// included below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
