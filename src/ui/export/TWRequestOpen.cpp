#include "ui/export/TWRequestOpen.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "base/platform/Shell.h"

namespace larime::ui {

TWRequestOpen::TWRequestOpen(QWidget* parent) : QDialog(parent) {
  setObjectName("TWRequestOpen");
  setWindowTitle(texts().get(Text::LANG_MAIN_CAPTION));
  auto* text = new QLabel(ui(UiText::RequestOpenText), this);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* openFile = buttons->addButton(ui(UiText::RequestOpenFile), QDialogButtonBox::AcceptRole);
  openFile->setObjectName("WOpenFile");
  QPushButton* openFolder = buttons->addButton(ui(UiText::RequestOpenFolder), QDialogButtonBox::AcceptRole);
  openFolder->setObjectName("WOpenFolder");
  connect(openFile, &QPushButton::clicked, this, [this] {
    ShellOpen(FFileName);
    accept();
  });
  // Desktops have no common way to select a file in their file manager: its folder is opened.
  connect(openFolder, &QPushButton::clicked, this, [this] {
    ShellOpen(QFileInfo(FFileName).absolutePath());
    accept();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(buttons);
}

void TWRequestOpen::ExecuteShow(const QString& fileName) {
  FFileName = fileName;
  adjustSize();  // centred at its real size, not the size it has before it is first shown
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  exec();
}

}  // namespace larime::ui
