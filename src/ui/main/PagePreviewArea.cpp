#include "ui/main/PagePreviewArea.h"

#include <QPainter>

#include "engine/Project.h"

namespace larime::ui {

namespace {

// The page fitted into the sheet, as the project view fits it into itself.
class PageSheet : public QWidget {
 public:
  PageSheet(const TGR32_CoreProject& project, QWidget* parent) : QWidget(parent), project_(project) {
    setObjectName(QStringLiteral("WProject"));
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TGR32_CorePage* page = project_.ActivePage();
    if (!page) return;
    int w = 0, h = 0;
    page->PageFormat().OriginalSize(w, h);
    if (w <= 0 || h <= 0) return;
    const QRectF area = QRectF(rect()).adjusted(0, 0, -4, -4);  // room for the shadow
    const double scale = std::min(area.width() / w, area.height() / h);
    QRectF sheet(0, 0, w * scale, h * scale);
    sheet.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 80));
    const QImage& preview = project_.PreviewBitmap(project_.Pages().IndexInActivePages(page));
    if (preview.isNull())
      painter.fillRect(sheet, QColor::fromRgba(page->FillSolidColor()));
    else
      painter.drawImage(sheet, preview);
    painter.setPen(QColor(0, 0, 0, 120));
    painter.drawRect(sheet);
  }

 private:
  const TGR32_CoreProject& project_;
};

}  // namespace

PagePreviewArea::PagePreviewArea(const TGR32_CoreProject& project, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("WSB"));
  setFrameShape(QFrame::NoFrame);
  setAlignment(Qt::AlignCenter);
  setWidgetResizable(false);
  // The workspace picture (the skin's) shows around the view.
  viewport()->setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  setWidget(new PageSheet(project, this));
  widget()->setAutoFillBackground(false);  // the workspace shows around the page
}

}  // namespace larime::ui
