/*
 * Builds the text table from the same include that defines UiText, so each enumerator's value is
 * the index of its entry.
 */
#include "base/WindowTexts.h"

#include "base/LangTable.h"

namespace larime {

namespace {
constexpr UiTextEntry kEntries[] = {
#define LARIME_UI_TEXT(id, section, key, text, english) {section, key, text, english},
#include "base/lang/AllWindowTexts.inc"
#undef LARIME_UI_TEXT
};
}  // namespace

std::span<const UiTextEntry> uiTextEntries() { return kEntries; }

const UiTextEntry& uiTextEntry(UiText id) { return kEntries[std::size_t(id)]; }

QString windowText(UiText id) {
  const UiTextEntry& entry = uiTextEntry(id);
  // The Russian default is passed as the fallback for when the language file has no such key.
  return texts().read(QString::fromLatin1(entry.section), QString::fromLatin1(entry.key),
                      QString::fromUtf8(entry.defaultText));
}

}  // namespace larime
