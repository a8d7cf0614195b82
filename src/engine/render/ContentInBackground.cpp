/*
 * Queues each content job on the thread loader as detached work and hands back a shared ticket for
 * it. The worker runs the job unless the ticket was cancelled, turns any exception into a null
 * picture, and posts the result to the application object as a queued call, so the arrival
 * callback runs on the application's thread. A program-wide atomic counter covers each job from
 * queueing until that posted call runs. The wait function pumps events until the counter reaches
 * zero or the deadline passes.
 */
#include "engine/render/ContentInBackground.h"

#include "engine/render/ThreadLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace larime {

namespace {

std::atomic<int> pendingContents{0};

}  // namespace

std::shared_ptr<TContentTicket> buildContentInBackground(TContentJob Job, TRenderContext Context,
                                                         std::function<void(QImage)> Arrived) {
  if (!Job || !QCoreApplication::instance()) return nullptr;
  auto ticket = std::make_shared<TContentTicket>();
  // Counted before the work is queued, so a waiter cannot see zero while a job sits in the queue;
  // it is undone below if the loader refuses the work.
  ++pendingContents;
  auto work = [ticket, job = std::move(Job), context = std::move(Context), arrived = std::move(Arrived)]() mutable {
    QImage image;
    if (!ticket->Cancelled()) {
      try {
        image = job(context);
      } catch (...) {
        image = QImage();  // shown as a layer without content, as a failed build on the view's thread is
      }
    }
    // The job's own copies (the decode cache among them) go here, on the worker.
    job = nullptr;
    context = TRenderContext();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [ticket, image = std::move(image), arrived = std::move(arrived)]() mutable {
          // Lowered whether or not the ticket was cancelled, so dropped pictures also leave the
          // count.
          --pendingContents;
          if (!ticket->Cancelled()) arrived(std::move(image));
        },
        Qt::QueuedConnection);
  };
  if (!engine::TThreadLoader::instance().AddDetachedWork(std::move(work))) {
    --pendingContents;
    return nullptr;
  }
  return ticket;
}

int contentsInBackground() { return pendingContents.load(); }

bool waitForContentsInBackground(int TimeoutMs) {
  QDeadlineTimer deadline(TimeoutMs);
  while (pendingContents.load() > 0) {
    if (deadline.hasExpired()) return false;
    // Delivers the queued arrivals, which is where the counter drops.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

const QImage& loadingContent() {
  static const QImage picture = [] {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(0xFFD6D8DB);
    return image;
  }();
  return picture;
}

}  // namespace larime
