#pragma once
// Hands pages from the painting thread to the writing thread one at a time, so that the writer
// compresses page N while page N+1 is painted. A page is handed over as its paint starts (a
// PageStream, whose rows a JPEG writer may take while they are painted); the painter starts a
// page only once the writer has taken the previous one: at most two pages live at once (the one
// being written and the one being painted), whatever the number of pages.
#include "output/PageStream.h"

#include <QMutex>
#include <QWaitCondition>

#include <memory>

namespace larime {

class PageHandOver {
 public:
  // Painting side. Waits until the slot is free; false when the writer has stopped (nothing more
  // is wanted).
  bool waitUntilFree();
  // Puts a page in the slot.
  void put(std::shared_ptr<PageStream> page);
  // No further pages: the writer's next take returns null.
  void close();

  // Writing side. The next page, or null after close.
  std::shared_ptr<PageStream> take();
  // The writer gives up (a failed write): the painter stops at its next wait.
  void stop();

 private:
  QMutex mutex_;
  QWaitCondition changed_;
  std::shared_ptr<PageStream> slot_;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace larime
