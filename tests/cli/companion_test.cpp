// velmorandix-cli run as a program, as a user or a script runs it: its
// output, its exit status and the bytes it leaves in the files. The path of
// the program is the first argument.
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <system_error>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include "controls.h"
#include "expected_image.h"
#include "foreign_files.h"
#include "gui.h"
#include "layout.h"
#include "mgba_states.h"
#include "retron5_files.h"
#include "reversed_blocks.h"
#include "rom_like.h"
#include "sharkport.h"
#include "srm.h"

namespace vmx {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::ReversedBlocks;
using testing::SaveAt;
using testing::SrmWith;
using testing::TempDir;
using testing::WriteAll;
namespace fs = std::filesystem;

// The program's absolute path, set once by main() before the tests run. It must not be relative,
// since Cli() starts the program with a temporary folder as its working directory.
QString CliPath;

// What one run left behind. exit stays -1 where the program did not start, did not end in time or
// crashed, and no test expects that value, so such a run cannot pass for a refusal (2) or a
// success (0).
struct Result {
    int exit = -1;
    QString out, err;
};

// Runs the program in `folder`, so that files can go by their bare names.
Result Cli(const fs::path& folder, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(folder.string()));
    p.start(CliPath, args);
    // Wine now and then ends a new process before it runs ("Process failed
    // to start: Internal error."): its loader's heap, which Linux places
    // anywhere in a gigabyte, can take the page that Windows keeps for the
    // shared user data. Its preloader (tools/packages/windows.list) keeps that
    // page free; a start that fails anyway is tried again, which repeats
    // nothing, since the program never ran.
    for (int tries = 1; !p.waitForStarted(120'000) && p.error() == QProcess::FailedToStart && tries < 3; ++tries)
        p.start(CliPath, args);
    if (!p.waitForFinished(120'000)) {
        ADD_FAILURE() << CliPath.toStdString() << ": " << p.errorString().toStdString();
        return {};
    }
    // Windows writes a line end as CR LF.
    const auto text = [](const QByteArray& b) { return QString::fromUtf8(b).remove('\r'); };
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, text(p.readAllStandardOutput()),
            text(p.readAllStandardError())};
}

// Text that is no JSON records a failure with the parser's message and the text itself, and gives
// an empty object. Lookups in that object find nothing, so the caller goes on and fails at its own
// checks instead of crashing.
QJsonObject ParseJson(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << text.toStdString();
    return doc.object();
}

// The two bytes as they stand in a record, the high one first: Count(1234) is {4, 210}, since 4 *
// 256 + 210 = 1234. c must lie in 0 to 65535; higher bits are dropped by the casts.
UInt16BE Count(int c) { return {static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c & 0xFF)}; }

// A game with every value apart from the defaults, a greyed flag, and byte 1 set.
SaveSlot SlotTwo() {
    // The braces zero every byte, so the weapon flags that are not set below (ownsChaingun,
    // ownsPlasmaRifle, ownsChainsaw) are 0 and show as "no". WriteConstants then sets the marker
    // to 255, without which the slot would read as empty, and the slot code to 2 + 51 = 53.
    SaveSlot r{};
    WriteConstants(r, 2);
    // WriteConstants and StoreValues both leave byte 1 alone. A value of its own here lets the set
    // test see that it is still 77 afterwards.
    r.opaque1 = 77;
    r.health = Count(1234);
    r.armour = Count(0);
    r.bullets = Count(65535);
    r.maxBullets = Count(200);
    r.shells = Count(12);
    r.maxShells = Count(50);
    // 255 and 256 lie on either side of the byte boundary: {0, 255} and {1, 0}. Read with the
    // bytes swapped they would be 65280 and 1, so a mix-up of the byte order shows at once.
    r.rockets = Count(255);
    r.maxRockets = Count(256);
    r.cells = Count(300);
    r.maxCells = Count(600);
    r.level = 14;
    r.difficulty = 3;
    r.currentWeapon = 6;
    r.ownsFists = 1;
    r.ownsPistol = 1;
    // 2 is the greyed state of a weapon flag, the top of its range. It has to survive show and set
    // as it is and must not turn into 1.
    r.ownsShotgun = 2;
    r.ownsRocketLauncher = 1;
    r.ownsBfg9000 = 1;
    // Bits 0, 2 and 4 are on, and bits 5 to 7 hold position 7. The position counts from 0, so the
    // program prints this brightness as 8.
    r.options = 0b111'10101; // messages, sound effects, autorun; brightness 7
    return r;
}

std::array<SaveSlot, 4> SampleRecords() { return {testing::SampleRecord(0), SlotTwo(), testing::Leftover(0x3C), testing::SampleRecord(3)}; }

Bytes Sample() { return testing::FileWith(SampleRecords(), 8208); }

// The sample's save as RetroArch's VBA cores keep it.
Bytes SampleSrm() { return SrmWith(SaveAt(Sample(), 0)); }

// A file that is no save: text, which never holds a 0xFF.
Bytes Notes() {
    // The text is repeated until it reaches at least 600 bytes. The file is thus longer than a
    // save's 512, so it is refused for its content and not its length, and it has bytes after the
    // save's place that must survive a forced write.
    const std::string text = "Shopping: eggs, milk, a shotgun. Level 3 password? Ask Ian.\n";
    Bytes b;
    while (b.size() < 600) b.insert(b.end(), text.begin(), text.end());
    return b;
}

Bytes Unshowable() {
    auto records = SampleRecords();
    records[1].level = 30;
    return testing::FileWith(records, 8208);
}

// The names in the order of the SlotValues table, written out by hand: a row added, dropped or
// renamed there must be changed here too, or the test of show --json fails.
const QStringList ValueNames{
    "health", "armour", "bullets", "maxBullets", "shells", "maxShells", "rockets", "maxRockets", "cells",
    "maxCells", "level", "difficulty", "weapon", "ownsFists", "ownsPistol", "ownsShotgun", "ownsChaingun",
    "ownsRocketLauncher", "ownsPlasmaRifle", "ownsBfg9000", "ownsChainsaw", "messages", "music",
    "soundEffects", "dynamicLighting", "autorun", "brightness"};

class Companion : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(dir / "a.sav", Sample());
        WriteAll(dir / "r.sav", ReversedBlocks(Sample()));
        WriteAll(dir / "u.sav", Unshowable());
        WriteAll(dir / "a.srm", SampleSrm());
        WriteAll(dir / "notes.txt", Notes());
        auto other = SampleRecords();
        other[0].ownsFists = 0;
        other[1].health = Count(1235);
        other[1].level = 15;
        WriteAll(dir / "b.sav", testing::FileWith(other, 8208));
    }
    Result run(const QStringList& args) const { return Cli(dir.path(), args); }
    QJsonObject json(const QStringList& args) const {
        const Result r = run(args);
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        return ParseJson(r.out);
    }

    TempDir dir;
};

// The whole output, compared byte for byte. Names are padded to 20 columns, two more than the
// longest, ownsRocketLauncher with 18. A list value prints its text and then its position in
// brackets; brightness prints only the number the game shows, here 8 for position 7.
const char* const ShowSlotTwo = R"(a.sav: 8208 bytes, usual block order

                    Slot 2
                    game
health              1234
armour              0
bullets             65535
maxBullets          200
shells              12
maxShells           50
rockets             255
maxRockets          256
cells               300
maxCells            600
level               14 - Halls Of The Damned (14)
difficulty          Nightmare! (3)
weapon              BFG 9000 (6)
ownsFists           yes
ownsPistol          yes
ownsShotgun         greyed
ownsChaingun        no
ownsRocketLauncher  yes
ownsPlasmaRifle     no
ownsBfg9000         yes
ownsChainsaw        no
messages            on
music               off
soundEffects        on
dynamicLighting     off
autorun             on
brightness          8
)";

// Each column but the last is as wide as its longest cell and two blanks: the longest cell under
// a.sav has 29 characters, so b.sav starts 31 columns after it. Another value in the sample may
// therefore move the whole table.
const char* const DiffAB = R"(Slot  Value      a.sav                          b.sav
1     ownsFists  yes                            no
2     health     1234                           1235
2     level      14 - Halls Of The Damned (14)  15 - Spawning Vats (15)
)";

// The system's reason for opening a folder as a file.
const std::string FolderMessage =
#ifdef _WIN32
    "velmorandix-cli: %1: " + std::system_category().message(5) + "\n"; // ERROR_ACCESS_DENIED
#else
    "velmorandix-cli: %1: " + std::generic_category().message(EISDIR) + "\n";
#endif
// Kept as objects of the whole program because the test tables hold only their c_str() pointers.
// They must stay below FolderMessage: objects in one source file are set up in the order in which
// they stand, and these two are made from it.
const std::string DotIsAFolder = QString::fromStdString(FolderMessage).arg(".").toStdString();
const std::string SubIsAFolder = QString::fromStdString(FolderMessage).arg("sub").toStdString();

struct CommandLine {
    const char* label;
    QStringList args;
    // 0 is success, also for a diff that finds nothing; 1 is a diff that found differences; 2 is a
    // command line or a file that the program refuses.
    int exit;
    const char* out;    // the whole output; null: not checked
    const char* errHas; // a part of the error output; null: none expected
    QStringList outHas = {}; // parts of the output
};

// strchr() finds the end of the first line, so only the heading is new and the rest is taken from
// ShowSlotTwo: the same slot has to print the same from either layout. The length is 131072 + 8192
// = 139264.
const std::string ShowSrmSlotTwo =
    std::string("a.srm: 139264 bytes, RetroArch .srm, save at byte 131072, usual block order") +
    std::strchr(ShowSlotTwo, '\n');

TEST_F(Companion, CommandLines) {
    const CommandLine cases[] = {
        {"version", {"--version"}, 0, "velmorandix-cli 1.00\n", nullptr},
        {"help names the commands", {"--help"}, 0, nullptr, nullptr,
         {"show FILE", "diff A B", "set FILE --slot N NAME=VALUE", "convert FILE --to usual|reversed",
          "convert FILE --to LAYOUT --output OUT", "put the save into a new file of a layout: sav, srm, sps or retron5", "--force"}},
        {"help lists the layouts from their table", {"--help"}, 0, nullptr, nullptr,
         {"   RetroArch .srm                         srm       .srm .4gs\n",
          "   GameShark SP .gsv                      gsv       .gsv          read, never written\n",
          "   mGBA save state (PNG)                  pngState  .ss0 to .ss9  read and written, never made new\n",
          "   Retron 5                               retron5   .sav\n"}},
        {"help says the brightness's form", {"--help"}, 0, nullptr, nullptr, {"brightness           1 to 8"}},
        {"no command", {}, 2, "", "name a command"},
        {"unknown command", {"frob", "a.sav"}, 2, "", "frob: no such command"},
        {"option of another command", {"show", "a.sav", "--to", "usual"}, 2, "",
         "velmorandix-cli: --to: show takes no such option (see velmorandix-cli show --help)\n"},
        {"option without its value", {"show", "a.sav", "--slot"}, 2, "", "velmorandix-cli: --slot: give it a value\n"},
        {"value for an option that takes none", {"show", "a.sav", "--json=yes"}, 2, "",
         "velmorandix-cli: --json: takes no value\n"},
        {"slot given twice", {"show", "a.sav", "--slot", "1", "--slot", "2"}, 2, "",
         "--slot is given 2 times (1, 2); give it once"},
        {"show one slot", {"show", "a.sav", "--slot", "2"}, 0, ShowSlotTwo, nullptr},
        {"show a slot past 4", {"show", "a.sav", "--slot", "5"}, 2, "", "--slot 5: slots run from 1 to 4"},
        {"show two files", {"show", "a.sav", "b.sav"}, 2, "", "show takes one file"},
        {"show a missing file", {"show", "none.sav"}, 2, "", "none.sav: "},
        {"show an empty name", {"show", ""}, 2, "", "velmorandix-cli: The file name is empty.\n"},
        {"show a folder", {"show", "."}, 2, "", DotIsAFolder.c_str()},
        {"show an .srm", {"show", "a.srm", "--slot", "2"}, 0, ShowSrmSlotTwo.c_str(), nullptr},
        {"show a file that is no save", {"show", "notes.txt", "--slot", "1"}, 0, nullptr, nullptr,
         {"\nNo saved game was found in it: no game and no signature in either block order, and not blank. "
          "set and convert write into it only with --force.\n"}},
        {"show a slot the window refuses", {"show", "u.sav", "--slot", "2"}, 0,
         "u.sav: 8208 bytes, usual block order\n\n                    Slot 2\n                    cannot be shown\n"
         "health\narmour\nbullets\nmaxBullets\nshells\nmaxShells\nrockets\nmaxRockets\ncells\nmaxCells\n"
         "level\ndifficulty\nweapon\nownsFists\nownsPistol\nownsShotgun\nownsChaingun\nownsRocketLauncher\n"
         "ownsPlasmaRifle\nownsBfg9000\nownsChainsaw\nmessages\nmusic\nsoundEffects\ndynamicLighting\n"
         "autorun\nbrightness\n\nSlot 2 cannot be shown: level is 30, outside 0 to 24.\n",
         nullptr},
        {"diff of a file with itself", {"diff", "a.sav", "a.sav"}, 0, "", nullptr},
        {"diff across block orders", {"diff", "a.sav", "r.sav"}, 0, "", nullptr},
        {"diff across layouts", {"diff", "a.sav", "a.srm"}, 0, "", nullptr},
        {"diff of two saves", {"diff", "a.sav", "b.sav"}, 1, DiffAB, nullptr},
        {"diff of one file", {"diff", "a.sav"}, 2, "", "diff takes two files"},
        {"diff with a missing file", {"diff", "a.sav", "none.sav"}, 2, "", "none.sav: "},
        {"convert without --to", {"convert", "a.sav"}, 2, "", "convert needs --to"},
        {"convert to another order", {"convert", "a.sav", "--to", "sideways"}, 2, "",
         "--to sideways: give a block order, usual or reversed, or a layout, sav, srm, sps or retron5"},
        {"convert to the order it has", {"convert", "r.sav", "--to", "reversed"}, 0,
         "r.sav: already in the reversed block order; nothing changed\n", nullptr},
    };
    const Bytes before = ReadAll(dir / "a.sav");
    for (const CommandLine& c : cases) {
        SCOPED_TRACE(c.label);
        const Result r = run(c.args);
        EXPECT_EQ(r.exit, c.exit);
        if (c.out) {
            EXPECT_EQ(r.out.toStdString(), c.out);
        }
        for (const QString& part : c.outHas) EXPECT_TRUE(r.out.contains(part)) << r.out.toStdString();
        if (c.errHas) {
            EXPECT_TRUE(r.err.startsWith("velmorandix-cli: ") && r.err.contains(c.errHas)) << r.err.toStdString();
        } else {
            EXPECT_EQ(r.err, QString());
        }
    }
    EXPECT_EQ(ReadAll(dir / "a.sav"), before) << "nothing above writes";
    EXPECT_EQ(ReadAll(dir / "r.sav"), ReversedBlocks(before));
    EXPECT_TRUE(run({"set", "--help"}).out.contains("--slot <N>"));

    // A file's name is printed as it stands, also where it looks like a placeholder.
    WriteAll(dir / "p%1.sav", Sample());
    EXPECT_TRUE(run({"show", "p%1.sav"}).out.startsWith("p%1.sav: 8208 bytes, usual block order\n"));
}

// Checks the form of the JSON as scripts see it: which keys there are, and whether a value is a
// number or an object. Counts, flags and brightness are plain numbers, while the other lists give
// an object with position and text.
TEST_F(Companion, ShowJsonHasEverySlotAndValueUnderItsName) {
    const QJsonObject all = json({"show", "a.sav", "--json"});
    EXPECT_EQ(all["file"].toString(), "a.sav");
    EXPECT_EQ(all["length"].toInteger(), 8208);
    EXPECT_EQ(all["layout"].toString(), "sav");
    EXPECT_EQ(all["saveOffset"].toInteger(), 0);
    EXPECT_EQ(all["blockOrder"].toString(), "usual");
    EXPECT_EQ(all["content"].toString(), "save");
    const QJsonArray listed = all["slots"].toArray();
    ASSERT_EQ(listed.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(listed[i]["slot"].toInt(), i + 1);
        // QJsonObject::keys() gives the names sorted and not in the order of the table, so the
        // expected list is sorted as well. The comparison fails on a missing name and on an extra
        // one.
        EXPECT_EQ(listed[i]["values"].toObject().keys(), [] { auto k = ValueNames; k.sort(); return k; }());
    }
    const QJsonObject two = listed[1].toObject();
    EXPECT_EQ(two["state"].toString(), "game");
    const QJsonObject v = two["values"].toObject();
    // toInt() gives 0 for a string, which would hide a wrong type behind a wrong value. isDouble()
    // is true for any JSON number, whole ones included.
    EXPECT_TRUE(v["health"].isDouble());
    EXPECT_EQ(v["health"].toInt(), 1234);
    EXPECT_EQ(v["bullets"].toInt(), 65535);
    EXPECT_EQ(v["level"].toObject(), (QJsonObject{{"position", 14}, {"text", "14 - Halls Of The Damned"}}));
    EXPECT_EQ(v["weapon"].toObject(), (QJsonObject{{"position", 6}, {"text", "BFG 9000"}}));
    EXPECT_TRUE(v["brightness"].isDouble());
    EXPECT_EQ(v["brightness"].toInt(), 8); // as the game shows it, and as set takes it
    EXPECT_EQ(v["ownsShotgun"].toInt(), 2);
    EXPECT_EQ(v["music"].toInt(), 0);
    EXPECT_EQ(v["autorun"].toInt(), 1);

    // An empty slot says so and shows a new game's values, as the window does.
    const QJsonObject three = listed[2].toObject();
    // The marker of slot 3 is not 255, so ShownValues() gives the defaults and nothing of the
    // record: health 100, maxShells 50, level 1. The default brightness is position 3, printed as
    // 4.
    EXPECT_EQ(three["state"].toString(), "empty");
    EXPECT_EQ(three["values"]["health"].toInt(), 100);
    EXPECT_EQ(three["values"]["maxShells"].toInt(), 50);
    EXPECT_EQ(three["values"]["level"].toObject(), (QJsonObject{{"position", 1}, {"text", "01 - Hanger"}}));
    EXPECT_EQ(three["values"]["brightness"].toInt(), 4);

    // The same slots in the other block order.
    const QJsonObject reversed = json({"show", "r.sav", "--json"});
    EXPECT_EQ(reversed["blockOrder"].toString(), "reversed");
    // Compares all four slots at once, states and values. Only the blockOrder entry may tell the
    // two files apart.
    EXPECT_EQ(reversed["slots"], all["slots"]);

    const QJsonArray one = json({"show", "a.sav", "--json", "--slot", "2"})["slots"].toArray();
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].toObject(), two);

    // What the file holds, for a script that would write into it.
    WriteAll(dir / "blank.sav", Bytes(8192, 0xFF));
    // In a file of 0xFF every marker byte is 255, the value that marks a game. Only neverWritten()
    // makes these records empty, and so the file blank instead of a save.
    EXPECT_EQ(json({"show", "blank.sav", "--json"})["content"].toString(), "blank");
    EXPECT_EQ(json({"show", "notes.txt", "--json"})["content"].toString(), "other");

    // A slot that cannot be shown is no failure of show: the exit status is still 0, which json()
    // checks. The slot has a reason in place of its values, so a script cannot take half-read
    // values from it.
    const QJsonObject refused = json({"show", "u.sav", "--json", "--slot", "2"})["slots"][0].toObject();
    EXPECT_EQ(refused["state"].toString(), "cannot be shown");
    EXPECT_EQ(refused["reason"].toString(), "level is 30, outside 0 to 24");
    EXPECT_FALSE(refused.contains("values"));
}

// In JSON a difference holds the same forms as show does: flags as 1 and 0 and not yes and no, and
// list values as objects with position and text.
TEST_F(Companion, DiffJsonListsEachDifference) {
    const Result r = run({"diff", "a.sav", "b.sav", "--json"});
    EXPECT_EQ(r.exit, 1);
    const QJsonObject o = ParseJson(r.out);
    EXPECT_EQ(o["a"].toString(), "a.sav");
    EXPECT_EQ(o["b"].toString(), "b.sav");
    const QJsonArray d = o["differences"].toArray();
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].toObject(), (QJsonObject{{"slot", 1}, {"name", "ownsFists"}, {"a", 1}, {"b", 0}}));
    EXPECT_EQ(d[1].toObject(), (QJsonObject{{"slot", 2}, {"name", "health"}, {"a", 1234}, {"b", 1235}}));
    EXPECT_EQ(d[2]["b"].toObject(), (QJsonObject{{"position", 15}, {"text", "15 - Spawning Vats"}}));

    // A slot that holds a game in one and not in the other.
    Bytes emptied = Sample();
    // Byte 384 is the marker of slot 4's record in the usual block order. With it at 0 holdsGame()
    // is false, though the rest of the record still stands.
    emptied[384] = 0;
    WriteAll(dir / "e.sav", emptied);
    const QJsonArray state = ParseJson(run({"diff", "a.sav", "e.sav", "--json"}).out)["differences"].toArray();
    ASSERT_FALSE(state.isEmpty());
    // A change of state is listed first for its slot, under the name "state". Rows for single
    // values may follow it, so only the first entry is compared and not their number.
    EXPECT_EQ(state[0].toObject(), (QJsonObject{{"slot", 4}, {"name", "state"}, {"a", "game"}, {"b", "empty"}}));

    EXPECT_EQ(run({"diff", "a.sav", "r.sav", "--json"}).exit, 0);
}

// The record of slot n in a file in the usual order.
Bytes Record(const Bytes& file, int n) { return gui::RecordInFile(file, n); }

// Checks set in two ways for each block order: through show, which could share a mistake with set,
// and then in the file's bytes, against constants written out here and an image that the test
// helpers build.
TEST_F(Companion, SetThenShowGivesTheValuesBackAndWritesAsTheWindowsSave) {
    for (const char* name : {"a.sav", "r.sav"}) {
        SCOPED_TRACE(name);
        // name is a plain pointer, so == needs a std::string on one side to compare the characters
        // and not the addresses.
        const bool reversed = name == std::string("r.sav");
        const Bytes before = ReadAll(dir / name);
        const QJsonObject shownBefore = json({"show", name, "--json"});
        // Many of the values lie at the ends of their ranges: health 0 and armour 65535, level 24,
        // difficulty 0, weapon 7, brightness 1. Ten values are named here; the other seventeen
        // must come through unchanged.
        const Result r = run({"set", name, "--slot", "2", "health=0", "armour=65535", "level=24", "difficulty=0",
                              "weapon=7", "ownsFists=2", "ownsShotgun=0", "music=1", "autorun=0", "brightness=1"});
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());

        const QJsonObject shown = json({"show", name, "--json"});
        EXPECT_EQ(shown["blockOrder"].toString(), reversed ? "reversed" : "usual");
        // Starts from what was shown before and replaces just the ten values given to set.
        // Comparing the whole object then also proves that no other value moved.
        QJsonObject expected = shownBefore["slots"][1]["values"].toObject();
        expected["health"] = 0;
        expected["armour"] = 65535;
        expected["level"] = QJsonObject{{"position", 24}, {"text", "24 - Military Base"}};
        expected["difficulty"] = QJsonObject{{"position", 0}, {"text", "I'm Too Young To Die"}};
        expected["weapon"] = QJsonObject{{"position", 7}, {"text", "Chain Saw"}};
        expected["ownsFists"] = 2;
        expected["ownsShotgun"] = 0;
        expected["music"] = 1;
        expected["autorun"] = 0;
        expected["brightness"] = 1;
        EXPECT_EQ(shown["slots"][1]["values"].toObject(), expected);
        for (qsizetype i : {0, 2, 3}) EXPECT_EQ(shown["slots"][i], shownBefore["slots"][i]) << i;

        // The bytes: the other records as they were, slot 2 with its constant
        // bytes and byte 1 kept, the fill and signature, the tail untouched.
        const Bytes after = ReadAll(dir / name);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(std::equal(after.begin() + 512, after.end(), before.begin() + 512));
        // Reversing the blocks twice gives the first bytes again, so both files can be looked at
        // in the usual order, where Record() finds the slots.
        const Bytes usualAfter = reversed ? ReversedBlocks(after) : after;
        const Bytes usualBefore = reversed ? ReversedBlocks(before) : before;
        for (int n : {1, 3, 4}) EXPECT_EQ(Record(usualAfter, n), Record(usualBefore, n)) << n;
        const Bytes two = Record(usualAfter, 2);
        // Bytes 0 to 15 of slot 2. 77 is the byte 1 that was there before, the second 24 is the
        // level, and 53 is the slot code 2 + 51. The options byte is 7: messages and sound effects
        // were on, music came on, autorun went off, and brightness 1 is stored as position 0.
        // Armour 65535 is 255, 255 and health is 0, 0.
        const Bytes constants{255, 77, 0, 24, 24, 0b000'00111, 18, 53, 0, 1, 0, 2, 255, 255, 0, 0};
        EXPECT_EQ(Bytes(two.begin(), two.begin() + 16), constants);
        EXPECT_EQ(int(two[22]), 9);
        EXPECT_EQ(Bytes(two.begin() + 40, two.begin() + 46), Bytes(6, 0));
        SlotTable table;
        // Copying raw bytes into a SaveSlot is allowed because it is trivially copyable and
        // exactly 48 bytes long, as save_slot.h asserts. ExpectedImage() then gives the whole 512
        // bytes, so the bytes between the records and the signature are compared too.
        for (int n = 1; n <= 4; ++n) std::memcpy(&table(n), Record(usualAfter, n).data(), 48);
        EXPECT_EQ(Bytes(usualAfter.begin(), usualAfter.begin() + 512), testing::ExpectedImage(table));
    }
}

// One value is named, but StoreValues() takes a full set: the other 26 come from the defaults that
// the empty slot showed, and WriteConstants() sets the marker that turns it into a game.
TEST_F(Companion, SetOfAnEmptySlotMakesItAGameOfTheDefaults) {
    ASSERT_EQ(run({"set", "a.sav", "--slot", "3", "cells=7"}).exit, 0);
    const QJsonObject three = json({"show", "a.sav", "--json"})["slots"][2].toObject();
    EXPECT_EQ(three["state"].toString(), "game");
    EXPECT_EQ(three["values"]["cells"].toInt(), 7);
    EXPECT_EQ(three["values"]["health"].toInt(), 100);
    EXPECT_EQ(int(Record(ReadAll(dir / "a.sav"), 3)[1]), 0x3C) << "byte 1 kept";
}

TEST_F(Companion, EveryRefusedSetLeavesTheFilesAsTheyWere) {
    struct Refused {
        QStringList args;
        const char* errHas;
    };
    const Refused cases[] = {
        {{"set", "a.sav", "--slot", "2", "helth=5"}, "no value is named helth"},
        {{"set", "a.sav", "--slot", "2", "health=5", "helth=6"}, "no value is named helth"},
        {{"set", "a.sav", "--slot", "2", "health=1", "health=2"}, "health=2: health is given twice; give each value once"},
        {{"set", "a.sav", "--slot", "1", "--slot", "2", "health=1"}, "--slot is given 2 times (1, 2); give it once"},
        {{"set", "notes.txt", "--slot", "1", "health=5"},
         "notes.txt: no saved game was found in it, so it may be no save file; nothing written (--force writes it all the same)"},
        {{"convert", "notes.txt", "--to", "reversed"}, "notes.txt: no saved game was found in it"},
        {{"convert", "notes.txt", "--to", "srm", "-o", "notes.srm"}, "notes.txt: no saved game was found in it"},
        {{"convert", "a.sav", "--to", "srm"}, "--to srm makes a file of another length: give --output OUT; FILE stays as it is"},
        {{"convert", "a.srm", "--to", "sav"}, "--to sav makes a file of another length"},
        {{"convert", "a.sav", "--to", "reversed", "--to", "usual"}, "--to is given 2 times (reversed, usual); give it once"},
        {{"convert", "a.sav", "--to", "reversed", "-o", "x.sav", "-o", "y.sav"}, "--output is given 2 times"},
        {{"convert", "a.sav", "--to", "reversed", "-o", "sub"}, SubIsAFolder.c_str()},
        {{"set", "a.sav", "--slot", "2", "health=65536"}, "health takes a whole number from 0 to 65535"},
        {{"set", "a.sav", "--slot", "2", "armour=-1"}, "armour takes a whole number from 0 to 65535"},
        {{"set", "a.sav", "--slot", "2", "shells=1.5"}, "shells takes a whole number"},
        {{"set", "a.sav", "--slot", "2", "shells="}, "shells takes a whole number"},
        {{"set", "a.sav", "--slot", "2", "level=25"}, "level takes a whole number from 0 to 24"},
        {{"set", "a.sav", "--slot", "2", "difficulty=4"}, "from 0 to 3"},
        {{"set", "a.sav", "--slot", "2", "weapon=8"}, "from 0 to 7"},
        {{"set", "a.sav", "--slot", "2", "ownsBfg9000=3"}, "ownsBfg9000 takes a whole number from 0 to 2"},
        {{"set", "a.sav", "--slot", "2", "music=2"}, "music takes a whole number from 0 to 1"},
        {{"set", "a.sav", "--slot", "2", "brightness=0"}, "brightness takes a whole number from 1 to 8"},
        {{"set", "a.sav", "--slot", "2", "brightness=9"}, "from 1 to 8"},
        {{"set", "a.sav", "--slot", "2", "health"}, "health: give a value as NAME=VALUE"},
        {{"set", "a.sav", "--slot", "2"}, "at least one NAME=VALUE"},
        {{"set", "a.sav", "health=5"}, "set needs --slot"},
        {{"set", "a.sav", "--slot", "0", "health=5"}, "--slot 0: slots run from 1 to 4"},
        {{"set", "u.sav", "--slot", "2", "level=3"}, "u.sav: slot 2 cannot be shown (level is 30, outside 0 to 24)"},
        {{"set", "none.sav", "--slot", "1", "health=5"}, "none.sav: "},
        {{"set", "no-folder/x.sav", "--slot", "1", "health=5"}, "no-folder/x.sav: "},
        {{"convert", "short.sav", "--to", "reversed"}, "short.sav: 200 bytes, shorter than a save's 512"},
        {{"convert", "a.sav", "--to", "reversed", "--output", "no-folder/x.sav"}, "no-folder/x.sav: "},
        // An empty name is said so, not as the system's reason after no name.
        {{"set", "", "--slot", "1", "health=5"}, "velmorandix-cli: The file name is empty.\n"},
        {{"convert", "a.sav", "--to", "reversed", "--output", ""}, "velmorandix-cli: The file name is empty.\n"},
        {{"convert", "a.sav", "--to", "sps", "--rom", "", "--output", "x.sps"}, "velmorandix-cli: The file name is empty.\n"},
    };
    WriteAll(dir / "short.sav", testing::RandomBytes(200, 1));
    fs::create_directory(dir / "sub");
    // Every file and folder, and what each file holds.
    const auto snapshot = [&] {
        std::map<fs::path, Bytes> all;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            all[entry.path()] = entry.is_regular_file() ? ReadAll(entry.path()) : Bytes{};
        return all;
    };
    const std::map<fs::path, Bytes> files = snapshot();
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.startsWith("velmorandix-cli: ") && r.err.contains(c.errHas)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << "one line, one message";
        EXPECT_EQ(snapshot(), files) << "a file changed, or one was made";
    }
}

// Without --output the file is converted in place. The middle state is compared with
// ReversedBlocks() as well, since a convert that did nothing at all would also give the original
// back after two runs.
TEST_F(Companion, ConvertTwiceGivesTheOriginalBytes) {
    const Bytes original = ReadAll(dir / "a.sav");
    Result r = run({"convert", "a.sav", "--to", "reversed"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out + r.err, QString());
    EXPECT_EQ(ReadAll(dir / "a.sav"), ReversedBlocks(original));
    r = run({"convert", "a.sav", "--to", "usual"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(ReadAll(dir / "a.sav"), original);
}

TEST_F(Companion, ConvertToAnOutputKeepsTheInputAndItsTail) {
    const Bytes original = ReadAll(dir / "a.sav");
    WriteAll(dir / "out.sav", testing::RandomBytes(20000, 9)); // longer: replaced whole
    ASSERT_EQ(run({"convert", "a.sav", "--to", "reversed", "--output", "out.sav", "--force"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "out.sav"), ReversedBlocks(original));
    EXPECT_EQ(ReadAll(dir / "a.sav"), original);

    ASSERT_EQ(run({"convert", "out.sav", "--to", "usual", "-o", "back.sav"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "back.sav"), original);

    // Already in the order asked for: the output is a copy.
    const Result r = run({"convert", "a.sav", "--to", "usual", "-o", "copy.sav"});
    EXPECT_EQ(r.out, QString("a.sav: already in the usual block order; copy.sav is a copy of it\n"));
    EXPECT_EQ(ReadAll(dir / "copy.sav"), original);
}

// convert --output replaces the whole file that stands there: a picture, a
// ROM or an archive never; a file that holds saved games (a .gsv too, which
// is never written in place) or other bytes only with --force; a blank or
// an empty file, or a new path, at once.
TEST_F(Companion, ConvertReplacesAnOutputThatHoldsSomethingOnlyWithForce) {
    WriteAll(dir / "fresh.sav", Bytes(512, 0xFF));
    const struct {
        const char* name;
        Bytes file; // empty with `exists` false: no file there
        const char* refusal; // null: replaced without --force
        bool forced;         // whether --force replaces it
        bool exists = true;
    } outputs[] = {
        {"keep.sav", Sample(),
         "keep.sav: it holds saved games, which the new file would replace; nothing written (--force replaces it all the same)",
         true},
        {"keep.gsv", testing::GameSharkSpFile(testing::DevicePayload(SaveAt(Sample(), 0))),
         "keep.gsv: it holds saved games, which the new file would replace", true},
        {"keep.srm", SampleSrm(), "keep.srm: it holds saved games", true},
        {"notes.txt", Notes(),
         "notes.txt: no saved game was found in it, so it may be no save file; nothing written (--force replaces it all "
         "the same)",
         true},
        {"photo.jpg", testing::Jpeg(), "photo.jpg is a picture, not a save file.", false},
        {"Doom.gba", testing::GbaRom(), "Doom.gba is a game's ROM, not its save file.", false},
        {"Doom.zip", testing::Zip(), "Doom.zip is an archive, not a save file.", false},
        {"blank.sav", Bytes(8192, 0xFF), nullptr, true},
        {"zero.sav", Bytes(512, 0x00), nullptr, true},
        {"empty.sav", {}, nullptr, true},
        {"new.sav", {}, nullptr, true, false},
    };
    // The block order into a copy of the input, and a new layout.
    const struct {
        QStringList args;
        Bytes made;
    } conversions[] = {
        {{"convert", "fresh.sav", "--to", "usual", "-o"}, Bytes(512, 0xFF)},
        {{"convert", "a.srm", "--to", "sav", "-o"}, SaveAt(Sample(), 0)},
    };
    const Bytes srm = ReadAll(dir / "a.srm");
    for (const auto& c : conversions)
        for (const auto& o : outputs)
            for (const bool force : {false, true}) {
                const QStringList args = c.args + QStringList{o.name} + (force ? QStringList{"--force"} : QStringList{});
                SCOPED_TRACE(args.join(' ').toStdString());
                if (o.exists) WriteAll(dir / o.name, o.file);
                else fs::remove(dir / o.name);
                const Result r = run(args);
                if (o.refusal && (!force || !o.forced)) {
                    EXPECT_EQ(r.exit, 2);
                    EXPECT_EQ(r.out, QString());
                    EXPECT_TRUE(r.err.startsWith(QString("velmorandix-cli: ") + o.refusal) && r.err.count('\n') == 1)
                        << r.err.toStdString();
                    EXPECT_EQ(ReadAll(dir / o.name), o.file) << "kept to the byte";
                } else {
                    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
                    EXPECT_EQ(ReadAll(dir / o.name), c.made);
                }
                EXPECT_EQ(ReadAll(dir / "fresh.sav"), Bytes(512, 0xFF));
                EXPECT_EQ(ReadAll(dir / "a.srm"), srm);
            }
}

// A file of zeros holds no marker and no signature in either order, and turning its blocks changes
// nothing. The convert therefore succeeds and leaves the same bytes, with a note that the order
// could not be told.
TEST_F(Companion, ConvertOfAFileThatTellsNoOrderSaysSo) {
    WriteAll(dir / "zero.sav", Bytes(8192, 0));
    const Result r = run({"convert", "zero.sav", "--to", "reversed"});
    EXPECT_EQ(r.exit, 0);
    EXPECT_TRUE(r.err.contains("zero.sav: note: nothing in it tells its block order")) << r.err.toStdString();
    EXPECT_EQ(ReadAll(dir / "zero.sav"), Bytes(8192, 0));
}

// Whatever show --json prints, set takes back unchanged, with the same meaning.
TEST_F(Companion, EveryValueShowPrintsIsTakenBackBySet) {
    const auto assignments = [](const QJsonObject& values) {
        QStringList args;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // Level, difficulty and weapon are objects, of which set takes the position; every
            // other value is a number that set takes as printed. Brightness needs no step back to
            // its position, since both commands use the form 1 to 8.
            const int value = it->isObject() ? it->toObject()["position"].toInt() : it->toInt();
            args << it.key() + '=' + QString::number(value);
        }
        return args;
    };
    for (int n : {2, 3}) { // a game with a greyed flag, and an empty slot's new game
        SCOPED_TRACE(n);
        const QJsonObject before = json({"show", "a.sav", "--json", "--slot", QString::number(n)})["slots"][0]["values"].toObject();
        const Result r = run(QStringList{"set", "a.sav", "--slot", QString::number(n)} + assignments(before));
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        // Only the values are compared. For slot 3 the state does change, from empty to game,
        // because the set writes the defaults it had shown into the record.
        EXPECT_EQ(json({"show", "a.sav", "--json", "--slot", QString::number(n)})["slots"][0]["values"].toObject(), before);
    }
    for (int brightness = 1; brightness <= 8; ++brightness) {
        SCOPED_TRACE(brightness);
        ASSERT_EQ(run({"set", "a.sav", "--slot", "1", "brightness=" + QString::number(brightness)}).exit, 0);
        const QJsonValue shown = json({"show", "a.sav", "--json", "--slot", "1"})["slots"][0]["values"]["brightness"];
        EXPECT_EQ(shown.toInt(), brightness);
        // Read from the file itself, since a show and a set that were wrong by the same step would
        // agree with each other. Brightness 5, for example, must be stored as position 4, which is
        // 4 * 32 = 128 in the options byte, and the five flags below it fall away in the shift.
        EXPECT_EQ(Record(ReadAll(dir / "a.sav"), 1)[5] >> 5, brightness - 1) << "bits 5 to 7 of the options byte";
        ASSERT_EQ(run({"set", "a.sav", "--slot", "1", "brightness=" + QString::number(shown.toInt())}).exit, 0);
        EXPECT_EQ(Record(ReadAll(dir / "a.sav"), 1)[5] >> 5, brightness - 1);
    }
}

TEST_F(Companion, ForceWritesIntoAFileWithoutASave) {
    const Result r = run({"set", "notes.txt", "--slot", "1", "health=5", "--force"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const QJsonObject shown = json({"show", "notes.txt", "--json"});
    // The same file was "other" before: the forced set gave slot 1 its marker, so from now on the
    // file is taken as a save and needs no --force.
    EXPECT_EQ(shown["content"].toString(), "save");
    EXPECT_EQ(shown["slots"][0]["values"]["health"].toInt(), 5);
    const Bytes after = ReadAll(dir / "notes.txt");
    // Only the first 512 bytes may change. Notes() builds the same text at each call, so it can
    // stand for the file as it was before.
    EXPECT_TRUE(std::equal(after.begin() + 512, after.end(), Notes().begin() + 512)) << "the rest as it was";

    // A blank chip, or an emptied file, is taken without it.
    WriteAll(dir / "zero.sav", Bytes(512, 0));
    WriteAll(dir / "empty.sav", {});
    EXPECT_EQ(run({"set", "zero.sav", "--slot", "4", "cells=1"}).exit, 0);
    EXPECT_EQ(run({"set", "empty.sav", "--slot", "4", "cells=1"}).exit, 0);
    // An empty file grows to the size of one save, the least that can hold the four slots and the
    // signature.
    EXPECT_EQ(ReadAll(dir / "empty.sav").size(), std::size_t{512});
}

// An emulator's new save file, all 0xFF: four empty slots, and set takes a
// game into one of them without --force, the other records kept as they were.
TEST_F(Companion, SetWritesIntoAFreshSaveFile) {
    // The same blank save in three places: alone in 512 bytes, at the start of 8192, and at byte
    // 131072 of an .srm. saveAt tells the checks below where to look for it.
    const struct {
        const char* name;
        Bytes file;
        std::size_t saveAt;
    } fresh[] = {{"fresh.sav", Bytes(512, 0xFF), 0}, {"fresh8k.sav", Bytes(8192, 0xFF), 0},
                 {"fresh.srm", SrmWith(Bytes(8192, 0xFF)), 131072}};
    for (const auto& f : fresh) {
        SCOPED_TRACE(f.name);
        WriteAll(dir / f.name, f.file);
        const QJsonObject shown = json({"show", f.name, "--json"});
        EXPECT_EQ(shown["content"].toString(), "blank");
        for (const QJsonValue slot : shown["slots"].toArray()) EXPECT_EQ(slot["state"].toString(), "empty");

        const Result r = run({"set", f.name, "--slot", "3", "health=42"});
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        const Bytes after = ReadAll(dir / f.name);
        ASSERT_EQ(after.size(), f.file.size());
        const Bytes save = SaveAt(after, f.saveAt);
        // The three slots that were not named keep all their 0xFF bytes, marker included. If set
        // wrote as much as one other byte into them, neverWritten() would be false and they would
        // turn into games with values out of range.
        for (int n : {1, 2, 4}) EXPECT_EQ(Record(save, n), Bytes(48, 0xFF)) << "slot " << n;
        EXPECT_EQ(json({"show", f.name, "--json", "--slot", "3"})["slots"][0]["values"]["health"].toInt(), 42);
        // The signature has 53 characters and stands at bytes 448 to 500 of the save, so a save
        // written into a blank file can be known by it later.
        EXPECT_EQ(std::string(save.begin() + 448, save.begin() + 501), "Modified with Velmorandix written by Orbelandrimuskov");
    }
}

// RetroArch's VBA .srm: the save at 131,072, and nothing else of the file touched.
TEST_F(Companion, SrmIsShownSetAndConvertedWhereItsSaveLies) {
    const Bytes srm = SampleSrm();
    const QJsonObject shown = json({"show", "a.srm", "--json"});
    EXPECT_EQ(shown["length"].toInteger(), 139264);
    EXPECT_EQ(shown["layout"].toString(), "srm");
    EXPECT_EQ(shown["saveOffset"].toInteger(), 131072);
    EXPECT_EQ(shown["blockOrder"].toString(), "usual");
    EXPECT_EQ(shown["slots"], json({"show", "a.sav", "--json"})["slots"]);

    ASSERT_EQ(run({"set", "a.srm", "--slot", "2", "health=7"}).exit, 0);
    const Bytes after = ReadAll(dir / "a.srm");
    ASSERT_EQ(after.size(), srm.size());
    // Looks at every byte of the file and allows a change only in the 512 from 131072 on, so up to
    // 131583. It does not ask which of them changed; the diff below shows that health of slot 2 is
    // the only value that did.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != srm[i]) {
            EXPECT_TRUE(i >= 131072 && i < 131584) << "byte " << i << " changed";
        }
    const Result d = run({"diff", "a.sav", "a.srm", "--json"});
    EXPECT_EQ(d.exit, 1);
    EXPECT_EQ(ParseJson(d.out)["differences"].toArray(),
              (QJsonArray{QJsonObject{{"slot", 2}, {"name", "health"}, {"a", 1234}, {"b", 7}}}));
    // The set above changed a.srm; the conversions below compare with the first bytes, so these
    // are put back.
    WriteAll(dir / "a.srm", srm);

    // Out into a plain .sav and back: the same bytes.
    Result r = run({"convert", "a.srm", "--to", "sav", "--output", "back.sav"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out + r.err, QString());
    // Only the 512 bytes of the save come out. What an .srm has around them is made anew on the
    // way back, and the file has to be equal to the first one in full.
    EXPECT_EQ(ReadAll(dir / "back.sav"), SaveAt(Sample(), 0));
    r = run({"convert", "back.sav", "--to", "srm", "-o", "again.srm"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out + r.err, QString());
    EXPECT_EQ(ReadAll(dir / "again.srm"), srm);
    EXPECT_EQ(ReadAll(dir / "a.srm"), srm);

    // A plain file's bytes after its save have no place in an .srm: said so.
    r = run({"convert", "a.sav", "--to", "srm", "-o", "tail.srm"});
    ASSERT_EQ(r.exit, 0);
    // A note is no refusal: the exit status is 0 and the file is made. The whole text is compared,
    // so a second message would fail here.
    EXPECT_EQ(r.err, QString("velmorandix-cli: a.sav: note: tail.srm takes its save alone; "
                             "the other bytes, not all 0xFF, are left out\n"));
    EXPECT_EQ(ReadAll(dir / "tail.srm"), srm);

    // Already in the layout asked for: the output is a copy.
    r = run({"convert", "a.srm", "--to", "srm", "-o", "copy.srm"});
    EXPECT_EQ(r.out, QString("a.srm: already a RetroArch .srm; copy.srm is a copy of it\n"));
    EXPECT_EQ(ReadAll(dir / "copy.srm"), srm);

    // The block order turns the save where it lies, in place, and back.
    ASSERT_EQ(run({"convert", "a.srm", "--to", "reversed"}).exit, 0);
    // Only the 512 bytes of the save are turned. A program that reversed every block of the file
    // could pass the check of show below, but not this comparison with a file built around the
    // turned save.
    EXPECT_EQ(ReadAll(dir / "a.srm"), SrmWith(ReversedBlocks(SaveAt(Sample(), 0))));
    EXPECT_EQ(json({"show", "a.srm", "--json"})["blockOrder"].toString(), "reversed");
    ASSERT_EQ(run({"convert", "a.srm", "--to", "usual", "-o", "usual.srm"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "usual.srm"), srm);
    ASSERT_EQ(run({"convert", "a.srm", "--to", "usual"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "a.srm"), srm);
}

// The note on bytes that a conversion leaves out sees the first byte after
// the save as well as the last, and says nothing where all of them are 0xFF.
TEST_F(Companion, ConvertToSrmNotesEveryByteItLeavesOut) {
    const Bytes save = SaveAt(Sample(), 0);
    const auto withTail = [&](std::size_t length, std::size_t at, std::uint8_t byte) {
        Bytes file(length, FillByte);
        std::copy(save.begin(), save.end(), file.begin());
        if (at < length) file[at] = byte;
        return file;
    };
    const std::string note = "velmorandix-cli: f.sav: note: f.srm takes its save alone; "
                             "the other bytes, not all 0xFF, are left out\n";
    const struct {
        const char* what;
        Bytes file;
        bool noted;
    } cases[] = {
        {"513 bytes, byte 512 not 0xFF", withTail(513, 512, 0x00), true},
        {"8,192 bytes, only byte 512 not 0xFF", withTail(8192, 512, 0x7E), true},
        {"8,192 bytes, only the last not 0xFF", withTail(8192, 8191, 0x00), true},
        {"8,192 bytes, all 0xFF after the save", withTail(8192, 8192, 0), false},
        {"512 bytes", save, false},
    };
    for (const auto& c : cases) {
        WriteAll(dir / "f.sav", c.file);
        fs::remove(dir / "f.srm");
        const Result r = run({"convert", "f.sav", "--to", "srm", "-o", "f.srm"});
        ASSERT_EQ(r.exit, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), c.noted ? note : std::string()) << c.what;
        EXPECT_EQ(ReadAll(dir / "f.srm"), SrmWith(save)) << c.what;
    }
}

// The sample's save in a SharkPort file as mGBA exports it: every 8-byte
// block reversed, in a payload of 64 KiB.
testing::SharkPort SampleSps() {
    testing::SharkPort sps;
    sps.payload = testing::DevicePayload(ReversedBlocks(SaveAt(Sample(), 0)));
    return sps;
}

// The same SharkPort file with another save in its payload: the checksum anew.
Bytes WithSave(testing::SharkPort sps, const Bytes& save) {
    // sps is a copy, so the caller's file stays as it was. The save goes over the first bytes of
    // the payload and the rest of it is kept. Without the reset a checksum set by the caller would
    // be written as it stands and not worked out for the new bytes.
    std::copy(save.begin(), save.end(), sps.payload.begin());
    sps.checksum.reset();
    return sps.file();
}

// A ROM image's first 0xC0 bytes: the header that a SharkPort file copies.
Bytes RomImage() {
    // Zeros but for the header fields used here: the title at 0xA0, the game code at 0xAC, the
    // maker code at 0xB0 and the check byte at 0xBD. The expected cartHeader in the SharkPort test
    // is made of these, so the two must be changed together.
    Bytes rom(0x400, 0);
    const std::string title = "DOOM";
    std::copy(title.begin(), title.end(), rom.begin() + 0xA0);
    const std::string code = "ADME";
    std::copy(code.begin(), code.end(), rom.begin() + 0xAC);
    rom[0xB0] = '7';
    rom[0xB1] = '0';
    rom[0xBD] = 0x5C;
    return rom;
}

TEST_F(Companion, SharkPortIsShownSetAndConvertedWithItsChecksum) {
    const testing::SharkPort sps = SampleSps();
    WriteAll(dir / "a.sps", sps.file());
    const QJsonObject shown = json({"show", "a.sps", "--json"});
    EXPECT_EQ(shown["layout"].toString(), "sps");
    EXPECT_EQ(shown["layoutName"].toString(), "SharkPort (GameShark / Action Replay)");
    EXPECT_EQ(shown["saveOffset"].toInteger(), static_cast<qint64>(sps.saveAt()));
    EXPECT_EQ(shown["blockOrder"].toString(), "reversed");
    EXPECT_EQ(shown["checksum"].toString(), "right");
    EXPECT_EQ(shown["writable"].toBool(), true);
    EXPECT_EQ(shown["slots"], json({"show", "a.sav", "--json"})["slots"]);
    EXPECT_TRUE(run({"show", "a.sps", "--slot", "1"}).out.startsWith(
        QString("a.sps: %1 bytes, SharkPort (GameShark / Action Replay), save at byte 99, reversed block order\n")
            .arg(sps.file().size())));
    EXPECT_EQ(sps.saveAt(), 99u);

    // set writes the save as into a .sav, in the file's order, and the checksum anew.
    ASSERT_EQ(run({"set", "a.sps", "--slot", "2", "health=7"}).exit, 0);
    ASSERT_EQ(run({"set", "a.sav", "--slot", "2", "health=7"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "a.sps"), WithSave(sps, ReversedBlocks(SaveAt(ReadAll(dir / "a.sav"), 0))));
    EXPECT_EQ(json({"show", "a.sps", "--json"})["checksum"].toString(), "right");
    WriteAll(dir / "a.sav", Sample());
    WriteAll(dir / "a.sps", sps.file());

    // A wrong checksum is read, said, and made right by set.
    testing::SharkPort wrong = sps;
    wrong.checksum = 0x12345678;
    WriteAll(dir / "w.sps", wrong.file());
    EXPECT_EQ(json({"show", "w.sps", "--json"})["checksum"].toString(), "wrong");
    EXPECT_TRUE(run({"show", "w.sps"}).out.contains("\nIts checksum is wrong; set writes it right.\n"));
    ASSERT_EQ(run({"set", "w.sps", "--slot", "1", "level=3"}).exit, 0);
    EXPECT_EQ(json({"show", "w.sps", "--json"})["checksum"].toString(), "right");

    // Out into a .sav, and back with the player's ROM image, dated by the clock.
    Result r = run({"convert", "a.sps", "--to", "sav", "--output", "back.sav"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_EQ(r.out + r.err, QString()) << "the header and the payload's zeros are no save: no note";
    EXPECT_EQ(ReadAll(dir / "back.sav"), ReversedBlocks(SaveAt(Sample(), 0)));
    WriteAll(dir / "Doom.gba", RomImage());
    r = run({"convert", "back.sav", "--to", "sps", "--output", "again.sps"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, QString("velmorandix-cli: --to sps: A new SharkPort (GameShark / Action Replay) file needs your own "
                             "image of the cartridge, since the file carries a copy of its header. Give --rom ROM.\n"));
    EXPECT_FALSE(fs::exists(dir / "again.sps"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORANDIX_CLOCK", "2027-01-02T15:04:05");
    r = Cli(dir.path(), {"convert", "back.sav", "--to", "sps", "--rom", "Doom.gba", "--output", "again.sps"}, env);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    testing::SharkPort made;
    made.title = std::string("DOOM\0\0\0\0\0\0\0\0", 12);
    made.date = "01/02/2027 03:04:05 PM";
    made.cartHeader = {'D', 'O', 'O', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'D', 'M', 'E', 0, 0, 0x5C, '7', 1, 0, 0, 0, 0, 0, 0, 0};
    made.payload = ReversedBlocks(SaveAt(Sample(), 0));
    EXPECT_EQ(ReadAll(dir / "again.sps"), made.file());
    EXPECT_EQ(json({"show", "again.sps", "--json"})["slots"], shown["slots"]);
    r = Cli(dir.path(), {"convert", "again.sps", "--to", "sav", "-o", "again.sav"}, env);
    EXPECT_EQ(ReadAll(dir / "again.sav"), ReadAll(dir / "back.sav"));

    // The block order turned into a copy: the checksum made anew there too.
    ASSERT_EQ(run({"convert", "a.sps", "--to", "usual", "-o", "u.sps"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "u.sps"), WithSave(sps, SaveAt(Sample(), 0)));
    EXPECT_EQ(ReadAll(dir / "a.sps"), sps.file());
}

// 8 KiB, in the usual order, 0xFF after the save: what MiSTer and the
// Analogue Pocket take.
TEST_F(Companion, ConvertToAnEightKiBSav) {
    WriteAll(dir / "a.sps", SampleSps().file());
    Bytes expected = SaveAt(Sample(), 0);
    expected.resize(8192, 0xFF);
    for (const char* from : {"a.sps", "r.sav", "a.srm"}) {
        SCOPED_TRACE(from);
        fs::remove(dir / "8k.sav");
        fs::remove(dir / "usual.tmp");
        ASSERT_EQ(run({"convert", from, "--to", "usual", "-o", "usual.tmp"}).exit, 0);
        const Result r = run({"convert", "usual.tmp", "--to", "sav", "--size", "8192", "-o", "8k.sav"});
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(ReadAll(dir / "8k.sav"), expected);
        EXPECT_FALSE(r.err.contains("reversed block order")) << r.err.toStdString();
    }
    // Straight from the reversed order: written as it is, and said, with a
    // way there that leaves the player's file in the order its emulator reads.
    fs::remove(dir / "8k.sav");
    const Result reversed = run({"convert", "r.sav", "--to", "sav", "--size", "8192", "-o", "8k.sav"});
    ASSERT_EQ(reversed.exit, 0);
    EXPECT_TRUE(reversed.err.contains("velmorandix-cli: r.sav: note: its save is in the reversed block order, which MiSTer "
                                      "and the Analogue Pocket do not read; convert r.sav --to usual --output NEW first, "
                                      "then convert NEW --to sav --size 8192 --output OUT\n"))
        << reversed.err.toStdString();
    EXPECT_EQ(ReadAll(dir / "8k.sav"), [&] {
        Bytes b = ReversedBlocks(SaveAt(Sample(), 0));
        b.resize(8192, 0xFF);
        return b;
    }());
    // As the note says: the 8 KiB file in the usual order, r.sav as it was.
    const Bytes skyEmu = ReadAll(dir / "r.sav");
    ASSERT_EQ(run({"convert", "r.sav", "--to", "usual", "--output", "NEW"}).exit, 0);
    ASSERT_EQ(run({"convert", "NEW", "--to", "sav", "--size", "8192", "--output", "OUT"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "OUT"), expected);
    EXPECT_EQ(ReadAll(dir / "r.sav"), skyEmu);
    const Result r = run({"convert", "a.sav", "--to", "sav", "--size", "4096", "-o", "4k.sav"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("--size 4096: give 512, the save alone, or 8192")) << r.err.toStdString();
    EXPECT_EQ(run({"convert", "a.sav", "--to", "srm", "--size", "8192", "-o", "x.srm"}).exit, 2);
}

// A .gsv is read; set and convert in place refuse it, saying why and what
// to do instead; converted out into a .sav it is a plain save.
TEST_F(Companion, GameSharkSpIsReadConvertedOutAndNeverWritten) {
    const Bytes gsv = testing::GameSharkSpFile(testing::DevicePayload(SaveAt(Sample(), 0)));
    WriteAll(dir / "g.gsv", gsv);
    const QJsonObject shown = json({"show", "g.gsv", "--json"});
    EXPECT_EQ(shown["layout"].toString(), "gsv");
    EXPECT_EQ(shown["saveOffset"].toInteger(), 0x430);
    EXPECT_EQ(shown["writable"].toBool(), false);
    EXPECT_EQ(shown["notWritten"].toString(), "checksumUnknown");
    EXPECT_EQ(shown["slots"], json({"show", "a.sav", "--json"})["slots"]);
    EXPECT_TRUE(run({"show", "g.gsv"}).out.contains(
        "\nA GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion's convert --to sav.\n"));

    // The words of the window's reason, and the companion's own way out.
    const QString refusal = "velmorandix-cli: g.gsv: A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, or convert it with the companion's convert --to sav. "
                            "Nothing written (convert g.gsv --to sav --output OUT takes the save it holds).\n";
    for (const QStringList& args : {QStringList{"set", "g.gsv", "--slot", "1", "health=3"},
                                    QStringList{"convert", "g.gsv", "--to", "reversed"},
                                    QStringList{"convert", "g.gsv", "--to", "reversed", "-o", "r.gsv"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, refusal);
    }
    EXPECT_EQ(ReadAll(dir / "g.gsv"), gsv);
    EXPECT_FALSE(fs::exists(dir / "r.gsv"));
    EXPECT_EQ(run({"convert", "a.sav", "--to", "gsv", "-o", "x.gsv"}).err,
              "velmorandix-cli: --to gsv: A new GameShark SP .gsv cannot be made from a save alone. Give sav, srm, sps or retron5.\n");

    ASSERT_EQ(run({"convert", "g.gsv", "--to", "sav", "-o", "g.sav"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "g.sav"), SaveAt(Sample(), 0));

    // One that holds no save is taken out only with --force, as any such file.
    WriteAll(dir / "rom.gsv", testing::GameSharkSpFile(testing::RomLike(512)));
    const Result r = run({"convert", "rom.gsv", "--to", "sav", "-o", "rom.sav"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.err.contains("rom.gsv: no saved game was found in it")) << r.err.toStdString();
    EXPECT_FALSE(fs::exists(dir / "rom.sav"));
    EXPECT_EQ(run({"convert", "rom.gsv", "--to", "sav", "-o", "rom.sav", "--force"}).exit, 0);
}

// A SharkPort file with broken lengths: what it holds of a save is shown;
// it is never written, and the message says why.
TEST_F(Companion, BrokenSharkPortIsShownAndNeverWritten) {
    const Bytes whole = SampleSps().file();
    const Bytes cut(whole.begin(), whole.end() - 2);
    WriteAll(dir / "cut.sps", cut);
    const QJsonObject shown = json({"show", "cut.sps", "--json"});
    EXPECT_EQ(shown["notWritten"].toString(), "lengthsPastEnd");
    EXPECT_EQ(shown["checksum"], QJsonValue());
    EXPECT_EQ(shown["slots"], json({"show", "a.sav", "--json"})["slots"]);
    EXPECT_TRUE(run({"show", "cut.sps"}).out.contains(
        "\nThis SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.\n"));
    const Result r = run({"set", "cut.sps", "--slot", "1", "health=3"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, QString("velmorandix-cli: cut.sps: This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save. "
                             "Nothing written (convert cut.sps --to sav --output OUT takes the save it holds).\n"));
    EXPECT_EQ(ReadAll(dir / "cut.sps"), cut);
    // Its save is whole: converted out, it is rescued.
    ASSERT_EQ(run({"convert", "cut.sps", "--to", "sav", "-o", "cut.sav"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "cut.sav"), ReversedBlocks(SaveAt(Sample(), 0)));

    // Cut short within the save, it cannot be converted out either, and the
    // refusal sends the player to no convert that refuses it.
    const Bytes within(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(SampleSps().saveAt() + 500));
    WriteAll(dir / "within.sps", within);
    EXPECT_EQ(run({"set", "within.sps", "--slot", "1", "health=3"}).err,
              QString("velmorandix-cli: within.sps: This SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save. Nothing written.\n"));
    EXPECT_EQ(run({"convert", "within.sps", "--to", "sav", "-o", "within.sav"}).exit, 2);
    EXPECT_EQ(ReadAll(dir / "within.sps"), within);

    // A P too short for a save leaves the stored checksum wrong for what P
    // covers; show says so, but promises no set that makes it right.
    testing::SharkPort shortP = SampleSps();
    shortP.p = 28 + 300;
    WriteAll(dir / "short.sps", shortP.file());
    EXPECT_EQ(json({"show", "short.sps", "--json"})["checksum"].toString(), "wrong");
    const QString out = run({"show", "short.sps"}).out;
    EXPECT_TRUE(out.contains("\nIts checksum is wrong.\nThis SharkPort file is not written, since its lengths are broken: they run past its end or leave less than 512 bytes for the save.\n"))
        << out.toStdString();
    EXPECT_EQ(run({"set", "short.sps", "--slot", "1", "health=3"}).exit, 2);
}

// Another game's 64 KiB save keeps its data past its first 512 bytes, which
// are all 0xFF: it is no blank file, so set writes into it only with
// --force, alone and as a SharkPort payload.
TEST_F(Companion, AnotherGamesSaveIsNoBlankFile) {
    Bytes other(65'536, 0xFF);
    const Bytes data = testing::RomLike(3000);
    std::copy(data.begin(), data.end(), other.begin() + 20'000);
    testing::SharkPort sps;
    sps.payload = other;
    WriteAll(dir / "other.sav", other);
    WriteAll(dir / "other.sps", sps.file());
    sps.payload.assign(65'536, 0xFF);
    WriteAll(dir / "blank.sps", sps.file());
    for (const char* name : {"other.sav", "other.sps"}) {
        SCOPED_TRACE(name);
        const Bytes before = ReadAll(dir / name);
        EXPECT_EQ(json({"show", name, "--json"})["content"].toString(), "other");
        const Result r = run({"set", name, "--slot", "1", "health=5"});
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.contains("no saved game was found in it")) << r.err.toStdString();
        EXPECT_EQ(ReadAll(dir / name), before);
        EXPECT_EQ(run({"set", name, "--slot", "1", "health=5", "--force"}).exit, 0);
        EXPECT_NE(ReadAll(dir / name), before);
    }
    EXPECT_EQ(json({"show", "blank.sps", "--json"})["content"].toString(), "blank");
    EXPECT_EQ(run({"set", "blank.sps", "--slot", "1", "health=5"}).exit, 0);
}

// A SharkPort checksum made with the bytes taken unsigned is right, and set
// writes it back by that rule.
TEST_F(Companion, UnsignedChecksumIsRightAndKept) {
    testing::SharkPort sps = SampleSps();
    std::fill(sps.payload.begin() + 512, sps.payload.end(), 0xA5); // a chip's other bytes
    sps.checksum = testing::SharkPortSumUnsigned(sps.run());
    WriteAll(dir / "u.xps", sps.file());
    const QJsonObject shown = json({"show", "u.xps", "--json"});
    EXPECT_EQ(shown["checksum"].toString(), "right");
    EXPECT_EQ(shown["checksumRule"].toString(), "unsigned");
    EXPECT_FALSE(run({"show", "u.xps"}).out.contains("checksum")) << "nothing to say";
    ASSERT_EQ(run({"set", "u.xps", "--slot", "2", "health=7"}).exit, 0);
    const Bytes after = ReadAll(dir / "u.xps");
    testing::SharkPort expected = sps;
    const Bytes save = SaveAt(after, sps.saveAt());
    std::copy(save.begin(), save.end(), expected.payload.begin());
    expected.checksum = testing::SharkPortSumUnsigned(expected.run());
    EXPECT_EQ(after, expected.file());
    EXPECT_EQ(json({"show", "u.xps", "--json"})["checksumRule"].toString(), "unsigned");
}

// convert takes out only a whole save, and makes a SharkPort file only
// with a ROM image that holds a cartridge's whole header (0xC0 bytes) and
// is no picture, archive or save.
TEST_F(Companion, ConvertRefusesASaveCutShortAndWhatIsNoRom) {
    Bytes gsv = testing::GameSharkSpFile(testing::DevicePayload(SaveAt(Sample(), 0)));
    gsv.resize(0x430 + 300);
    WriteAll(dir / "cut.gsv", gsv);
    Result r = run({"convert", "cut.gsv", "--to", "sav", "-o", "cut.sav"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, QString("velmorandix-cli: cut.gsv: 1372 bytes, shorter than a save's 512 from byte 1072; nothing converted\n"));
    EXPECT_FALSE(fs::exists(dir / "cut.sav"));

    Bytes rom = RomImage();
    rom.resize(191);
    WriteAll(dir / "short.gba", rom);
    r = run({"convert", "a.sav", "--to", "sps", "--rom", "short.gba", "-o", "a.sps"});
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.err, QString("velmorandix-cli: --rom short.gba: 191 bytes, too short for a cartridge's header; nothing converted\n"));
    EXPECT_FALSE(fs::exists(dir / "a.sps"));
    // A ROM that is a picture, an archive or a save (the arguments swapped)
    // is no cartridge's header either.
    WriteAll(dir / "photo.jpg", testing::Jpeg());
    WriteAll(dir / "Doom.zip", testing::Zip());
    WriteAll(dir / "sample.sps", SampleSps().file());
    const struct {
        const char* rom;
        const char* says;
    } notRoms[] = {
        {"photo.jpg", "--rom photo.jpg: it is a picture, not an image of the cartridge; nothing converted"},
        {"Doom.zip", "--rom Doom.zip: it is an archive, not an image of the cartridge (take the .gba out of it first); "
                     "nothing converted"},
        {"a.sav", "--rom a.sav: a saved game was found in it, so it is a save file, not an image of the cartridge; "
                  "nothing converted"},
        {"a.srm", "--rom a.srm: a saved game was found in it"},
        {"sample.sps", "--rom sample.sps: a saved game was found in it"},
    };
    for (const auto& c : notRoms) {
        SCOPED_TRACE(c.rom);
        r = run({"convert", "a.sav", "--to", "sps", "--rom", c.rom, "-o", "new.sps"});
        EXPECT_EQ(r.exit, 2);
        EXPECT_TRUE(r.err.startsWith(QString("velmorandix-cli: ") + c.says) && r.err.count('\n') == 1) << r.err.toStdString();
        EXPECT_FALSE(fs::exists(dir / "new.sps"));
    }
    // A ROM told by the cartridge's logo is one.
    WriteAll(dir / "logo.gba", testing::GbaRom());
    EXPECT_EQ(run({"convert", "a.sav", "--to", "sps", "--rom", "logo.gba", "-o", "new.sps"}).exit, 0);
    rom = RomImage();
    rom.resize(192);
    WriteAll(dir / "header.gba", rom);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORANDIX_CLOCK", "2027-01-02T15:04:05");
    r = Cli(dir.path(), {"convert", "a.sav", "--to", "sps", "--rom", "header.gba", "-o", "a.sps"}, env);
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    testing::SharkPort made;
    made.date = "01/02/2027 03:04:05 PM";
    made.cartHeader = {'D', 'O', 'O', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 'A', 'D', 'M', 'E', 0, 0, 0x5C, '7', 1, 0, 0, 0, 0, 0, 0, 0};
    made.payload = SaveAt(Sample(), 0);
    EXPECT_EQ(ReadAll(dir / "a.sps"), made.file());
}

// A picture, a ROM or an archive has no slots: every command says what it
// is, and nothing writes it, --force included.
TEST_F(Companion, FilesThatAreNoSaveFilesAreNamedAndNeverWritten) {
    const struct {
        const char* name;
        Bytes file;
        const char* says;
    } files[] = {
        {"photo.jpg", testing::Jpeg(), "photo.jpg is a picture, not a save file."},
        {"Screenshot.png", testing::Png(), "Screenshot.png is a picture, not a save file."},
        {"Doom.gba", testing::GbaRom(), "Doom.gba is a game's ROM, not its save file."},
        {"Doom.zip", testing::Zip(), "Doom.zip is an archive, not a save file."},
    };
    for (const auto& f : files) {
        WriteAll(dir / f.name, f.file);
        for (const QStringList& args : {QStringList{"show", f.name}, QStringList{"show", f.name, "--json"},
                                        QStringList{"diff", "a.sav", f.name},
                                        QStringList{"set", f.name, "--slot", "1", "health=5"},
                                        QStringList{"set", f.name, "--slot", "1", "health=5", "--force"},
                                        QStringList{"convert", f.name, "--to", "reversed", "--force"},
                                        QStringList{"convert", f.name, "--to", "usual", "-o", "out.sav", "--force"},
                                        QStringList{"convert", f.name, "--to", "sav", "-o", "out.sav", "--force"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = run(args);
            EXPECT_EQ(r.exit, 2);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QString("velmorandix-cli: %1\n").arg(f.says));
        }
        EXPECT_EQ(ReadAll(dir / f.name), f.file);
        EXPECT_FALSE(fs::exists(dir / "out.sav"));
    }
    // A save state, a PNG with the state in chunks of its own, is no picture:
    // this one, with no save item, says so.
    WriteAll(dir / "Doom.ss1", testing::Png(20'000, {{"gbAs", Bytes(900, 0x11)}}));
    EXPECT_EQ(run({"show", "Doom.ss1"}).err,
              "velmorandix-cli: Doom.ss1: This mGBA save state holds no save: it was made without its save data, so it "
              "is neither read nor written.\n");
}

// A SharkPort file whose lengths run past its end before its save holds
// none of it: said so, with the length, by every command.
TEST_F(Companion, SharkPortThatEndsBeforeItsSave) {
    const testing::SharkPort sps = SampleSps();
    const Bytes whole = sps.file();
    for (const std::size_t end : {std::size_t{30}, sps.pAt() + 2, sps.saveAt()}) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(end));
        WriteAll(dir / "cut.sps", cut);
        for (const QStringList& args : {QStringList{"show", "cut.sps"}, QStringList{"show", "cut.sps", "--json"},
                                        QStringList{"set", "cut.sps", "--slot", "1", "health=5", "--force"},
                                        QStringList{"convert", "cut.sps", "--to", "sav", "-o", "out.sav", "--force"}}) {
            SCOPED_TRACE(args.join(' ').toStdString() + " of " + std::to_string(end) + " bytes");
            const Result r = run(args);
            EXPECT_EQ(r.exit, 2);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QString("velmorandix-cli: cut.sps ends at byte %1, before its save.\n").arg(end));
        }
        EXPECT_EQ(ReadAll(dir / "cut.sps"), cut);
        EXPECT_FALSE(fs::exists(dir / "out.sav"));
    }
}

// ---- Containers: mGBA save states and Retron 5 files ----

Bytes RawStateWith(const Bytes& item) {
    testing::mgba::RawState s;
    s.items = {{2, item}, testing::mgba::MetaTime()};
    return s.file();
}

Bytes PngStateWith(const Bytes& item) {
    namespace m = testing::mgba;
    return m::PngFile({m::Ihdr(), m::Idat(), m::StateChunk(m::MachineStateBytes()), m::ItemChunk({2, item}), m::Iend()});
}

Bytes Retron5With(const Bytes& data) {
    testing::Retron5 r;
    r.data = data;
    return r.file();
}

// The item with its first 512 bytes replaced.
Bytes WithSave(Bytes item, const Bytes& save) {
    std::copy(save.begin(), save.end(), item.begin());
    return item;
}

// Each is shown as the plain file with the same save, set writes the save
// that set writes into that file, and convert turns it or takes it out,
// every other byte and part of the container as it was.
TEST_F(Companion, ContainersAreShownSetAndConverted) {
    const struct {
        const char* name;
        const char* layout;
        std::function<Bytes(const Bytes&)> make;
        const char* says; // show's first line after the length
        bool state;
    } cases[] = {
        {"Doom.ss1", "state", RawStateWith, "mGBA save state, save at byte 397360, usual block order", true},
        {"Doom.ss2", "pngState", PngStateWith, "mGBA save state (PNG), save packed at byte ", true},
        {"r5.sav", "retron5", Retron5With, "Retron 5, save packed at byte 24, usual block order", false},
    };
    // What set writes into a plain file, by which to know what it writes into a container.
    WriteAll(dir / "set.sav", Sample());
    ASSERT_EQ(run({"set", "set.sav", "--slot", "1", "health=4321"}).exit, 0);
    const Bytes setSave = SaveAt(ReadAll(dir / "set.sav"), 0);
    const QJsonValue plainSlots = json({"show", "a.sav", "--json"})["slots"];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes item = Sample(); // the 512 bytes and more of the chip
        const Bytes file = c.make(item);
        WriteAll(dir / c.name, file);
        const QJsonObject shown = json({"show", c.name, "--json"});
        EXPECT_EQ(shown["layout"].toString(), c.layout);
        EXPECT_EQ(shown["writable"].toBool(), true);
        EXPECT_EQ(shown["slots"], plainSlots);
        const QString out = run({"show", c.name}).out;
        EXPECT_TRUE(out.startsWith(QString("%1: %2 bytes, %3").arg(c.name).arg(file.size()).arg(c.says))) << out.toStdString();
        EXPECT_EQ(out.contains("\nmGBA restores this state's save when the state is loaded: the edited games appear when "
                               "the game next reads its save, as when a slot is loaded, and mGBA later writes that save "
                               "into the .sav. The running level comes from the state as it was.\n"),
                  c.state)
            << out.toStdString();

        ASSERT_EQ(run({"set", c.name, "--slot", "1", "health=4321"}).exit, 0);
        EXPECT_EQ(ReadAll(dir / c.name), c.make(WithSave(item, setSave)));
        ASSERT_EQ(run({"convert", c.name, "--to", "sav", "-o", "out.sav"}).exit, 0);
        EXPECT_EQ(ReadAll(dir / "out.sav"), setSave);
        // Its machine reads the save as it stands: it is never reversed, in place or in a copy.
        const Bytes set = c.make(WithSave(item, setSave));
        for (const QStringList& output : {QStringList{}, QStringList{"-o", "rev.bin"}}) {
            const Result r = run(QStringList{"convert", c.name, "--to", "reversed"} + output);
            EXPECT_EQ(r.exit, 2);
            EXPECT_EQ(r.err, QString("velmorandix-cli: --to reversed: %1 keeps its save in the usual block order, since "
                                     "the machine that reads it takes the save as it stands: reversed, the game would "
                                     "find its slots garbled. Nothing converted (--to usual mends a reversed one).\n")
                                 .arg(c.name));
        }
        EXPECT_EQ(ReadAll(dir / c.name), set);
        EXPECT_FALSE(fs::exists(dir / "rev.bin"));
        // One reversed all the same is mended, in a copy or in place.
        WriteAll(dir / c.name, c.make(WithSave(item, ReversedBlocks(setSave))));
        ASSERT_EQ(run({"convert", c.name, "--to", "usual", "-o", "back.bin"}).exit, 0);
        EXPECT_EQ(ReadAll(dir / "back.bin"), set);
        ASSERT_EQ(run({"convert", c.name, "--to", "usual"}).exit, 0);
        EXPECT_EQ(ReadAll(dir / c.name), set);
        fs::remove(dir / "out.sav");
        fs::remove(dir / "back.bin");
    }
}

// A Retron 5 file is made from a save and taken back; a state cannot be made.
TEST_F(Companion, ARetron5FileIsMadeAndAStateIsNot) {
    ASSERT_EQ(run({"convert", "a.sav", "--to", "retron5", "-o", "Doom.r5"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "Doom.r5"), Retron5With(SaveAt(Sample(), 0)));
    EXPECT_EQ(json({"show", "Doom.r5", "--json"})["layout"].toString(), "retron5");
    ASSERT_EQ(run({"convert", "Doom.r5", "--to", "sav", "-o", "back.sav"}).exit, 0);
    EXPECT_EQ(ReadAll(dir / "back.sav"), SaveAt(Sample(), 0));
    EXPECT_EQ(run({"convert", "Doom.r5", "--to", "retron5", "-o", "copy.r5"}).out,
              "Doom.r5: already a Retron 5; copy.r5 is a copy of it\n");
    for (const char* state : {"state", "pngState"}) {
        const Result r = run({"convert", "a.sav", "--to", state, "-o", "x.ss1"});
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, QString("velmorandix-cli: --to %1: A new mGBA save state%2 cannot be made from a save alone. "
                                 "Give sav, srm, sps or retron5.\n")
                             .arg(state, QString(state) == "state" ? "" : " (PNG)"));
    }
    EXPECT_FALSE(fs::exists(dir / "x.ss1"));
}

// A file whose refusal stops the read holds no save to show: every command
// says why, with the words of the window's reason, and writes nothing.
TEST_F(Companion, FilesThatHoldNoSaveSayWhy) {
    testing::SharkPort other = SampleSps();
    other.platform = 0x0001'0000;
    const struct {
        const char* name;
        Bytes file;
        const char* words;
    } cases[] = {
        {"other.sps", other.file(),
         "This SharkPort file holds a save of another console, not of the GBA, so it is neither read nor written."},
        {"none.ss1", [] { testing::mgba::RawState m; m.items = {testing::mgba::MetaTime()}; return m.file(); }(),
         "This mGBA save state holds no save: it was made without its save data, so it is neither read nor written."},
        {"cut.ss1", [] { Bytes b = RawStateWith(SaveAt(Sample(), 0)); b.resize(b.size() - 100); return b; }(),
         "This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written."},
        // Cut within its machine state: no plain save, though its first 512 bytes are no game.
        {"short.ss1", [] { Bytes b = RawStateWith(SaveAt(Sample(), 0)); b.resize(200'000); return b; }(),
         "This mGBA save state is damaged (cut short, or a part of it broken), so its save is neither read nor written."},
        {"cut.r5", [] { Bytes b = Retron5With(SaveAt(Sample(), 0)); b.resize(b.size() - 1); return b; }(),
         "This Retron 5 file is damaged (cut short, or a part of it broken), so its save is neither read nor written."},
    };
    for (const auto& c : cases) {
        WriteAll(dir / c.name, c.file);
        for (const QStringList& args : {QStringList{"show", c.name}, QStringList{"show", c.name, "--json"},
                                        QStringList{"diff", "a.sav", c.name},
                                        QStringList{"set", c.name, "--slot", "1", "health=5", "--force"},
                                        QStringList{"convert", c.name, "--to", "reversed", "--force"},
                                        QStringList{"convert", c.name, "--to", "sav", "-o", "out.sav", "--force"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = run(args);
            EXPECT_EQ(r.exit, 2);
            EXPECT_EQ(r.out, QString());
            EXPECT_EQ(r.err, QString("velmorandix-cli: %1: %2\n").arg(c.name, c.words));
        }
        EXPECT_EQ(ReadAll(dir / c.name), c.file);
        EXPECT_FALSE(fs::exists(dir / "out.sav"));
    }
}

// A case that drives the window is named WindowAndCompanion...: built for
// Windows, those run under the desktop's lock (tests/CMakeLists.txt).

// The window's Save and the companion's set write the same bytes into a
// SharkPort file; both refuse a .gsv and a SharkPort file with broken
// lengths, the window with the reason from the table of texts.
TEST_F(Companion, WindowAndCompanionWriteTheSameIntoCheatDeviceFiles) {
    const Bytes sps = SampleSps().file();
    WriteAll(dir / "a.sps", sps);
    WriteAll(dir / "w.sps", sps);
    ASSERT_EQ(run({"set", "a.sps", "--slot", "1", "health=4321"}).exit, 0);
    {
        // The block ends the editor's life before the two files are compared and the program opens
        // w.sps again.
        gui::Editor e;
        e.setFileName(dir / "w.sps");
        e.click("cmdLoad");
        e.type("txtHealth", "4321");
        e.click("cmdSave");
    }
    EXPECT_EQ(ReadAll(dir / "w.sps"), ReadAll(dir / "a.sps"));
    // Guards the comparison above: if neither of the two had written anything, the files would be
    // equal as well.
    EXPECT_NE(ReadAll(dir / "w.sps"), sps);
    EXPECT_EQ(json({"show", "w.sps", "--json"})["checksum"].toString(), "right");

    const struct {
        const char* name;
        Bytes file;
        QString reason;
    } refused[] = {
        {"g.gsv", testing::GameSharkSpFile(SaveAt(Sample(), 0)),
         "A GameShark SP file (.gsv) is not written, since its checksum cannot be made: save under a .sav name, "
         "or convert it with the companion's convert --to sav."},
        {"cut.sps", Bytes(sps.begin(), sps.end() - 1),
         "This SharkPort file is not written, since its lengths are broken: they run past its end or leave less "
         "than 512 bytes for the save."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        WriteAll(dir / c.name, c.file);
        EXPECT_EQ(run({"set", c.name, "--slot", "1", "health=4321"}).exit, 2);
        gui::Editor e;
        e.setFileName(dir / c.name);
        e.click("cmdLoad");
        // A file that cannot be written can still be read, and both show the same health. The
        // refusal comes at saving and not at loading.
        EXPECT_EQ(e.text("txtHealth"), QString::number(json({"show", c.name, "--json"})["slots"][0]["values"]["health"].toInt()));
        e.type("txtHealth", "4321");
        gui::ModalWatcher watcher;
        e.click("cmdSave");
        // Runs the event loop and tries again for a while, so the box may also appear after
        // click() has returned. The watcher has to exist before the click, or it could miss the
        // box.
        QTRY_COMPARE(watcher.boxes().size(), std::size_t{1});
        EXPECT_EQ(watcher.boxes()[0].text,
                  "Error saving file\n" + QString::fromStdString((dir / c.name).string()) + ": " + c.reason);
        EXPECT_EQ(ReadAll(dir / c.name), c.file);
    }
}

// The window, loaded with the same file, shows what the companion prints.
TEST_F(Companion, WindowAndCompanionAgreeOnEveryValue) {
    // With these three, each of the layouts .sav and .srm is there in both block orders, and the
    // two cheat-device files in the reversed one.
    WriteAll(dir / "r.srm", SrmWith(ReversedBlocks(SaveAt(Sample(), 0))));
    WriteAll(dir / "a.sps", SampleSps().file());
    WriteAll(dir / "g.gsv", testing::GameSharkSpFile(testing::DevicePayload(ReversedBlocks(SaveAt(Sample(), 0)))));
    for (const char* name : {"a.sav", "r.sav", "a.srm", "r.srm", "a.sps", "g.gsv"}) {
        SCOPED_TRACE(name);
        const QJsonArray listed = json({"show", name, "--json"})["slots"].toArray();
        gui::Editor e;
        e.setFileName(dir / name);
        e.click("cmdLoad");
        for (int n = 1; n <= 4; ++n) {
            // The window's buttons count from 0 and the slots from 1: slot 2 is optSlot1.
            e.click(QByteArray("optSlot") + char('0' + n - 1));
            const QJsonObject values = listed[n - 1]["values"].toObject();
            for (std::size_t i = 0; i < SlotValues.size(); ++i) {
                const SlotValue& v = SlotValues[i];
                const QString key = QString::fromUtf8(v.name.data(), static_cast<qsizetype>(v.name.size()));
                // ValueRows gives, for row i of SlotValues, the place of its control in the
                // layout's list. This loop takes the control from there, so a value tied to the
                // wrong control fails here.
                const char* control = layout::Controls[layout::ValueRows[i]].name.data();
                SCOPED_TRACE(key.toStdString() + " in slot " + std::to_string(n));
                if (std::holds_alternative<CountField>(v.field)) {
                    EXPECT_EQ(e.text(control), QString::number(values[key].toInt()));
                } else if (std::holds_alternative<BrightnessBits>(v.field)) {
                    auto* list = e.operator[]<QComboBox>(control);
                    // The list's entries have a blank before the digit (" 8"), which is trimmed
                    // for the comparison. The shown text is compared and not the index, since the
                    // program prints 8 where the index is 7.
                    EXPECT_EQ(list->currentText().trimmed(), QString::number(values[key].toInt()));
                } else if (std::holds_alternative<ListField>(v.field)) {
                    auto* list = e.operator[]<QComboBox>(control);
                    EXPECT_EQ(list->currentIndex(), values[key]["position"].toInt());
                    EXPECT_EQ(list->currentText().trimmed(), values[key]["text"].toString());
                } else {
                    // Weapon flags and option flags are left for this branch: both are check
                    // boxes, whose value is 0, 1 or, for a greyed weapon flag, 2.
                    EXPECT_EQ(e.operator[]<CheckBox>(control)->value(), values[key].toInt());
                }
            }
        }
    }

    // Both refuse the slot that holds a value no control can take.
    EXPECT_EQ(json({"show", "u.sav", "--json"})["slots"][1]["state"].toString(), "cannot be shown");
    gui::Editor e;
    e.setFileName(dir / "u.sav");
    e.click("cmdLoad");
    gui::ModalWatcher watcher;
    e.click("optSlot1");
    ASSERT_EQ(watcher.boxes().size(), std::size_t{1}); // the click returns once the box is closed
    EXPECT_EQ(watcher.boxes()[0].text, QString("Slot 2 holds values that cannot be shown."));
    // The refused click must not move the window to slot 2. Had it done so, a later save would put
    // the values shown for slot 1 into the record of slot 2.
    EXPECT_EQ(e.vars.CurrentSlot, 1);
}

} // namespace
} // namespace vmx

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The tests that open the window need an application object, and Qt requires it before the
    // first widget is made. So it is built here, before any test runs, and lives until main()
    // returns.
    QApplication app(argc, argv);
    // InitGoogleTest() has already taken its own options out of argv, so the program's path is
    // argv[1] wherever they stood on the command line.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH-OF-VELMORANDIX-CLI [gtest options]\n", argv[0]);
        return 2;
    }
    // Worked out while the working directory is still the one in which the user gave the path.
    vmx::CliPath = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(); // runs in other folders
    return RUN_ALL_TESTS();
}
