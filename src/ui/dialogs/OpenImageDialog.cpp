#include "ui/dialogs/OpenImageDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QTreeView>

#include "base/WindowTexts.h"
#include "engine/raw/RawDeveloper.h"
#include "engine/raw/RawFormat.h"

namespace larime::ui {

namespace {

constexpr int kPreviewSide = 220;
}  // namespace

QImage LoadPreviewImage(const QString& File, QSize Box) {
  if (raw::IsRawFile(File)) {
    // A camera RAW file shows the picture the camera embedded; developing it takes seconds.
    const QImage thumb = raw::TRawDeveloper::Thumbnail(File);
    if (!thumb.isNull()) return thumb.scaled(Box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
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
  // Camera RAW files are accepted too: the caller develops them (ui/dialogs/RawPick.h).
  for (const QString& ext : raw::RawExtensions()) patterns << QStringLiteral("*.") + ext;
  patterns.removeDuplicates();
  return ui(UiText::OpenImageFilter).arg(patterns.join(QLatin1Char(' ')));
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
    FPreview->setText(QFileInfo(File).isFile() ? ui(UiText::OpenImageNoPreview) : QString());
  } else {
    FPreview->setPixmap(QPixmap::fromImage(image));
  }
}

void OpenImageDialog::StartAt(const QString& Folder, const QString& Selected) {
  if (!Folder.isEmpty()) setDirectory(Folder);
  if (Selected.isEmpty()) return;
  const QFileInfo selected(Selected);
  if (selected.isAbsolute()) setDirectory(selected.absolutePath());
  selectFile(selected.fileName());
}

QString OpenImageDialog::Execute(QWidget* Owner, const QString& Folder, const QString& Selected) {
  OpenImageDialog dialog(Owner);
  dialog.StartAt(Folder, Selected);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace larime::ui
