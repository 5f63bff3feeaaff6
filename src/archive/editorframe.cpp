// The window of an archive editor: the common buttons, the tool bar, the scrolling form, the
// navigation row under it and the status line, and for an archive app its caption, size and
// the satellite windows of its tool bar.

#include "archive/recordeditor.h"

#include "archive/statushints.h"
#include "archive/tfrmallegacartella.h"
#include "help/tfrmguida.h"
#include "platform/product.h"
#include "platform/ui.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvola {

namespace {

const QString readyText = QStringLiteral("Pronto per archiviare una nuova scheda...");

// One common button: its object name (also its key in m_commands), its picture and its caption. An
// empty caption gives a picture-only navigation button.
struct CommonCommand {
    const char* name;
    const char* icon;
    const char* caption;
};

// The buttons every editor has, with their pictures and captions.
constexpr CommonCommand commonCommands[] = {
    {"cmdNuovo", "nuovo", "Nuovo"},  {"cmdDuplica", "duplica", "Duplica"},
    {"cmdSalva", "salva", "Salva"},  {"cmdPrimo", "primo", ""},
    {"cmdIndietro", "indietro", ""}, {"cmdAvanti", "avanti", ""},
    {"cmdUltimo", "ultimo", ""},     {"cmdEsci", "esci", "Esci"},
};

// Builds a button named name with the picture :/images/<icon>.svg. It takes no focus, so clicking
// it leaves the keyboard in the form. Without a caption it is a 28-pixel picture; with one, a
// 32-pixel picture above its text. The minimum size is pinned to the size hint, so a crowded tool
// bar cannot squeeze the caption.
QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& icon,
                           const QString& caption) {
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(QIcon(QStringLiteral(":/images/%1.svg").arg(icon)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (caption.isEmpty()) {
        button->setIconSize(QSize(28, 28));
    } else {
        button->setIconSize(QSize(32, 32));
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    button->setMinimumSize(button->sizeHint());
    return button;
}

// A strip of the window on the editors' light background, its own area background for the
// status line.
QFrame* strip(QWidget* parent, const QString& name, const char* border) {
    auto* bar = named(new QFrame(parent), name);
    // The selector goes by object name, so only this frame gets the style and the widgets inside
    // it keep their own. border names the side that gets the line: strip(this, "panComandi",
    // "border-bottom") gives "#panComandi { background: #eef3fb; border-bottom: 1px solid #c9d6ea;
    // }".
    bar->setStyleSheet(QStringLiteral("#%1 { background: #eef3fb; %2: 1px solid #c9d6ea; }")
                           .arg(name, QString::fromLatin1(border)));
    return bar;
}

} // namespace

// Builds what every editor shares before buildFrame and the form add to it: the buttons of
// commonCommands, registered in m_commands so command() can find them, the position label, the
// status line with its hints, the tool bar strip, the scroll area and the navigation row. The
// order in outer fixes the window from top to bottom.
void RecordEditor::buildCommon() {
    for (const CommonCommand& c : commonCommands) {
        m_commands.insert(QString::fromLatin1(c.name),
                          pictureButton(this, QString::fromLatin1(c.name),
                                        QString::fromLatin1(c.icon),
                                        QString::fromLatin1(c.caption)));
    }
    // lblPosizione holds the 1-based position of the card on screen, empty for a card not yet in
    // the archive. shownPosition reads it back, so its text is state as well as display.
    m_position = named(new QLabel(this), QStringLiteral("lblPosizione"));
    m_position->setAlignment(Qt::AlignCenter);
    m_position->setMinimumWidth(56);
    m_position->setStyleSheet(QStringLiteral(
        "#lblPosizione { background: white; border: 1px solid #c9d6ea; border-radius: 3px;"
        " padding: 2px 6px; }"));
    QFont bold = m_position->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_position->setFont(bold);

    m_statusLine = named(new QLabel(readyText, this), QStringLiteral("panInfo"));
    m_statusLine->setFrameShape(QFrame::Panel);
    m_statusLine->setFrameShadow(QFrame::Sunken);
    m_statusLine->setContentsMargins(6, 2, 6, 2);
    // The editor, both strips and the scroll viewport are registered with the hints as background
    // areas; addHintBackground lets a form add its own.
    m_hints = new StatusHints(m_statusLine);
    m_hints->addBackground(this);

    auto* bar = strip(this, QStringLiteral("panComandi"), "border-bottom");
    m_hints->addBackground(bar);
    // The layout starts empty; setToolbar fills it once the frame's buttons exist.
    m_toolbar = new QHBoxLayout(bar);
    m_toolbar->setContentsMargins(8, 4, 8, 4);
    m_toolbar->setSpacing(2);

    m_scroller = new QScrollArea(this);
    m_scroller->setWidgetResizable(true);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_hints->addBackground(m_scroller->viewport());

    // The navigation row stays out of the scrolling form: on a small screen a tall form
    // scrolls, and the buttons that leave the card remain where the hand expects them.
    auto* navigation = strip(this, QStringLiteral("panNavigazione"), "border-top");
    m_hints->addBackground(navigation);
    // The arrows and the position sit in one widget, so the stretches on either side centre them
    // as a group.
    m_navigator = new QWidget(navigation);
    auto* row = new QHBoxLayout(m_navigator);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(command(QStringLiteral("cmdPrimo")));
    row->addWidget(command(QStringLiteral("cmdIndietro")));
    row->addWidget(m_position);
    row->addWidget(command(QStringLiteral("cmdAvanti")));
    row->addWidget(command(QStringLiteral("cmdUltimo")));
    auto* centred = new QHBoxLayout(navigation);
    centred->setContentsMargins(8, 2, 8, 2);
    centred->addStretch();
    centred->addWidget(m_navigator);
    centred->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(bar);
    // Stretch factor 1 gives all spare height to the form; the strips and the status line keep
    // their size hint.
    outer->addWidget(m_scroller, 1);
    outer->addWidget(navigation);
    outer->addWidget(m_statusLine);
}

// Sets up an archive app's window from its EditorFrame: caption, size then maximized, the optional
// light background, and the archive tool bar with its optional list, preview and lookup buttons
// wired to their satellite windows. It must follow buildCommon, since it uses m_scroller and the
// common buttons.
void RecordEditor::buildFrame(const EditorFrame& frame) {
    setWindowTitle(product::caption(frame.caption));
    resize(frame.size);
    setWindowState(Qt::WindowMaximized);
    if (frame.lightBackground)
        m_scroller->setStyleSheet(
            QStringLiteral("QScrollArea, #panSfondo { background: #eef3fb; }"));

    // A ToolCommand with an empty name means the app has no such button: own gives nullptr, and
    // the code below leaves it out.
    const auto own = [this](const ToolCommand& c) {
        return c.name.isEmpty() ? nullptr : makeCommand(c.name, c.icon, c.caption);
    };
    QToolButton* list = own(frame.list);
    QToolButton* preview = own(frame.preview);
    QToolButton* lookup = own(frame.lookup);
    setArchiveToolbar(list, preview, lookup);
    // These buttons exist only now that setArchiveToolbar has made them; command() asserts on a
    // name it lacks.
    opens(command(QStringLiteral("cmdTrova")), frame.search);
    opens(command(QStringLiteral("cmdStampa")), frame.print);
    opens(command(QStringLiteral("cmdEsporta")), frame.exportSheet);
    if (list)
        opens(list, frame.list.opens);
    if (preview)
        opens(preview, frame.preview.opens);
    if (lookup)
        opens(lookup, frame.lookup.opens);
    // The topic is captured by value; the help connection keeps no reference to frame.
    const help::TopicId topic = frame.helpTopic;
    connect(command(QStringLiteral("cmdGuida")), &QToolButton::clicked, this,
            [this, topic] { openHelp(m_services, this, topic); });
}

// An empty satellite connects nothing: the button is shown but its click does nothing.
void RecordEditor::opens(QToolButton* button, const Satellite& satellite) {
    if (satellite)
        connect(button, &QToolButton::clicked, this, [this, satellite] { satellite(*this); });
}

// An unknown name asserts in debug builds.
QToolButton* RecordEditor::command(const QString& name) const {
    QToolButton* button = m_commands.value(name);
    Q_ASSERT_X(button, "RecordEditor::command", "no such command");
    return button;
}

// Makes the archive buttons and lays out the tool bar in a fixed order: Nuovo, Duplica, Salva,
// separator, Trova, lookup, Allega file, preview, Stampa, separator, Esporta, list, separator,
// Guida, Esci. The optional buttons appear only when they are not null.
void RecordEditor::setArchiveToolbar(QToolButton* listButton, QToolButton* previewButton,
                                     QToolButton* lookupButton) {
    auto* find =
        makeCommand(QStringLiteral("cmdTrova"), QStringLiteral("trova"), QStringLiteral("Trova"));
    auto* attach = makeCommand(QStringLiteral("cmdFile"), QStringLiteral("allega"),
                               QStringLiteral("Allega file"));
    auto* print = makeCommand(QStringLiteral("cmdStampa"), QStringLiteral("stampa"),
                              QStringLiteral("Stampa"));
    auto* exportButton = makeCommand(QStringLiteral("cmdEsporta"), QStringLiteral("esporta"),
                                     QStringLiteral("Esporta"));
    auto* help =
        makeCommand(QStringLiteral("cmdGuida"), QStringLiteral("guida"), QStringLiteral("Guida"));
    // A nullptr in items becomes a separator in setToolbar.
    QList<QWidget*> items{command(QStringLiteral("cmdNuovo")),
                          command(QStringLiteral("cmdDuplica")),
                          command(QStringLiteral("cmdSalva")), nullptr, find};
    if (lookupButton)
        items << lookupButton;
    items << attach;
    if (previewButton)
        items << previewButton;
    items << print << nullptr << exportButton;
    if (listButton)
        items << listButton;
    items << nullptr << help << command(QStringLiteral("cmdEsci"));
    setToolbar(items);
    connect(attach, &QToolButton::clicked, this,
            [this] { openAttachments(m_services, this, m_setup.attachmentTag); });
    // The attachments travel with the card in hidden labels, which the attachments window
    // fills and reads.
    for (const QString& field :
         runNames(QStringLiteral("File"), 3) + runNames(QStringLiteral("Desc"), 3))
        named(new QLabel(this), QStringLiteral("lbl") + field)->hide();
}

// Creates the button and registers it in m_commands under name, so command() and the key table
// find it. A null parent means the editor.
QToolButton* RecordEditor::makeCommand(const QString& name, const QString& icon,
                                       const QString& caption, QWidget* parent) {
    QToolButton* button = pictureButton(parent ? parent : this, name, icon, caption);
    m_commands.insert(name, button);
    return button;
}

// Adds the items in list order; each nullptr becomes a sunken vertical line with 6 pixels on each
// side. The final stretch packs the buttons to the left.
void RecordEditor::setToolbar(const QList<QWidget*>& items) {
    for (QWidget* item : items) {
        if (item) {
            m_toolbar->addWidget(item);
            continue;
        }
        m_toolbar->addSpacing(6);
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        m_toolbar->addWidget(line);
        m_toolbar->addSpacing(6);
    }
    m_toolbar->addStretch();
}

// Lets a form register its own background areas with the status hints, as buildCommon does for the
// window's.
void RecordEditor::addHintBackground(QWidget* widget) {
    m_hints->addBackground(widget);
}

// With setWidgetResizable(true) set earlier, the form follows the viewport's size until its
// minimum size forces scrolling.
void RecordEditor::setForm(QWidget* form) {
    m_scroller->setWidget(form);
}

} // namespace tarvola
