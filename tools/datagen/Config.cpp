// The shipped defaults of the user's configuration files, copied into the user's folder at the
// first start: Data/Config/Env.son (the editor environment) and Data/Config/Projects.son (an empty
// recent-projects list).
#include "Generators.h"
#include "Output.h"
#include "base/SonValues.h"
#include "engine/ClassNames.h"
#include "engine/Project.h"
#include "persistence/ManagerProject.h"

namespace datagen {

namespace {

using namespace larime;

// The manipulators' settings as they start: the rubber band on (so layers can be selected by
// dragging a frame), every handle present, live refresh while dragging. These are the values the
// manipulators are constructed with; they are written here because the manipulators live in the
// view, which the generator does not build.
void rubberBand(SonTag& t) {
  son::AddB(t, "Enable", true);
  son::AddC8(t, "FillColor", 0x7FFFFFFFu);
  son::AddC8(t, "EdgeColor", 0xC0000000u);
}

void singleLayerManipulator(SonTag& t) {
  son::AddF(t, "AngleStep", 90);
  son::AddF(t, "AngleNoise", 2.5);
  son::AddB(t, "Cropped", false);
  son::AddB(t, "Fliped", false);
  SonTag& minSize = t.addChild("MinSize");
  son::AddF(minSize, "X", 1);
  son::AddF(minSize, "Y", 1);
  son::AddI(t, "PrimaryDragMode", 0);    // tldmFree
  son::AddI(t, "SecondaryDragMode", 1);  // tldmFreeProportion
  son::AddB(t, "OutOfPage", true);
  son::AddB(t, "GuideDraw", false);
  son::AddF(t, "GuideLength", 5000);
  son::AddF(t, "RotateOffset", 50);
  son::AddI(t, "Handles", (1 << 12) - 1);  // all twelve handles
  son::AddB(t, "RefreshDrag", true);
  son::AddB(t, "RefreshRotate", true);
  son::AddI(t, "MagnetMode", 0);
  son::AddB(t, "MagnetBySizeEnabled", false);
}

void groupManipulator(SonTag& t) {
  son::AddB(t, "Cropped", false);
  son::AddI(t, "Handles", (1 << 8) - 1);  // all eight handles
  son::AddB(t, "RefreshDrag", true);
}

void shapeManipulator(SonTag& t) { son::AddI(t, "Handles", (1 << 3) - 1); }

}  // namespace

bool generateConfig(const QString& stage) {
  const QString folder = stage + "/Data/Config/";
  TGR32_CoreProject environment;
  environment.SetRenderedEnable(false);
  environment.SetDocumentClassName(classname::ZebProjectView);
  environment.SetEnvSection("TGR32_TransformSelect", {rubberBand, nullptr});
  environment.SetEnvSection("TGR32_TransformLayer", {singleLayerManipulator, nullptr});
  environment.SetEnvSection("TGR32_TransformGroupLayer", {groupManipulator, nullptr});
  environment.SetEnvSection("TGR32_TransformShape", {shapeManipulator, nullptr});
  environment.History()->SetEnable(true);
  SonTag env(environment.ClassName());
  environment.SaveEnvSonTags(env);
  if (!writeSon(folder + "Env.son", env)) return false;

  SonTag recent("ManagerProject");
  recent.addChild("Depth", QString::number(persistence::TManagerProject::kDefaultDepth));
  return writeSon(folder + "Projects.son", recent);
}

}  // namespace datagen
