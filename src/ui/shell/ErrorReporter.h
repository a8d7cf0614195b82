#pragma once
// Decides what happens to an exception that reached the boundary: dropped silently, logged, and
// shown in the report dialog. At most one report is prepared or shown at a time.
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

namespace larime::ui {

class ErrorReporter {
 public:
  using DocumentSummary = std::function<std::vector<int>()>;  // layer count of each page
  using Presenter = std::function<void(const QStringList&)>;  // shows the report modally

  explicit ErrorReporter(DocumentSummary summary = {});
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  void setDocumentSummary(DocumentSummary summary) { summary_ = std::move(summary); }

  // Never throws. e is null for exceptions that are not std::exception.
  void handle(const std::exception* e) noexcept;

 private:
  DocumentSummary summary_;
  Presenter presenter_;
  bool busy_ = false;
};

}  // namespace larime::ui
