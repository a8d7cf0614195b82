#pragma once
// The program's message box: the application title as caption, owned by the active window, buttons
// labelled from the text table. Commands ask through Prompts so that their flows can be tested
// without a window.
#include <QMessageBox>
#include <QString>

namespace larime::ui {

QMessageBox::StandardButton ShowMessageBox(const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::Icon icon = QMessageBox::Warning,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The missing-files message: the warning box with "Найти…" beside OK. True when "Найти…" was chosen.
bool ShowMissingFilesBox(const QString& text);

}  // namespace larime::ui
