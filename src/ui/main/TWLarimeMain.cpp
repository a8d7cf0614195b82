#include "ui/main/TWLarimeMain.h"

#include "base/AppInfo.h"
#include "base/LangTable.h"
#include "base/TraceLog.h"
#include "ui/shell/ExceptionBoundary.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace larime::ui {

TWLarimeMain::TWLarimeMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(app::kMainWindowClass);
  setProperty("larimeUnit", QStringLiteral("LarimeMain"));
  setWindowTitle(texts().get(Text::LANG_MAIN_CAPTION));
  resize(1100, 760);
  setAcceptDrops(true);

  auto* workArea = new QWidget(this);
  workArea->setObjectName("WActionPanel");
  workArea->setAutoFillBackground(true);
  setCentralWidget(workArea);

  createMenus();
  createStatusBar();
  setExceptionHandler([this](const std::exception* e) { WAppEventException(e); });
}

TWLarimeMain::~TWLarimeMain() { setExceptionHandler({}); }

void TWLarimeMain::createMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
  file->setObjectName("WMenuFile");
  QAction* exit = file->addAction(QStringLiteral("Выход"));
  exit->setObjectName("WMenuFileExit");
  exit->setShortcut(QKeySequence::Quit);
  connect(exit, &QAction::triggered, this, guard([this] { close(); }));
}

void TWLarimeMain::createStatusBar() {
  const QString texts[5] = {QStringLiteral("Проект:"), QStringLiteral("Канва:"), QStringLiteral("Слои:"),
                            QStringLiteral("Отрисованно раз:"), QString()};
  statusBar()->setObjectName("WStatusBar");
  for (int i = 0; i < 5; ++i) {
    statusPanels_[i] = new QLabel(texts[i], this);
    statusBar()->addWidget(statusPanels_[i], i == 4 ? 1 : 0);
  }
}

void TWLarimeMain::WAppEventException(const std::exception* e) noexcept { reporter_.handle(e); }

void TWLarimeMain::openFromOtherCopy(const QString& path) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (FSkipMessage) return;  // still handling the previous hand-over
  FSkipMessage = true;
  QTimer::singleShot(0, this, guard([this, path] {
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{FSkipMessage};
    DoOpenProject(path);
  }));
}

void TWLarimeMain::DoOpenProject(const QString& name) {
  // Project files are read by the project commands; until they are wired the request is logged.
  traceLog(QStringLiteral("TWLarimeMain.DoOpenProject: %1").arg(name));
}

}  // namespace larime::ui
