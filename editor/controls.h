// The window's control kinds, where Qt's own widgets behave differently from
// what the editor needs.
#pragma once

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QValidator>

#include "layout.h"

namespace vmx {

// A single-line box that takes at most MaxLength characters from the user
// (typed, pasted, dropped or from an input method), while text set from
// code is never cut. It
// reports losing the focus only when the focus moves to another control of
// the window: by Tab, Shift+Tab or a click.
class CountBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxLength = layout::CountBoxMaxLength;

    explicit CountBox(QWidget* parent = nullptr);

    // Sets the text as it stands, however long.
    void setTextFromCode(const QString& text);

signals:
    void lostFocus(CountBox* box);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class LengthLimit;
    LengthLimit* limit_;
    int inputDepth_ = 0; // > 0 while the box handles one of its own events
};

// A check box with three states where only code sets the third (greyed):
// the user's click or Space moves between unchecked and checked, and from
// greyed to checked.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // 0 unchecked, 1 checked, 2 greyed.
    int value() const;
    void setValue(int value); // throws std::out_of_range outside 0..2

protected:
    void nextCheckState() override;
};

// A push button that never triggers on Enter. Qt repaints a button
// synchronously when it is pressed and again before it reports the click;
// here both paints join the window's next frame instead, so that the
// command starts at once and the button's look follows a moment later.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A closed list addressed by the position of its entries. It paints the
// chosen entry itself, a pixel inside the field that reaches from its frame
// to its arrow button.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);

    int position() const { return currentIndex(); } // -1: none selected
    void selectPosition(int position); // throws std::out_of_range past the entries

    // Where the closed list shows its entry.
    QRect entryRect() const;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool takingStyle_ = false; // while the constructor sets the list's style
};

// The window's status line: what the last Load or Save did, in up to two
// lines. A screen reader finds it as the window's status bar and hears each
// new line, the same words again too; where a file's name would make the
// words longer than the two lines, the name is cut in its middle, and the
// reader gets it whole. It lays its words out and paints them itself, so
// that what it measures is what it shows: a QLabel keeps an indent of its
// own inside its frame, which its font metrics do not know of.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows the words that `words` makes with the file's name.
    void say(const QString& name, const std::function<QString(const QString& name)>& words);
    void clear();

    // The lines of the words as the line lays them out and paints them.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    // Lays `layout`'s text out in lines as wide as the text's room; gives the height they take.
    qreal layOut(QTextLayout& layout) const;
    bool fits(const QString& text) const;
    void announce(const QString& words);
};

} // namespace vmx
