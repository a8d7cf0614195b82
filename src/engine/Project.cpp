/*
 * Runs a document of pages: it owns the history and the page collection, and decides when the view
 * is rendered. Changes happen between BeginUpdate and EndUpdate, which keep a nesting count. When
 * the outermost EndUpdate brings that count to zero, the view is refreshed, either through the
 * surface or, with no surface, through a render queued on the event loop. Resizing fits the active
 * page into the control at once, while the rebuild of its layers waits on a single-shot timer.
 * Selection is the active page's active layer plus a group list. Changes of active page are
 * recorded in the history by page name.
 */
#include "engine/Project.h"

#include "base/Numbers.h"
#include "engine/ClassRegistry.h"
#include "engine/EngineTexts.h"
#include "engine/Bitmap.h"
#include "engine/ProjectTempFolder.h"

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>

namespace larime {

// ---------------------------------------------------------------------------------------------
// Update scope used by the setter protocol

TProjectUpdateScope::TProjectUpdateScope(TGR32_CoreProject* Project) : FProject(Project) {
  // With a null project the scope does nothing. Otherwise its destructor ends the update that was
  // begun here.
  if (FProject) FProject->BeginUpdate();
}

TProjectUpdateScope::~TProjectUpdateScope() {
  if (!FProject) return;
  // Ending the outer update may render at once, which can throw. A std::exception is only logged
  // here, and so does not leave the destructor.
  try {
    FProject->EndUpdate(true);
  } catch (const std::exception& e) {
    qWarning("Ending a project update failed: %s", e.what());
  }
}

// ---------------------------------------------------------------------------------------------

TGR32_CoreProject::TGR32_CoreProject(QObject* Parent) : QObject(Parent), TGR32_Recordable(nullptr) {
  RegisterEngineClasses();
  FHistory = std::make_unique<TGR32_History>();
  AttachHistory(FHistory.get());
  // Every history rebuild, including those from undo and redo, goes through HistoryRebuild, which
  // marks the project modified and asks for a refresh.
  FHistory->SetOnRebuild([this](TGR32_History&) { HistoryRebuild(); });
  FPages = std::make_unique<TGR32_PageCollection>(this, FHistory.get());
  // Adding and removing pages is bracketed like any other change, so the view renders once, after
  // the collection has settled.
  FPages->SetOnChanging([this] { BeginUpdate(); });
  FPages->SetOnChanged([this] { EndUpdate(true); });
  // The timer is single-shot and ControlResized restarts it. A burst of resizes therefore rebuilds
  // once, kRebuildDelayMs after the last one.
  FRebuildTimer.setSingleShot(true);
  FRebuildTimer.setInterval(kRebuildDelayMs);
  connect(&FRebuildTimer, &QTimer::timeout, this, [this] { RebuildTimerFired(); });
  FBackground = std::make_unique<TGR32_Bitmap>();
  FPreviewRenderTimer.setSingleShot(true);
  FPreviewRenderTimer.setInterval(kPreviewDelayMs);
  connect(&FPreviewRenderTimer, &QTimer::timeout, this, [this] { PreviewTimerFired(); });
  connect(&FPreviewWatcher, &QFutureWatcher<QImage>::finished, this, [this] { PreviewFinished(); });
}

TGR32_CoreProject::~TGR32_CoreProject() {
  FRebuildTimer.stop();
  FPreviewRenderTimer.stop();
  // A preview works on its own copies, but it should not outlive the project that asked for it.
  FPreviewWatcher.disconnect();
  // The watcher is disconnected first, so waiting for a running preview cannot call
  // PreviewFinished on a half-destroyed project.
  FPreviewWatcher.waitForFinished();
  FSurface = nullptr;
  // With rendering disabled, any EndUpdate reached during teardown counts down without rendering.
  FRenderedEnable = false;
  // The history goes first: its notes may still name any page or layer, and freeing them fires
  // their handlers. Pages and layers destroyed afterwards find no history to leave.
  FHistory->SetOnRebuild(nullptr);
  FHistory.reset();
  FGroupLayers.clear();
  FActiveLayer = nullptr;
  FActivePage = nullptr;
  FPages.reset();
  // The folder is removed only when this project was allowed to clear it and ClearTemp had created
  // one.
  if (CanClearTemp && !FTempFolder.isEmpty()) RemoveProjectTempFolder(FTempFolder);
}

// ---------------------------------------------------------------------------------------------
// Update bracket and rendering

void TGR32_CoreProject::BeginUpdate() {
  ++FUpdateCount;
  // Each update marks the buffer stale, so the render that ends the update redraws even when the
  // exposed area is unchanged.
  FBufferCurrent = false;
}

void TGR32_CoreProject::EndUpdate(bool SendMessages) {
  // The count never goes below zero. Begin, Begin, End leaves 1 and nothing renders; the next End
  // reaches 0 and refreshes, provided rendering is enabled.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0 && FRenderedEnable) RefreshView(SendMessages);
}

void TGR32_CoreProject::RefreshView(bool SendMessages) {
  // A refresh asked for during a render is remembered. DoRenderBuffer replays it when that render
  // ends.
  if (FRendering) {
    FRenderRequested = true;
    return;
  }
  if (FSurface) {
    // With a surface, SendMessages chooses between invalidating, which renders later through
    // paint, and rendering now.
    if (SendMessages)
      FSurface->Invalidate();
    else
      FSurface->RenderNow();
    return;
  }
  // Headless: an invalidation becomes a render queued on the event loop, as a widget's paint
  // would be; a render "at once" happens now.
  if (!SendMessages) {
    FRenderQueued = false;
    PaintBuffer();
    return;
  }
  // However many refreshes arrive before the event loop runs, FRenderQueued lets only one queued
  // render through.
  if (FRenderQueued) return;
  FRenderQueued = true;
  QMetaObject::invokeMethod(
      this, [this] { ProcessPendingRender(); }, Qt::QueuedConnection);
}

void TGR32_CoreProject::ProcessPendingRender() {
  // A render made at once in the meantime cleared the flag, so the queued call then does nothing.
  if (!FRenderQueued) return;
  FRenderQueued = false;
  PaintBuffer();
}

void TGR32_CoreProject::PaintBuffer() {
  // Painting waits while a resize rebuild is pending. The rebuild ends in an update scope that
  // refreshes again.
  if (FRebuildTimer.isActive()) return;
  // Scrolling a zoomed view exposes another part of it: that part is rendered.
  if (FSurface && FBufferCurrent) {
    const TIntRect exposed = FSurface->ExposedRect();
    if (QRect(FBufferOrigin, FBuffer.size()) != QRect(exposed.Left, exposed.Top, exposed.width(), exposed.height()))
      FBufferCurrent = false;
  }
  // When a progress handler is set, it takes over painting. DoRenderBuffer is not called here, and
  // FEndPaintbufferEvent is not raised.
  if (FRenderProgress) {
    FRenderProgress();
    return;
  }
  DoRenderBuffer();
  if (FEndPaintbufferEvent) FEndPaintbufferEvent();
}

void TGR32_CoreProject::DoRenderBuffer() {
  // Nothing is drawn when rendering is off, when a render is already running, when an update is
  // open, or when the buffer is already current.
  if (!FRenderedEnable || FRendering || FUpdateCount != 0 || FBufferCurrent) return;
  FRendering = true;
  // Cleared at the start, so that only requests made during this render count as missed.
  FRenderRequested = false;
  bool done = false;
  try {
    if (!FDontRefresh) FRefreshEvent.DoRebuild();
    TGR32_HistorySuspend suspend(FHistory.get());
    PaintViewBuffer();
    SchedulePreviews();
    done = true;
  } catch (const std::exception& e) {
    // The view keeps its last buffer.
    qWarning("Rendering the project failed: %s", e.what());
  } catch (...) {
    qWarning("Rendering the project failed");
  }
  // Whatever happened, the render is over: the next change renders again (a failed render must
  // not leave the project believing one is still running).
  FRendering = false;
  // Only a completed render marks the buffer current and counts a frame. After a failure the
  // buffer stays stale, so the next refresh tries again.
  if (done) {
    FBufferCurrent = true;
    ++FRenderedFrame;
  }
  if (FRenderRequested) {
    // Something changed while the render ran (a refresh handler, for instance): once more.
    FRenderRequested = false;
    FBufferCurrent = false;
    RefreshView(true);
  }
}

void TGR32_CoreProject::HistoryRebuild() {
  // Both flags are set on every history rebuild, undo and redo included.
  FSaved = false;
  FModifed = true;
  // The preview generation is bumped and only the active page is marked as needing a preview. The
  // Begin and End pair then asks for a refresh by invalidation.
  ++FPreviewGeneration;
  if (FActivePage) FActivePage->PagePreviewNeeded = true;
  BeginUpdate();
  EndUpdate(true);
}

// ---------------------------------------------------------------------------------------------
// Document

void TGR32_CoreProject::Undo() {
  // The whole undo sits in one update, so all of its changes produce a single render.
  TProjectUpdateScope update(this);
  FHistory->Undo();
}

void TGR32_CoreProject::Redo() {
  TProjectUpdateScope update(this);
  FHistory->Redo();
}

void TGR32_CoreProject::Assign(const TGR32_CoreProject& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(this);
  TGR32_HistoryChange change(FHistory.get(), this);
  // While recording, the current pages are marked deleted rather than freed, so undo can bring
  // them back. Otherwise they are cleared outright, after the selection that may refer to them.
  if (change.Recording()) {
    for (int i = 0; i < FPages->GetCount(); ++i)
      if (!FPages->Page(i)->Deleted()) FPages->Page(i)->Delete();
  } else {
    ClearSelect();
    FPages->Clear();
  }
  const QString activeCaption = Source.FActivePage ? Source.FActivePage->Caption() : QString();
  TGR32_CorePage* toActivate = nullptr;
  for (int i = 0; i < Source.FPages->GetCount(); ++i) {
    const TGR32_CorePage* source = Source.FPages->Page(i);
    if (source->Deleted()) continue;
    // Pages are copied by class name. A source page whose class cannot be created is skipped.
    TGR32_CorePage* copy = FPages->CreatePageByClassName(source->ClassName());
    if (!copy) continue;
    copy->Assign(*source);
    // The active page is matched by caption, and the first copy wins. If pages "A", "B", "B" have
    // the third active, the second is activated. With no match, no page is active.
    if (!toActivate && Source.FActivePage && copy->Caption() == activeCaption) toActivate = copy;
  }
  SetActivePage(toActivate);
}

void TGR32_CoreProject::Clear(bool Temp) {
  // Clearing is not recorded, and the history is emptied anyway.
  TGR32_HistorySuspend suspend(FHistory.get());
  TProjectUpdateScope update(this);
  FBookStyleName.clear();
  FKeptTags.Clear();
  FSaveCount = 0;
  FPath.clear();
  FHistory->Clear();
  // ClearSelect must run while FActivePage is still set, because it resets that page's active
  // layer through it.
  ClearSelect();
  FActivePage = nullptr;
  FActiveLayer = nullptr;
  FPages->Clear();
  if (Temp) ClearTemp();
}

void TGR32_CoreProject::ClearTemp() {
  // Without both names no folder is made, and FTempFolder keeps its old value.
  if (FCompanyName.isEmpty() || FProgramName.isEmpty()) return;
  FTempFolder = RecreateProjectTempFolder(FTempFolder, FCompanyName, FProgramName, prefixTempFolder);
}

// A negative index means the active page. Other indices go to FPages->Page unchecked.
TGR32_CorePage* TGR32_CoreProject::pageAt(int Index) const { return Index < 0 ? FActivePage : FPages->Page(Index); }

void TGR32_CoreProject::SetActivePage(TGR32_CorePage* Page) {
  if (Page == FActivePage) return;
  // A page from another collection is ignored.
  if (Page && Page->Collection() != FPages.get()) return;
  TProjectUpdateScope update(this);
  // The selection is cleared before switching, so no group or active layer refers to a page that
  // is no longer shown.
  ClearSelect();
  TGR32_HistoryChange change(FHistory.get(), this);
  if (change.Recording()) {
    // By history name: a page that the history frees later is simply not found.
    const QString oldName = FActivePage ? FActivePage->HistoryName() : QString();
    const QString newName = Page ? Page->HistoryName() : QString();
    THistoryCodec<QString>::Write(*change.Note(), ValueName(u".SetActivePage"), newName, oldName);
  }
  ActivatePage(Page);
}

void TGR32_CoreProject::ActivatePage(TGR32_CorePage* Page) {
  FActivePage = Page;
  // Raises the refresh event and then refits the new page, or resets scale and shift when there is
  // none.
  FRefreshEvent.Rebuild(QStringLiteral("Project.ActivePage"));
  AdjustPageSize(-1);
}

bool TGR32_CoreProject::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Only undo and redo notes are handled, and only those carrying the active-page value.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  QString name;
  if (!THistoryCodec<QString>::Read(Note, ValueName(u".SetActivePage"), name)) return false;
  // An unknown name yields null, which leaves no page active.
  TGR32_CorePage* page = FPages->PageByHistoryName(name);
  if (page != FActivePage) {
    TProjectUpdateScope update(this);
    ClearSelect();
    ActivatePage(page);
  }
  return false;
}

void TGR32_CoreProject::AdjustPageSize(int Index) {
  TGR32_CorePage* page = pageAt(Index);
  if (!page) {
    FScale = {1, 1};
    FShift = {0, 0};
    return;
  }
  const TIntSize pageSize = page->GetSize();
  TIntSize control = FSurface ? FSurface->ControlSize() : TIntSize{};
  // The margin gives way on a control too small to hold it and a page.
  const int margin = std::max(0, std::min({FPageMargin, (control.Width - 1) / 4, (control.Height - 1) / 4}));
  control.Width -= 2 * margin;
  control.Height -= 2 * margin;
  double s = 1;
  if (control.Width > 0 && control.Height > 0 && pageSize.Width > 0 && pageSize.Height > 0)
    s = std::min(double(control.Width) / pageSize.Width, double(control.Height) / pageSize.Height);
  FScale = {float(s), float(s)};
  // The page is centred in the inner area. Continuing the example, the scaled page is 960 x 540,
  // and the shift is (20 + 480 - 480, 20 + 380 - 270) = (20, 130).
  FShift = {float(margin + control.Width / 2 - int(roundHalfEven(pageSize.Width * s)) / 2),
            float(margin + control.Height / 2 - int(roundHalfEven(pageSize.Height * s)) / 2)};
  // The page's cached rectangle and its layers follow the new scale and shift at once.
  page->SetCachedRect(GetPageRect(Index));
  page->ReformatLayers();
}

void TGR32_CoreProject::SetPageMargin(int Value) {
  // Negative margins count as 0, so the setter only refits when the value really changes.
  Value = std::max(0, Value);
  if (Value == FPageMargin) return;
  FPageMargin = Value;
  TProjectUpdateScope update(this);
  AdjustPageSize(-1);
}

TIntSize TGR32_CoreProject::GetPageSize(int Index) const {
  const TGR32_CorePage* page = pageAt(Index);
  if (!page) return {};
  const TIntSize size = page->GetSize();
  // The pixel size is the page size times the page's own scale times the project's fit scale, each
  // side rounded half to even.
  return {int(roundHalfEven(double(size.Width) * page->Scale().X * FScale.X)),
          int(roundHalfEven(double(size.Height) * page->Scale().Y * FScale.Y))};
}

TIntRect TGR32_CoreProject::GetPageRect(int Index) const {
  const TGR32_CorePage* page = pageAt(Index);
  if (!page) return {};
  const TIntSize size = GetPageSize(Index);
  // The page's own shift is added to the project's centring shift.
  const int left = int(roundHalfEven(double(page->Shift().X) + FShift.X));
  const int top = int(roundHalfEven(double(page->Shift().Y) + FShift.Y));
  return {left, top, left + size.Width, top + size.Height};
}

void TGR32_CoreProject::SetPagesFormatFromPage(int PageIndex) {
  TGR32_CorePage* source = pageAt(PageIndex);
  if (!source) return;
  BeginUpdate();
  const bool renderWasEnabled = FRenderedEnable;
  // Rendering is switched off as well as bracketed, so the format changes and reformats below
  // cannot render part way through.
  FRenderedEnable = false;
  try {
    for (int i = 0; i < FPages->GetCount(); ++i) {
      TGR32_CorePage* page = FPages->Page(i);
      // The source page and pages already equal to it are not reassigned.
      if (page == source || page->PageFormat().isEqual(source->PageFormat())) continue;
      TGR32_PageFormat& format = page->PageFormat();
      const bool notify = format.RebuildEnable();
      // The page's own rebuild notice is held off during Assign. The flag is restored on both the
      // normal path and the exception path.
      format.SetRebuildEnable(false);
      try {
        format.Assign(&source->PageFormat());
      } catch (...) {
        format.SetRebuildEnable(notify);
        throw;
      }
      format.SetRebuildEnable(notify);
    }
    // Every page, the source included, re-formats its layers inside Changing and Changed. Changed
    // runs even if the reformat throws.
    for (int i = 0; i < FPages->GetCount(); ++i) {
      TGR32_CorePage* page = FPages->Page(i);
      page->Changing();
      try {
        page->ReformatLayers();
      } catch (...) {
        page->Changed();
        throw;
      }
      page->Changed();
    }
  } catch (...) {
    // On failure the render flag and the update count are restored before the exception is
    // rethrown.
    FRenderedEnable = renderWasEnabled;
    EndUpdate(false);
    throw;
  }
  FRenderedEnable = renderWasEnabled;
  // EndUpdate(false) renders at once if this closed the last update. Refitting and the previews
  // follow.
  EndUpdate(false);
  ControlResized();
  SetAllPagesPreviewNeeded(true);
}

// ---------------------------------------------------------------------------------------------
// Settings

template <class T>
void TGR32_CoreProject::setInUpdate(T& Field, const T& Value) {
  // An equal value does nothing. A new one is set inside an update, so one render follows.
  if (Field == Value) return;
  TProjectUpdateScope update(this);
  Field = Value;
}

void TGR32_CoreProject::SetDesigned(bool Value) { setInUpdate(FDesigned, Value); }
void TGR32_CoreProject::SetDesignQuality(int Value) { setInUpdate(FDesignQuality, Value); }
void TGR32_CoreProject::SetFrameColor(TColor32 Value) { setInUpdate(FFrameColor, Value); }

void TGR32_CoreProject::SetResampler(const QString& Value) {
  // The unprefixed setters change whichever resampling set FDesigned currently selects.
  setInUpdate((FDesigned ? FDesignedResampling : FReleaseResampling).Resampler, Value);
}
void TGR32_CoreProject::SetPixelAccess(TGR32_PixelAccessMode Value) {
  setInUpdate((FDesigned ? FDesignedResampling : FReleaseResampling).PixelAccess, Value);
}
void TGR32_CoreProject::SetKernel(const QString& Value) {
  setInUpdate((FDesigned ? FDesignedResampling : FReleaseResampling).Kernel, Value);
}
void TGR32_CoreProject::SetDesignedResampler(const QString& Value) {
  setInUpdate(FDesignedResampling.Resampler, Value);
}
void TGR32_CoreProject::SetDesignedPixelAccess(TGR32_PixelAccessMode Value) {
  setInUpdate(FDesignedResampling.PixelAccess, Value);
}
void TGR32_CoreProject::SetDesignedKernel(const QString& Value) { setInUpdate(FDesignedResampling.Kernel, Value); }
void TGR32_CoreProject::SetReleaseResampler(const QString& Value) { setInUpdate(FReleaseResampling.Resampler, Value); }
void TGR32_CoreProject::SetReleasePixelAccess(TGR32_PixelAccessMode Value) {
  setInUpdate(FReleaseResampling.PixelAccess, Value);
}
void TGR32_CoreProject::SetReleaseKernel(const QString& Value) { setInUpdate(FReleaseResampling.Kernel, Value); }

void TGR32_CoreProject::SetLayerAlphaHit(bool Value) {
  if (FLayerAlphaHit == Value) return;
  FLayerAlphaHit = Value;
  // The value is pushed to every layer of every page, deleted ones included. There is no update
  // scope, so no render is requested here.
  for (int p = 0; p < FPages->GetCount(); ++p) {
    TGR32_LayerCollection& layers = FPages->Page(p)->Layers();
    for (int i = 0; i < layers.Count(); ++i) layers.Item(i)->SetAlphaHit(Value);
  }
}

void TGR32_CoreProject::SetLayerAlphaHitSize(int Value) {
  if (FLayerAlphaHitSize == Value) return;
  FLayerAlphaHitSize = Value;
  for (int p = 0; p < FPages->GetCount(); ++p) {
    TGR32_LayerCollection& layers = FPages->Page(p)->Layers();
    for (int i = 0; i < layers.Count(); ++i) layers.Item(i)->SetAlphaHitSize(Value);
  }
}

void TGR32_CoreProject::SetLayerPictureAutoCrop(bool Value) {
  if (FLayerPictureAutoCrop == Value) return;
  FLayerPictureAutoCrop = Value;
  for (int p = 0; p < FPages->GetCount(); ++p) {
    TGR32_LayerCollection& layers = FPages->Page(p)->Layers();
    // Only picture layers are told about auto-crop.
    for (int i = 0; i < layers.Count(); ++i)
      if (layers.Item(i)->IsPictureLayer()) layers.Item(i)->ApplyProjectAutoCrop(Value);
  }
}

void TGR32_CoreProject::SetAllPagesPreviewNeeded(bool Value) {
  if (Value) ++FPreviewGeneration;
  for (int i = 0; i < FPages->GetCount(); ++i) FPages->Page(i)->PagePreviewNeeded = Value;
  // A counter rather than a flag: each true adds one, each false removes one, and it never goes
  // below zero. The generation is bumped only on true.
  FAllPagesPreviewNeeded = Value ? FAllPagesPreviewNeeded + 1 : std::max(FAllPagesPreviewNeeded - 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Selection

bool TGR32_CoreProject::IsSelectLayer(const TGR32_CoreLayer* Layer) const {
  if (!Layer) return false;
  // A layer counts as selected when it is the active page's active layer or a member of the group.
  return (FActivePage && FActivePage->ActiveLayer() == Layer) ||
         FGroupLayers.contains(const_cast<TGR32_CoreLayer*>(Layer));
}

void TGR32_CoreProject::SelectLayer(TGR32_CoreLayer* Layer, bool Multiply) {
  // Only layers on the active page can be selected.
  if (!Layer || !FActivePage || Layer->Page() != FActivePage) return;
  // With A active, a multiple-select of B gives the group [A, B] with no active layer. Selecting B
  // again leaves [A], which becomes A active and an empty group. Doing the same on a lone active A
  // leaves nothing selected.
  if (Multiply && CanMultiply) {
    TGR32_CoreLayer* current = FActivePage->ActiveLayer();
    if (current && !FGroupLayers.contains(current)) FGroupLayers.append(current);
    if (current != Layer) {
      if (FGroupLayers.contains(Layer))
        FGroupLayers.removeAll(Layer);
      else
        FGroupLayers.append(Layer);
    } else {
      FGroupLayers.removeAll(Layer);
    }
    if (FGroupLayers.size() == 1) {
      TGR32_CoreLayer* only = FGroupLayers.first();
      FGroupLayers.clear();
      FActivePage->SetActiveLayer(only);
    } else {
      FActivePage->SetActiveLayer(nullptr);
    }
    if (FSurface) FSurface->SelectionChanged();
    return;
  }
  // A plain selection is ignored while the surface reports its group as busy.
  if (FSurface && FSurface->GroupBusy()) return;
  // Picking a member of the group dissolves the group and leaves that layer as the only selection.
  if (FGroupLayers.contains(Layer)) DissolveGroup();
  FActivePage->SetActiveLayer(Layer);
}

void TGR32_CoreProject::UnSelectLayer(TGR32_CoreLayer* Layer) {
  if (!Layer) return;
  if (FActivePage && FActivePage->ActiveLayer() == Layer) FActivePage->SetActiveLayer(nullptr);
  RemoveFromGroup(Layer);
}

void TGR32_CoreProject::ClearSelect() {
  // Notifications are sent only when something was actually selected.
  const bool had = (FActivePage && FActivePage->ActiveLayer()) || !FGroupLayers.isEmpty();
  FGroupLayers.clear();
  if (FActivePage) FActivePage->SetActiveLayer(nullptr);
  if (had) {
    FRefreshEvent.Rebuild(QStringLiteral("ClearSelect"));
    if (FSurface) FSurface->SelectionChanged();
  }
}

bool TGR32_CoreProject::CanSelectPictureOnly(const TGR32_CoreLayer* Layer) const {
  return !SelectPictureOnly || (Layer && Layer->IsPictureLayer());
}

void TGR32_CoreProject::RemoveFromGroup(TGR32_CoreLayer* Layer) {
  // Nothing happens when the layer was not in the group. A group shrunk to one becomes the active
  // layer of that layer's own page.
  if (!FGroupLayers.removeAll(Layer)) return;
  if (FGroupLayers.size() == 1) {
    TGR32_CoreLayer* only = FGroupLayers.first();
    FGroupLayers.clear();
    if (TGR32_CorePage* page = only->Page()) page->SetActiveLayer(only);
  }
  if (FSurface) FSurface->SelectionChanged();
}

void TGR32_CoreProject::DissolveGroup() {
  if (FGroupLayers.isEmpty()) return;
  FGroupLayers.clear();
  if (FSurface) FSurface->SelectionChanged();
}

void TGR32_CoreProject::PageDestroyed(TGR32_CorePage* Page) {
  if (FActivePage == Page) FActivePage = nullptr;
  // A copy: a listener may remove itself.
  const auto listeners = FPageDestroyedListeners;
  for (const auto& [key, listener] : listeners) listener(Page);
}

void TGR32_CoreProject::LayerDestroyed(TGR32_CoreLayer* Layer) {
  if (FActiveLayer == Layer) FActiveLayer = nullptr;
  // A destroyed layer is dropped from the group without notifying the surface.
  FGroupLayers.removeAll(Layer);
}

// ---------------------------------------------------------------------------------------------
// Resize

void TGR32_CoreProject::ControlResized() {
  // The page is refitted now, inside an update. The rebuild of the layers waits for the timer.
  TProjectUpdateScope update(this);
  AdjustPageSize(-1);
  FRebuildPending = true;
  FRebuildTimer.start();
}

void TGR32_CoreProject::RebuildTimerFired() {
  // Stopped here too, because Wait may call this directly while the timer could still be running.
  FRebuildTimer.stop();
  if (FActivePage) {
    TProjectUpdateScope update(this);
    FActivePage->Rebuild(QStringLiteral("Project.RebuildEvent"));
    FActivePage->RebuildLayers(true);
  }
  // The flag is cleared only after the rebuild and its render, so Wait keeps waiting until both
  // are done.
  FRebuildPending = false;
}

void TGR32_CoreProject::Wait() {
  if (!QCoreApplication::instance()) {
    // No event loop to run the timer: do its work now.
    if (FRebuildPending) RebuildTimerFired();
    return;
  }
  // Events are processed in slices of up to 50 ms until the timer has stopped and no rebuild is
  // pending. A pending rebuild with a stopped timer is run directly, so the loop ends.
  while (FRebuildTimer.isActive() || FRebuildPending) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!FRebuildTimer.isActive() && FRebuildPending) RebuildTimerFired();
  }
}

}  // namespace larime
