// Hint timing and the titles of the program's message boxes.
#include "base/LangTable.h"
#include "support/TestSupport.h"
#include "ui/shell/HintTiming.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace larime;
using namespace larime::ui;

namespace {

// Runs show() and returns the title of the modal box it opened (closing it).
QString titleOfBoxShownBy(const std::function<void()>& show) {
  // The zero-delay timer is queued before show() and can only fire from an event loop, so it finds
  // the box only if show() spins one while its modal box is open; done() then ends that box so
  // show() returns, and if no QMessageBox is the active modal widget the title stays empty.
  QString title;
  QTimer::singleShot(0, [&title] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      box->done(QMessageBox::Ok);
    }
  });
  show();
  return title;
}

}  // namespace

// HintTiming works as an application-wide event filter, so the hint is raised by an event sent
// straight to the button rather than by hovering.
TEST(Hints, HideAfterTheSettingsTimeWhateverTheirLength) {
  HintTiming timing;
  qApp->installEventFilter(&timing);
  QPushButton button(QStringLiteral("Сохранить"));
  button.setToolTip(QString(400, QLatin1Char('x')));  // Qt alone would keep this up for 26 s
  button.show();
  // A ToolTip help event carrying both the local point and its global position, which the tool tip
  // needs to place itself.
  QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&button, &hint);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(timing.hideTimer().isActive());
  // The hide delay is 2500 ms for a 400-character text.
  EXPECT_EQ(timing.hideTimer().interval(), 2500);
  // Polls every 50 ms for up to 20 s and leaves as soon as the hint is gone.
  QDeadlineTimer patience(20000);
  while (QToolTip::isVisible() && !patience.hasExpired()) QTest::qWait(50);
  EXPECT_FALSE(QToolTip::isVisible());
  // The filter is taken off before timing leaves scope, because qApp outlives the test.
  qApp->removeEventFilter(&timing);
}

// Plain message boxes take their title from the icon, while the commands' prompts carry one title
// for every icon.
TEST(MessageBoxes, CommandsSayWarningAndOtherBoxesAreTitledByKind) {
  const struct {
    QMessageBox::Icon icon;
    const char* title;
  } kinds[] = {{QMessageBox::Warning, "Внимание"},
               {QMessageBox::Critical, "Ошибка"},
               {QMessageBox::Information, "Информация"},
               {QMessageBox::Question, "Подтверждение"}};
  for (const auto& k : kinds)
    EXPECT_EQ(titleOfBoxShownBy([&] { ShowMessageBox(QStringLiteral("text"), QMessageBox::Ok, k.icon); }),
              QString::fromUtf8(k.title));

  // The commands' messages, whatever their kind, carry "Внимание".
  DialogPrompts prompts(nullptr);
  for (const auto& k : kinds)
    EXPECT_EQ(titleOfBoxShownBy([&] { prompts.Message(QStringLiteral("text"), QMessageBox::Ok, k.icon, QMessageBox::NoButton); }),
              QStringLiteral("Внимание"));
}
