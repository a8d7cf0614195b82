#pragma once
// Pieces the preset dialogs share: size edits that take only a number, list selection by caption,
// the yes/no question they ask before closing, and the validation delay.
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace larime::ui::presets {

// How long typing may pause before the values are checked.
inline constexpr int kValidateDelayMs = 400;

// An edit for a page side: digits and one decimal separator ("." or ",").
QLineEdit* makeSizeEdit(QWidget* parent, const char* objectName);

// A hint beside an edit that says what is wrong with it; hidden while nothing is.
QLabel* makeHintLabel(QWidget* parent, const char* objectName);
void showHint(QLabel* hint, QLineEdit* edit, const QString& text);

// Replaces the combo's entries, keeping signals quiet.
void fillCombo(QComboBox* combo, const QStringList& items);
// Selects the last entry whose text equals caption exactly; none (-1) when there is no such entry.
void selectCaption(QComboBox* combo, const QString& caption);

// The question before a dialog closes with corrected sizes ("Размеры страниц были автоматически
// исправлены. Продолжить?"). Tests replace it to answer without a window.
using AskYesNo = std::function<bool(const QString& text)>;
AskYesNo defaultAskYesNo();

// Runs Work with the progress window saying "Идет применение параметров..." and hides it after,
// however Work ends.
void withApplyProgress(QWidget* owner, const std::function<void()>& Work);

}  // namespace larime::ui::presets
