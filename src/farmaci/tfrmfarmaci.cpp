/*
 * Builds the drug card editor on top of RecordEditor. farmaciSetup describes the archive, the
 * required name, the fields emptied on duplicate, the button hints and the windows the frame
 * opens, and the constructor hands that to the base before building the form. buildForm lays out
 * one line edit per field, in the sections given by sections(), each named "txt" plus the field;
 * setFieldText and usePack reach the edits through those names. The price edit gets a PriceEntry
 * filter, and clearExtras and beforeSave keep the price in its stored form. Both the archive
 * search and the national list receive packTarget, so a pack chosen in either lands in usePack.
 */
#include "farmaci/tfrmfarmaci.h"

#include "farmaci/aifacard.h"
#include "farmaci/farmacorecord.h"
#include "farmaci/prezzo.h"
#include "farmaci/tfrmdaordinare.h"
#include "farmaci/tfrmelencofarmaci.h"
#include "farmaci/tfrmexpfarmaci.h"
#include "farmaci/tfrmstampafarmaco.h"
#include "farmaci/tfrmtrovafarmaci.h"
#include "platform/services.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvola {

namespace {

const QString priceField = QStringLiteral("Prezzo");

// "Usa" in the national list, opened from the card or from its search, fills the card.
std::function<void(const aifa::Pack&)> packTarget(RecordEditor& editor) {
    // The cast relies on the editor handed to the setup callbacks being the TfrmFarmaci this setup
    // was built for. The lambda holds a reference, so a window keeping it must not outlive the
    // card window.
    auto& card = static_cast<TfrmFarmaci&>(editor);
    return [&card](const aifa::Pack& pack) { card.usePack(pack); };
}

// The form in sections; a row holds one field across the width or two side by side, in
// record order, which is also the order of the Enter key.
struct Section {
    const char* title;
    // Each inner list is one grid row. Every name here must be a field of farmaco::layout(),
    // because buildForm takes its capacity from there.
    QList<QList<const char*>> rows;
};

const QList<Section>& sections() {
    // Built on the first call and shared by every later call and every card window.
    static const QList<Section> list{
        {"Farmaco",
         {{"Farmaco"},
          {"Produttore", "Principio"},
          {"Composizione"},
          {"Categoria", "TipoRic"},
          {"CodMin", "Classe"},
          {"NotaAifa", "Atc"},
          {"Forma", "Regime"}}},
        {"Posologia e confezione",
         {{"Durata", "Periodo"},
          {"DosaggioBam", "DosaggioAdu"},
          {"DosaggioAnz", "Conservazione"},
          {"Confezione", "Prezzo"}}},
        {"Informazioni cliniche",
         {{"Indicazioni"},
          {"Controindicazioni"},
          {"Interazioni"},
          {"Avvertenze"},
          {"Annotazioni"}}},
    };
    return list;
}

// Scoped to panScheda by object name. Section titles are matched through the "section" property
// that buildForm sets on them.
const QString formStyle = QStringLiteral(
    "#panScheda { background: #ffffff; border: 1px solid #c9d6ea; border-radius: 8px; }"
    "#panScheda QLabel { color: #26364f; }"
    "#panScheda QLabel[section=\"true\"] { color: #197356; font-weight: bold;"
    " border-bottom: 1px solid #d5e5dc; padding-bottom: 2px; }"
    "#panScheda QLineEdit { background: #f7faff; border: 1px solid #b9cbe6; border-radius: 3px;"
    " padding: 3px 5px; }"
    "#panScheda QLineEdit:focus { background: #fffde8; border: 1px solid #d89a20; }"
    "#panScheda QCheckBox { color: #8a4b08; font-weight: bold; }");

// The price takes digits and the comma; other characters typed are dropped, while editing
// keys and shortcuts work as usual. Leaving the field writes the price in its stored form.
class PriceEntry final : public QObject {
public:
    explicit PriceEntry(QLineEdit* edit)
        : QObject(edit)
        , m_edit(edit) {
        edit->installEventFilter(this);
    }

protected:
    // Returning true swallows the key. Only the first character of the key's text is checked, and
    // only a printable one is judged. Keys with empty text, text below 0x20 (Backspace gives 0x08)
    // or DEL pass untouched. For example "a" is dropped, while a character
    // farmaco::isPriceCharacter accepts, such as the comma, goes through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            const bool character =
                !text.isEmpty() && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7f;
            return character && !farmaco::isPriceCharacter(text[0]);
        }
        if (event->type() == QEvent::FocusOut) {
            // A context menu or another window taking the keyboard is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_edit->setText(farmaco::normalizedPrice(m_edit->text()));
        }
        // False for every other event, and also after normalizing on focus out, so the edit still
        // handles the event itself.
        return false;
    }

private:
    QLineEdit* m_edit;
};

EditorSetup farmaciSetup() {
    EditorSetup setup;
    setup.layout = &farmaco::layout();
    setup.archiveName = QString::fromLatin1(farmaco::archiveName);
    setup.attachmentTag = QStringLiteral("farmaci");
    setup.firstField = QStringLiteral("txtFarmaco");
    // The save is refused with this message while the listed field, Farmaco, is empty; txtFarmaco
    // is the widget tied to the check.
    setup.required = {{{QStringLiteral("Farmaco")},
                       QStringLiteral("txtFarmaco"),
                       QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il "
                                      "nome del farmaco.")}};
    // The attachment slots and the "Da ordinare" mark are emptied in a duplicated card, so the
    // copy starts without them.
    setup.emptiedOnDuplicate = runNames(QStringLiteral("File"), 3) +
                               runNames(QStringLiteral("Desc"), 3) +
                               QStringList{QStringLiteral("DaOrdinare")};
    setup.commonTexts(QStringLiteral("scheda"), QStringLiteral("schede"));
    setup.hint("cmdNuovo", "Predispone la schermata per l'inserimento di una nuova scheda.");
    setup.hint("cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda "
                             "duplicando i dati correnti.");
    setup.hint("cmdSalva", "Salva la scheda corrente in archivio.");
    setup.hint("cmdTrova", "Trova una scheda in archivio.");
    setup.hint("cmdStampa", "Stampa la scheda corrente.");
    setup.hint("cmdDisponibili", "Visualizza il riepilogo dei farmaci da ordinare.");
    setup.hint("cmdFile", "Allega file alla scheda corrente.");
    setup.hint("cmdElenco", "Cerca il farmaco nell'elenco nazionale AIFA e ne riporta i dati "
                            "nella scheda.");
    setup.hint("chkDaOrdinare", "Spunta questa casella per indicare che il farmaco va ordinato.");
    EditorFrame frame;
    frame.caption = QStringLiteral("Archivio Farmaci");
    frame.helpTopic = help::TopicId::Farmaci;
    // The search opens with the tag "farmaci" and the card as its pack target, so its own "Elenco
    // AIFA" button can fill this card too.
    frame.search = recallWindow<TfrmTrovaFarmaci>(
        QStringLiteral("farmaci"), [](TfrmTrovaFarmaci& window, RecordEditor& editor) {
            window.setCardTarget(packTarget(editor));
        });
    // The national list opens modally, already searching for the drug name currently on the form,
    // and its "Usa" fills this card through packTarget.
    frame.lookup = {
        QStringLiteral("cmdElenco"), QStringLiteral("elenco_aifa"), QStringLiteral("Elenco AIFA"),
        modalWindow<TfrmElencoFarmaci>([](TfrmElencoFarmaci& window, RecordEditor& editor) {
            window.setTag(QStringLiteral("farmaci"));
            window.setSearchText(editor.formRecord().value(QStringLiteral("Farmaco")));
            window.setCardTarget(packTarget(editor));
        })};
    frame.print = modalWindow<TfrmStampaFarmaco>();
    frame.exportSheet = modalWindow<TfrmExpFarmaci>();
    frame.list = {QStringLiteral("cmdDisponibili"), QStringLiteral("telefono"),
                  QStringLiteral("Da ordinare"), recallWindow<TfrmDaOrdinare>()};
    setup.frame = frame;
    return setup;
}

} // namespace

// setForm comes before bindFields, so the named edits built by buildForm are already in place when
// the fields are bound.
TfrmFarmaci::TfrmFarmaci(Services& services, QWidget* parent)
    : RecordEditor(services, farmaciSetup(), parent) {
    setObjectName(QStringLiteral("TfrmFarmaci"));
    setForm(buildForm());
    bindFields();
}

QWidget* TfrmFarmaci::buildForm() {
    auto* background = named(new QWidget, QStringLiteral("panSfondo"));
    auto* card = named(new QFrame(background), QStringLiteral("panScheda"));
    card->setStyleSheet(formStyle);
    card->setMaximumWidth(1120);
    addHintBackground(background);
    addHintBackground(card);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(9);
    // Columns are: 0 caption, 1 edit, 2 an 18-pixel gap, 3 caption, 4 edit. Only the two edit
    // columns stretch, so both halves widen equally.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(2, 18);

    // A field missing from formFields gets an empty caption, because QHash::value returns a
    // default QString.
    QHash<QString, QString> captions;
    for (const farmaco::FormField& f : farmaco::formFields())
        captions.insert(f.field, f.caption);
    const RecordLayout& layout = farmaco::layout();
    QList<QWidget*> order;
    int row = 0;
    for (const Section& section : sections()) {
        auto* title = new QLabel(QString::fromUtf8(section.title), card);
        title->setProperty("section", true);
        grid->addWidget(title, row++, 0, 1, 5);
        for (const QList<const char*>& fields : section.rows) {
            for (int i = 0; i < fields.size(); ++i) {
                const QString field = QString::fromLatin1(fields[i]);
                auto* edit = named(new QLineEdit(card), QStringLiteral("txt") + field);
                // The edit accepts no more characters than the record stores for the field.
                edit->setMaxLength(layout.at(layout.indexOf(field)).capacity);
                auto* caption = new QLabel(captions.value(field), card);
                caption->setBuddy(edit);
                attachFocusFrame(edit, QStringLiteral("eff") + field);
                // With i = 0 the caption goes in column 0 and the edit in column 1. With i = 1
                // they go in columns 3 and 4. A lone field spans the four columns 1 to 4.
                const int column = 3 * i;
                grid->addWidget(caption, row, column);
                grid->addWidget(edit, row, column + 1, 1, fields.size() == 1 ? 4 : 1);
                // Edits are collected in layout order; this list becomes both the Enter order and
                // the Tab order.
                order << edit;
            }
            ++row;
        }
        // The empty row of 6 pixels separates sections; the row counter moves past it.
        grid->setRowMinimumHeight(row++, 6);
    }
    // Both lookups assume sections() contains Farmaco and Prezzo. Without them, findChild returns
    // null and the next line dereferences it.
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("txtFarmaco"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* price = card->findChild<QLineEdit*>(QStringLiteral("txtPrezzo"));
    price->setAlignment(Qt::AlignRight);
    // The filter is parented to the edit, so it is deleted with it.
    new PriceEntry(price);
    installEnterOrder(order);
    // Each edit tabs to the next one in the order list, following the layout.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* toOrder =
        named(new QCheckBox(QStringLiteral("Da ordinare"), card), QStringLiteral("chkDaOrdinare"));
    // Without focus, the mark stays out of both the Tab chain and the Enter chain.
    toOrder->setFocusPolicy(Qt::NoFocus);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(toOrder);
    bottom->addStretch();

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 16, 24, 16);
    cardLayout->addLayout(grid);
    cardLayout->addSpacing(4);
    cardLayout->addLayout(bottom);

    auto* outer = new QHBoxLayout(background);
    outer->setContentsMargins(18, 16, 18, 16);
    outer->addWidget(card, 0, Qt::AlignTop | Qt::AlignHCenter);
    card->setMinimumWidth(900);
    return background;
}

void TfrmFarmaci::clearExtras() {
    // A cleared card shows its price already in the stored form.
    setFieldText(priceField, QStringLiteral("0,00"));
}

void TfrmFarmaci::beforeSave() {
    // The buttons take no focus, so a price typed just before saving has not been left yet.
    setFieldText(priceField, farmaco::normalizedPrice(fieldText(priceField)));
}

void TfrmFarmaci::usePack(const aifa::Pack& pack) {
    // Only the fields cardTextsOf returns are overwritten; every other field keeps what the user
    // typed.
    for (const auto& [field, text] : farmaco::cardTextsOf(pack)) {
        setFieldText(field, text);
        // A long pack description reads from its beginning.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("txt") + field))
            edit->home(false);
    }
}

} // namespace tarvola
