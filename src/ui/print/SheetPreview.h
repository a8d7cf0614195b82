#pragma once
// The print dialog's preview surface: a grey field with one sheet picture centred in it, or a
// short text while there is no sheet to show. It only shows what it is given; the dialog makes
// the pictures at previewScale(), the widget's own size.
#include <QImage>
#include <QString>
#include <QWidget>

#include "output/print/PrintLayout.h"

namespace larime::ui {

class SheetPreview : public QWidget {
  Q_OBJECT
 public:
  explicit SheetPreview(QWidget* parent = nullptr);

  // The scale that fits a sheet of layout into the widget with a small border.
  double previewScale(const PrintLayout& layout) const;
  void showSheet(const QImage& sheet);
  void showText(const QString& text);
  const QImage& sheet() const { return FSheet; }
  const QString& text() const { return FText; }

 Q_SIGNALS:
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage FSheet;
  QString FText;
};

}  // namespace larime::ui
