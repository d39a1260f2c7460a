#include "controls.h"

#include <stdexcept>

#include <QFocusEvent>

namespace vmx {

// Keeps a user's edit within MaxLength characters the way a classic edit
// control does: inserted text is cut to the room left, and an insertion
// into a full box is refused. An edit is the user's when it happens while
// the box handles an event of its own (a key, a paste, a drop, an input
// method); the edit is found by comparing the new text with the last text
// the box held.
class CountBox::LengthLimit : public QValidator {
public:
    explicit LengthLimit(CountBox* box) : QValidator(box), box_(box) {}

    bool fromCode = false;
    QString lastText;

    State validate(QString& input, int& pos) const override {
        if (fromCode || box_->inputDepth_ == 0 || input.size() <= MaxLength) return Acceptable;
        const QString& old = lastText;
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < input.size() && old[prefix] == input[prefix]) ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < input.size() - prefix &&
               old[old.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        const qsizetype room = std::max<qsizetype>(0, MaxLength - (prefix + suffix));
        if (inserted.size() > room) {
            qsizetype keep = room;
            if (keep > 0 && inserted[keep - 1].isHighSurrogate()) --keep; // never split a pair
            inserted.truncate(keep);
        }
        input = old.left(prefix) + inserted + old.right(suffix);
        pos = static_cast<int>(prefix + inserted.size());
        return Acceptable;
    }

private:
    CountBox* box_;
};

CountBox::CountBox(QWidget* parent) : QLineEdit(parent), limit_(new LengthLimit(this)) {
    setValidator(limit_);
    connect(this, &QLineEdit::textChanged, limit_, [this](const QString& t) { limit_->lastText = t; });
}

void CountBox::setTextFromCode(const QString& text) {
    limit_->fromCode = true;
    setText(text);
    limit_->fromCode = false;
}

bool CountBox::event(QEvent* event) {
    ++inputDepth_;
    const bool handled = QLineEdit::event(event);
    --inputDepth_;
    return handled;
}

void CountBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window, a popup or a dialog taking the focus is no move to
    // another control; nor is focus set from code.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
        emit lostFocus(this);
        break;
    default:
        break;
    }
}

int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

void CheckBox::setValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: throw std::out_of_range("check state " + std::to_string(value));
    }
    // Tristate only while greyed, so that assistive tools see a plain box otherwise.
    setTristate(value == 2);
}

void CheckBox::nextCheckState() {
    setValue(checkState() == Qt::Checked ? 0 : 1);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    // The command runs after `released`: paint normally again by then, so a
    // message box that the command opens sees the button as it should look.
    connect(this, &QAbstractButton::released, this, [this] { setUpdatesEnabled(true); });
}

void CommandButton::mousePressEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true);
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
    setUpdatesEnabled(false);
    QPushButton::mouseReleaseEvent(event);
    setUpdatesEnabled(true);
}

void DropDownList::selectPosition(int position) {
    if (position < 0 || position >= count())
        throw std::out_of_range("list position " + std::to_string(position));
    setCurrentIndex(position);
}

} // namespace vmx
