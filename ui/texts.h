// The texts that the window and the page show, beyond the controls'
// captions: messages, titles, the question before Save, the reasons under a
// message and the page's status lines. Each has a key, by which every front
// end looks it up, and its English source, which lupdate files under
// TextContext; each front end translates it there and fills in its %1, %2.
// A reason that the save library gives as a kind and numbers (a value that
// cannot be shown, and which) gets its words here, so that save/ stays free
// of any front end's language.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "layouts.h"
#include "save_file.h"
#include "slot_values.h"
#include "table_checks.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace vmx::ui {

// The context under which lupdate files the texts marked below.
inline constexpr const char* TextContext = "vmx::texts";

struct Text {
    std::string_view key;     // stable: the front ends name the text by it
    const char* source;       // English, with Qt's %1, %2 for what is filled in
    std::string_view value{}; // a reason for a slot value that cannot be shown: that value's name
};

inline constexpr std::array Texts{
    // Messages and titles.
    Text{"errorInFileName",    QT_TRANSLATE_NOOP("vmx::texts", "Error in file name")},
    Text{"errorSavingFile",    QT_TRANSLATE_NOOP("vmx::texts", "Error saving file")},
    Text{"pathAndReason",      QT_TRANSLATE_NOOP("vmx::texts", "%1: %2")},
    Text{"slotCannotBeShown",  QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown.")},
    Text{"aboutTitle",         QT_TRANSLATE_NOOP("vmx::texts", "About")},
    Text{"byAuthor",           QT_TRANSLATE_NOOP("vmx::texts", "By %1.")},
    Text{"chooseSaveFile",     QT_TRANSLATE_NOOP("vmx::texts", "Choose the save file")},
    Text{"allFilesFilter",     QT_TRANSLATE_NOOP("vmx::texts", "All Files(*.*)")},
    Text{"saveFilesFilter",    QT_TRANSLATE_NOOP("vmx::texts", "GBA Save Files(*.sav)")},
    // %1: every name ending of the table of layouts, as "*.sav *.srm ...".
    Text{"layoutFilesFilter",  QT_TRANSLATE_NOOP("vmx::texts", "Save states and other save files(%1)")},
    // The page's picker, which lists every layout's name endings itself.
    Text{"pickerSaveFiles",    QT_TRANSLATE_NOOP("vmx::texts", "GBA save files")},
    // The question before Save into a file that holds no save; Cancel is the toolkit's.
    Text{"noGameQuestion",     QT_TRANSLATE_NOOP("vmx::texts", "%1 holds no saved game. Write the four slots into it?")},
    // The question before Save into a file whose games are not the ones shown.
    Text{"otherGamesQuestion", QT_TRANSLATE_NOOP("vmx::texts", "%1 holds saved games that are not the ones shown. Write the four slots over them?")},
    Text{"writeButton",        QT_TRANSLATE_NOOP("vmx::texts", "Write")},
    // The page's question before Save downloads a file with no file behind it.
    Text{"noFileQuestion",     QT_TRANSLATE_NOOP("vmx::texts", "No save file was chosen. Download a new save file that holds only the slots shown?")},
    Text{"downloadButton",     QT_TRANSLATE_NOOP("vmx::texts", "Download")},
    // The page's question before a Load or a new file puts other slots over edits not saved.
    Text{"discardQuestion",    QT_TRANSLATE_NOOP("vmx::texts", "Discard the changes you have not saved?")},
    Text{"discardButton",      QT_TRANSLATE_NOOP("vmx::texts", "Discard")},
    // Reasons under "Error in file name" and "Error saving file".
    Text{"noFileChosen",       QT_TRANSLATE_NOOP("vmx::texts", "No file was chosen.")},
    Text{"fileNameEmpty",      QT_TRANSLATE_NOOP("vmx::texts", "The file name is empty.")},
    Text{"notLoadedNotWritten",QT_TRANSLATE_NOOP("vmx::texts", "Its save could not be read, so Save writes nothing into it.")},
    Text{"gsvNotWritten",      QT_TRANSLATE_NOOP("vmx::texts", "A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion's convert --to sav.")},
    Text{"sharkPortNotWritten",QT_TRANSLATE_NOOP("vmx::texts", "This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.")},
    Text{"sharkPortOtherConsole",QT_TRANSLATE_NOOP("vmx::texts", "This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written.")},
    Text{"stateWithoutSave",   QT_TRANSLATE_NOOP("vmx::texts", "This mGBA save state holds no save: it was made without its save data, so it is neither read nor written.")},
    Text{"stateDamaged",       QT_TRANSLATE_NOOP("vmx::texts", "This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written.")},
    Text{"retron5Damaged",     QT_TRANSLATE_NOOP("vmx::texts", "This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written.")},
    // A new file of a layout that the save alone cannot make, as Save under
    // a name with its ending and the companion's convert refuse it: %1 the layout's words.
    Text{"cannotBeMadeNew",    QT_TRANSLATE_NOOP("vmx::texts", "A new %1 cannot be made from a save alone.")},
    Text{"needsCartridge",     QT_TRANSLATE_NOOP("vmx::texts", "A new %1 file needs your own image of the cartridge, since the file carries a copy of its header.")},
    // The companion's convert --to reversed of a file whose machine reads
    // only the usual block order: %1 the file's name.
    Text{"usualOrderOnly",     QT_TRANSLATE_NOOP("vmx::texts", "%1 keeps its save in the usual block order, since the machine that reads it takes the save as it stands: reversed, the game would find its slots garbled.")},
    // A file that is no save file, by its opening bytes: %1 its name.
    Text{"isPicture",          QT_TRANSLATE_NOOP("vmx::texts", "%1 is a picture, not a save file.")},
    Text{"isGameRom",          QT_TRANSLATE_NOOP("vmx::texts", "%1 is a game's ROM, not its save file.")},
    Text{"isArchive",          QT_TRANSLATE_NOOP("vmx::texts", "%1 is an archive, not a save file.")},
    // A cheat device's file that ends before its save: %1 its name, %2 its length.
    Text{"endsBeforeSave",     QT_TRANSLATE_NOOP("vmx::texts", "%1 ends at byte %2, before its save.")},
    // A slot that holds a value that its control cannot take: %1 the slot, %2 the value.
    Text{"cannotShowLevel",              QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (level %2)."), "level"},
    Text{"cannotShowDifficulty",         QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (difficulty %2)."), "difficulty"},
    Text{"cannotShowWeapon",             QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (weapon %2)."), "weapon"},
    Text{"cannotShowOwnsFists",          QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Fists: %2)."), "ownsFists"},
    Text{"cannotShowOwnsPistol",         QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Pistol: %2)."), "ownsPistol"},
    Text{"cannotShowOwnsShotgun",        QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Shotgun: %2)."), "ownsShotgun"},
    Text{"cannotShowOwnsChaingun",       QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Chaingun: %2)."), "ownsChaingun"},
    Text{"cannotShowOwnsRocketLauncher", QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Rocket Launcher: %2)."), "ownsRocketLauncher"},
    Text{"cannotShowOwnsPlasmaRifle",    QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Plasma Rifle: %2)."), "ownsPlasmaRifle"},
    Text{"cannotShowOwnsBfg9000",        QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (BFG 9000: %2)."), "ownsBfg9000"},
    Text{"cannotShowOwnsChainsaw",       QT_TRANSLATE_NOOP("vmx::texts", "Slot %1 holds values that cannot be shown (Chainsaw: %2)."), "ownsChainsaw"},
    // The page's status line. After Load: the name and the slots that hold a
    // game, a list of slot numbers made with listPair and listItem ("1, 2
    // and 4"), then the layout in withLayout where it is not a plain .sav
    // in the usual order (layouts joined with listItem). withLayout puts no
    // brackets round the layout, which may have its own: "SharkPort
    // (GameShark / Action Replay)".
    Text{"statusNoGames",      QT_TRANSLATE_NOOP("vmx::texts", "%1: no slot holds a game")},
    Text{"statusOneGame",      QT_TRANSLATE_NOOP("vmx::texts", "%1: slot %2 holds a game")},
    Text{"statusGames",        QT_TRANSLATE_NOOP("vmx::texts", "%1: slots %2 hold games")},
    Text{"listPair",           QT_TRANSLATE_NOOP("vmx::texts", "%1 and %2")},
    Text{"listItem",           QT_TRANSLATE_NOOP("vmx::texts", "%1, %2")},
    Text{"withLayout",         QT_TRANSLATE_NOOP("vmx::texts", "%1 – %2")},
    Text{"layoutPlain",        QT_TRANSLATE_NOOP("vmx::texts", "plain .sav")},
    Text{"layoutSrm",          QT_TRANSLATE_NOOP("vmx::texts", "RetroArch .srm")},
    Text{"layoutReversed",     QT_TRANSLATE_NOOP("vmx::texts", "reversed block order")},
    Text{"layoutSharkPort",    QT_TRANSLATE_NOOP("vmx::texts", "SharkPort (GameShark / Action Replay)")},
    Text{"layoutGameSharkSp",  QT_TRANSLATE_NOOP("vmx::texts", "GameShark SP .gsv")},
    Text{"layoutState",        QT_TRANSLATE_NOOP("vmx::texts", "mGBA save state")},
    Text{"layoutStatePng",     QT_TRANSLATE_NOOP("vmx::texts", "mGBA save state (PNG)")},
    Text{"layoutRetron5",      QT_TRANSLATE_NOOP("vmx::texts", "Retron 5")},
    // What loading an edited save state does, beside its slots (the
    // companion's show) and, shorter, after a Save into one (the window's
    // status line, and the page's where it wrote the file itself).
    Text{"stateNote",          QT_TRANSLATE_NOOP("vmx::texts", "mGBA restores this state's save when the state is loaded: the edited games appear when the game next reads its save, as when a slot is loaded, and mGBA later writes that save into the .sav. The running level comes from the state as it was.")},
    Text{"statusSavedState",   QT_TRANSLATE_NOOP("vmx::texts", "Saved into %1. Load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state's.")},
    // The page's status line after Load of a state: the slots, then the
    // shorter note that a phone's status bar has room for, as two sentences.
    Text{"withNote",           QT_TRANSLATE_NOOP("vmx::texts", "%1. %2")},
    Text{"stateNoteShort",     QT_TRANSLATE_NOOP("vmx::texts", "After Save, load the state in mGBA, then a slot in the game: it shows the edited games; the running level is the state's.")},
    // The page's status line after Save handed on a state by a download and
    // by the share sheet: under its own name, never as the game's .sav,
    // which it would replace.
    Text{"statusDownloadedState", QT_TRANSLATE_NOOP("vmx::texts", "%1 was downloaded: put it back under this name where mGBA keeps the game's states, then load the state in mGBA and a slot in the game.")},
    Text{"statusSharedState",  QT_TRANSLATE_NOOP("vmx::texts", "%1 was shared: keep it under this name where mGBA keeps the game's states (Save to Files), then load the state in mGBA and a slot in the game.")},
    // The window's status line after Load of a name that names no file yet.
    Text{"statusNoFileYet",    QT_TRANSLATE_NOOP("vmx::texts", "%1 does not exist yet: four empty slots; Save makes it.")},
    // After Save, and while the browser asks whether the page may write.
    Text{"statusSaved",        QT_TRANSLATE_NOOP("vmx::texts", "Saved into %1")},
    Text{"statusDownloaded",   QT_TRANSLATE_NOOP("vmx::texts", "%1 was downloaded: put it back into the emulator's save folder under the game's name.")},
    Text{"statusDownloadedNew",QT_TRANSLATE_NOOP("vmx::texts", "%1 was downloaded as a new save file that holds only the slots shown, not the games of any other file.")},
    // The page's status line after Save where it wrote into the file itself,
    // and where it gave the file to the share sheet (an iPhone, an iPad).
    Text{"statusWrittenIn",    QT_TRANSLATE_NOOP("vmx::texts", "Written into %1 itself: start the game again in the emulator.")},
    Text{"statusShared",       QT_TRANSLATE_NOOP("vmx::texts", "%1 was shared: keep it under the game's name in the emulator's save folder (Save to Files), or import it in the emulator.")},
    // While a Load reads the file, which a cloud file provider may take seconds to give.
    Text{"statusReading",      QT_TRANSLATE_NOOP("vmx::texts", "Reading %1…")},
    Text{"statusWaiting",      QT_TRANSLATE_NOOP("vmx::texts", "Waiting for permission to write into %1")},
    // The narrow page's label for "...".
    Text{"chooseFile",         QT_TRANSLATE_NOOP("vmx::texts", "Choose file")},
    // The page's offer, on the next visit, of the file it last opened.
    Text{"openAgain",          QT_TRANSLATE_NOOP("vmx::texts", "Open %1 again")},
    // The page's status line when a newer version of the page has installed
    // and waits until every page of this one has closed.
    Text{"newVersionReady",    QT_TRANSLATE_NOOP("vmx::texts", "A new version is ready: close this page and open it again.")},
};

// The toolkit's own texts that the page shows as the window's buttons do,
// taken from Qt's translations (qtbase), not from the program's.
struct ToolkitText {
    std::string_view key;
    const char* context;
    const char* source;
};
inline constexpr std::array ToolkitTexts{
    ToolkitText{"ok", "QPlatformTheme", "OK"},
    ToolkitText{"cancel", "QPlatformTheme", "Cancel"},
};

// The row of the text with this key; a key that no row has does not compile.
consteval const Text& TextOf(std::string_view key) {
    for (const Text& t : Texts)
        if (t.key == key) return t;
    throw "no text with that key";
}

// The words that name each layout of the table (layouts.h), by its number:
// where the status line names a file's layout (it names no plain one) and
// where the companion does.
inline constexpr std::array<std::string_view, 7> LayoutKeys{
    "layoutPlain",       // FileLayout::Plain
    "layoutSrm",         // RetroArchSrm
    "layoutSharkPort",   // SharkPort
    "layoutGameSharkSp", // GameSharkSp
    "layoutState",       // MgbaState
    "layoutStatePng",    // MgbaStatePng
    "layoutRetron5",     // Retron5
};
static_assert(LayoutKeys.size() == FileLayouts.size(), "every layout has its name");

constexpr std::string_view LayoutTextKey(FileLayout layout) { return LayoutKeys[static_cast<std::size_t>(layout)]; }

// The words for a file that is no save file, by ForeignFile's number (%1
// the file's name); none for a save file.
inline constexpr std::array<std::string_view, 4> ForeignKeys{
    "",          // ForeignFile::None
    "isPicture", // Picture
    "isGameRom", // GameRom
    "isArchive", // Archive
};
static_assert(static_cast<std::size_t>(ForeignFile::Archive) + 1 == ForeignKeys.size());

constexpr std::string_view ForeignTextKey(ForeignFile foreign) { return ForeignKeys[static_cast<std::size_t>(foreign)]; }

// The words for each refusal that a layout's entry lists, by the layout and
// the refusal: the library tells which, this table says why. A file that is
// no save file has the words of what it is instead (ForeignKeys).
struct RefusalWords {
    FileLayout layout;
    WriteRefusal refusal;
    std::string_view key;
};
inline constexpr std::array RefusalKeys{
    RefusalWords{FileLayout::SharkPort, WriteRefusal::LengthsPastEnd, "sharkPortNotWritten"},
    RefusalWords{FileLayout::SharkPort, WriteRefusal::PayloadTooShort, "sharkPortNotWritten"},
    RefusalWords{FileLayout::SharkPort, WriteRefusal::OtherConsole, "sharkPortOtherConsole"},
    RefusalWords{FileLayout::GameSharkSp, WriteRefusal::ChecksumUnknown, "gsvNotWritten"},
    RefusalWords{FileLayout::MgbaState, WriteRefusal::StateWithoutSave, "stateWithoutSave"},
    RefusalWords{FileLayout::MgbaState, WriteRefusal::Damaged, "stateDamaged"},
    RefusalWords{FileLayout::MgbaStatePng, WriteRefusal::StateWithoutSave, "stateWithoutSave"},
    RefusalWords{FileLayout::MgbaStatePng, WriteRefusal::Damaged, "stateDamaged"},
    RefusalWords{FileLayout::Retron5, WriteRefusal::Damaged, "retron5Damaged"},
};

// What a front end says of a file of a layout beyond its slots: the note
// beside them, the companion's and the page's shorter one; the status line
// after a Save into it, the window's and the page's where it wrote the file
// itself; and the page's where it handed on a copy by a download or the
// share sheet. A layout without an entry has a plain file's words.
struct LayoutNote {
    FileLayout layout;
    std::string_view note;
    std::string_view shortNote;
    std::string_view saved;
    std::string_view written;
    std::string_view downloaded;
    std::string_view shared;
};
inline constexpr std::array LayoutNotes{
    LayoutNote{FileLayout::MgbaState, "stateNote", "stateNoteShort", "statusSavedState", "statusSavedState", "statusDownloadedState", "statusSharedState"},
    LayoutNote{FileLayout::MgbaStatePng, "stateNote", "stateNoteShort", "statusSavedState", "statusSavedState", "statusDownloadedState", "statusSharedState"},
};
constexpr LayoutNote SaveWordsOf(FileLayout layout) {
    for (const LayoutNote& n : LayoutNotes)
        if (n.layout == layout) return n;
    return {layout, {}, {}, "statusSaved", "statusWrittenIn", "statusDownloaded", "statusShared"};
}
constexpr std::string_view NoteKey(FileLayout layout) { return SaveWordsOf(layout).note; }
constexpr std::string_view SavedKey(FileLayout layout) { return SaveWordsOf(layout).saved; }

// The key of the words for the refusal of a file of the layout; empty for
// none, and for a file that is no save file (ForeignTextKey).
constexpr std::string_view RefusalTextKey(FileLayout layout, WriteRefusal refusal) {
    for (const RefusalWords& w : RefusalKeys)
        if (w.layout == layout && w.refusal == refusal) return w.key;
    return {};
}

// The words for a refused write; `foreign` says what a file refused as no
// save file is.
constexpr const Text& RefusalTextOf(FileLayout layout, WriteRefusal refusal, ForeignFile foreign = ForeignFile::None) {
    const std::string_view key = refusal == WriteRefusal::ForeignFile ? ForeignTextKey(foreign) : RefusalTextKey(layout, refusal);
    for (const Text& t : Texts)
        if (!key.empty() && t.key == key) return t;
    return TextOf("errorSavingFile");
}

// What a file that is no save file is: "%1 is a picture, not a save file."
constexpr const Text& ForeignTextOf(ForeignFile foreign) {
    return RefusalTextOf(FileLayout::Plain, WriteRefusal::ForeignFile, foreign);
}

// A value whose byte can hold a number that its control cannot show: a
// list with fewer entries than a byte's numbers, or a weapon flag (0 to 2).
constexpr bool CanBeUnshowable(const SlotValue& v) {
    if (std::holds_alternative<ListField>(v.field)) return std::get<ListField>(v.field).entries.size() < 256;
    return std::holds_alternative<WeaponFlag>(v.field);
}

// The reason for slot value `row` (of SlotValues) that cannot be shown:
// "Slot %1 holds values that cannot be shown (level %2)."
constexpr const Text& CannotShowTextOf(std::size_t row) {
    for (const Text& t : Texts)
        if (t.value == SlotValues[row].name) return t;
    return TextOf("slotCannotBeShown");
}

namespace checks {
constexpr bool KeysAreUnique(std::span<const Text> texts) { return NoTwoRowsAlike(texts, &Text::key); }
// Each value that can be unshowable has exactly one reason, and a reason
// names a value that can be.
constexpr bool EachUnshowableValueHasItsReason(std::span<const Text> texts) {
    for (const SlotValue& v : SlotValues) {
        int reasons = 0;
        for (const Text& t : texts) reasons += t.value == v.name;
        if (reasons != (CanBeUnshowable(v) ? 1 : 0)) return false;
    }
    for (const Text& t : texts)
        if (!t.value.empty() && !FindSlotValue(t.value)) return false;
    return true;
}
// Every key that the tables above name has its row.
constexpr bool NamedKeysHaveRows(std::span<const Text> texts) {
    const auto has = [texts](std::string_view key) {
        return key.empty() || std::any_of(texts.begin(), texts.end(), [key](const Text& t) { return t.key == key; });
    };
    return std::all_of(ForeignKeys.begin(), ForeignKeys.end(), has) &&
           std::all_of(RefusalKeys.begin(), RefusalKeys.end(), [&](const RefusalWords& w) { return has(w.key); }) &&
           std::all_of(LayoutKeys.begin(), LayoutKeys.end(), [&](std::string_view key) { return !key.empty() && has(key); }) &&
           std::all_of(LayoutNotes.begin(), LayoutNotes.end(), [&](const LayoutNote& n) {
               return has(n.note) && has(n.shortNote) && has(n.saved) && has(n.written) && has(n.downloaded) && has(n.shared);
           });
}
// Each refusal that a layout's entry lists has its words, once, and no
// words stand for a refusal that no entry lists; a file that is no save
// file has those of what it is.
constexpr bool EachRefusalHasItsWords(std::span<const RefusalWords> words) {
    for (const LayoutEntry& e : FileLayouts)
        for (WriteRefusal r : e.refusals) {
            int rows = 0;
            for (const RefusalWords& w : words) rows += w.layout == e.layout && w.refusal == r;
            if (rows != (r == WriteRefusal::ForeignFile ? 0 : 1)) return false;
        }
    for (const RefusalWords& w : words) {
        const std::span<const WriteRefusal> listed = LayoutOf(w.layout).refusals;
        if (std::find(listed.begin(), listed.end(), w.refusal) == listed.end()) return false;
    }
    return true;
}
static_assert(KeysAreUnique(Texts));
static_assert(NamedKeysHaveRows(Texts));
static_assert(EachRefusalHasItsWords(RefusalKeys));
static_assert(EachUnshowableValueHasItsReason(Texts));
} // namespace checks

} // namespace vmx::ui
