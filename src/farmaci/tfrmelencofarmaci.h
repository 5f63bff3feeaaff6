#pragma once

#include "farmaci/aifalist.h"
#include "farmaci/farmacorecord.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QThread;

namespace tarvola {

class PackModel;
class Services;

// The national drug list: every pack AIFA lists, found as the user types, with the packs
// equivalent to the one selected and the health service's reference price. "Usa" hands the
// chosen pack to the opener, as the tag says: the drug editor fills its card from it (tag
// "farmaci"), a prescription line takes its name and description (tags "presc01" ...
// "presc07", "presc_01" ... "presc_09"). "Aggiorna elenco..." builds the list again from
// AIFA's files in a folder, on a thread of its own.
//
//     TfrmElencoFarmaci list(m_services, this);
//     list.setTag(QStringLiteral("farmaci"));
//     list.setSearchText(name);
//     list.setCardTarget([this](const aifa::Pack& pack) { ... });
//     list.exec();
class TfrmElencoFarmaci : public QDialog {
    Q_OBJECT
public:
    explicit TfrmElencoFarmaci(Services& services, QWidget* parent = nullptr);
    ~TfrmElencoFarmaci() override;

    void setTag(const QString& tag);
    QString tag() const;
    // What txtCerca holds when the window opens.
    void setSearchText(const QString& text);

    using CardTarget = std::function<void(const aifa::Pack& pack)>;
    using LineTarget = std::function<void(const farmaco::LineImport& line, const QString& text)>;
    // Where the pack goes with the tag "farmaci".
    void setCardTarget(CardTarget target);
    // Where its name and description go with a tag of a prescription line: the line the tag
    // names.
    void setLineTarget(LineTarget target);

    // Whether an import is running.
    bool importing() const;

    void setVisible(bool visible) override;

signals:
    // From the import's thread, received queued on the window's.
    void importProgressed(int percent);
    void importEnded(bool ok, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void loadList();
    void runSearch();
    void showEquivalents(int pack);
    void choose(int pack);
    void use(int pack);
    void chooseFolder();
    void finishImport(bool ok, const QString& message);

    Services& m_services;
    aifa::DrugList m_list;
    int m_chosen = -1;
    LineTarget m_line;
    CardTarget m_card;
    // A thread of Qt's own: one the system starts behind Qt's back leaves what Qt keeps per
    // thread (the text searches' stacks) to be freed after it ended, which crashes on Windows.
    std::unique_ptr<QThread> m_import;

    QLabel* m_memory = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_packs = nullptr;
    QTableView* m_equivalents = nullptr;
    PackModel* m_packModel = nullptr;
    PackModel* m_equivalentModel = nullptr;
    QLabel* m_found = nullptr;
    QLabel* m_reference = nullptr;
    QLabel* m_source = nullptr;
    QLabel* m_noList = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_use = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace tarvola
