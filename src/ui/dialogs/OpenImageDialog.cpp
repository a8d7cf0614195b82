#include "ui/dialogs/OpenImageDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QTreeView>

namespace larime::ui {

namespace {

constexpr int kPreviewSide = 220;
// Camera RAW extensions the photo commands accept (they are developed before use).
const char* const kRawExtensions[] = {"dng", "3fr", "arw", "srf", "sr2", "bay", "crw", "cr2", "dcr",
                                      "kdc", "erf", "mef", "mrw", "nef", "nrw", "orf", "raf", "raw",
                                      "rwl", "rw2", "r3d", "ptx", "pef", "srw", "x3f"};

}  // namespace

QImage LoadPreviewImage(const QString& File, QSize Box) {
  QImageReader reader(File);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {};
  // Decode at the preview's size (JPEG decodes scaled): a 40-megapixel photo stays cheap.
  reader.setScaledSize(size.scaled(Box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  return reader.read();
}

QString OpenImageDialog::ImageNameFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  for (const char* raw : kRawExtensions) patterns << QStringLiteral("*.") + QString::fromLatin1(raw);
  patterns.removeDuplicates();
  return QStringLiteral("Изображения (%1);;Все файлы (*)").arg(patterns.join(QLatin1Char(' ')));
}

OpenImageDialog::OpenImageDialog(QWidget* Owner) : QFileDialog(Owner) {
  setObjectName(QStringLiteral("WOpenImageDialog"));
  // The widget-based dialog: the preview goes into its own layout.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setFileMode(QFileDialog::ExistingFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  setNameFilter(ImageNameFilter());
  FPreview = new QLabel(this);
  FPreview->setObjectName(QStringLiteral("WPreview"));
  FPreview->setFixedSize(kPreviewSide, kPreviewSide);
  FPreview->setAlignment(Qt::AlignCenter);
  FPreview->setFrameShape(QFrame::StyledPanel);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(FPreview, 1, grid->columnCount(), 1, 1);
  connect(this, &QFileDialog::currentChanged, this, &OpenImageDialog::showPreview);
  // The detail view's size, type and date columns fit their texts; the name takes the rest.
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setResizeContentsPrecision(0);  // the rows in sight: a folder of thousands stays quick
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  resize(900, 540);
}

void OpenImageDialog::showPreview(const QString& File) {
  const QImage image = QFileInfo(File).isFile() ? LoadPreviewImage(File, FPreview->size() - QSize(8, 8)) : QImage();
  if (image.isNull()) {
    FPreview->setPixmap({});
    FPreview->setText(QFileInfo(File).isFile() ? QStringLiteral("Нет просмотра") : QString());
  } else {
    FPreview->setPixmap(QPixmap::fromImage(image));
  }
}

QString OpenImageDialog::Execute(QWidget* Owner, const QString& Folder, const QString& Selected) {
  OpenImageDialog dialog(Owner);
  if (!Folder.isEmpty()) dialog.setDirectory(Folder);
  if (!Selected.isEmpty()) {
    dialog.setDirectory(QFileInfo(Selected).absolutePath());
    dialog.selectFile(Selected);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace larime::ui
