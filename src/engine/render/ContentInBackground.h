#pragma once
// The view's content pictures built on the loader workers. Decoding a camera photo takes a tenth
// of a second or more, so a page of thirty would hold the window for seconds at its first paint;
// instead the paint goes on with what it has (an older content stretched, or the loading picture)
// and each picture is handed back on the application's thread as it is done, where whoever asked
// still decides whether it is wanted. Output paints never come here: they need final pixels.
#include "engine/render/RenderContext.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>

namespace larime {

// What the asker keeps of a content on its way; cancelling it drops the picture when it arrives
// (and skips the work when no worker has started it yet).
class TContentTicket {
 public:
  void Cancel() { FCancelled.store(true); }
  bool Cancelled() const { return FCancelled.load(); }

 private:
  std::atomic<bool> FCancelled{false};
};

// Runs Job on a loader worker; Arrived gets its picture (null when the job failed) on the
// application's thread unless the ticket was cancelled first. Null when the loader takes no work
// or there is no application: the caller then builds the content itself.
std::shared_ptr<TContentTicket> buildContentInBackground(TContentJob Job, TRenderContext Context,
                                                         std::function<void(QImage)> Arrived);
// Contents asked for and not yet handed back (or dropped), over the whole program.
int contentsInBackground();
// Runs the application's events until no content is on its way, or TimeoutMs passed; whether
// none is left. For tests, benchmarks and checks that want the finished view.
bool waitForContentsInBackground(int TimeoutMs);

// The picture a layer shows while its content is being built: a quiet grey that reads as "coming".
const QImage& loadingContent();

}  // namespace larime
