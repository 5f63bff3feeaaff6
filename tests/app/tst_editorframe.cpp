// What the window of every archive editor has in common, as one table over the four: the
// caption and size, the windows its buttons open, its help page, the attachments, the exit,
// and the navigation row that stays on screen whatever the height of the form.

#include "help/helptopics.h"
#include "help/tfrmguida.h"
#include "support/editors.h"
#include "support/widgets.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace tarvola;
using namespace tarvola::testing;

namespace {

// The navigation row, in its order from left to right.
const char* const navigation[] = {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti",
                                  "cmdUltimo"};

// Each `_data` slot keyed by editor starts with this column, so every test's `QFETCH(QString,
// editor)` finds it under the same name and type.
void addEditorColumn() {
    QTest::addColumn<QString>("editor");
}

// Adds one row per name from `editorNames()`, named after the editor, for tests that need no other
// data. Adding a name to that list adds it to each such test.
void everyEditor() {
    addEditorColumn();
    for (const QString& editor : editorNames())
        QTest::newRow(qPrintable(editor)) << editor;
}

// The control's rectangle in the window's coordinates.
QRect inWindow(QWidget* control, QWidget* window) {
    // `mapTo` carries the control's top-left through every parent up to the window, so the
    // rectangle can be compared with `window->rect()` and other controls whatever layouts or
    // scroll areas lie between. For example, a button at (10, 5) inside a bar placed at (0, 700)
    // comes out at (10, 705).
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

} // namespace

// Each slot runs once per row of its `_data` slot and builds a fresh `EditorStation`, so no window
// or archive state carries from one row to the next.
class TestEditorFrame : public QObject {
    Q_OBJECT
private slots:
    void captionAndSize_data() {
        addEditorColumn();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        // Each caption begins with a space and the compare is exact, so that leading space is part
        // of what each editor must set as its title.
        QTest::newRow("TfrmRicette") << "TfrmRicette"
                                     << " Tarvola 3.0 - Ricette Mediche Rosse" << QSize(1240, 860);
        QTest::newRow("TfrmFarmaci") << "TfrmFarmaci"
                                     << " Tarvola 3.0 - Archivio Farmaci" << QSize(1180, 860);
        QTest::newRow("TfrmPrescrizioni")
            << "TfrmPrescrizioni"
            << " Tarvola 3.0 - Archivio prescrizioni anno 2024" << QSize(1180, 860);
        QTest::newRow("TfrmPazienti") << "TfrmPazienti"
                                      << " Tarvola 3.0 - Archivio Pazienti" << QSize(1180, 860);
    }
    // Opened maximised; the size is what the window returns to from there. The prescription
    // editor, opened on a year, names the year.
    void captionAndSize() {
        QFETCH(QString, editor);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        EditorStation s(editor);
        QCOMPARE(s.window->objectName(), editor);
        QCOMPARE(s.window->windowTitle(), caption);
        // The window must open maximised. Only after dropping to the normal state does `size()`
        // report the restored size the row expects, e.g. 1240 × 860 for the red prescriptions.
        QVERIFY(s.window->windowState() & Qt::WindowMaximized);
        s.window->setWindowState(Qt::WindowNoState);
        QCOMPARE(s.window->size(), size);
    }

    void navigationRowStaysOnScreen_data() { everyEditor(); }
    // On a laptop screen (1366 × 768 less the task bar) the form of some editors is taller
    // than the window: the row that moves between cards lies outside the scrolling form, at
    // the bottom above the status line, whole and uncut.
    void navigationRowStaysOnScreen() {
        QFETCH(QString, editor);
        EditorStation s(editor);
        QWidget* window = s.window.get();
        // The maximised state is cleared before resizing. The compare after showing then checks
        // that the window really took the 1366 × 728 size.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1366, 728);
        QVERIFY(showActive(window));
        QCOMPARE(window->size(), QSize(1366, 728));
        // The first `QScrollArea` found is taken as the scrolling form. Each navigation control
        // must then lie outside it and below its bottom edge.
        auto* form = window->findChild<QScrollArea*>();
        QVERIFY(form);
        // The status panel's top edge is the lower limit that the whole navigation row must stay
        // above.
        const QRect status = inWindow(control<QWidget>(window, QStringLiteral("panInfo")), window);
        // `left` holds the right edge of the previous control, so each control must start at or
        // after it. The loop checks the left-to-right order of `navigation` as well as the
        // placement: if `cmdPrimo` ends at x = 40, `cmdIndietro` must start at 40 or more.
        int left = 0;
        for (const char* name : navigation) {
            auto* c = control<QWidget>(window, QString::fromLatin1(name));
            QVERIFY2(c->isVisible(), name);
            QVERIFY2(!form->isAncestorOf(c), name);
            const QRect r = inWindow(c, window);
            QVERIFY2(window->rect().contains(r), name);
            // No widget between it and the window cuts any of it.
            QCOMPARE(c->visibleRegion(), QRegion(c->rect()));
            // The row must start at or below the form's bottom and end above the status line, so
            // it sits between them and cannot scroll away with the form.
            QVERIFY2(r.top() >= inWindow(form, window).bottom(), name);
            QVERIFY2(r.bottom() < status.top(), name);
            QVERIFY2(r.left() >= left, name);
            left = r.right();
        }
    }

    void buttonsOpenTheirWindows_data() {
        addEditorColumn();
        QTest::addColumn<QString>("section"); // clicked first, when the button is in a section
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("tag"); // in the window's lblMemory; empty: not checked
        // Rows are named "<editor> <button>", e.g. "TfrmFarmaci cmdTrova". The tag defaults to
        // empty, so most rows skip the `lblMemory` check.
        const auto row = [](const char* editor, const char* section, const char* button,
                            const char* window, const char* tag = "") {
            QTest::addRow("%s %s", editor, button)
                << QString::fromLatin1(editor) << QString::fromLatin1(section)
                << QString::fromLatin1(button) << QString::fromLatin1(window)
                << QString::fromLatin1(tag);
        };
        // The rows with a tag are the `cmdTrova` buttons of three editors; the word is what that
        // search window must show in its `lblMemory`.
        row("TfrmFarmaci", "", "cmdTrova", "TfrmTrovaFarmaci", "farmaci");
        row("TfrmFarmaci", "", "cmdDisponibili", "TfrmDaOrdinare");
        row("TfrmFarmaci", "", "cmdEsporta", "TfrmExpFarmaci");
        row("TfrmFarmaci", "", "cmdStampa", "TfrmStampaFarmaco");
        row("TfrmPazienti", "", "cmdTrova", "TfrmTrovaPazienti", "pazienti");
        row("TfrmPazienti", "", "cmdEsporta", "TfrmExpPazienti");
        // These buttons sit in a section of the patient editor that opens only after `cmdDentale`,
        // `cmdPrestazioni` or `cmdTerapie` is clicked, hence the section column.
        row("TfrmPazienti", "cmdDentale", "btnAnteprimaDentale", "TfrmAnteprimaDentale");
        row("TfrmPazienti", "cmdDentale", "btnStampaDentale", "TfrmStampaDentale");
        row("TfrmPazienti", "cmdPrestazioni", "btnEsportaPrest", "TfrmExpPrestazioni");
        row("TfrmPazienti", "cmdTerapie", "btnStampaTerapie", "TfrmStampaTerapia");
        row("TfrmPrescrizioni", "", "cmdNumerazione", "TfrmNumerazione");
        row("TfrmPrescrizioni", "", "cmdTrova", "TfrmTrovaPrescrizioni");
        row("TfrmPrescrizioni", "", "cmdStampa", "TfrmStampaPresc");
        row("TfrmPrescrizioni", "", "cmdAnteprima", "TfrmAnteprimaPresc");
        row("TfrmPrescrizioni", "", "cmdEsporta", "TfrmExpPrescrizioni");
        row("TfrmPrescrizioni", "", "cmdFile", "TfrmAllegaCartella");
        row("TfrmPrescrizioni", "", "cmdGuida", "TfrmGuida");
        row("TfrmPrescrizioni", "", "btnLogo", "TfrmLogo");
        row("TfrmPrescrizioni", "", "impPaziente", "TfrmTrovaPazienti");
        row("TfrmPrescrizioni", "", "impFarmaci01", "TfrmTrovaFarmaci");
        row("TfrmRicette", "", "cmdTrova", "TfrmTrovaRicette", "ricette");
        row("TfrmRicette", "", "cmdIncompleti", "TfrmSelezionate");
        row("TfrmRicette", "", "cmdEsporta", "TfrmExpRicette");
        row("TfrmRicette", "", "cmdStampa", "TfrmStampaRicetta");
    }
    void buttonsOpenTheirWindows() {
        QFETCH(QString, editor);
        QFETCH(QString, section);
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, tag);
        EditorStation s(editor);
        FormAccess form(s.window.get());
        QVERIFY(showActive(s.window.get()));
        if (!section.isEmpty())
            form.click(section);
        QString memory;
        // `openedBy` runs the click and hands the window that opens to the second lambda. Its
        // result is compared with the expected window name. The label is read inside the callback,
        // while that window exists.
        QCOMPARE(openedBy([&] { form.click(button); },
                          [&](QWidget* w) {
                              // A window without `lblMemory` leaves `memory` empty. This is why
                              // only rows whose window has that label carry a tag.
                              if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblMemory")))
                                  memory = label->text();
                          }),
                 window);
        if (!tag.isEmpty())
            QCOMPARE(memory, tag);
        // The satellite is gone once closed.
        QCOMPARE(s.window->findChildren<QDialog*>().size(), qsizetype(0));
    }

    void helpShowsTheEditorsTopic_data() {
        addEditorColumn();
        // `topic` carries the `help::TopicId` as an int so it can travel in the data table; the
        // test turns it back with `help::TopicId(topic)`.
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("paragraphs");
        // `paragraphs` is the expected count of entries `help::paragraphs` returns for the topic:
        // 7 for drugs, 13 for patients, 8 for prescriptions, 11 for red prescriptions.
        QTest::newRow("TfrmFarmaci")
            << "TfrmFarmaci" << int(help::TopicId::Farmaci) << "App Archivio Farmaci" << 7;
        QTest::newRow("TfrmPazienti")
            << "TfrmPazienti" << int(help::TopicId::Pazienti) << "App Archivio Pazienti" << 13;
        QTest::newRow("TfrmPrescrizioni") << "TfrmPrescrizioni" << int(help::TopicId::Prescrizioni)
                                          << "App Emissione Prescrizioni" << 8;
        QTest::newRow("TfrmRicette")
            << "TfrmRicette" << int(help::TopicId::Ricette) << "App Ricette Mediche Rosse" << 11;
    }
    void helpShowsTheEditorsTopic() {
        QFETCH(QString, editor);
        QFETCH(int, topic);
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        EditorStation s(editor);
        FormAccess form(s.window.get());
        QVERIFY(showActive(s.window.get()));
        QString shownTitle;
        QString text;
        QCOMPARE(
            openedBy([&] { form.click(QStringLiteral("cmdGuida")); },
                     [&](QWidget* w) {
                         // The window opened by `cmdGuida` must be a `TfrmGuida` by type, not only
                         // by object name, before its title and text are read.
                         QVERIFY(qobject_cast<TfrmGuida*>(w));
                         shownTitle = control<QLabel>(w, QStringLiteral("lblTitolo"))->text();
                         text =
                             control<QPlainTextEdit>(w, QStringLiteral("txtGuida"))->toPlainText();
                     }),
            QStringLiteral("TfrmGuida"));
        QCOMPARE(shownTitle, title);
        const auto id = help::TopicId(topic);
        // The shown text is checked against the help module's own paragraphs: it must start with
        // the first and end with the last. A wrong or truncated topic therefore fails even when
        // the title matches.
        const QStringList written = help::paragraphs(id);
        QCOMPARE(written.size(), paragraphs);
        QVERIFY(text.startsWith(written.front()));
        QVERIFY(text.endsWith(written.back()));
        // The help window shows the paragraphs with plain line ends.
        QString plain = help::topic(id).text;
        // `topic(id).text` may hold CR LF pairs. After each is replaced by LF it must equal the
        // shown text exactly, e.g. "a\r\nb" is expected on screen as "a\nb".
        QCOMPARE(text, plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void attachmentsOpenWithTheCardsFiles_data() {
        addEditorColumn();
        // `slot` chooses which of the card's numbered attachment rows is used; the test turns it
        // into the two-digit suffix of the control names.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("description"); // typed in the attachments window
        QTest::addColumn<QString>("tag");
        // Some file names have spaces on both sides, to check that the attachments window shows
        // them trimmed.
        QTest::newRow("TfrmFarmaci") << "TfrmFarmaci" << 2 << " foto.jpg "
                                     << "Scatola"
                                     << "farmaci";
        QTest::newRow("TfrmPazienti") << "TfrmPazienti" << 3 << " rx.png "
                                      << "Panoramica"
                                      << "pazienti";
        QTest::newRow("TfrmPrescrizioni") << "TfrmPrescrizioni" << 1 << "referto.pdf"
                                          << "Referto"
                                          << "prescrizioni";
        QTest::newRow("TfrmRicette") << "TfrmRicette" << 2 << "ricetta.png"
                                     << "Copia"
                                     << "ricetta";
    }
    void attachmentsOpenWithTheCardsFiles() {
        QFETCH(QString, editor);
        QFETCH(int, slot);
        QFETCH(QString, file);
        QFETCH(QString, description);
        QFETCH(QString, tag);
        EditorStation s(editor);
        FormAccess form(s.window.get());
        QVERIFY(showActive(s.window.get()));
        // Pads the slot to two digits with a leading zero: slot 2 becomes "02", giving
        // `lblFile02`, `lblDesc02`, `txtFile02` and `txtDesc02`.
        const QString number = QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        form.label(QStringLiteral("lblFile") + number)->setText(file);
        // The card's description starts as a fixed text, so the final compare proves that the one
        // typed in the attachments window replaced it.
        form.label(QStringLiteral("lblDesc") + number)->setText(QStringLiteral("Confezione"));
        QString memory;
        QString shown;
        QCOMPARE(
            openedBy(
                [&] { form.click(QStringLiteral("cmdFile")); },
                [&](QWidget* w) {
                    memory = control<QLabel>(w, QStringLiteral("lblMemory"))->text();
                    shown = control<QLineEdit>(w, QStringLiteral("txtFile") + number)->text();
                    control<QLineEdit>(w, QStringLiteral("txtDesc") + number)->setText(description);
                    control<QPushButton>(w, QStringLiteral("btnApplica"))->click();
                }),
            QStringLiteral("TfrmAllegaCartella"));
        QCOMPARE(memory, tag);
        // The file name comes through trimmed: " foto.jpg " on the card must appear as "foto.jpg"
        // in the attachments window.
        QCOMPARE(shown, file.trimmed());
        // Applying writes the typed description back into the card's label of the same slot.
        QCOMPARE(form.label(QStringLiteral("lblDesc") + number)->text(), description);
    }

    void exitGoesBackToTheLauncher_data() { everyEditor(); }
    void exitGoesBackToTheLauncher() {
        QFETCH(QString, editor);
        EditorStation s(editor);
        FormAccess form(s.window.get());
        QVERIFY(showActive(s.window.get()));
        // The spy counts `AppWindow::closed` signals. One click on `cmdEsci` must emit it exactly
        // once and leave the window hidden.
        QSignalSpy closed(s.window.get(), &AppWindow::closed);
        form.click(QStringLiteral("cmdEsci"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(!s.window->isVisible());
    }
};

QTEST_MAIN(TestEditorFrame)
#include "tst_editorframe.moc"
