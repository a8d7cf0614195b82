// The configuration files the program ships: the editor environment reads into the program's
// project with the rubber band on, and the recent list starts empty at depth 5.
#include "base/AppPaths.h"
#include "base/SonTree.h"
#include "engine/ClassNames.h"
#include "engine/Project.h"
#include "persistence/ManagerProject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace larime;

TEST(ShippedConfig, TheEnvironmentLoadsWithTheRubberBandOn) {
  TGR32_CoreProject project;
  project.SetDocumentClassName(classname::ZebProjectView);
  SonTag band;
  project.SetEnvSection("TGR32_TransformSelect", {nullptr, [&](const SonTag& t) { band = t; }});
  ASSERT_TRUE(project.LoadEnvSon(dataFolder() + "Config/Env.son"));
  EXPECT_EQ(band.childValue("Enable"), "1");
  EXPECT_EQ(band.childValue("FillColor"), "$7FFFFFFF");
  EXPECT_EQ(band.childValue("EdgeColor"), "$C0000000");
  EXPECT_TRUE(project.History()->Enable());
  EXPECT_EQ(project.History()->Depth(), 100);
  EXPECT_EQ(project.DesignQuality(), TGR32_CoreProject::kDefaultDesignQuality);
  EXPECT_EQ(project.ReleaseResampling().Kernel, "TCubicKernel");
}

TEST(ShippedConfig, TheRecentListStartsEmpty) {
  persistence::TManagerProject recent;
  ASSERT_TRUE(recent.LoadSon(dataFolder() + "Config/Projects.son"));
  EXPECT_EQ(recent.FDepth, 5);
  EXPECT_TRUE(recent.FList.isEmpty());
}
