// larime-cli compose --title: a caption on every page that info reports and export draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "support/TestSupport.h"

namespace {

// Outcome of one CLI run; `exitCode` is -1 on timeout or abnormal exit, and stderr is kept as text
// for messages.
struct TitleRun {
  int exitCode = -1;
  QByteArray out;
  QString err;
};

// Runs the built tool, waiting up to 120 s. A run that does not finish returns with empty output
// and exit code -1.
TitleRun cli(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(LARIME_CLI_PATH), arguments);
  TitleRun run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

TEST(CliTitle, EveryPageGetsTheTitleThatInfoReportsAndExportDraws) {
  QTemporaryDir scratch(larime::test::sandboxDir() + "/cli-title-XXXXXX");
  const QString dir = scratch.path() + "/";
  QImage photo(300, 200, QImage::Format_RGB32);
  photo.fill(qRgb(255, 255, 255));
  ASSERT_TRUE(photo.save(dir + "white.jpg", "JPEG", 95));
  const QString title = QStringLiteral("Лето 2026");
  // Two pages of 600 x 400 pixels from the same white photo, each to get the title as a second
  // layer.
  const TitleRun compose = cli({"compose", dir + "t.cpf", dir + "white.jpg", "--format", "600x400px", "--dpi", "100",
                           "--pages", "2", "--title", title});
  ASSERT_EQ(compose.exitCode, 0) << compose.err.toStdString();

  const TitleRun info = cli({"info", dir + "t.cpf"});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QJsonArray pages = QJsonDocument::fromJson(info.out).object().value("pages").toArray();
  ASSERT_EQ(pages.size(), 2);
  for (const QJsonValue& page : pages) {
    const QJsonArray layers = page.toObject().value("layers").toArray();
    // Layer 0 is the photo, layer 1 the caption.
    ASSERT_EQ(layers.size(), 2);
    const QJsonObject caption = layers[1].toObject();
    const QJsonObject text = caption.value("text").toObject();
    EXPECT_EQ(text.value("text").toString(), title);
    EXPECT_EQ(text.value("font").toString(), QStringLiteral("Arial"));
    EXPECT_GT(text.value("size").toDouble(), 0);
    // Top centre, a tenth of the page high.
    const QJsonObject at = caption.value("location").toObject();
    // The caption's horizontal centre must sit at half the 600-pixel width, 300, within one pixel.
    EXPECT_NEAR((at.value("left").toDouble() + at.value("right").toDouble()) / 2, 300, 1);
    EXPECT_LT(at.value("top").toDouble(), 40);
    // A tenth of the 400-pixel page height is 40; the caption's height may differ from that by up
    // to 12.
    EXPECT_NEAR(at.value("bottom").toDouble() - at.value("top").toDouble(), 40, 12);
    EXPECT_FALSE(layers[0].toObject().contains("text")) << "a photo has no text";
  }

  const TitleRun exported = cli({"export", dir + "t.cpf", dir + "t.png", "--pages", "1"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
  const QImage page(dir + "t.png");
  ASSERT_FALSE(page.isNull());
  // Counts pixels with grey below 200 in the band x 200..399, y 0..59 of the first exported page.
  // The photo is white, so only the drawn title makes them dark.
  int coloured = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 200; x < 400; ++x) coloured += qGray(page.pixel(x, y)) < 200;
  EXPECT_GT(coloured, 400) << "the title is drawn at the top";

  // `--title` with no value, and a title of spaces only, are both usage errors with exit code 2.
  for (const QStringList& bad : {QStringList{"--title"}, QStringList{"--title", "   "}})
    EXPECT_EQ(cli(QStringList{"compose", dir + "u.cpf", dir + "white.jpg"} + bad).exitCode, 2);
}
