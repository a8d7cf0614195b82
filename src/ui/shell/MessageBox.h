#pragma once
// The program's message box: owned by the active window, buttons labelled from the text table.
// Commands report with the caption "Внимание" (LANG_WARNING); a box without a caption of its own
// is titled by its kind from the text table ("Внимание", "Ошибка", "Информация",
// "Подтверждение"). Commands ask through Prompts so that their flows can be tested without a
// window.
#include <QMessageBox>
#include <QString>

namespace larime::ui {

QMessageBox::StandardButton ShowMessageBox(const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::Icon icon = QMessageBox::Warning,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                           const QString& caption = {});
// The title of a box of this kind that was given no caption.
QString messageBoxTitle(QMessageBox::Icon icon);
// The caption of the commands' messages: "Внимание".
QString commandMessageCaption();

// The missing-files message: the warning box with "Найти…" beside OK. True when "Найти…" was chosen.
bool ShowMissingFilesBox(const QString& text);

}  // namespace larime::ui
