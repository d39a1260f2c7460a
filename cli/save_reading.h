// A save file as a command reads it, and what the commands say of it: its
// layout, its block order, what it holds, and why it is not written.
#pragma once

#include <filesystem>

#include <QString>

#include "block_order.h"
#include "layouts.h"
#include "save_file.h"

namespace vmx::cli {

struct Save {
    QString name; // as the command line gave it
    std::filesystem::path path;
    FoundSave found; // where the save lies, and its 512 bytes as they stand
    SaveContents contents;
};

// A file that plainly is no save file, or one that holds no save to show
// (a cheat device's file that ends before its save, or one whose refusal
// stops the read), has no slots to show, compare or change: every command
// refuses it, saying why (a Refusal), and no --force writes it.
Save SaveOf(const QString& name, const FoundSave& found);
Save ReadSave(const QString& name); // by its name on the command line

QString OrderName(BlockOrder order);
// As --to and the JSON name it (the layout table's name), and as the
// table of texts tells it.
QString LayoutName(FileLayout layout);
QString LayoutText(FileLayout layout);
// The layouts' names that --to takes, made new from a save: "sav, srm or sps".
QString MadeLayoutNames();
QString KindName(SaveKind kind);

// Why a file is not written: the table's words, and, where its whole save
// can be taken out, how.
QString RefusalText(const Save& save, WriteRefusal refusal);
// Throws a Refusal where the file may not be written in place.
void CheckWritable(const Save& save);
// A slip of the path should not turn some other file into a save, nor its
// bytes into a new one: the rule by which a Save asks, whether or not the
// file itself may be written (convert --to sav of a .gsv writes elsewhere).
void CheckIsSave(const Save& save, bool force);

} // namespace vmx::cli
