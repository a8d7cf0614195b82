// larime-cli info: the summary of a saved project as JSON, and a clear failure on a bad file.
#include "ProjectFileFixture.h"
#include "engine/ClassNames.h"
#include "engine/layers/PictureLayer.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectSummary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

// Outcome of one CLI run. `exitCode` stays -1 when the process does not finish in time, so a hung
// tool fails the exit-code assertion instead of passing on empty output.
struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Starts the built tool at the compile-time path `LARIME_CLI_PATH` and waits up to 60 s. It
// returns the default run on timeout, and otherwise the exit code with everything written to
// stdout and stderr.
CliRun runCli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(LARIME_CLI_PATH), arguments);
  CliRun run;
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

}  // namespace

TEST_F(ProjectFileTest, TheSummaryNamesPagesLayersPicturesAndMissingFiles) {
  // The document class set here is what `info` must report as "class" below.
  project->SetDocumentClassName(classname::ZebProjectView);
  project->SetDesigned(false);
  TGR32_CorePage* a = addPage(*project, "Обложка");
  a->PageFormat().SetUnits(pfuMm);
  a->PageFormat().SetWidth(200);
  a->PageFormat().SetHeight(100);
  a->PageFormat().SetQuality(254);  // 10 pixels per millimetre: 2000 x 1000
  TGR32_CoreLayer* layer = a->Layers().Add<TGR32_CoreLayer>();
  const TIntSize size = a->GetSize();
  // Location is left, top, right, bottom as fractions of the 2000 x 1000 pixel page. That gives
  // left 0.1 * 2000 = 200, top 200, right 1000 and bottom 0.6 * 1000 = 600, the values checked
  // below.
  layer->SetLocation({size.Width * 0.1f, size.Height * 0.2f, size.Width * 0.5f, size.Height * 0.6f});
  layer->SetCaption("Слой");
  auto* photo = a->Layers().Add<TGR32_PictureLayer>();
  photo->SetLocation({0, 0, 100, 100});
  // The picture file exists but holds no image, so `info` must report its stored name without
  // decoding it.
  photo->Picture().SetName(file("photos/photo.jpg", "not decoded here"));
  // This file is never written, so it is the one entry expected under "missingFiles".
  a->FillPicture().SetName(dir + "not-there.jpg");
  // The texture exists, so it must not count as missing.
  a->FillTexture().SetName(file("photos/t.jpg", "t"));
  const QString target = dir + "summary.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true));

  const CliRun run = runCli({"info", target});
  // On failure the tool's stderr is printed to explain why.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.out).object();
  EXPECT_EQ(json["class"].toString(), "TGR32_ZebProjectView");
  const QJsonArray pages = json["pages"].toArray();
  ASSERT_EQ(pages.size(), 1);
  const QJsonObject page = pages[0].toObject();
  EXPECT_EQ(page["caption"].toString(), "Обложка");
  EXPECT_EQ(page["format"].toObject()["units"].toString(), "mm");
  EXPECT_EQ(page["format"].toObject()["pixelWidth"].toInt(), 2000);
  const QJsonObject l = page["layers"].toArray()[0].toObject();
  EXPECT_EQ(l["class"].toString(), "TGR32_CoreLayer");
  EXPECT_EQ(l["caption"].toString(), "Слой");
  EXPECT_NEAR(l["location"].toObject()["left"].toDouble(), 200, 0.01);
  EXPECT_NEAR(l["location"].toObject()["bottom"].toDouble(), 600, 0.01);
  // A plain core layer has no picture, so "picture" is JSON null rather than absent text.
  EXPECT_TRUE(l["picture"].isNull());
  const QJsonObject p = page["layers"].toArray()[1].toObject();
  EXPECT_EQ(p["class"].toString(), "TGR32_PictureLayer");
  EXPECT_TRUE(p["picture"].toString().endsWith(".jpg"));  // its stored name in the archive
  // The stored archive name carries no folder part.
  EXPECT_FALSE(p["picture"].toString().contains('/'));
  const QJsonArray missing = json["missingFiles"].toArray();
  ASSERT_EQ(missing.size(), 1);
  EXPECT_TRUE(missing[0].toString().endsWith(".jpg"));  // the stored name of the absent picture
}

// Three unreadable inputs are tried: a file that is no archive, a path that does not exist, and a
// folder. Each must exit non-zero, say "cannot read" on stderr and print nothing on stdout.
TEST_F(ProjectFileTest, TheToolFailsClearlyOnFilesItCannotRead) {
  const QString garbage = file("garbage.cpf", "not an archive");
  for (const QString& path : {garbage, dir + "absent.cpf", dir}) {
    const CliRun run = runCli({"info", path});
    EXPECT_NE(run.exitCode, 0) << path.toStdString();
    EXPECT_TRUE(run.err.contains("cannot read")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  // With the path argument left out, the tool exits with 2, which the tests treat as a usage
  // error.
  EXPECT_EQ(runCli({"info"}).exitCode, 2);
}
