/*
 * Builds the side frame's text tab and routes each control to the host project's active text
 * layer. Quick edits go through onActiveText, which checks the busy flag and the layer, runs the
 * change and then calls applied. ExecuteRefreshText copies the layer's values into the controls
 * while FRefreshing is set, so those writes are not taken as new edits. Typing waits for a
 * single-shot timer and size changes go through a debounced scheduler. When no text layer is
 * active, the memo instead feeds AddText, which creates a new layer.
 */
#include "ui/text/TWArtTextShapeView.h"

#include "base/WindowTexts.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/TextLayer.h"
#include "panels/TextProperties.h"
#include "ui/text/AlignIcons.h"
#include "ui/text/TWTextCharSet.h"
#include "ui/text/TWTextStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace larime::ui {

using namespace panels;

namespace {
// Delays in milliseconds: the layer's text is updated a second after the last key, and the size
// spin box waits 400 ms.
constexpr int kTypingDelay = 1000;
constexpr int kSizeDelay = 400;

QToolButton* toggleButton(const QString& Caption, const QString& Hint, QWidget* Parent) {
  auto* b = new QToolButton(Parent);
  b->setText(Caption);
  b->setToolTip(Hint);
  b->setCheckable(true);
  return b;
}

// Placeholder page, a centred, word-wrapped note, shown until SetClipartPage or SetShapePage
// replaces it.
QWidget* pendingPage(const QString& Note) {
  auto* page = new QLabel(Note);
  page->setAlignment(Qt::AlignCenter);
  page->setWordWrap(true);
  return page;
}
}  // namespace

TWArtTextShapeView::TWArtTextShapeView(TextGalleryHost Host, QWidget* Parent) : QWidget(Parent), FHost(std::move(Host)) {
  setObjectName(QStringLiteral("TWArtTextShapeView"));
  // Size changes are posted under one key with a debounced policy, so stepping through values
  // applies the value that is current when the delay runs out.
  FSizeScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kSizeDelay);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WTabs = new QTabWidget(this);
  // The tabs are added in the order of the Page enum (kText 0, kClipart 1, kShape 2), which
  // ShowPage and replacePage use as tab indexes.
  WTabs->addTab(buildTextTab(), ui(UiText::ArtViewTabText));
  WTabs->addTab(pendingPage(ui(UiText::ArtViewClipartPending)), ui(UiText::ArtViewTabClipart));
  WTabs->addTab(pendingPage(ui(UiText::ArtViewShapePending)), ui(UiText::ArtViewTabShape));
  layout->addWidget(WTabs);
  FStyles = new TWTextStyle(this);
  // Applying a style from the grid notifies the host just as a quick edit does.
  FStyles->SetOnApplied([this] {
    if (FHost.applied) FHost.applied();
  });
  FTypingTimer = new QTimer(this);
  FTypingTimer->setSingleShot(true);
  FTypingTimer->setInterval(kTypingDelay);
  connect(FTypingTimer, &QTimer::timeout, this, [this] {
    // The memo is read when the timer fires, so only the final text reaches SetText. onActiveText
    // skips the update if no text layer is active by then.
    const QString text = WTextStr->toPlainText();
    onActiveText([&](TGR32_TextLayer& layer) { TextPropertyEditor(layer).SetText(text); });
  });
}

TWArtTextShapeView::~TWArtTextShapeView() = default;

QWidget* TWArtTextShapeView::buildTextTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WTextStr = new QPlainTextEdit(ui(UiText::ArtViewNewText), page);
  WTextStr->setObjectName(QStringLiteral("WTextStr"));
  grid->addWidget(WTextStr, 0, 0, 1, 3);
  WAddText = new QPushButton(ui(UiText::ArtViewAddText), page);
  WAddText->setObjectName(QStringLiteral("WAddText"));
  grid->addWidget(WAddText, 1, 0, 1, 3);
  WFontName = new QComboBox(page);
  WFontName->setObjectName(QStringLiteral("WFontName"));
  // Unlike the properties dialog, this list holds bare family names as item text, so findText and
  // currentText here compare font names.
  WFontName->addItems(TextFontList::instance().Families());
  WLanguages = new QToolButton(page);
  WLanguages->setText(ui(UiText::ArtViewLanguages));
  grid->addWidget(new QLabel(ui(UiText::ArtViewFont), page), 2, 0);
  grid->addWidget(WFontName, 2, 1);
  grid->addWidget(WLanguages, 2, 2);
  WFontSize = new QSpinBox(page);
  WFontSize->setObjectName(QStringLiteral("WFontSize"));
  WFontSize->setRange(kSizeMin, kSizeMax);
  grid->addWidget(new QLabel(ui(UiText::ArtViewSize), page), 3, 0);
  grid->addWidget(WFontSize, 3, 1);
  auto* buttons = new QHBoxLayout;
  WBold = toggleButton(QStringLiteral("B"), ui(UiText::ArtViewBoldHint), page);
  WItalic = toggleButton(QStringLiteral("I"), ui(UiText::ArtViewItalicHint), page);
  QFont bold = WBold->font();
  bold.setBold(true);
  WBold->setFont(bold);
  QFont italic = WItalic->font();
  italic.setItalic(true);
  WItalic->setFont(italic);
  buttons->addWidget(WBold);
  buttons->addWidget(WItalic);
  const UiText hints[] = {UiText::ArtViewAlignLeftHint, UiText::ArtViewAlignCenterHint, UiText::ArtViewAlignRightHint};
  for (int i = 0; i < 3; ++i) {
    WAlign[i] = toggleButton(QString(), ui(hints[i]), page);
    WAlign[i]->setIcon(textAlignIcon(i));
    WAlign[i]->setAutoExclusive(true);
    buttons->addWidget(WAlign[i]);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 4, 0, 1, 3);
  WTextSettings = new QPushButton(ui(UiText::ArtViewTextSettings), page);
  WTextSettings->setObjectName(QStringLiteral("WTextSettings"));
  WTextStyles = new QPushButton(ui(UiText::ArtViewTextStyles), page);
  WTextStyles->setObjectName(QStringLiteral("WTextStyles"));
  grid->addWidget(WTextSettings, 5, 0, 1, 3);
  grid->addWidget(WTextStyles, 6, 0, 1, 3);
  grid->setRowStretch(7, 1);

  // onTyped decides whether the typed text edits the active layer or is a draft for a new one.
  connect(WTextStr, &QPlainTextEdit::textChanged, this, [this] { onTyped(); });
  connect(WAddText, &QPushButton::clicked, this, [this] { AddText(); });
  connect(WFontName, &QComboBox::currentTextChanged, this, [this](const QString& f) {
    // currentTextChanged also fires while refreshing and while refilling. FRefreshing stops the
    // first case, and the blocker in the Changed handler below stops the second.
    if (!FRefreshing) onActiveText([&](TGR32_TextLayer& l) { TextPropertyEditor(l).SetFontName(f); });
  });
  connect(WLanguages, &QToolButton::clicked, this, [this] {
    auto* popup = new TWTextCharSet(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->ExecuteShow(WLanguages);
  });
  connect(&TextFontList::instance(), &TextFontList::Changed, this, [this] {
    // Signals are blocked, so if the shown name is missing from the new list, a different item is
    // left shown without the layer's font changing.
    QSignalBlocker quiet(WFontName);
    const QString current = WFontName->currentText();
    WFontName->clear();
    WFontName->addItems(TextFontList::instance().Families());
    WFontName->setCurrentText(current);
  });
  connect(WFontSize, &QSpinBox::valueChanged, this, [this](int v) {
    if (FRefreshing) return;
    // The work is keyed "Size", and the active layer is looked up again only when it runs.
    FSizeScheduler->Post(QStringLiteral("Size"), [this, v] {
      onActiveText([v](TGR32_TextLayer& l) { TextPropertyEditor(l).SetSize(v); });
    });
  });
  connect(WBold, &QToolButton::toggled, this, [this](bool on) {
    if (!FRefreshing) onActiveText([on](TGR32_TextLayer& l) { TextPropertyEditor(l).SetBold(on); });
  });
  connect(WItalic, &QToolButton::toggled, this, [this](bool on) {
    if (!FRefreshing) onActiveText([on](TGR32_TextLayer& l) { TextPropertyEditor(l).SetItalic(on); });
  });
  // The buttons are connected on clicked, not toggled, because setChecked during a refresh never
  // emits clicked. That is why this handler has no FRefreshing test, and why clicking an already
  // checked button still applies.
  for (int i = 0; i < 3; ++i)
    connect(WAlign[i], &QToolButton::clicked, this, [this, i] {
      // Button index i is cast to TGR32_TextHAlign, using the same 0 left, 1 centre, 2 right order
      // as the icons.
      onActiveText([i](TGR32_TextLayer& l) { TextPropertyEditor(l).SetHAlign(TGR32_TextHAlign(i)); });
    });
  connect(WTextSettings, &QPushButton::clicked, this, [this] {
    // Opens the properties dialog only when a text layer is active, the host has given a
    // properties callback and the host is not busy.
    if (TGR32_TextLayer* text = activeText(); text && FHost.properties && !(FHost.busy && FHost.busy()))
      FHost.properties(*text);
  });
  connect(WTextStyles, &QPushButton::clicked, this, [this] { ShowStyles(); });
  return page;
}

void TWArtTextShapeView::SetClipartPage(QWidget* Page) { replacePage(kClipart, Page, ui(UiText::ArtViewTabClipart)); }
void TWArtTextShapeView::SetShapePage(QWidget* Page) { replacePage(kShape, Page, ui(UiText::ArtViewTabShape)); }

void TWArtTextShapeView::replacePage(int Index, QWidget* Page, const QString& Caption) {
  // A null page keeps the placeholder.
  if (!Page) return;
  QWidget* old = WTabs->widget(Index);
  // The old page is removed before the new one is inserted so the index stays the same. It is
  // deleted afterwards because removeTab does not delete the widget.
  WTabs->removeTab(Index);
  WTabs->insertTab(Index, Page, Caption);
  delete old;
}

void TWArtTextShapeView::ShowPage(Page Which) { WTabs->setCurrentIndex(int(Which)); }

TGR32_TextLayer* TWArtTextShapeView::activeText() const {
  if (!FHost.project) return nullptr;
  TGR32_CorePage* page = FHost.project().ActivePage();
  // Gives null when there is no project callback, no active page, or an active layer that is not a
  // text layer.
  return page ? dynamic_cast<TGR32_TextLayer*>(page->ActiveLayer()) : nullptr;
}

void TWArtTextShapeView::onActiveText(const std::function<void(TGR32_TextLayer&)>& Work) {
  // The busy check comes first so nothing changes while the progress window shows.
  if (FHost.busy && FHost.busy()) return;
  TGR32_TextLayer* text = activeText();
  if (!text) return;
  Work(*text);
  if (FHost.applied) FHost.applied();
}

void TWArtTextShapeView::onTyped() {
  // Ignored while ExecuteRefreshText writes the layer's text into the memo.
  if (FRefreshing) return;
  // With a text layer active, each key restarts the timer. Otherwise the memo is a draft for a new
  // layer.
  if (activeText()) {
    FTypingTimer->start();  // the layer's text follows a second after the last key
    return;
  }
  const QString text = WTextStr->toPlainText();
  // The draft is trimmed to the line limit in place, with signals blocked so the trim does not
  // re-enter onTyped, and the cursor is moved to the end.
  const QString cut = TextCutToLineLimit(text);
  if (cut != text) {
    QSignalBlocker quiet(WTextStr);
    WTextStr->setPlainText(cut);
    WTextStr->moveCursor(QTextCursor::End);
  }
  WAddText->setEnabled(TextCanBeAdded(cut));
}

bool TWArtTextShapeView::AddText() {
  // Refuses while the host is busy, when there is no project, or when a text layer is active,
  // since the memo is then editing that layer.
  if ((FHost.busy && FHost.busy()) || !FHost.project || activeText()) return false;
  TGR32_CoreProject& project = FHost.project();
  TGR32_CorePage* page = project.ActivePage();
  const QString text = WTextStr->toPlainText();
  if (!page || !TextCanBeAdded(text)) return false;
  {
    TGR32_HistoryChange change(project.History(), &project);
    TGR32_TextLayer* layer = AddTextLayer(*page, text);
    if (FHost.prepareLayer) FHost.prepareLayer(*layer);
  }
  project.RefreshEvent().Rebuild(QStringLiteral("Main.AddText"));
  if (FHost.applied) FHost.applied();
  return true;
}

void TWArtTextShapeView::ShowStyles() {
  TGR32_TextLayer* text = activeText();
  // Does nothing while the style grid is already open.
  if (!text || FStyles->isVisible() || (FHost.busy && FHost.busy())) return;
  FStyles->ExecuteShow(WTextStyles, *text);
}

// Refreshes only the text tab; the gallery pages are not touched.
void TWArtTextShapeView::ExecuteRefresh() { ExecuteRefreshText(); }

void TWArtTextShapeView::ExecuteRefreshText() {
  TGR32_TextLayer* text = activeText();
  // Set before any control is written so that every signal handler ignores the writes below.
  FRefreshing = true;
  const bool on = text != nullptr;
  // Every quick-edit control is disabled when no text layer is active, while the memo stays usable
  // as a draft.
  for (QWidget* w : std::initializer_list<QWidget*>{WFontName, WFontSize, WBold, WItalic, WAlign[0], WAlign[1], WAlign[2],
                                                    WTextSettings, WTextStyles, WLanguages})
    w->setEnabled(on);
  if (text) {
    const TextValues v = TextPropertyEditor(*text).Read();
    // The memo is left alone while the typing timer runs, so keys typed in the last second are not
    // replaced by the layer's older text.
    if (WTextStr->toPlainText() != v.Text && !FTypingTimer->isActive()) WTextStr->setPlainText(v.Text);
    // A font the list lacks, such as one that is not installed, is appended so its name can still
    // be shown.
    if (WFontName->findText(v.FontName) < 0) WFontName->addItem(v.FontName);
    WFontName->setCurrentText(v.FontName);
    // A size outside the spin box range is shown at the nearest bound; FRefreshing keeps the layer
    // from being changed.
    WFontSize->setValue(std::clamp(v.Size, kSizeMin, kSizeMax));
    WBold->setChecked(v.Bold);
    WItalic->setChecked(v.Italic);
    // An alignment value outside 0..2 checks the nearest end button, and auto-exclusivity unchecks
    // the others.
    WAlign[std::clamp(int(v.HAlign), 0, 2)]->setChecked(true);
    // Adding is off while a text layer is active. Without one, it depends on whether the memo's
    // text can be added.
    WAddText->setEnabled(false);
  } else {
    WAddText->setEnabled(TextCanBeAdded(WTextStr->toPlainText()));
  }
  FRefreshing = false;
}

}  // namespace larime::ui
