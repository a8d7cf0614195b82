#include "base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace larime {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installQtTranslations(QCoreApplication* app, const QString& folder) {
  if (!app) return false;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ru"), folder.isEmpty() ? qtTranslationsFolder() : folder) ||
      !QCoreApplication::installTranslator(translator.get()))
    return false;
  translator.release()->setParent(app);  // the application owns it from here on
  return true;
}

}  // namespace larime
