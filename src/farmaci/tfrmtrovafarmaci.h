#pragma once

#include "archive/record.h"
#include "archive/searchwindow.h"
#include "farmaci/aifalist.h"
#include "farmaci/farmacorecord.h"

#include <array>
#include <functional>

namespace tarvola {

// Finds drug cards by up to ten partial keys. A double click either reopens the chosen card
// in the drug editor (tag "farmaci") or writes the drug's name into one prescription line
// of the editor that opened the search (tags "presc01" ... "presc07" and "presc_01" ...
// "presc_09"). Its "Elenco AIFA" looks the name up in the national drug list instead, with
// the same tag: the pack chosen there goes where a card would go (a prescription line takes
// its name and description, the drug editor fills its card from it with setCardTarget) and
// both windows close. The opener sets the tag and its target:
//
//     TfrmTrovaFarmaci search(m_services, this);
//     search.setTag(QStringLiteral("presc_03"));
//     search.setImportTarget(farmaco::LineImport::Editor::RicettaRossa,
//                            [this](int line, const QString& name) { ... });
//     search.exec();
class TfrmTrovaFarmaci : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaFarmaci(Services& services, QWidget* parent = nullptr);

    using LineTarget = std::function<void(int line, const QString& drugName)>;

    // The tags of one editor's prescription lines: the trimmed drug name goes to the line
    // the tag names. A tag of the other editor writes nothing.
    void setImportTarget(farmaco::LineImport::Editor editor, LineTarget target);

    // Where a pack of the national list goes with the tag "farmaci": the drug editor's card.
    using CardTarget = std::function<void(const aifa::Pack& pack)>;
    void setCardTarget(CardTarget target);

private:
    void showNationalList();

    bool recall(const QString& tag, qint64 position, const RecordView& record) const;
    // Writes the text into the prescription line; false when its editor set no target.
    bool writeLine(const farmaco::LineImport& line, const QString& text) const;

    std::array<LineTarget, 2> m_lines;
    CardTarget m_card;
};

} // namespace tarvola
