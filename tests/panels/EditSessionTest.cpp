/*
 * Checks that a panel edit session turns everything changed between its start and Finish into one
 * undo step on OK, and into nothing on Cancel or on an exception. The table covers the user's undo
 * switch being off: changes are still rolled back on Cancel, but OK records no step. Each case
 * also checks that the switch and the active note are restored. Further tests check that one Undo
 * reverts a whole OK, and that after-rollback work sees the restored values and runs only on
 * Cancel.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/EngineFixture.h"
#include "panels/EditSession.h"

using namespace larime;
using namespace larime::panels;

namespace {

class EditSessionTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    page = addPage();
    layer = addLayer(page);
    // Emptied after setup so that each case counts only the steps it makes itself.
    history().Clear();
  }
  TGR32_CorePage* page = nullptr;
  TGR32_CoreLayer* layer = nullptr;
};

enum class End { Ok, Cancel, Exception };

}  // namespace

TEST_F(EditSessionTest, UndoStepsAndValuesByHowTheDialogEnds) {
  struct Case {
    End end;
    bool change;
    bool recording;  // the user's undo switch
    int steps;       // undo steps afterwards
    quint8 alpha;    // the layer's alpha afterwards
    float angle;
  };
  const Case cases[] = {
      {End::Ok, true, true, 1, 100, 30},        {End::Ok, false, true, 0, 255, 0},
      {End::Cancel, true, true, 0, 255, 0},     {End::Exception, true, true, 0, 255, 0},
      {End::Ok, true, false, 0, 100, 30},       {End::Cancel, true, false, 0, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.end) << c.change << c.recording);
    layer->SetMasterAlpha(255);
    layer->SetAngle(0);
    history().Clear();
    history().SetEnable(c.recording);
    try {
      PanelEditSession session(&history());
      if (c.change) {
        layer->SetMasterAlpha(100);
        layer->SetAngle(30);
        // Writing the same alpha again still leaves a single step on OK.
        layer->SetMasterAlpha(100);
      }
      // Thrown before Finish, so only the session's destructor ends it, while unwinding.
      if (c.end == End::Exception) throw std::runtime_error("panel failed");
      session.Finish(c.end == End::Ok);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(history().NoteCount(), c.steps);
    EXPECT_EQ(layer->MasterAlpha(), c.alpha);
    EXPECT_FLOAT_EQ(layer->Angle(), c.angle);
    EXPECT_EQ(history().Enable(), c.recording);
    EXPECT_EQ(history().ActiveNote(), nullptr);
  }
  history().SetEnable(true);
}

TEST_F(EditSessionTest, OneOkIsUndoneInOneStep) {
  layer->SetMasterAlpha(255);
  history().Clear();
  {
    PanelEditSession session(&history());
    layer->SetMasterAlpha(10);
    layer->SetAngle(45);
    EXPECT_TRUE(session.Finish(true));
  }
  history().Undo();
  EXPECT_EQ(layer->MasterAlpha(), 255);
  EXPECT_FLOAT_EQ(layer->Angle(), 0);
}

// What the session's rollback frees must be gone before work that frees things itself runs.
TEST_F(EditSessionTest, AfterRollbackWorkRunsOnceTheChangesAreTakenBackAndNeverOnOk) {
  layer->SetMasterAlpha(255);
  history().Clear();
  quint8 seen = 0;
  int runs = 0;
  {
    PanelEditSession session(&history());
    layer->SetMasterAlpha(7);
    session.AfterRollback([&] {
      seen = layer->MasterAlpha();
      ++runs;
    });
    session.Finish(false);
  }
  EXPECT_EQ(seen, 255);
  EXPECT_EQ(runs, 1);
  {
    PanelEditSession session(&history());
    layer->SetMasterAlpha(7);
    session.AfterRollback([&] { ++runs; });
    session.Finish(true);
  }
  EXPECT_EQ(runs, 1);
}
