#pragma once

#include <QList>

class QLineEdit;
class QWidget;

// What the data-entry windows of every app do with the keys typed into their edits. Each
// rule is an object owned by the edit, installed with one call.
namespace tarvola {

// Keeps the edit's text trimmed and in capitals (a to z) after every change, typed or set by
// the program: the red form's boxes and codes show a loaded card tidied too.
void keepTrimmedUpper(QLineEdit* edit);

// Trims the edit's text now, and with upper also turns it to capitals (a to z); the cursor
// stays where it was, or at the end of a text that became shorter.
void tidyText(QLineEdit* edit, bool upper);

// After every change typed into the edit its text is trimmed, and with upper also turned to
// capitals (a to z). Texts put in by the program (a loaded card) stay as they are.
void tidyWhileTyping(QLineEdit* edit, bool upper);

// A one-character box of the paper form, in the keyboard order of its window: a typed
// character replaces the box's content and the focus moves on to the next control of the
// order; Backspace and Delete empty the box and the focus stays. Enter is the order's
// own business (installEnterOrder), arrows are left to the edit.
void installBoxKeys(QLineEdit* box, const QList<QWidget*>& order);

// The edit takes the digits 0 to 9 only: another typed character is dropped and a pasted
// text keeps its digits. Keys without a character (Enter, Tab, arrows, Backspace, Delete)
// and shortcuts act as usual.
void acceptDigitsOnly(QLineEdit* edit);

// An edit of the year and numbering windows that takes digits only: a typed character that
// is not a digit 0 to 9 is dropped, editing keys (Backspace, Delete, arrows) and shortcuts
// work as usual, and Enter moves the focus to next without pressing it; Enter on next, a
// button, then presses it. What is pasted is refused too unless it is digits only.
void installDigitEntry(QLineEdit* edit, QWidget* next);

} // namespace tarvola
