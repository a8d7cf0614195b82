#pragma once
// The side frame "Текст и украшения": a "Текст" tab that types a text and adds it as a new text
// layer or quick-edits the active one (font, size, bold, italic, alignment, styles, settings),
// and the tabs of the clipart and shape galleries, which other windows provide and are placed
// here through SetClipartPage and SetShapePage.
#include <QWidget>

#include <functional>
#include <memory>

#include "panels/ChangeScheduler.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

namespace larime {
class TGR32_CoreLayer;
class TGR32_CoreProject;
class TGR32_TextLayer;
}  // namespace larime

namespace larime::ui {

class TWTextStyle;

struct TextGalleryHost {
  std::function<TGR32_CoreProject&()> project;
  std::function<bool()> busy;                          // the progress window shows: ignore
  std::function<void(TGR32_CoreLayer&)> prepareLayer;  // a new layer gets the shared handles
  std::function<void()> applied;                       // refresh the window, focus the view
  std::function<void(TGR32_TextLayer&)> properties;    // opens "Свойства текста"
};

class TWArtTextShapeView : public QWidget {
  Q_OBJECT
 public:
  enum Page { kText = 0, kClipart = 1, kShape = 2 };

  explicit TWArtTextShapeView(TextGalleryHost Host, QWidget* Parent = nullptr);
  ~TWArtTextShapeView() override;

  // The clipart and shape galleries are separate windows: each takes its tab's place (the
  // placeholder note goes). The frame takes ownership.
  void SetClipartPage(QWidget* Page);
  void SetShapePage(QWidget* Page);

  void ExecuteRefresh();
  void ExecuteRefreshText();
  void ShowPage(Page Which);
  // "Добавить текст": a new text layer of the memo's text; false when nothing was added.
  bool AddText();
  // "Стили текста": the style grid for the active text layer.
  void ShowStyles();

  QTabWidget* WTabs = nullptr;
  QPlainTextEdit* WTextStr = nullptr;
  QPushButton* WAddText = nullptr;
  QPushButton* WTextSettings = nullptr;
  QPushButton* WTextStyles = nullptr;
  QComboBox* WFontName = nullptr;
  QToolButton* WLanguages = nullptr;
  QSpinBox* WFontSize = nullptr;
  QToolButton* WBold = nullptr;
  QToolButton* WItalic = nullptr;
  QToolButton* WAlign[3] = {};
  TWTextStyle* Styles() const { return FStyles; }

 private:
  QWidget* buildTextTab();
  TGR32_TextLayer* activeText() const;
  void onTyped();
  void replacePage(int Index, QWidget* Page, const QString& Caption);
  // Runs Work on the active text layer, then refreshes the window.
  void onActiveText(const std::function<void(TGR32_TextLayer&)>& Work);

  TextGalleryHost FHost;
  TWTextStyle* FStyles = nullptr;
  QTimer* FTypingTimer = nullptr;
  std::unique_ptr<panels::ChangeScheduler> FSizeScheduler;
  bool FRefreshing = false;
};

}  // namespace larime::ui
