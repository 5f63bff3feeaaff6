// The typing rules every app's data-entry edits share, on bare edits: the one-character
// boxes of the paper form, codes tidied always or only as typed, and the two digits-only
// edits (the patient card's keeps the digits of a paste, the year window's refuses it).

#include "archive/typingrules.h"
#include "platform/ui.h"
#include "support/widgets.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tarvola;
using namespace tarvola::testing;
using namespace Qt::StringLiterals;

namespace {

// One value per helper that Form can put on the first edit. Box and DigitEntry are also given
// widgets to move the focus to.
enum class Rule { Box, TidyAlways, TidyTyped, TrimTyped, DigitsOnly, DigitEntry };

// Two edits and a button: the rule goes on the first edit, the second edit and the button
// are where the focus may move on to.
struct Form {
    QWidget window;
    // The names given here are what focused() reports, so a row's focus column is "first",
    // "second" or "button".
    QLineEdit* first = named(new QLineEdit(&window), u"first"_s);
    QLineEdit* second = named(new QLineEdit(&window), u"second"_s);
    QPushButton* button = named(new QPushButton(u"Apri"_s, &window), u"button"_s);

    explicit Form(Rule rule) {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(button)})
            layout->addWidget(w);
        switch (rule) {
        case Rule::Box:
            // The box holds one character. Backspace and Delete empty it, and a typed character
            // replaces it in capitals, after which installBoxKeys moves the focus along its list,
            // here from first to second.
            first->setMaxLength(1);
            keepTrimmedUpper(first);
            installBoxKeys(first, {first, second});
            break;
        case Rule::TidyAlways:
            keepTrimmedUpper(first);
            break;
        case Rule::TidyTyped:
            // true also raises letters to capitals, while false only trims. Both act only on typed
            // text, not on setText.
            tidyWhileTyping(first, true);
            break;
        case Rule::TrimTyped:
            tidyWhileTyping(first, false);
            break;
        case Rule::DigitsOnly:
            // Keeps the digits of typed text and of a paste, dropping everything else.
            acceptDigitsOnly(first);
            break;
        case Rule::DigitEntry:
            // Enter and Return move the focus to the button without clicking it. A paste that is
            // not all digits is refused whole.
            installDigitEntry(first, button);
            break;
        }
    }
    QString focused() const {
        // Returns an empty string when no widget has the focus, so a lost focus shows up as a
        // mismatch rather than a null dereference.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

// One key click per character, so the rules see typed text rather than a setText.
QTestEventList typing(const QString& text) {
    QTestEventList events;
    events.addKeyClicks(text);
    return events;
}

QTestEventList key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTestEventList events;
    events.addKeyClick(k, modifiers);
    return events;
}

} // namespace

Q_DECLARE_METATYPE(Rule)

class TestTypingRules : public QObject {
    Q_OBJECT
private slots:
    void keysTypedIntoTheEdit_data() {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("focus");
        QTest::newRow("box: a character replaces, in capitals, and moves on")
            << Rule::Box << u"Q"_s << typing(u"x"_s) << u"X"_s << u"second"_s;
        QTest::newRow("box: Backspace empties and stays")
            << Rule::Box << u"Q"_s << key(Qt::Key_Backspace) << QString() << u"first"_s;
        QTest::newRow("box: Delete empties and stays")
            << Rule::Box << u"Q"_s << key(Qt::Key_Delete) << QString() << u"first"_s;
        QTest::newRow("box: a shortcut is the edit's")
            << Rule::Box << u"Q"_s << key(Qt::Key_A, Qt::ControlModifier) << u"Q"_s << u"first"_s;
        QTest::newRow("tidied always: what the program sets")
            << Rule::TidyAlways << u" ab c "_s << QTestEventList() << u"AB C"_s << u"first"_s;
        QTest::newRow("tidied as typed: what the program sets stays")
            << Rule::TidyTyped << u" ab c "_s << QTestEventList() << u" ab c "_s << u"first"_s;
        QTest::newRow("tidied as typed: blanks around go at once")
            << Rule::TidyTyped << QString() << typing(u" ab c"_s) << u"ABC"_s << u"first"_s;
        QTest::newRow("trimmed as typed, letters as they are")
            << Rule::TrimTyped << QString() << typing(u" Ab "_s) << u"Ab"_s << u"first"_s;
        QTest::newRow("digits only: letters, blanks and marks dropped")
            << Rule::DigitsOnly << QString() << typing(u"1a 2,3"_s) << u"123"_s << u"first"_s;
        QTest::newRow("digits only: editing keys act")
            << Rule::DigitsOnly << u"123"_s << key(Qt::Key_Backspace) << u"12"_s << u"first"_s;
        QTest::newRow("digit entry: letters dropped")
            << Rule::DigitEntry << QString() << typing(u"2x0 24"_s) << u"2024"_s << u"first"_s;
        QTest::newRow("digit entry: Enter moves to the button without pressing it")
            << Rule::DigitEntry << u"2024"_s << key(Qt::Key_Return) << u"2024"_s << u"button"_s;
    }
    void keysTypedIntoTheEdit() {
        QFETCH(Rule, rule);
        QFETCH(QString, before);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, after);
        QFETCH(QString, focus);
        Form form(rule);
        QVERIFY(showActive(&form.window));
        // Set before the edit gets the focus. This is text set by the program, which TidyAlways
        // tidies and the two typed rules leave as it is.
        form.first->setText(before);
        form.first->setFocus();
        // The focus arrives through the window system, so it is polled for up to five seconds
        // before any key is sent.
        QTRY_COMPARE_WITH_TIMEOUT(form.focused(), u"first"_s, 5000);
        // No row may click the button, not even the Enter that moves the focus onto it.
        QSignalSpy pressed(form.button, &QPushButton::clicked);
        keys.simulate(form.first);
        QCOMPARE(form.first->text(), after);
        QCOMPARE(form.focused(), focus);
        QCOMPARE(pressed.count(), 0);
    }

    void enterOnTheButtonPressesIt() {
        Form form(Rule::DigitEntry);
        QVERIFY(showActive(&form.window));
        QSignalSpy pressed(form.button, &QPushButton::clicked);
        form.first->setFocus();
        // Key_Enter here and Key_Return in the rows: both keys only move the focus on.
        QTest::keyClick(form.first, Qt::Key_Enter);
        QTRY_COMPARE_WITH_TIMEOUT(form.focused(), u"button"_s, 5000);
        QCOMPARE(pressed.count(), 0);
        // Only now, with the button focused, does Return click it, and it does so once.
        QTest::keyClick(form.button, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    void aPaste_data() {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits only keeps the digits")
            << Rule::DigitsOnly << u"12 ab-3"_s << u"123"_s;
        QTest::newRow("digit entry refuses it") << Rule::DigitEntry << u"12 ab-3"_s << QString();
        QTest::newRow("digit entry takes digits") << Rule::DigitEntry << u"2023"_s << u"2023"_s;
    }
    void aPaste() {
        QFETCH(Rule, rule);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        Form form(rule);
        QVERIFY(showActive(&form.window));
        form.first->setFocus();
        // paste() reads the application clipboard, so the text set here is what the edit receives.
        // With DigitEntry, a mixed paste leaves the edit empty, while an all-digit one goes in
        // whole.
        QApplication::clipboard()->setText(pasted);
        form.first->paste();
        QCOMPARE(form.first->text(), after);
    }
};

// Makes a QApplication, which the edits, the focus and the clipboard need.
QTEST_MAIN(TestTypingRules)
#include "tst_typingrules.moc"
