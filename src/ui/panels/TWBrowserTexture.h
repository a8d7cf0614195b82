#pragma once
// "Выбор текстуры": a texture from the gallery ("Texture" folders of the program and the user) or
// any picture from a folder of the user's choice ("Из файла"). A double click chooses and closes.
#include <QDialog>

class QFileSystemModel;
class QListWidget;
class QTabWidget;
class QTreeView;

namespace larime::ui {

class TWBrowserTexture : public QDialog {
  Q_OBJECT
 public:
  explicit TWBrowserTexture(QWidget* Owner);

  // FileName: the chosen picture; FromGallery: whether it came from the texture gallery.
  bool ExecuteShow(QString& FileName, bool& FromGallery, const QString& ImageToSelect = {});
  QString SelectedFile() const;
  void ShowFolder(const QString& Folder);

  QTabWidget* WTabs = nullptr;
  QListWidget* WGallery = nullptr;
  QTreeView* WFolders = nullptr;
  QListWidget* WFiles = nullptr;

 private:
  QFileSystemModel* FModel = nullptr;
};

}  // namespace larime::ui
