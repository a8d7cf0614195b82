#pragma once
// Projects with working folders of their own, resource roots in the test's sandbox, and helpers
// that look inside archives and craft hostile ones.
#include "base/Archive.h"
#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "engine/PageFormat.h"
#include "engine/Project.h"
#include "engine/image/MissingFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPair>
#include <QTemporaryDir>

#include <memory>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace larime::test {

// A small picture of one colour, encoded as format ("jpeg", "png").
inline QByteArray encodedImage(QColor color, const char* format) {
  QImage image(64, 48, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesignScreenSize({1000, 800});
    savedFolders = managerFolder();
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/case-XXXXXX");
    dir = scratch->path() + "/";
    base = dir + "base/";
    user = dir + "user/";
    managerFolder().clearRoots();
    managerFolder().addBase(base);
    managerFolder().addAdvance(user);
    engine::MissingFiles::instance().clear();
    project = makeProject();
  }
  void TearDown() override {
    project.reset();
    managerFolder() = savedFolders;
  }

  // A project with its own working folder, recording on.
  std::unique_ptr<TGR32_CoreProject> makeProject() {
    auto p = std::make_unique<TGR32_CoreProject>();
    p->SetCompanyName("ORV Software");
    p->SetProgramName("Larime");
    p->prefixTempFolder = QString::number(++projectCounter);
    p->ClearTemp();
    p->History()->SetEnable(true);
    return p;
  }

  TGR32_CorePage* addPage(TGR32_CoreProject& p, const QString& caption) {
    TGR32_CorePage* page = p.Pages().CreatePage<TGR32_CorePage>();
    page->SetCaption(caption);
    if (!p.ActivePage()) p.SetActivePage(page);
    return page;
  }

  // A file with the given bytes below the case folder.
  QString file(const QString& relative, const QByteArray& bytes) {
    const QString path = dir + relative;
    EXPECT_TRUE(writeFile(path, bytes)) << path.toStdString();
    return path;
  }

  // The stored names of an archive, in archive order, and the folder they were unpacked into.
  QStringList archiveNames(const QString& archive, QString* folder = nullptr) {
    unpacked.push_back(std::make_unique<QTemporaryDir>(dir + "look-XXXXXX"));
    QStringList names;
    QString error;
    EXPECT_TRUE(decompressArchive(archive, unpacked.back()->path(), &error, {}, &names)) << error.toStdString();
    if (folder) *folder = unpacked.back()->path() + "/";
    return names;
  }
  SonTag archiveTree(const QString& archive) {
    QString folder;
    archiveNames(archive, &folder);
    SonTag root;
    EXPECT_TRUE(loadSonFile(folder + "Project.son", root));
    return root;
  }

  // An archive of exactly these entries, names as given (libzip writes what the reader refuses).
  QString craft(const QString& name, const QList<QPair<QByteArray, QByteArray>>& entries) {
    const QString path = dir + name;
    QFile::remove(path);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    EXPECT_TRUE(archive);
    if (!archive) return path;
    for (const auto& [entry, data] : entries) {
      zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
      if (zip_file_add(archive, entry.constData(), source, 0) < 0) zip_source_free(source);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
  }

  static QByteArray son(const SonTag& root) { return serializeSon(root); }


  // A document of one page of the engine project's class, with extra page tags.
  static SonTag onePageDocument(const std::function<void(SonTag& page)>& fill = {}) {
    SonTag root("TGR32_CoreProject");
    root.addChild("ActivePage", "P");
    SonTag& page = root.addChild("Pages").addChild("TGR32_CorePage");
    page.addChild("Caption", "P");
    if (fill) fill(page);
    return root;
  }

  static inline int projectCounter = 0;
  TManagerFolder savedFolders;
  std::unique_ptr<QTemporaryDir> scratch;
  std::vector<std::unique_ptr<QTemporaryDir>> unpacked;
  QString dir;
  QString base;
  QString user;
  std::unique_ptr<TGR32_CoreProject> project;
};

}  // namespace larime::test
