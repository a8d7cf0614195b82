#pragma once
// Qt's own dialogs and context menus (file dialogs, message box buttons, the colour and print
// dialogs) come in English unless Qt's translation catalogue is installed. The program's interface
// follows the chosen interface language, so Qt's catalogue for it is loaded at start-up.
#include <QString>

class QCoreApplication;

namespace larime {

// Loads Qt's catalogue for the interface language (e.g. "qtbase_ru") from folder (by default Qt's
// translations folder, filled by the package qt6-translations-l10n) and installs it into app; the
// translator is owned by app. Returns false, leaving Qt's English texts, when the catalogue is not
// there; an empty catalogue name means English, which needs none.
bool installQtTranslations(QCoreApplication* app, const QString& catalogue = QStringLiteral("qtbase_ru"),
                           const QString& folder = {});

// Qt's translations folder (QLibraryInfo::TranslationsPath).
QString qtTranslationsFolder();

}  // namespace larime
