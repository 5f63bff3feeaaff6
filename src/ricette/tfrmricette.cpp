/*
 * Edits red prescription cards on a paper-shaped form whose lines, one-character boxes, toggles
 * and import buttons are each placed in millimetres. ricetteSetup gives the RecordEditor base the
 * captions, required fields, derived summary fields, hints and window frame. The constructor
 * builds the paper first, because m_order is filled in creation order during buildForm and then
 * drives Enter and Tab navigation. The date boxes receive today's date on clear and on duplicate,
 * and beforeSave writes freshly computed summaries into the hidden fields. The four doctor lines
 * are loaded from settings when the form shows and written back when it is left.
 */
#include "ricette/tfrmricette.h"

#include "archive/settings.h"
#include "archive/typingrules.h"
#include "checks/verifica.h"
#include "farmaci/tfrmtrovafarmaci.h"
#include "pazienti/tfrmtrovapazienti.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "ricette/ricettapaper.h"
#include "ricette/ricettarecord.h"
#include "ricette/tfrmexpricette.h"
#include "ricette/tfrmselezionate.h"
#include "ricette/tfrmstamparicetta.h"
#include "ricette/tfrmtrovaricette.h"
#include "ricette/toggle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tarvola {

namespace {

// These hint texts are shared: the patient button uses the first, and all nine drug import buttons
// use the second.
const QString importPatient = QStringLiteral("Importa i dati dall'archivio dei pazienti.");
const QString importDrug = QStringLiteral("Importa i dati dall'archivio dei farmaci.");

// Where the boxes sit on the paper, in millimetres: rows of one-character boxes 4 wide and
// 4.4 tall, numbered from first.
struct BoxRow {
    // Each box in a row is named "txt" plus runName(stem, first + i).
    const char* stem;
    // A row can continue another row's numbering: the second Cuf row starts at 4, so its boxes are
    // Cuf 4 to 6.
    int first;
    qreal top;
    QList<qreal> lefts;
};

// These rows are created before the prescription lines and the rows of boxRowsAfter after them, so
// that split sets their place in the Enter/Tab order.
const QList<BoxRow>& boxRowsBefore() {
    static const QList<BoxRow> rows{
        {"Ese", 1, 40.0, {19.0, 24.8, 30.6, 36.4, 41.8, 47.2}},
        {"Prov", 1, 40.0, {112.0, 117.0}},
        {"Asl", 1, 40.0, {123.0, 128.0, 133.4}},
        {"Num", 1, 40.0, {149.0, 154.0, 160.0, 166.0, 171.0, 176.0, 181.0, 186.0}},
    };
    return rows;
}

// Cuf takes two rows on the paper: numbers 1 to 3 at top 52 and 4 to 6 at top 60.
const QList<BoxRow>& boxRowsAfter() {
    static const QList<BoxRow> rows{
        {"Cuf", 1, 52.0, {140.4, 146.6, 152.2}},
        {"Cuf", 4, 60.0, {140.4, 146.6, 152.2}},
        {"Conf", 1, 87.0, {18.8, 24.4, 30.0}},
        {"TipoRic", 1, 87.0, {63.6, 69.2}},
        {"Data", 1, 87.4, {102.8, 108.6, 114.4, 120.4, 126.2, 131.2}},
    };
    return rows;
}

struct TogglePlace {
    const char* stem;
    qreal left, top;
};

// Toggles are placed and bound but never appended to m_order, so Enter and Tab skip them.
constexpr TogglePlace togglePlaces[] = {
    {"NonEsente", 9.0, 40.0}, {"Reddito", 56.0, 40.0}, {"Sugg", 163.4, 51.4},
    {"Ricov", 175.8, 51.4},   {"Altro", 187.4, 51.4},  {"U", 163.4, 60.0},
    {"B", 171.4, 60.0},       {"D", 179.6, 60.0},      {"P", 187.4, 60.0},
};

// The codice fiscale's sixteen boxes, from the left edge of the first.
const QList<qreal> codeBoxes{0, 5, 10, 16, 21, 26.4, 32, 37, 42, 47, 53, 59, 64, 69, 74, 79};

constexpr qreal boxWidth = 4.0;
constexpr qreal boxHeight = 4.4;
constexpr qreal lineFont = 2.7;
constexpr qreal boxFont = 3.0;

const QString formStyle =
    QStringLiteral("QLineEdit { background: #f3f8ff; border: 1px solid #a8c8ee; border-radius: 0;"
                   " padding: 0 2px; color: #101010; selection-background-color: #8ab4f0; }"
                   "QLineEdit[paperBox=\"true\"] { padding: 0; }"
                   "QLineEdit:focus { background: #fff36a; border: 1px solid #d8b000; }"
                   "QToolButton { border: none; background: transparent; }"
                   "QCheckBox { color: #8a0c20; font-weight: bold; }");

// These are the nine prescription line stems, and each one names both its edit (with "txt") and
// its import button (with "imp").
QList<QString> drugLines() {
    return runNames(QStringLiteral("Presc"), 9);
}

// The red form's fields are named by the printed captions of their groups; the boxes of one
// group (and its hidden summary) share the caption, the lines of a group add their number.
QString redFormFieldLabel(const QString& field) {
    // In a numbered group the caption is followed by the line number; in the others every box of
    // the group shares one caption.
    struct Group {
        const char* stem;
        const char* caption;
        bool numbered;
    };
    static const Group groups[] = {
        {"Ese", "CODICE ESENZIONE", false},
        {"Prov", "SIGLA PROV.", false},
        {"Asl", "CODICE ASL", false},
        {"Num", "NUMERO (caselle sotto SIGLA PROV. e CODICE ASL)", false},
        {"Presc", "PRESCRIZIONE", true},
        {"Cuf", "NOTA CUF", false},
        {"Conf", "N. CONFEZIONI", false},
        {"TipoRic", "TIPO RICETTA", false},
        {"Data", "DATA", false},
        {"Medico", "DATI MEDICO PRESCRIVENTE", true},
    };
    for (const Group& g : groups) {
        const QString stem = QString::fromLatin1(g.stem);
        const QString caption = QString::fromLatin1(g.caption);
        // An exact stem match comes first, which covers a hidden summary field named after its
        // group.
        if (field == stem)
            return caption;
        // A field counts as part of the group when runNumber finds a non-zero number after the
        // stem. So "Presc03" gives "PRESCRIZIONE 3", while every Ese box gives just "CODICE
        // ESENZIONE".
        if (const int n = runNumber(field, stem))
            return g.numbered ? QStringLiteral("%1 %2").arg(caption).arg(n) : caption;
    }
    static const std::pair<const char*, const char*> single[] = {
        {"Assistito", "COGNOME E NOME DELL'ASSISTITO (O INIZIALI)"},
        {"Indirizzo", "INDIRIZZO"},
        {"CodFisc", "CODICE FISCALE"},
        {"NonEsente", "NON ESENTE"},
        {"Reddito", "REDDITO"},
        {"Sugg", "SUGG."},
        {"Ricov", "RICOV."},
        {"Altro", "ALTRO"},
        {"U", "PRIORITA' DELLA PRESTAZIONE U"},
        {"B", "PRIORITA' DELLA PRESTAZIONE B"},
        {"D", "PRIORITA' DELLA PRESTAZIONE D"},
        {"P", "PRIORITA' DELLA PRESTAZIONE P"},
    };
    // Single names are compared only after all group stems, and only by exact match. A field like
    // "P" therefore never collides with the Presc group.
    for (const auto& [name, caption] : single) {
        if (field == QLatin1String(name))
            return QString::fromLatin1(caption);
    }
    // An unknown field gets an empty caption.
    return {};
}

EditorSetup ricetteSetup() {
    EditorSetup setup;
    setup.fieldLabel = redFormFieldLabel;
    setup.derivedFields = ricetta::summaryFields();
    setup.derive = ricetta::computeSummaries;
    setup.layout = &ricetta::layout();
    setup.archiveName = QString::fromLatin1(ricetta::archiveName);
    setup.attachmentTag = QStringLiteral("ricetta");
    setup.firstField = QStringLiteral("txtAssistito");
    // Each entry lists the fields to check, the widget to focus and the warning text. The date
    // counts as one requirement spread over its six boxes.
    setup.required = {
        {{QStringLiteral("Assistito")},
         QStringLiteral("txtAssistito"),
         QStringLiteral("Attenzione: per salvare la ricetta è necessario indicare il nome "
                        "dell'assistito.")},
        {{QStringLiteral("Presc01")},
         QStringLiteral("txtPresc01"),
         QStringLiteral("Attenzione: per salvare la ricetta è necessario indicare il nome del "
                        "farmaco prescritto.")},
        {runNames(QStringLiteral("Data"), 6), QStringLiteral("txtData01"),
         QStringLiteral("Attenzione: per salvare la ricetta è necessario indicare la data "
                        "della prescrizione.")},
    };
    // The doctor lines survive a new card, so the header carries over from card to card.
    setup.keptOnClear = runNames(QStringLiteral("Medico"), 4);
    // A duplicate drops the attachment files, their descriptions and the completion tick.
    setup.emptiedOnDuplicate = runNames(QStringLiteral("File"), 3) +
                               runNames(QStringLiteral("Desc"), 3) +
                               QStringList{QStringLiteral("Completata")};
    setup.commonTexts(QStringLiteral("ricetta"), QStringLiteral("ricette"));
    setup.hint("cmdNuovo", "Prepara la schermata per la registrazione di una nuova ricetta.");
    setup.hint("cmdDuplica", "Prepara la schermata per la registrazione di una nuova ricetta "
                             "duplicando i dati correnti.");
    setup.hint("cmdSalva", "Salva la ricetta corrente in archivio.");
    setup.hint("cmdTrova", "Trova una ricetta in archivio.");
    setup.hint("cmdFile", "Allega file alla ricetta corrente.");
    setup.hint("cmdStampa", "Stampa la ricetta corrente.");
    setup.hint("cmdIncompleti", "Visualizza l'elenco delle ricette da completare.");
    setup.hints.append({QStringLiteral("impPaziente"), importPatient});
    // The hint names match the "imp" + line command names that buildForm creates.
    for (const QString& line : drugLines())
        setup.hints.append({QStringLiteral("imp") + line, importDrug});
    setup.hint("btnCodFisc", "Controlla il codice fiscale.");
    setup.hint("chkCompletata", "Spunta questa casella per indicare che la compilazione della "
                                "ricetta è stata completata.");
    EditorFrame frame;
    frame.caption = QStringLiteral("Ricette Mediche Rosse");
    frame.size = {1240, 860};
    frame.helpTopic = help::TopicId::Ricette;
    frame.search = recallWindow<TfrmTrovaRicette>(QStringLiteral("ricette"));
    frame.print = modalWindow<TfrmStampaRicetta>();
    frame.exportSheet = modalWindow<TfrmExpRicette>();
    frame.list = {QStringLiteral("cmdIncompleti"), QStringLiteral("incompleti"),
                  QStringLiteral("Da completare"), recallWindow<TfrmSelezionate>()};
    // The paper paints its own background.
    frame.lightBackground = false;
    setup.frame = frame;
    return setup;
}

} // namespace

// The order matters: the paper must be built before the Enter and Tab chains can be installed from
// m_order, and bindFields runs only after every named widget and hidden label exists.
TfrmRicette::TfrmRicette(Services& services, QWidget* parent)
    : RecordEditor(services, ricetteSetup(), parent) {
    setObjectName(QStringLiteral("TfrmRicette"));
    auto* paper = new RicettaPaper;
    paper->setStyleSheet(formStyle);
    buildForm(paper);
    setForm(paper);
    addHintBackground(paper);

    // The summary fields travel with the card but are never shown.
    for (const QString& field : ricetta::summaryFields())
        named(new QLabel(this), QStringLiteral("lbl") + field)->hide();

    installEnterOrder(m_order);
    // Each single-character box gets its own key handling on top of the Enter order, and it works
    // within the same m_order sequence.
    for (QLineEdit* box : std::as_const(m_boxes))
        installBoxKeys(box, m_order);
    // The Tab chain is each widget linked to the next in creation order.
    for (qsizetype i = 1; i < m_order.size(); ++i)
        setTabOrder(m_order[i - 1], m_order[i]);
    bindFields();
}

// Creation order is navigation order: patient and address, codice fiscale, the first box rows,
// prescription lines, the later box rows, then the doctor lines.
void TfrmRicette::buildForm(RicettaPaper* paper) {
    addLine(paper, QStringLiteral("txtAssistito"), {8, 5.2, 80, 4.4}, 50, lineFont);
    addLine(paper, QStringLiteral("txtIndirizzo"), {8, 13, 80, 4.4}, 120, lineFont);
    // The codice fiscale is one widget drawn over sixteen box positions. It takes a single slot in
    // m_order and is left out of m_boxes.
    auto* code = new CodeBoxesEdit(paper);
    code->setObjectName(QStringLiteral("txtCodFisc"));
    code->setMaxLength(16);
    code->setBoxes(codeBoxes, boxWidth);
    keepTrimmedUpper(code);
    paper->place(code, {107, 30.8, 83, 4.4}, RicettaPaper::Kind::Code);
    m_order << code;

    for (const BoxRow& row : boxRowsBefore()) {
        for (int i = 0; i < row.lefts.size(); ++i)
            addBox(paper,
                   QStringLiteral("txt") + runName(QString::fromLatin1(row.stem), row.first + i),
                   {row.lefts[i], row.top, boxWidth, boxHeight});
    }

    // Prescription lines 1 to 8 in two columns, odd lines left; line 9 full width. The
    // import button of each line sits at its right end.
    const qreal tops[] = {51, 57, 64, 71};
    // For example, n = 3 is odd, so it goes left at 9 with top tops[1] = 57; n = 4 sits at 75 on
    // the same top. n = 9 spans 126 mm at top 78 and allows 120 characters instead of 50.
    for (int n = 1; n <= 9; ++n) {
        const QRectF mm =
            n == 9 ? QRectF(9, 78, 126, 4.4) : QRectF(n % 2 ? 9 : 75, tops[(n - 1) / 2], 60, 4.4);
        const QString line = runName(QStringLiteral("Presc"), n);
        addLine(paper, QStringLiteral("txt") + line, mm, n == 9 ? 120 : 50, lineFont);
        auto* import =
            makeCommand(QStringLiteral("imp") + line, QStringLiteral("importa"), QString(), paper);
        // The button sits 0.4 mm past the line's right end and 0.4 mm below its top.
        paper->place(import, {mm.right() + 0.4, mm.top() + 0.4, 3.4, 3.6},
                     RicettaPaper::Kind::Button);
        // The drug search writes the chosen name into the line its tag names, this one.
        connect(import, &QToolButton::clicked, this, [this, n] {
            TfrmTrovaFarmaci search(m_services, this);
            // The tag carries the line number. The callback receives a target number and writes
            // into that Presc line.
            search.setTag(runName(QStringLiteral("presc_"), n));
            search.setImportTarget(farmaco::LineImport::Editor::RicettaRossa,
                                   [this](int target, const QString& name) {
                                       setFieldText(runName(QStringLiteral("Presc"), target), name);
                                   });
            search.exec();
        });
    }

    for (const BoxRow& row : boxRowsAfter()) {
        for (int i = 0; i < row.lefts.size(); ++i)
            addBox(paper,
                   QStringLiteral("txt") + runName(QString::fromLatin1(row.stem), row.first + i),
                   {row.lefts[i], row.top, boxWidth, boxHeight});
    }
    // The doctor lines sit 3.8 mm apart, at tops 70, 73.8, 77.6 and 81.4, in a smaller 2.3 mm
    // font.
    for (int n = 1; n <= 4; ++n)
        addLine(paper, QStringLiteral("txt") + runName(QStringLiteral("Medico"), n),
                {142, 70 + 3.8 * (n - 1), 48, 3.6}, 50, 2.3);

    for (const TogglePlace& t : togglePlaces)
        addToggle(paper, QString::fromLatin1(t.stem), {t.left, t.top, boxWidth, boxHeight});

    auto* patient =
        makeCommand(QStringLiteral("impPaziente"), QStringLiteral("importa"), QString(), paper);
    paper->place(patient, {88.4, 5.4, 3.6, 3.8}, RicettaPaper::Kind::Button);
    // The patient search writes the name, codice fiscale and address of the chosen card.
    connect(patient, &QToolButton::clicked, this, [this] {
        TfrmTrovaPazienti search(m_services, this);
        search.setTag(QStringLiteral("ricette"));
        search.setImportTarget(paziente::ImportEditor::RicettaRossa,
                               [this](const QString& control, const QString& value) {
                                   // mid(3) drops the first three characters of the control name
                                   // (the "txt" in "txtCodFisc", for example), leaving the field
                                   // name that setFieldText expects.
                                   setFieldText(control.mid(3), value);
                               });
        search.exec();
    });
    auto* check =
        makeCommand(QStringLiteral("btnCodFisc"), QStringLiteral("verifica"), QString(), paper);
    paper->place(check, {191.0, 30.6, 6.0, 4.8}, RicettaPaper::Kind::Button);
    connect(check, &QToolButton::clicked, this,
            [this, code] { openTaxCodeCheck(m_services, this, code->text()); });

    // Below the paper: the tick box.
    auto* done =
        named(new QCheckBox(QStringLiteral("Completata"), paper), QStringLiteral("chkCompletata"));
    // With NoFocus the tick box stays out of keyboard focus; it is changed only by clicking.
    done->setFocusPolicy(Qt::NoFocus);
    paper->place(done, {160, 98, 38, 5}, RicettaPaper::Kind::Other, 2.6);
}

// Every line is appended to m_order when it is created, which fixes its place in navigation.
QLineEdit* TfrmRicette::addLine(RicettaPaper* paper, const QString& name, const QRectF& mm,
                                int length, qreal fontMm) {
    auto* edit = named(new QLineEdit(paper), name);
    edit->setMaxLength(length);
    paper->place(edit, mm, RicettaPaper::Kind::Line, fontMm);
    m_order << edit;
    return edit;
}

// Boxes take one character, trimmed and upper-cased, and go into both m_order and m_boxes so that
// they also get the box key handling.
QLineEdit* TfrmRicette::addBox(RicettaPaper* paper, const QString& name, const QRectF& mm) {
    auto* box = named(new QLineEdit(paper), name);
    box->setMaxLength(1);
    box->setAlignment(Qt::AlignCenter);
    keepTrimmedUpper(box);
    paper->place(box, mm, RicettaPaper::Kind::Box, boxFont);
    m_order << box;
    m_boxes << box;
    return box;
}

// A toggle is bound by its bare stem, with no "txt" prefix.
void TfrmRicette::addToggle(RicettaPaper* paper, const QString& stem, const QRectF& mm) {
    auto* toggle = new Toggle(paper, stem);
    paper->place(toggle, mm);
    bindField(stem, toggle->binding());
}

// The "ddMMyy" format always gives six digits, one per box: the day fills boxes 1–2, the month 3–4
// and the two-digit year 5–6.
void TfrmRicette::putTodayInDateBoxes() {
    const QString digits = m_services.clock().today().toString(QStringLiteral("ddMMyy"));
    for (int i = 0; i < 6; ++i)
        setFieldText(runName(QStringLiteral("Data"), i + 1), digits.mid(i, 1));
}

void TfrmRicette::clearExtras() {
    putTodayInDateBoxes();
}

void TfrmRicette::duplicateResets() {
    putTodayInDateBoxes();
}

// The summaries are computed from a record read from the form. They are then written back into the
// hidden fields so the saved card carries them.
void TfrmRicette::beforeSave() {
    Record record = formRecord();
    ricetta::computeSummaries(record);
    for (const QString& field : ricetta::summaryFields())
        setFieldText(field, record.value(field));
}

// Each time the form shows, the four doctor lines are reloaded from the settings in the program
// folder.
void TfrmRicette::showing() {
    for (int i = 0; i < 4; ++i)
        setFieldText(runName(QStringLiteral("Medico"), i + 1),
                     settings::read(m_services.programFolder(), settings::medicoPrescrivente[i]));
}

// The lines are written in order and writing stops at the first failure with a warning, so the
// lines after it stay unsaved.
void TfrmRicette::leaving() {
    for (int i = 0; i < 4; ++i) {
        const SettingKey& key = settings::medicoPrescrivente[i];
        if (!settings::write(m_services.programFolder(), key,
                             fieldText(runName(QStringLiteral("Medico"), i + 1)))) {
            m_services.messages().warning(this, settings::writeFailedMessage(key));
            return;
        }
    }
}

} // namespace tarvola
