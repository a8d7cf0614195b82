#pragma once
// Hands painted pages from the painting thread to the writing thread one at a time, so that the
// writer compresses page N while page N+1 is painted. The painter starts a page only once the
// writer has taken the previous one: at most two pages live at once (the one being written and
// the one being painted), whatever the number of pages.
#include <QImage>
#include <QMutex>
#include <QWaitCondition>

#include <optional>

namespace larime {

class PageHandOver {
 public:
  // Painting side. Waits until the slot is free; false when the writer has stopped (nothing more
  // is wanted).
  bool waitUntilFree();
  // Puts a page in the slot (a null image tells the writer that no further pages come).
  void put(QImage page);
  // No further pages: the writer's next take returns a null image.
  void close();

  // Writing side. The next page, or a null image after close.
  QImage take();
  // The writer gives up (a failed write): the painter stops at its next wait.
  void stop();

 private:
  QMutex mutex_;
  QWaitCondition changed_;
  std::optional<QImage> slot_;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace larime
