#pragma once

// The columns of an export: the window's grid and the sheet it writes, checked the same way
// for every archive.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QString>
#include <QTableView>
#include <QTest>

#include <span>

namespace tarvola::testing {

// A column as the spreadsheet users know it: its name in the grid, its header, its width in
// the sheet.
struct SheetColumn {
    const char* name;
    const char* header;
    int width;
};

// A text as the sheet writes it, in Windows-1252 (the texts of these tests are all in
// Latin-1).
inline QByteArray cp1252(const char* utf8) {
    return QString::fromUtf8(utf8).toLatin1();
}

// The export window's grid shows the row number "N.", then the columns in order, each with
// its header and its name.
inline void compareGridColumns(QWidget* window, std::span<const SheetColumn> columns) {
    auto* grid = window->findChild<QTableView*>(QStringLiteral("grdRecords"));
    QVERIFY(grid);
    const QAbstractItemModel* model = grid->model();
    QCOMPARE(model->columnCount(), int(columns.size()) + 1);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("N."));
    for (int i = 0; i < int(columns.size()); ++i) {
        QCOMPARE(model->headerData(i + 1, Qt::Horizontal).toString(),
                 QString::fromUtf8(columns[i].header));
        QCOMPARE(model->headerData(i + 1, Qt::Horizontal, Qt::UserRole).toString(),
                 QString::fromLatin1(columns[i].name));
    }
}

// The sheet's row of headers, bold, each cell as wide as its column.
inline QByteArray sheetHeader(std::span<const SheetColumn> columns) {
    QByteArray header = "<tr>";
    for (const SheetColumn& c : columns)
        header += "<td style=\"text-align: left; font-weight: bold;\" width=" +
                  QByteArray::number(c.width) + ">" + cp1252(c.header) + "</td>";
    return header + "</tr>";
}

} // namespace tarvola::testing
