/*
 * Loads Qt's own translation catalogue into a QTranslator and installs it so that Qt's built-in
 * texts appear in the interface language.
 */
#include "base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace larime {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installQtTranslations(QCoreApplication* app, const QString& catalogue, const QString& folder) {
  if (!app || catalogue.isEmpty()) return false;
  // The unique_ptr frees the translator if either loading or installing fails; only on success
  // does the application take it over.
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(catalogue, folder.isEmpty() ? qtTranslationsFolder() : folder) ||
      !QCoreApplication::installTranslator(translator.get()))
    return false;
  translator.release()->setParent(app);  // the application owns it from here on
  return true;
}

}  // namespace larime
