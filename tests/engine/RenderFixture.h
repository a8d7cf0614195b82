#pragma once
// A project with a headless view, the shipped Data folder as the base resource folder, and a
// folder in the build tree where rendered pages are kept for people to look at.
#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "engine/image/MissingFiles.h"
#include "engine/scene/SceneBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace larime::test {

// Rendered pages worth looking at go to build/test-artefacts/.
inline QString artefactPath(const QString& name) {
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artefacts");
  QDir().mkpath(folder);
  return QDir(folder).filePath(name);
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolders = managerFolder();
    managerFolder().clearRoots();
    managerFolder().addBase(dataFolder());
    SetDesignScreenSize({1000, 800});
    surface = std::make_unique<scene::TOffscreenSurface>(TIntSize{800, 600});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetSurface(surface.get());
    project->History()->SetEnable(true);
    builder = std::make_unique<scene::TSceneBuilder>(*project);
    engine::MissingFiles::instance().clear();
  }
  void TearDown() override {
    builder.reset();
    project.reset();
    managerFolder() = savedFolders;
  }

  // A page of W x H pixels at 96 dpi.
  TGR32_CorePage* pixelPage(float w, float h) { return builder->AddPage(w, h, pfuPx, 96); }
  // The page at its format's size through PaintTo.
  QImage output(TGR32_CorePage* page, quint8 flags = 0) {
    QImage image;
    page->GetThumbnail(image, TIntSize{}, flags);
    return image;
  }
  // Renders the view now and returns its buffer.
  const QImage& view() {
    project->Wait();  // a pending resize rebuild holds paints back
    project->AdjustPageSize(-1);
    project->PaintBuffer();
    return project->Buffer();
  }
  QString sandboxFile(const QString& name) const { return sandboxDir() + QStringLiteral("/render/") + name; }

  TManagerFolder savedFolders;
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<scene::TSceneBuilder> builder;
};

}  // namespace larime::test
