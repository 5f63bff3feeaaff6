// The keyboard of the archive editors: each key clicks its button wherever the focus is in
// the form, Escape closes the windows an editor opens and never the editor itself.

#include "archive/archivefile.h"
#include "archive/recordeditor.h"
#include "farmaci/farmacorecord.h"
#include "farmaci/tfrmexpfarmaci.h"
#include "farmaci/tfrmfarmaci.h"
#include "pazienti/pazienterecord.h"
#include "pazienti/tfrmpazienti.h"
#include "prescrizioni/prescrizionerecord.h"
#include "prescrizioni/tfrmprescrizioni.h"
#include "ricette/ricettarecord.h"
#include "ricette/tfrmexpricette.h"
#include "ricette/tfrmricette.h"
#include "support/editors.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// An editor over a program folder whose archive holds two cards, shown and active.
struct Station : EditorStation {
    // Every `Station` stores the same two names, so each editor has cards at positions 1 and 2 to
    // move between.
    explicit Station(const QString& editor)
        : EditorStation(editor) {
        storeNamed({QStringLiteral("ROSSI MARIO"), QStringLiteral("BIANCHI ANNA")});
    }

    // Shows the editor on its first card, the focus in its first field.
    bool open() {
        // Returns false if the window cannot be shown and made active, or if the focus is not in a
        // `QLineEdit` after moving to the first card. Tests assert on the result, so a form
        // without a focused field fails early.
        if (!showActive(window.get()))
            return false;
        window->first();
        return qobject_cast<QLineEdit*>(window->focusWidget()) != nullptr;
    }
    QLineEdit* focused() const { return qobject_cast<QLineEdit*>(window->focusWidget()); }
    // Sends the key to whichever widget holds the focus, so each shortcut is tried from inside a
    // field as a user would press it, not on the window.
    void press(QKeyCombination key) const {
        QTest::keyClick(window->focusWidget(), key.key(), key.keyboardModifiers());
    }
};

// The editor names shared by every `_data` slot below; `editors.mid(0, 3)` and `editors.first()`
// depend on their order.
const QStringList& editors = editorNames();

// One shortcut: the object name of the button it clicks, the key itself, and the text that the
// button's tooltip and accessible description must show for it.
struct Key {
    const char* command;
    QKeyCombination key;
    const char* name;
};

// Every editor is tested with each of these eleven keys. Navigation uses Alt, so plain Home, End
// and the page keys stay with the field.
const Key keys[] = {
    {"cmdNuovo", Qt::CTRL | Qt::Key_N, "Ctrl+N"},
    {"cmdDuplica", Qt::CTRL | Qt::Key_D, "Ctrl+D"},
    {"cmdSalva", Qt::CTRL | Qt::Key_S, "Ctrl+S"},
    {"cmdTrova", Qt::CTRL | Qt::Key_F, "Ctrl+F"},
    {"cmdStampa", Qt::CTRL | Qt::Key_P, "Ctrl+P"},
    {"cmdEsporta", Qt::CTRL | Qt::Key_E, "Ctrl+E"},
    {"cmdGuida", QKeyCombination(Qt::Key_F1), "F1"},
    {"cmdPrimo", Qt::ALT | Qt::Key_Home, "Alt+Home"},
    {"cmdIndietro", Qt::ALT | Qt::Key_PageUp, "Alt+PgUp"},
    {"cmdAvanti", Qt::ALT | Qt::Key_PageDown, "Alt+PgDn"},
    {"cmdUltimo", Qt::ALT | Qt::Key_End, "Alt+End"},
};

} // namespace

class TestEditorKeys : public QObject {
    Q_OBJECT
private slots:
    void keyClicksItsButton_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("keyName");
        for (const QString& editor : editors) {
            // Rows are named "<editor> <key name>", e.g. "TfrmRicette Ctrl+S", giving one row per
            // editor and key.
            for (const Key& k : keys)
                QTest::addRow("%s %s", qPrintable(editor), k.name)
                    << editor << QString::fromLatin1(k.command) << k.key
                    << QString::fromLatin1(k.name);
        }
    }
    // The key in the focused field of the form is a click of the button, also where the
    // field would read it as an editing key of its own (Ctrl+D, Ctrl+E); the window it
    // opens, if any, is closed again.
    void keyClicksItsButton() {
        QFETCH(QString, editor);
        QFETCH(QString, command);
        QFETCH(QKeyCombination, key);
        QFETCH(QString, keyName);
        Station s(editor);
        QVERIFY(s.open());
        auto* button = control<QToolButton>(s.window.get(), command);
        // The tooltip must end with the key name in parentheses after a space, e.g. "...
        // (Ctrl+N)". The accessible description must be the fixed Italian sentence ending in the
        // same name.
        QVERIFY(button->toolTip().endsWith(QStringLiteral(" (%1)").arg(keyName)));
        QCOMPARE(button->accessibleDescription(),
                 QStringLiteral("Scorciatoia da tastiera: %1").arg(keyName));
        QVERIFY(!button->accessibleName().isEmpty());
        QSignalSpy clicked(button, &QToolButton::clicked);
        // The press goes through `whileModal` so a modal window the button opens does not block
        // the test. Exactly one click must reach the button, and the editor must still be visible
        // afterwards.
        whileModal([&] { s.press(key); });
        QCOMPARE(clicked.size(), 1);
        QVERIFY(s.window->isVisible());
    }

    void navigationKeysMoveAndLeaveTheFieldAlone_data() {
        QTest::addColumn<QString>("editor");
        for (const QString& editor : editors)
            QTest::newRow(qPrintable(editor)) << editor;
    }
    void navigationKeysMoveAndLeaveTheFieldAlone() {
        QFETCH(QString, editor);
        Station s(editor);
        QVERIFY(s.open());
        // The position text is the card number counted from 1. With two cards: Alt+End goes to 2,
        // Alt+PgUp back to 1, Alt+PgDn to 2, and Alt+Home to 1.
        QCOMPARE(s.window->positionText(), QStringLiteral("1"));
        s.press(Qt::ALT | Qt::Key_End);
        QCOMPARE(s.window->positionText(), QStringLiteral("2"));
        s.press(Qt::ALT | Qt::Key_PageUp);
        QCOMPARE(s.window->positionText(), QStringLiteral("1"));
        s.press(Qt::ALT | Qt::Key_PageDown);
        QCOMPARE(s.window->positionText(), QStringLiteral("2"));
        s.press(Qt::ALT | Qt::Key_Home);
        QCOMPARE(s.window->positionText(), QStringLiteral("1"));

        // Ctrl+E moves a line edit's cursor to the end on this desktop: here it exports
        // and the cursor stays.
        QLineEdit* field = s.focused();
        QVERIFY(field);
        field->setText(QStringLiteral("ABCDEF"));
        field->setCursorPosition(2);
        QString opened;
        // The modal callback only records the name of the window that Ctrl+E opens; that name must
        // start with `TfrmExp`, the export windows' prefix.
        whileModal([&] { s.press(Qt::CTRL | Qt::Key_E); },
                   [&](QWidget* modal) { opened = modal->objectName(); });
        QVERIFY2(opened.startsWith(QStringLiteral("TfrmExp")), qPrintable(opened));
        QCOMPARE(field->text(), QStringLiteral("ABCDEF"));
        QCOMPARE(field->cursorPosition(), 2);

        // A new card: the keys in the emptied form still work.
        s.press(Qt::CTRL | Qt::Key_N);
        // On a new, unsaved card the position text is empty. Alt+End then reaches the last stored
        // card, 2, and no message box may have been shown along the way.
        QCOMPARE(s.window->positionText(), QString());
        s.press(Qt::ALT | Qt::Key_End);
        QCOMPARE(s.window->positionText(), QStringLiteral("2"));
        QVERIFY(s.fake.messages.shown.isEmpty());
    }

    void escapeClosesWhatTheEditorOpens_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        // Each command opens the kind of window named beside it. Rows are added for every editor,
        // so each editor needs all four buttons.
        const std::pair<const char*, const char*> opened[] = {
            {"cmdTrova", "search"},
            {"cmdEsporta", "export"},
            {"cmdFile", "attachments"},
            {"cmdGuida", "help"},
        };
        for (const QString& editor : editors) {
            for (const auto& [command, window] : opened)
                QTest::addRow("%s %s", qPrintable(editor), window)
                    << editor << QString::fromLatin1(command) << QString::fromLatin1(window);
        }
        // The patient card goes straight to the print dialog; these have print windows.
        for (const QString& editor : editors.mid(0, 3))
            QTest::addRow("%s print", qPrintable(editor))
                << editor << QStringLiteral("cmdStampa") << QStringLiteral("print");
        QTest::newRow("TfrmRicette open list")
            << QStringLiteral("TfrmRicette") << QStringLiteral("cmdIncompleti")
            << QStringLiteral("list");
        QTest::newRow("TfrmRicette check")
            << QStringLiteral("TfrmRicette") << QStringLiteral("btnCodFisc")
            << QStringLiteral("check");
        QTest::newRow("TfrmPrescrizioni preview")
            << QStringLiteral("TfrmPrescrizioni") << QStringLiteral("cmdAnteprima")
            << QStringLiteral("preview");
        QTest::newRow("TfrmPrescrizioni numbering")
            << QStringLiteral("TfrmPrescrizioni") << QStringLiteral("cmdNumerazione")
            << QStringLiteral("numbering");
        QTest::newRow("TfrmFarmaci to-order list")
            << QStringLiteral("TfrmFarmaci") << QStringLiteral("cmdDisponibili")
            << QStringLiteral("list");
    }
    void escapeClosesWhatTheEditorOpens() {
        QFETCH(QString, editor);
        QFETCH(QString, command);
        Station s(editor);
        QVERIFY(s.open());
        bool closed = false;
        QString name;
        // The button is clicked with the mouse rather than its shortcut. In the modal window,
        // Escape goes to its focus widget, or to the window when nothing has focus, and the window
        // must be hidden at once.
        const bool modal = whileModal(
            [&] { QTest::mouseClick(control<QWidget>(s.window.get(), command), Qt::LeftButton); },
            [&](QWidget* window) {
                name = window->objectName();
                QTest::keyClick(window->focusWidget() ? window->focusWidget() : window,
                                Qt::Key_Escape);
                closed = !window->isVisible();
            });
        // `whileModal` must report that a modal window appeared. `name` then labels the failure if
        // Escape did not close it, and the editor itself must still be shown.
        QVERIFY(modal);
        QVERIFY2(closed, qPrintable(name));
        QVERIFY(s.window->isVisible());
    }

    // Screen readers announce every picture button of the editors and the export windows
    // with a name and a description.
    void everyPictureButtonIsAnnounced_data() {
        QTest::addColumn<QString>("window");
        for (const QString& editor : editors)
            QTest::newRow(qPrintable(editor)) << editor;
        QTest::newRow("TfrmExpRicette") << QStringLiteral("TfrmExpRicette");
        QTest::newRow("TfrmExpFarmaci") << QStringLiteral("TfrmExpFarmaci");
    }
    void everyPictureButtonIsAnnounced() {
        QFETCH(QString, window);
        // For the two export windows the `Station` is built on the first editor only to supply
        // fake services; the export window is then created on its own from them.
        Station s(editors.contains(window) ? window : editors.first());
        std::unique_ptr<QWidget> exporter;
        if (window == QStringLiteral("TfrmExpRicette"))
            exporter = std::make_unique<TfrmExpRicette>(s.fake.services);
        else if (window == QStringLiteral("TfrmExpFarmaci"))
            exporter = std::make_unique<TfrmExpFarmaci>(s.fake.services);
        QWidget* w = exporter ? exporter.get() : s.window.get();
        const QList<QToolButton*> buttons = w->findChildren<QToolButton*>();
        // At least three picture buttons must be found. Otherwise a window whose buttons could not
        // be found would pass with an empty loop.
        QVERIFY(buttons.size() >= 3);
        for (QToolButton* b : buttons) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->accessibleDescription().isEmpty(), qPrintable(b->objectName()));
        }
    }

    // Escape in an editor keeps the window and what was typed.
    void escapeLeavesTheEditor_data() {
        QTest::addColumn<QString>("editor");
        for (const QString& editor : editors)
            QTest::newRow(qPrintable(editor)) << editor;
    }
    void escapeLeavesTheEditor() {
        QFETCH(QString, editor);
        Station s(editor);
        QVERIFY(s.open());
        QLineEdit* field = s.focused();
        QVERIFY(field);
        // `end(false)` moves the cursor to the end without selecting, so the typed text is
        // appended: "ROSSI MARIO" becomes "ROSSI MARIOAB".
        field->end(false);
        typeText(field, QStringLiteral("AB"));
        const QString typed = field->text();
        QVERIFY(typed.endsWith(QStringLiteral("AB")));
        // After Escape the window, the typed text and the card position (still 1) must all be
        // unchanged.
        s.press(QKeyCombination(Qt::Key_Escape));
        QVERIFY(s.window->isVisible());
        QCOMPARE(field->text(), typed);
        QCOMPARE(s.window->positionText(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"
