#pragma once
// The font list of the text properties: each font under a caption that says, in the interface's
// language, what its letters look like ("Arial — без засечек"); the item keeps the font's own
// name, which is what the text stores.
#include <QString>
#include <QStringList>

class QComboBox;

namespace larime::ui {

QString fontCaption(const QString& Family);
// Fills List with Families; the font chosen before stays chosen when it is still offered.
void fillFontList(QComboBox& List, const QStringList& Families);
// Chooses Family, adding it when the list does not offer it (a text keeps a font not installed).
void selectFont(QComboBox& List, const QString& Family);
QString chosenFont(const QComboBox& List);

}  // namespace larime::ui
