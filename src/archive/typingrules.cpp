#include "archive/typingrules.h"

#include "platform/text.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>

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

class BoxKeys final : public QObject {
public:
    BoxKeys(QLineEdit* box, const QList<QWidget*>& order)
        : QObject(box)
        , m_box(box)
        , m_order(order.begin(), order.end()) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            m_box->clear();
            return true;
        }
        const QString typed = typedText(key);
        if (typed.size() != 1)
            return false;
        m_box->setText(typed);
        focusNext();
        return true;
    }

private:
    void focusNext() {
        qsizetype at = 0;
        while (at < m_order.size() && m_order[at] != m_box)
            ++at;
        if (at == m_order.size())
            return;
        for (qsizetype step = 1; step <= m_order.size(); ++step) {
            QWidget* next = m_order[(at + step) % m_order.size()];
            if (next && next->isEnabled() && next->isVisibleTo(next->window())) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    QLineEdit* m_box;
    QList<QPointer<QWidget>> m_order;
};

// Drops the typed characters that are not digits; with a next control, Enter moves the
// focus there.
class DigitKeys final : public QObject {
public:
    DigitKeys(QLineEdit* edit, QWidget* next)
        : QObject(edit)
        , m_next(next) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_next && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_next->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QString typed = typedText(key);
        return !std::all_of(typed.begin(), typed.end(), isDigit);
    }

private:
    QPointer<QWidget> m_next;
};

// Enter on the button an edit leads to presses it, as Space does.
class EnterPresses final : public QObject {
public:
    explicit EnterPresses(QAbstractButton* button)
        : QObject(button)
        , m_button(button) {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};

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
    new BoxKeys(box, order);
}

void acceptDigitsOnly(QLineEdit* edit) {
    new DigitKeys(edit, nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](QString text) {
        if (text.removeIf([](QChar c) { return !isDigit(c); }) != edit->text())
            edit->setText(text);
    });
}

void installDigitEntry(QLineEdit* edit, QWidget* next) {
    new DigitKeys(edit, next);
    if (auto* button = qobject_cast<QAbstractButton*>(next))
        new EnterPresses(button);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace tarvola
