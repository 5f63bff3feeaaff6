#include "platform/ui.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

using namespace tarvola;

class TestUi : public QObject {
    Q_OBJECT
private slots:
    // A message box, a menu or a tooltip draws with the folder's font too, whatever font the
    // platform's theme gives those classes (Windows' theme gives each of them one).
    void everyWindowDrawsWithTheFolderFont() {
        QApplication::setFont(QFont(QStringLiteral("Courier New"), 14), "QMessageBox");
        QApplication::setFont(QFont(QStringLiteral("Courier New"), 14), "QMenu");
        useBundledFonts(QStringLiteral(TARVOLA_PROGRAM_DIR));
        const QFont font = QApplication::font();
        QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
        for (const char* className : {"QMessageBox", "QMenu", "QTipLabel", "QLabel"})
            QCOMPARE(QApplication::font(className), font);
    }

    void focusFrameFollowsTheFocus() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        QFrame* frame = attachFocusFrame(edit, QStringLiteral("effProva"));
        QCOMPARE(frame->objectName(), QStringLiteral("effProva"));
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
        QVERIFY(!frame->isHidden());
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
        QVERIFY(frame->isHidden());
    }

    // A window torn down may delete the frame before its edit gives up the focus.
    void editOutlivingItsFrameLosesTheFocusSafely() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        delete attachFocusFrame(edit, QStringLiteral("effProva"));
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(edit, &in);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(edit, &out);
        QVERIFY(window.findChild<QFrame*>(QStringLiteral("effProva")) == nullptr);
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
