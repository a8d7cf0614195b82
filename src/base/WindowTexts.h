#pragma once
// Texts of the program's windows: titles, labels, buttons, menus, hints and the messages that
// belong to one window. Every one has a Russian default kept in the tables below src/base/lang
// (never in widget code) and may be replaced by the language file, in a section named after the
// window (usually its class name) with a key per control, read with the text table's rule.
//
//   ui(UiText::FilterEditorTitle)                   the text as the language file gives it
//   ui(UiText::PagesCount).arg(n)                   placeholders are Qt's %1, %2...
//
// Adding texts: put LARIME_UI_TEXT(id, "Section", "Key", "Русский текст", "English text") lines
// into the area's file in src/base/lang (one file per window family; list a new file in
// AllWindowTexts.inc).
// datagen writes every entry into Lang/Russian.ini, and Lang/English.ini from the English column.
#include <QString>

#include <span>

namespace larime {

enum class UiText : int {
#define LARIME_UI_TEXT(id, section, key, text, english) id,
#include "base/lang/AllWindowTexts.inc"
#undef LARIME_UI_TEXT
};

struct UiTextEntry {
  const char* section;
  const char* key;
  const char* defaultText;  // UTF-8, Russian
  const char* english;      // what Lang/English.ini gives
};

std::span<const UiTextEntry> uiTextEntries();
const UiTextEntry& uiTextEntry(UiText id);

// The text through the process-wide table (texts()), "||" becoming a line break as everywhere.
QString windowText(UiText id);

// The windows' spelling of the same, for code in the window layer (namespace larime::ui and
// below): a function named like the namespace cannot live beside it in larime itself.
namespace ui {
inline QString ui(UiText id) { return windowText(id); }
}  // namespace ui

}  // namespace larime
