#pragma once
// Engine tests of stored trees: resource roots of their own in the test's sandbox, and the
// document tree of a project with its generated stored names replaced by the files they stand
// for (stems are drawn anew whenever a name is set, so only the files they name are comparable).
#include "EngineFixture.h"
#include "base/ManagerFolder.h"
#include "base/SonTree.h"
#include "engine/image/MissingFiles.h"
#include "support/TestSupport.h"

#include <QHash>

#include <functional>

namespace larime::test {

class TagTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedFolders = managerFolder();
    base = sandboxDir() + "/tags-base/";
    user = sandboxDir() + "/tags-user/";
    managerFolder().clearRoots();
    managerFolder().addBase(base);
    managerFolder().addAdvance(user);
    engine::MissingFiles::instance().clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    managerFolder() = savedFolders;
  }

  // The document tree with every stored name that stands for a packed file replaced by "<" +
  // that file + ">".
  static SonTag documentTree(TGR32_CoreProject& p, TGR32_ProjectSaveType type = pstNormal, int only = -1) {
    TGR32_UsesFileList uses;
    p.GetUsesFile(uses, type, only);
    QHash<QString, QString> sources;
    for (const TUsedFile& u : uses) sources.insert(u.Stored, u.Source);
    SonTag root(p.ClassName());
    p.SaveSonTags(root, type, only);
    std::function<void(SonTag&)> walk = [&](SonTag& t) {
      if (t.name() == QLatin1String("Name") && sources.contains(t.value()))
        t.setValue("<" + sources.value(t.value()) + ">");
      for (int i = 0; i < t.childCount(); ++i) walk(t.child(i));
    };
    walk(root);
    return root;
  }

  // Text of a tree for failure messages.
  static std::string dump(const SonTag& t, int depth = 0) {
    std::string s(size_t(depth) * 2, ' ');
    s += t.name().toStdString();
    if (!t.value().isEmpty()) s += "=" + t.value().toStdString();
    s += "\n";
    for (int i = 0; i < t.childCount(); ++i) s += dump(t.child(i), depth + 1);
    return s;
  }

  TManagerFolder savedFolders;
  QString base;
  QString user;
};

}  // namespace larime::test
