#pragma once

#include "backup/backup.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tarvola {

class Services;

// The backup window: makes a verified backup of the practice's data into a folder of the
// user's choice, lists the backups found there, and restores one of them after backing up
// the present state.
class TfrmCopie : public QDialog {
    Q_OBJECT
public:
    TfrmCopie(Services& services, backup::DataFiles data, QWidget* parent = nullptr);

    void reject() override;

private:
    void chooseFolder();
    void refresh();
    void makeBackup();
    void restoreSelected();
    // Runs the work on a thread of its own while the window keeps answering; the progress
    // bar shows for folders of more than a few megabytes.
    backup::Outcome runBusy(const std::function<backup::Outcome(const backup::Progress&)>& work,
                            bool showProgress);
    backup::Options options() const;
    QString folder() const;
    bool rememberFolder();

    Services& m_services;
    backup::DataFiles m_data;
    QLineEdit* m_folder;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QLabel* m_last;
    QListWidget* m_list;
    QProgressBar* m_progress;
    QList<QWidget*> m_controls;
    bool m_busy = false;
};

} // namespace tarvola
