#pragma once
// "Каталог фонов": background pictures by category ("Все фоны", the sub-folders of
// "Background/Catalog", "Текстуры", then the pictures at the root of "Background"). OK returns the
// chosen file, its category and whether it is a texture (tiled) or a picture (placed). A missing
// or empty folder is an empty category.
#include <QDialog>

#include "panels/PageBackground.h"

class QListWidget;

namespace larime::ui {

class TWBackgroundCatalog : public QDialog {
  Q_OBJECT
 public:
  explicit TWBackgroundCatalog(QWidget* Owner);

  // ImageToSelect and Category preselect; on OK Name, Type and Category hold the choice.
  bool ExecuteShow(QString& Name, panels::CatalogPictureType& Type, const QString& ImageToSelect, QString& Category);

  // The category keys in list order ("*" all, "Background/Catalog/<name>", "Texture", "Background").
  QStringList CategoryKeys() const;
  void SelectCategory(const QString& Key);
  bool SelectImage(const QString& File);
  QString SelectedFile() const;
  QString SelectedCategory() const;
  panels::CatalogPictureType SelectedType() const;

  QListWidget* WCategories = nullptr;
  QListWidget* WPictures = nullptr;

 private:
  void fillCategories();
  void fillPictures();
};

}  // namespace larime::ui
