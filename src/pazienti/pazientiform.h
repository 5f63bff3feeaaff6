#pragma once

#include "pazienti/pazienterecord.h"
#include "platform/ui.h"

#include <QPushButton>
#include <QString>

// What the files of the patient window share about its controls.
namespace tarvola::pazientiform {

// The edit of a field of the card.
inline QString editName(const QString& field) {
    return QStringLiteral("txt") + field;
}

// The services page label's text.
inline QString pageText(int page) {
    return QStringLiteral("pag. %1 / %2").arg(page).arg(paziente::servicePages);
}

// A text button of a section, which the keyboard order passes by.
inline QPushButton* textButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace tarvola::pazientiform
