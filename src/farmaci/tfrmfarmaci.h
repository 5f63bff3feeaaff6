#pragma once

#include "archive/recordeditor.h"
#include "farmaci/aifalist.h"

namespace tarvola {

// The drug archive app: one card per drug prescribed often, browsed and stored in
// Farmaci.pro as every archive editor does, with the price kept as a decimal with a comma,
// the "Da ordinare" mark, the search, the list of drugs to order, the card print, the export
// and the attachments.
class TfrmFarmaci : public RecordEditor {
    Q_OBJECT
public:
    explicit TfrmFarmaci(Services& services, QWidget* parent = nullptr);

    // Fills the card with what the national list gives for the pack; the card is saved only
    // by "Salva".
    void usePack(const aifa::Pack& pack);

protected:
    void clearExtras() override;
    void beforeSave() override;

private:
    QWidget* buildForm();
};

} // namespace tarvola
