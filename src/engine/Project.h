#pragma once
// The whole document: pages with their layers, the undo history, the refresh notifier and the
// project's working folder. It has no widget: the view (TGR32_ZebProjectView) is a thin paint
// and mouse surface that attaches itself through TGR32_ProjectSurface, so a project can be made,
// edited, undone, saved and rendered headless.
#include "base/SonTree.h"
#include "engine/ClassNames.h"
#include "engine/EngineTypes.h"
#include "engine/History.h"
#include "engine/KeptTags.h"
#include "engine/PageCollection.h"
#include "engine/ProjectSurface.h"
#include "engine/RebuildEvent.h"
#include "engine/Recordable.h"
#include "engine/Resampling.h"
#include "engine/StoreTypes.h"

#include <QHash>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>
#include <memory>

namespace larime {

namespace engine {
class TDecodedStore;
}

class TGR32_Bitmap;

class TGR32_CoreProject : public QObject, public TGR32_Recordable {
  Q_OBJECT
 public:
  static constexpr int kDefaultDesignQuality = 60;
  static constexpr int kRebuildDelayMs = 200;
  static constexpr int kPreviewDelayMs = 500;

  explicit TGR32_CoreProject(QObject* Parent = nullptr);
  // The history goes first, while every page and layer its notes name is still alive.
  ~TGR32_CoreProject() override;

  // Class name written as the document's root tag: "TGR32_CoreProject", or "TGR32_ZebProjectView"
  // for the project the program's view shows.
  QString ClassName() const override { return FDocumentClassName; }
  void SetDocumentClassName(const QString& Value) { FDocumentClassName = Value; }

  TGR32_History* History() const { return FHistory.get(); }
  TGR32_PageCollection& Pages() const { return *FPages; }
  TGR32_RebuildEvent& RefreshEvent() { return FRefreshEvent; }
  // The published refresh event: fired once per render for the keys raised since the last one.
  void SetOnRefresh(TGR32_RebuildEvent::Handler Handler) { FRefreshEvent.SetEvent(std::move(Handler)); }
  void SetEndPaintbufferEvent(std::function<void()> Value) { FEndPaintbufferEvent = std::move(Value); }

  void SetSurface(TGR32_ProjectSurface* Surface) { FSurface = Surface; }
  TGR32_ProjectSurface* Surface() const { return FSurface; }

  // Undo and redo as commands: one update around the replay, so the view refreshes once, after it.
  void Undo();
  void Redo();

  // Replaces the pages with copies of the source's pages inside one history change and activates
  // the page whose caption is that of the source's active page.
  void Assign(const TGR32_CoreProject& Source);

  // Update bracket: a plain nesting counter. Only the outermost EndUpdate refreshes the view:
  // invalidates it (SendMessages) or renders at once.
  void BeginUpdate();
  void EndUpdate(bool SendMessages);
  int UpdateCount() const { return FUpdateCount; }
  // The buffer shows the current document (nothing changed since the last render).
  bool BufferCurrent() const { return FBufferCurrent; }

  // With the history suspended and inside one update: forgets the photobook style, the save count
  // and the path, clears the history, the selection and the pages, and when Temp re-creates the
  // working folder.
  void Clear(bool Temp);
  // Re-creates the working folder when company and program names are set.
  void ClearTemp();

  TGR32_CorePage* ActivePage() const { return FActivePage; }
  // Recorded as ".SetActivePage"; raises "Project.ActivePage" and re-fits the page.
  void SetActivePage(TGR32_CorePage* Page);

  // Fits the page (raw index; -1 the active page) into the control less the page margin on every
  // side, and re-formats its layers.
  void AdjustPageSize(int Index);
  // Control pixels kept free around the fitted page, so that the handles of a layer flush with a
  // page edge (the rotate handle stands off the frame) stay inside the view. 0 headless.
  int PageMargin() const { return FPageMargin; }
  void SetPageMargin(int Value);
  TIntSize GetPageSize(int Index) const;
  TIntRect GetPageRect(int Index) const;
  // Copies the format of that page (raw index; -1 the active page) into every page and re-formats
  // all layers: all pages of a project share one format.
  void SetPagesFormatFromPage(int PageIndex);

  bool Designed() const { return FDesigned; }
  void SetDesigned(bool Value);
  int DesignQuality() const { return FDesignQuality; }
  void SetDesignQuality(int Value);
  TColor32 FrameColor() const { return FFrameColor; }
  void SetFrameColor(TColor32 Value);
  // The current variant (design or release) of the resampling settings.
  const TGR32_ResamplerSettings& Resampling() const { return FDesigned ? FDesignedResampling : FReleaseResampling; }
  void SetResampler(const QString& Value);
  void SetPixelAccess(TGR32_PixelAccessMode Value);
  void SetKernel(const QString& Value);
  const TGR32_ResamplerSettings& DesignedResampling() const { return FDesignedResampling; }
  const TGR32_ResamplerSettings& ReleaseResampling() const { return FReleaseResampling; }
  void SetDesignedResampler(const QString& Value);
  void SetDesignedPixelAccess(TGR32_PixelAccessMode Value);
  void SetDesignedKernel(const QString& Value);
  void SetReleaseResampler(const QString& Value);
  void SetReleasePixelAccess(TGR32_PixelAccessMode Value);
  void SetReleaseKernel(const QString& Value);

  bool LayerAlphaHit() const { return FLayerAlphaHit; }
  void SetLayerAlphaHit(bool Value);
  int LayerAlphaHitSize() const { return FLayerAlphaHitSize; }
  void SetLayerAlphaHitSize(int Value);
  bool LayerPictureAutoCrop() const { return FLayerPictureAutoCrop; }
  void SetLayerPictureAutoCrop(bool Value);

  void SetAllPagesPreviewNeeded(bool Value);
  int AllPagesPreviewNeeded() const { return FAllPagesPreviewNeeded; }

  // Selection: the active page's active layer, or several layers in the multi-selection.
  bool IsSelectLayer(const TGR32_CoreLayer* Layer) const;
  void SelectLayer(TGR32_CoreLayer* Layer, bool Multiply);
  void UnSelectLayer(TGR32_CoreLayer* Layer);
  // Raises "ClearSelect" when something was selected.
  void ClearSelect();
  bool CanSelectPictureOnly(const TGR32_CoreLayer* Layer) const;
  const QList<TGR32_CoreLayer*>& GroupLayers() const { return FGroupLayers; }

  // The view's paint: nothing while the delayed resize rebuild waits; the render-progress pump
  // while a long output paint runs; otherwise the render, then the end-of-paint event.
  void PaintBuffer();
  // Renders when the counter is 0 and the buffer is stale: fires OnRefresh (unless suppressed)
  // and paints the view. Errors are swallowed; the last buffer stays.
  virtual void DoRenderBuffer();
  // Headless: runs a render that an update scheduled, now.
  void ProcessPendingRender();
  // The view's back buffer (premultiplied ARGB): the exposed part of the control, its pixel (0, 0)
  // at BufferOrigin() of the control. The surface shows it.
  const QImage& Buffer() const { return FBuffer; }
  QPoint BufferOrigin() const { return FBufferOrigin; }
  // Workspace picture behind the page, stretched over the buffer; without one the control's colour.
  TGR32_Bitmap& Background() { return *FBackground; }
  TColor32 ControlColor() const { return FControlColor; }
  void SetControlColor(TColor32 Value) { FControlColor = Value; }
  // Paints page Index (raw; -1 the active page) at its place in the view into Dest, with a
  // one-pixel frame in the frame colour around it. Dest's pixel (0, 0) is Origin of the control.
  void DoPaintPage(QImage& Dest, int Index, QPoint Origin = {});

  // Page previews of the page strip: rendered one page at a time on a worker thread from a plan,
  // so the window stays responsive; a finished preview is named "Updated" until the strip took it.
  void SetPreviewSize(int Width, int Height);
  int PreviewWidth() const { return FPreviewWidth; }
  int PreviewHeight() const { return FPreviewHeight; }
  int PreviewCount() const { return int(FPreviewBitmaps.size()); }
  // By active page index.
  const QImage& PreviewBitmap(int ActiveIndex) const;
  const QString& PreviewName(int ActiveIndex) const;
  void ClearPreviewName(int ActiveIndex);
  // A preview is being rendered or waits for the timer.
  bool PreviewsPending() const;
  // Whether anyone shows the previews (the page strip is open). While not, none is rendered; when
  // they are wanted again, the stale ones are rendered after the preview delay.
  bool PreviewsWanted() const { return FPreviewsWanted; }
  void SetPreviewsWanted(bool Value);
  // Runs the event loop until no preview is pending (headless use); false on timeout.
  bool WaitForPreviews(int TimeoutMs);
  void SetOnPreviewRenderTimerCallback(std::function<void()> Value) {
    FOnPreviewRenderTimerCallback = std::move(Value);
  }
  // The control was resized: re-fit the active page and rebuild its layers a little later.
  void ControlResized();
  bool RebuildPending() const { return FRebuildPending; }
  // Processes events until the delayed rebuild has run.
  void Wait();

  // Fields of the document and of the editor around it.
  int SaveCount() const { return FSaveCount; }
  void SetSaveCount(int Value) { FSaveCount = Value; }
  bool Saved() const { return FSaved; }
  void SetSaved(bool Value) { FSaved = Value; }
  bool Modifed() const { return FModifed; }
  void SetModifed(bool Value) { FModifed = Value; }
  const QString& Path() const { return FPath; }
  void SetPath(const QString& Value) { FPath = Value; }
  const QString& BookStyleName() const { return FBookStyleName; }
  void SetBookStyleName(const QString& Value) { FBookStyleName = Value; }
  const QString& ProjectType() const { return FProjectType; }
  void SetProjectType(const QString& Value) { FProjectType = Value; }
  const QString& CompanyName() const { return FCompanyName; }
  void SetCompanyName(const QString& Value) { FCompanyName = Value; }
  const QString& ProgramName() const { return FProgramName; }
  void SetProgramName(const QString& Value) { FProgramName = Value; }
  const QString& TempFolder() const { return FTempFolder; }
  TFloatPoint Scale() const { return FScale; }
  TFloatPoint ShiftPoint() const { return FShift; }
  int RenderedFrame() const { return FRenderedFrame; }
  bool RenderedEnable() const { return FRenderedEnable; }
  void SetRenderedEnable(bool Value) { FRenderedEnable = Value; }
  TGR32_CoreLayer* ActiveLayer() const { return FActiveLayer; }
  void SetActiveLayer(TGR32_CoreLayer* Layer) { FActiveLayer = Layer; }
  bool SelectedLayer() const { return FSelectedLayer; }
  void SetSelectedLayer(bool Value) { FSelectedLayer = Value; }
  void SetRenderProgress(std::function<void()> Value) { FRenderProgress = std::move(Value); }
  const std::function<void()>& RenderProgress() const { return FRenderProgress; }
  // The view shows photos as their contents arrive from the loader workers instead of decoding
  // them in its paint (the editor's window: a heavy page never holds it). Off by default, so a
  // render without a window has its final pixels at once.
  void SetViewContentInBackground(bool Value) { FViewContentInBackground = Value; }
  bool ViewContentInBackground() const { return FViewContentInBackground; }
  // A layer's content arrived: the view is painted again, then the handler runs (the window
  // reports pictures that turned out missing or without memory).
  void ViewContentArrived();
  void SetOnViewContentArrived(std::function<void()> Value) { FOnViewContentArrived = std::move(Value); }

  QString prefixTempFolder;
  bool CanClearTemp = true;
  bool SelectPictureOnly = false;
  bool CanMultiply = true;
  bool FDontRefresh = false;
  bool IsRenderPagesPreviewRestricted = false;
  bool RenderPagesInTread = false;
  // Read by the painting thread, which may be the page render thread.
  std::atomic<bool> StopGenerate{false};
  bool StopGenerateTest = false;
  // Decodes kept across the pages of one export (null outside an export): output paints of this
  // project keep their decodes there, so a photo on several exported pages is decoded once.
  std::shared_ptr<engine::TDecodedStore> OutputDecodes;
  // Told during an output paint (PaintTo) how many top rows of the destination are final: no
  // later layer reaches them, so an export may encode them while the rest is painted. Called on the
  // painting thread, with the destination the paint's painter is drawing into.
  std::function<void(const QImage& Dest, int FinalRows)> OutputRowsFinal;

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // ----- Stored documents (ProjectTags.cpp) -----
  // The document tree alone. The root is named after ClassName(); a file with another root is
  // not read and LoadSon returns false, as for a file that cannot be read. A malformed value
  // throws out of LoadSon (EConvertError, EBadInput) with what was read before it left in place:
  // callers that must not keep a partial document read into a scratch project first.
  bool LoadSon(const QString& FileName);
  bool SaveSon(const QString& FileName, TGR32_ProjectSaveType SaveType, int OnlyPageIndex);
  // Pages are appended (clearing is the caller's business); afterwards the page named by
  // "ActivePage" is activated, else the first page when none is active.
  void LoadSonTags(const SonTag& Parent);
  void SaveSonTags(SonTag& Parent, TGR32_ProjectSaveType SaveType, int OnlyPageIndex);
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  // The resource list: ("Project.son" in the working folder, "Project.son"), then the files of
  // the pages that the same save writes, in page order.
  void GetUsesFile(TGR32_UsesFileList& List, TGR32_ProjectSaveType SaveType, int OnlyPageIndex);

  // ----- The editor environment ("Config/Env.son") -----
  bool LoadEnvSon(const QString& FileName);
  bool SaveEnvSon(const QString& FileName);
  void LoadEnvSonTags(const SonTag& Parent);
  void SaveEnvSonTags(SonTag& Parent);
  virtual void LoadEnvSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  virtual void SaveEnvSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  // The manipulators store their settings in the environment too, each under a child named after
  // its class; they live in the view, which registers them here. A section without a registered
  // object keeps the subtree last read for it and writes it back unchanged.
  struct TGR32_EnvSection {
    std::function<void(SonTag&)> Save;
    std::function<void(const SonTag&)> Load;
  };
  void SetEnvSection(const QString& ClassName, TGR32_EnvSection Section);
  static const QStringList& EnvSectionNames();

  // Long loads let pending events run between pages and layers (painting, timers); the shell
  // installs how (user input excluded). Without one nothing runs.
  void SetProcessMessages(std::function<void()> Value) { FProcessMessages = std::move(Value); }
  void ProcessMessages() {
    if (FProcessMessages) FProcessMessages();
  }

  // Called by pages and layers that are being destroyed.
  void PageDestroyed(TGR32_CorePage* Page);
  // Panels that hold a page learn here that it is going (a history trim, a clear); the key
  // removes the listener again.
  void AddPageDestroyedListener(const void* Key, std::function<void(TGR32_CorePage*)> Listener) {
    FPageDestroyedListeners.emplace_back(Key, std::move(Listener));
  }
  void RemovePageDestroyedListener(const void* Key) {
    std::erase_if(FPageDestroyedListeners, [Key](const auto& entry) { return entry.first == Key; });
  }
  void LayerDestroyed(TGR32_CoreLayer* Layer);
  // Undo of a layer's creation: it leaves the multi-selection; a group of one becomes the active
  // layer again.
  void RemoveFromGroup(TGR32_CoreLayer* Layer);
  // A single layer became active: the multi-selection ends.
  void DissolveGroup();

 protected:
  TGR32_CoreProject* UpdateProject() const override { return const_cast<TGR32_CoreProject*>(this); }
  // Paints the view into the buffer (workspace, active page, manipulators) and brings the page
  // previews up to date.
  virtual void PaintViewBuffer();
  virtual void UpdatePagePreviews();

 private:
  void HistoryRebuild();
  void RefreshView(bool SendMessages);
  void ActivatePage(TGR32_CorePage* Page);
  void RebuildTimerFired();
  void StartPreview(TGR32_CorePage* Page);
  // After a render: previews of changed pages start once the document has been quiet for the
  // preview delay and no gesture runs, so they never compete with the user's next step.
  void SchedulePreviews();
  bool AnyPreviewNeeded() const;
  void PreviewFinished();
  void PreviewTimerFired();
  TGR32_CorePage* pageAt(int Index) const;
  template <class T>
  void setInUpdate(T& Field, const T& Value);

  QString FDocumentClassName = classname::CoreProject;
  TGR32_RebuildEvent FRefreshEvent;
  std::function<void()> FEndPaintbufferEvent;
  std::unique_ptr<TGR32_History> FHistory;
  std::unique_ptr<TGR32_PageCollection> FPages;
  TGR32_ProjectSurface* FSurface = nullptr;
  TFloatPoint FScale{1, 1};
  TFloatPoint FShift{0, 0};
  int FPageMargin = 0;
  TGR32_CoreLayer* FActiveLayer = nullptr;
  TGR32_CorePage* FActivePage = nullptr;
  QList<TGR32_CoreLayer*> FGroupLayers;
  int FSaveCount = 0;
  bool FSelectedLayer = true;
  bool FSaved = true;
  bool FModifed = false;
  bool FDesigned = true;
  int FDesignQuality = kDefaultDesignQuality;
  TColor32 FFrameColor = 0xFF000000u;
  TGR32_ResamplerSettings FDesignedResampling = larime::DesignedResampling();
  TGR32_ResamplerSettings FReleaseResampling = larime::ReleaseResampling();
  // Update state: a plain nesting counter, and the buffer states as flags of their own.
  int FUpdateCount = 0;
  bool FBufferCurrent = false;
  bool FRendering = false;
  bool FRenderRequested = false;
  bool FRenderQueued = false;
  int FRenderedFrame = 0;
  std::function<void()> FRenderProgress;
  bool FViewContentInBackground = false;
  std::function<void()> FOnViewContentArrived;
  bool FRenderedEnable = true;
  QString FCompanyName;
  QString FProgramName;
  QString FTempFolder;
  QString FPath;
  bool FLayerAlphaHit = true;
  int FLayerAlphaHitSize = 10;
  bool FLayerPictureAutoCrop = true;
  QTimer FRebuildTimer;
  bool FRebuildPending = false;
  int FAllPagesPreviewNeeded = 0;
  QImage FBuffer;
  QPoint FBufferOrigin;
  std::unique_ptr<TGR32_Bitmap> FBackground;
  TColor32 FControlColor = 0xFF808080u;
  struct TPagePreview {
    QImage image;
    QString name;
  };
  QVector<TPagePreview> FPreviewBitmaps;
  int FPreviewWidth = 0;
  int FPreviewHeight = 0;
  QTimer FPreviewRenderTimer;
  QFutureWatcher<QImage> FPreviewWatcher;
  QString FPreviewPage;  // history name of the page being previewed
  bool FPreviewJobActive = false;
  bool FPreviewsWanted = true;
  quint64 FPreviewGeneration = 0;  // raised by every change; a preview of an older one stays needed
  quint64 FPreviewStartGeneration = 0;
  std::function<void()> FOnPreviewRenderTimerCallback;
  QString FBookStyleName;
  QString FProjectType;
  TKeptTags FKeptTags;  // document tags of a newer program, written back as read
  std::function<void()> FProcessMessages;
  std::vector<std::pair<const void*, std::function<void(TGR32_CorePage*)>>> FPageDestroyedListeners;
  QHash<QString, TGR32_EnvSection> FEnvSections;
  QHash<QString, SonTag> FEnvKept;
};

}  // namespace larime
