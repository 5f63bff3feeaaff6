#include "archive/typingrules.h"

#include "platform/text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <functional>

namespace tarvola {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The text a key types into an edit: its visible characters when no Ctrl, Alt or Meta is
// held; empty for editing keys (Enter, Tab, Backspace, arrows) and shortcuts.
QString typedText(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    const bool visible = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    return visible ? text : QString();
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Hands every key pressed in the watched object to handle, which says whether it took it.
class KeyPresses final : public QObject {
public:
    KeyPresses(QObject* watched, std::function<bool(const QKeyEvent*)> handle)
        : QObject(watched)
        , m_handle(std::move(handle)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && m_handle(static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(const QKeyEvent*)> m_handle;
};

// Moves the focus from the box to the next control of the order that can take it.
void focusAfter(const QLineEdit* box, const QList<QPointer<QWidget>>& order) {
    const qsizetype at = order.indexOf(box);
    if (at < 0)
        return;
    for (qsizetype step = 1; step <= order.size(); ++step) {
        QWidget* next = order[(at + step) % order.size()];
        if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Drops the typed characters that are not digits; with a next control, Enter moves the
// focus there.
void dropNonDigits(QLineEdit* edit, QWidget* next) {
    new KeyPresses(edit, [next = QPointer<QWidget>(next)](const QKeyEvent* key) {
        if (next && isEnter(key)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QString typed = typedText(key);
        return !std::all_of(typed.begin(), typed.end(), isDigit);
    });
}

} // namespace

void tidyText(QLineEdit* edit, bool upper) {
    const QString text = upper ? upperAZ(trimText(edit->text())) : trimText(edit->text());
    if (text == edit->text())
        return;
    const int cursor = std::min<int>(edit->cursorPosition(), text.size());
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

void keepTrimmedUpper(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { tidyText(edit, true); });
}

void tidyWhileTyping(QLineEdit* edit, bool upper) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, upper] { tidyText(edit, upper); });
}

void installBoxKeys(QLineEdit* box, const QList<QWidget*>& order) {
    const QList<QPointer<QWidget>> guarded(order.begin(), order.end());
    new KeyPresses(box, [box, guarded](const QKeyEvent* key) {
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        const QString typed = typedText(key);
        if (typed.size() != 1)
            return false;
        box->setText(typed);
        focusAfter(box, guarded);
        return true;
    });
}

void acceptDigitsOnly(QLineEdit* edit) {
    dropNonDigits(edit, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](QString text) {
        if (text.removeIf([](QChar c) { return !isDigit(c); }) != edit->text())
            edit->setText(text);
    });
}

void installDigitEntry(QLineEdit* edit, QWidget* next) {
    dropNonDigits(edit, next);
    // Enter on the button the edit leads to presses it, as Space does.
    if (auto* button = qobject_cast<QAbstractButton*>(next)) {
        new KeyPresses(button, [button](const QKeyEvent* key) {
            if (!isEnter(key))
                return false;
            button->click();
            return true;
        });
    }
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace tarvola
