#pragma once

// The four archive editors for the tests that hold for every one of them: one editor, chosen
// by its class name, over a program folder of its own with the doubles of every service.

#include "archive/recordeditor.h"
#include "support/reportfakes.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace tarvola::testing {

// The class names of the four editors, the names the tables of their tests use.
const QStringList& editorNames();

struct EditorStation {
    // The prescription editor is opened on the year 2024, as the year window does.
    explicit EditorStation(const QString& editor);

    // Appends cards to the archive, each holding one of the names in its naming field.
    void storeNamed(const QStringList& names) const;

    QTemporaryDir dir;
    FakeReportServices fake{dir.path()};
    std::unique_ptr<RecordEditor> window;
    QString archive;                      // the path of the editor's archive
    const RecordLayout* layout = nullptr; // its cards
    QString nameField;                    // the field a card is named by
};

} // namespace tarvola::testing
