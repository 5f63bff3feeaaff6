/*
 * A search window for drug cards, built on SearchWindow. The constructor describes the filters,
 * columns and readers of the Farmaci archive, and recall decides from the tag where a
 * double-clicked card goes. Prescription targets are kept in two slots, one for Prescrizione and
 * one for any other editor. writeLine is the single path by which both a card's name and a
 * national-list pack reach a line. showNationalList opens TfrmElencoFarmaci with the same tag and
 * targets, and closes this window when a pack was used there.
 */
#include "farmaci/tfrmtrovafarmaci.h"

#include "archive/recordscan.h"
#include "farmaci/tfrmelencofarmaci.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QLineEdit>
#include <QPushButton>

namespace tarvola {

namespace {

// Prescrizione maps to slot 0; every other editor value shares slot 1.
std::size_t slot(farmaco::LineImport::Editor editor) {
    return editor == farmaco::LineImport::Editor::Prescrizione ? 0 : 1;
}

} // namespace

TfrmTrovaFarmaci::TfrmTrovaFarmaci(Services& services, QWidget* parent)
    : SearchWindow(services, Kind::Search, parent) {
    setObjectName(QStringLiteral("TfrmTrovaFarmaci"));
    setWindowTitle(QStringLiteral(" Trova farmaci in archivio"));
    const RecordLayout& layout = farmaco::layout();
    // Each filter edit is named "txt" plus the field and searches the record column that the
    // layout's indexOf gives.
    const auto filter = [&layout](const char* field, const char* caption) {
        return SearchTable::FilterEdit{QStringLiteral("txt") + QString::fromLatin1(field),
                                       QString::fromUtf8(caption),
                                       int(layout.indexOf(QString::fromLatin1(field)))};
    };
    SearchTable table;
    table.filters = {
        filter("Farmaco", "Nome farmaco:"),       filter("Produttore", "Produttore:"),
        filter("Principio", "Principio attivo:"), filter("Composizione", "Composizione:"),
        filter("Categoria", "Categoria:"),        filter("CodMin", "Codice Minsan:"),
        filter("NotaAifa", "Nota AIFA:"),         filter("Atc", "ATC:"),
        filter("Forma", "Forma farmaceutica:"),   filter("Annotazioni", "Annotazioni:")};
    table.line = farmaco::listColumns();
    table.reportTitle = QStringLiteral("Riepilogo farmaci");
    const QString path = services.path(QString::fromLatin1(farmaco::archiveName));
    table.read = archiveReader(path, layout);
    // A large archive is read in parts at once; a double click reads its chosen cards again.
    table.partedRead = partedArchiveReader(path, layout);
    table.readAt = positionReader(path, layout);
    table.recall = [this](const QString& tag, qint64 position, const RecordView& record) {
        return recall(tag, position, record);
    };
    setTable(std::move(table));
    connect(addFilterButton(QStringLiteral("Elenco AIFA"), QStringLiteral("cmdElenco")),
            &QPushButton::clicked, this, &TfrmTrovaFarmaci::showNationalList);
}

void TfrmTrovaFarmaci::setImportTarget(farmaco::LineImport::Editor editor, LineTarget target) {
    m_lines[slot(editor)] = std::move(target);
}

void TfrmTrovaFarmaci::setCardTarget(CardTarget target) {
    m_card = std::move(target);
}

void TfrmTrovaFarmaci::showNationalList() {
    TfrmElencoFarmaci list(m_services, this);
    list.setTag(tag());
    // This relies on the "Farmaco" filter above having created an edit named txtFarmaco.
    list.setSearchText(findChild<QLineEdit*>(QStringLiteral("txtFarmaco"))->text());
    // With no card target set, an empty function is passed on.
    list.setCardTarget(m_card);
    list.setLineTarget(
        [this](const farmaco::LineImport& line, const QString& text) { writeLine(line, text); });
    // A pack used there is what this window was opened for.
    if (list.exec() == QDialog::Accepted)
        accept();
}

bool TfrmTrovaFarmaci::recall(const QString& tag, qint64 position, const RecordView& record) const {
    // The tag is compared trimmed, so padding around "farmaci" still reopens the card.
    if (trimText(tag) == QStringLiteral("farmaci"))
        return reopen(position, record); // the drug editor loads the card
    // Any other tag must parse as a prescription line. A tag that doesn't parse makes recall
    // return false.
    const std::optional<farmaco::LineImport> line = farmaco::lineImportOf(tag);
    // Only the name: nothing else of the card goes into the prescription.
    return line && writeLine(*line, trimText(record.field(QStringLiteral("Farmaco"))));
}

bool TfrmTrovaFarmaci::writeLine(const farmaco::LineImport& line, const QString& text) const {
    // The slot follows the editor the tag names, not the editor that opened the window. A tag for
    // an editor that set no target therefore writes nothing.
    const LineTarget& target = m_lines[slot(line.editor)];
    if (!target)
        return false;
    target(line.line, text);
    return true;
}

} // namespace tarvola
