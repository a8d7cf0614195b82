#pragma once
// One dialog's edits as one change of the project's history. Panels apply every control change to
// the document at once (the view shows it live); OK keeps them all as one undo step, Cancel, a
// close or an exception takes them all back, and a session in which nothing changed stores nothing.
#include <functional>
#include <memory>
#include <vector>

namespace larime {
class TGR32_History;
}

namespace larime::panels {

class PanelEditSession {
 public:
  // Opens the change. A history that is not recording is switched on for the session: without a
  // note Cancel could not take anything back. Such a session leaves no undo step on OK either.
  explicit PanelEditSession(TGR32_History* History);
  // A session not finished (an exception, a dialog torn down) is rolled back.
  ~PanelEditSession();
  PanelEditSession(const PanelEditSession&) = delete;
  PanelEditSession& operator=(const PanelEditSession&) = delete;

  // Work to run right after the change is rolled back, once the history no longer holds objects
  // the work may free (a filter created in the session is removed only after the note let go).
  void AfterRollback(std::function<void()> Work);

  // Closes the change: kept when Keep, rolled back otherwise. Returns true when an undo step was
  // stored. A second call does nothing.
  bool Finish(bool Keep);
  bool Open() const { return FOpen; }

 private:
  void RunAfterRollback();

  TGR32_History* FHistory;
  bool FOpen = false;
  bool FFinished = false;
  bool FSwitchedOn = false;
  std::vector<std::function<void()>> FAfterRollback;
};

// A dialog's close: Flush applies what its controls still hold, then the session ends, kept when
// Keep, and is released. When Flush throws, the session rolls back and the exception goes on.
// Returns true when an undo step was stored.
bool ClosePanelSession(std::unique_ptr<PanelEditSession>& Session, bool Keep, const std::function<void()>& Flush);

}  // namespace larime::panels
