// The editor's one window: the controls are the editing buffer of the slot
// that is shown; Load and Save move all four slots between file and table.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <QMessageBox>
#include <QWidget>

#include "layout.h"
#include "save_file.h"
#include "slot_values.h"
#include "texts.h"
#include "vars.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vmx {

class CheckBox;
class CountBox;
class DropDownList;
class StatusLine;

// A record holds a value that its control cannot take: the row of that
// value in SlotValues, and the value.
class SlotDisplayError : public std::runtime_error {
public:
    SlotDisplayError(const std::string& what, std::size_t row, int value)
        : std::runtime_error(what), row(row), value(value) {}
    std::size_t row;
    int value;
};

class Main : public QWidget {
    Q_OBJECT
public:
    explicit Main(Vars& vars, QWidget* parent = nullptr);

    // Puts slot n into the controls, or the defaults where it holds no game.
    // Checks the whole record first: throws SlotDisplayError, with every
    // control unchanged, where a value has no place in its control.
    void ShowSlot(int n);
    // Takes the controls into slot n, with the marker and the constant bytes.
    void StoreSlot(int n);
    void ResetToFirstSlot();

    // The handlers of the window's events.
    void SelectSlot(int index);
    void NormalizeCount(CountBox* box);
    void LoadCommand();
    void SaveCommand();
    // Ctrl+S (Cmd+S on a Mac): Save, wherever the focus is.
    void SaveShortcut();
    void BrowseCommand();
    void AboutCommand();
    void ExitCommand();

    // A file named on the command line or dropped on the window: its path
    // goes into the file name box and Load runs, as a click on Load.
    void OpenFile(const QString& path);
    // OpenFile once the event at hand is done, so that Load's message box
    // opens over the shown window and a drag's source is not kept waiting.
    void OpenFileLater(const QString& path);

protected:
    bool focusNextPrevChild(bool next) override;
    // The whole window takes a single local file; the text boxes leave such
    // drags to it (eventFilter) and still take dropped text.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // The widget of control row i, in its frame, named, with its font and focus.
    QWidget* createControl(std::size_t i);
    void connectControls();
    void layOutControls();

    // The widget of a layout row, as the class its kind is built as.
    template <std::size_t Row>
    auto* handle() const;
    ValueSet showableValuesOf(const SaveSlot& record) const; // throws SlotDisplayError
    void showValues(const ValueSet& values);
    ValueSet windowValues() const;
    void storeInto(SaveSlot& record, int n) const;
    // A message box of the window; `reason`, where given, stands under the
    // text as the box's informative text and in its accessible description.
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& reason = {});
    // Save's one message, "Error saving file", with the line that says why:
    // the path and the reason, or a reason that names the file itself.
    void saveFailed(const QString& why);
    // Asks the question before a write into the file at `path` (the
    // table's text with that key); true only for the button that writes.
    bool confirmWriteInto(const QString& path, const ui::Text& question);

    Vars& vars_;
    // The File: text of the last Load that read a file whose slot 1 could
    // not be shown, until a Load succeeds: Save writes nothing into it.
    QString unreadFile_;
    // The file that the window's four slots came from, by the last Load of
    // it or Save into it, and the 512 bytes of its save as they then stood:
    // a Save into it asks nothing while they stand unchanged.
    struct Source {
        std::filesystem::path path;
        Image bytes;
    };
    std::optional<Source> source_;
    std::array<QWidget*, layout::Controls.size()> controls_{}; // parallel to layout::Controls
    std::array<QWidget*, layout::TabStops.size()> tabStops_{}; // an option group: its first button

    QLineEdit* txt_FileName = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdAbout = nullptr;
    QButtonGroup* optSlot = nullptr;
    StatusLine* lblStatus = nullptr;
};

} // namespace vmx
