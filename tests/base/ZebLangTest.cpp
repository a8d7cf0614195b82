/*
 * Tests TZeb_Lang, which holds a tag tree (given with setSon or read with LoadSon) and writes its
 * texts onto QObjects matched by objectName. Tags under a form tag map to objects found anywhere
 * below the form. A Caption lands on windowTitle, title or text, whichever the object has, and a
 * Hint lands on toolTip. An Items tag relabels list lines through an items property or an
 * installed LangListAdapter, keeping the selection. An ignore list exempts objects and everything
 * inside them, and LoadValue looks up single texts under a group by path.
 */
#include "base/SonFile.h"
#include "base/ZebLang.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QVariant>

using namespace larime;

namespace {

// Behaves like a list widget whose items are replaced wholesale: the selection is lost.
class FakeList : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList items READ items WRITE setItems)
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
 public:
  // The object name is what the language tags are matched against.
  explicit FakeList(const QString& name, QObject* parent = nullptr) : QObject(parent) { setObjectName(name); }
  QStringList items() const { return items_; }
  // Replacing the items drops the selection, as a real list widget does, so a kept selection shows
  // that the relabelling saves and restores currentIndex itself.
  void setItems(const QStringList& items) {
    items_ = items;
    current_ = -1;
  }
  int currentIndex() const { return current_; }
  void setCurrentIndex(int index) { current_ = index; }

 private:
  QStringList items_;
  // -1 means nothing is selected.
  int current_ = -1;
};

// A list whose items are not a property, reached only through an adapter (as a combo box is).
class HiddenList : public QObject {
  Q_OBJECT
  Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
 public:
  using QObject::QObject;
  // Plain members rather than properties, so only an adapter can reach these lines.
  QStringList lines;
  int current = -1;
  int currentIndex() const { return current; }
  void setCurrentIndex(int index) { current = index; }
};

class HiddenListAdapter : public LangListAdapter {
 public:
  // Claims only HiddenList objects and the "items" property; returning false tells the caller this
  // adapter cannot reach the object's lines.
  bool readLines(const QObject* object, const QString& property, QStringList* lines) const override {
    auto* list = qobject_cast<const HiddenList*>(object);
    if (!list || property != "items") return false;
    *lines = list->lines;
    return true;
  }
  // Writing also clears the selection, so restoring it is left to the caller, as with FakeList.
  bool writeLines(QObject* object, const QString& property, const QStringList& lines) const override {
    auto* list = qobject_cast<HiddenList*>(object);
    if (!list || property != "items") return false;
    list->lines = lines;
    list->current = -1;
    return true;
  }
};

// Holds a sub-object as a property, as a component holds a persistent object.
class Holder : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* header READ header)
 public:
  // Named "Holder" to match the Holder tag. The header object it exposes is not owned and has no
  // name, so the Header tag can reach it only through the header property.
  explicit Holder(QObject* header) : header_(header) { setObjectName("Holder"); }
  QObject* header() const { return header_; }

 private:
  QObject* header_;
};

// Makes a child of parent, which owns and deletes it. When property is given, a dynamic property
// holding value is set on it.
QObject* named(const QString& name, QObject* parent, const char* property = nullptr, const QString& value = {}) {
  auto* o = new QObject(parent);
  o->setObjectName(name);
  if (property) o->setProperty(property, value);
  return o;
}

// Builds Language/Version_30/WUnits/Items, with one child per line whose name is the line's index
// and whose value is the new text.
SonTag unitsTree(const QString& first, const QString& second) {
  SonTag root("Language");
  SonTag& items = root.addChild("Version_30").addChild("WUnits").addChild("Items");
  items.addChild("0", first);
  items.addChild("1", second);
  return root;
}

}  // namespace

TEST(ZebLang, RelabellingAListKeepsItsSelection) {
  TZeb_Lang lang;
  lang.setSon(unitsTree("мм", "дюймы"));
  FakeList units("WUnits");
  units.setItems({"mm", "inch"});
  units.setCurrentIndex(1);

  // The section "Version_30" is looked up first, then the WUnits tag by the list's object name.
  // Selection 1 survives even though setItems resets it.
  EXPECT_TRUE(lang.LoadComponent("Version_30", &units));
  EXPECT_EQ(units.items(), QStringList({"мм", "дюймы"}));
  EXPECT_EQ(units.currentIndex(), 1);

  // Without a selection nothing is selected afterwards either.
  FakeList unselected("WUnits");
  // The third line has no entry, so "px" keeps its old text.
  unselected.setItems({"mm", "inch", "px"});
  EXPECT_TRUE(lang.LoadComponent("Version_30", &unselected));
  EXPECT_EQ(unselected.items(), QStringList({"мм", "дюймы", "px"}));
  EXPECT_EQ(unselected.currentIndex(), -1);

  // Lines beyond the list, blank lines and a malformed index are passed over; a good index wins.
  SonTag root = unitsTree("  ", "дюймы");
  SonTag& tag = *root.find("Version_30")->find("WUnits");
  tag.find("Items")->addChild("7", "seven");
  tag.addChild("ItemIndex", "0");
  lang.setSon(root);
  units.setItems({"mm", "inch"});
  units.setCurrentIndex(1);
  EXPECT_TRUE(lang.LoadComponent("Version_30", &units));
  EXPECT_EQ(units.items(), QStringList({"mm", "дюймы"}));
  EXPECT_EQ(units.currentIndex(), 0);

  // The list already holds the new texts. A non-numeric ItemIndex is ignored, so the saved
  // selection (1) comes back.
  tag.find("ItemIndex")->setValue("abc");
  lang.setSon(root);
  units.setCurrentIndex(1);
  EXPECT_TRUE(lang.LoadComponent("Version_30", &units));
  EXPECT_EQ(units.currentIndex(), 1);
}

TEST(ZebLang, ListsWithoutAPropertyGoThroughTheAdapter) {
  TZeb_Lang lang;
  lang.setSon(unitsTree("мм", "дюймы"));
  HiddenList units;
  units.setObjectName("WUnits");
  units.lines = {"mm", "inch"};
  units.current = 1;

  // With no items property and no adapter the call returns false, and the lines are left as they
  // were.
  EXPECT_FALSE(lang.LoadComponent("Version_30", &units));  // nobody knows how to reach its items
  EXPECT_EQ(units.lines, QStringList({"mm", "inch"}));

  // The adapter is shared: lang keeps a reference to it through the shared_ptr.
  lang.setListAdapter(std::make_shared<HiddenListAdapter>());
  EXPECT_TRUE(lang.LoadComponent("Version_30", &units));
  EXPECT_EQ(units.lines, QStringList({"мм", "дюймы"}));
  EXPECT_EQ(units.current, 1);
}

TEST(ZebLang, CaptionAndHintLandOnTheFittingProperty) {
  SonTag root("Language");
  SonTag& form = root.addChild("Form1");
  form.addChild("Caption", "Окно");
  SonTag& panel = form.addChild("Panel1");
  panel.addChild("Caption", "Группа");
  panel.addChild("Hint", "Подсказка");
  SonTag& label = panel.addChild("Label1");
  label.addChild("Caption", "Надпись");
  label.addChild("Hint", "   ");  // blank: the form's own text stays
  form.addChild("Deep").addChild("Caption", "Глубоко");
  SonTag& menu = form.addChild("FileMenu");
  menu.addChild("Items").addChild("OpenItem").addChild("Caption", "Открыть");
  form.addChild("Holder").addChild("Header").addChild("Caption", "Заголовок");
  TZeb_Lang lang;
  lang.setSon(root);

  QObject window;
  window.setObjectName("Form1");
  window.setProperty("windowTitle", "Window");
  // The group has both title and windowTitle; its Caption goes to title, and windowTitle is left
  // alone.
  QObject* group = named("Panel1", &window, "title", "Group");
  group->setProperty("windowTitle", "not this one");
  QObject* text = named("Label1", group, "text", "Label");
  text->setProperty("windowTitle", "nor this one");
  text->setProperty("toolTip", "Tip");
  // Deep sits in a container the file does not name.
  QObject* deep = named("Deep", named("Container", &window), "text", "Deep");
  QObject* fileMenu = named("FileMenu", &window, "title", "File");
  QObject* open = named("OpenItem", fileMenu, "text", "Open");
  // Has no name and no parent, so the walk over children never meets it; only Holder's header
  // property leads to it.
  QObject header;
  header.setProperty("text", "Header");
  Holder holder(&header);
  holder.setParent(&window);

  // Walks the whole object tree below window, matching tags by object name at any depth below
  // their form. Returns true because texts were applied.
  EXPECT_TRUE(lang.LoadControl(&window));
  EXPECT_EQ(window.property("windowTitle").toString(), QString("Окно"));
  EXPECT_EQ(group->property("title").toString(), QString("Группа"));
  // A Hint is not added as a new dynamic property when the object has no toolTip.
  EXPECT_EQ(group->property("toolTip").toString(), QString());  // it had no tooltip property
  EXPECT_EQ(group->property("windowTitle").toString(), QString("not this one"));
  EXPECT_EQ(text->property("text").toString(), QString("Надпись"));
  EXPECT_EQ(text->property("windowTitle").toString(), QString("nor this one"));
  EXPECT_EQ(text->property("toolTip").toString(), QString("Tip"));
  EXPECT_EQ(deep->property("text").toString(), QString("Глубоко"));
  // Menu entries are found under the menu tag's Items child.
  EXPECT_EQ(open->property("text").toString(), QString("Открыть"));
  EXPECT_EQ(header.property("text").toString(), QString("Заголовок"));

  // A component's own properties only: contained objects are not visited.
  window.setProperty("windowTitle", "Window");
  text->setProperty("text", "Label");
  // Applies only the window's own tags; the label keeps "Label".
  EXPECT_TRUE(lang.LoadComponent(&window));
  EXPECT_EQ(window.property("windowTitle").toString(), QString("Окно"));
  EXPECT_EQ(text->property("text").toString(), QString("Label"));

  // Nothing in the file for it, or nothing it can take.
  QObject stranger;
  stranger.setObjectName("Stranger");
  // Returns false when no tag carries the object's name.
  EXPECT_FALSE(lang.LoadControl(&stranger));
  QObject bare;
  bare.setObjectName("Form1");
  // Also false when the tag matches but the object has none of the properties the texts could land
  // on.
  EXPECT_FALSE(lang.LoadControl(&bare));
}

TEST(ZebLang, IgnoredObjectKeepsItsTexts) {
  SonTag root("Language");
  SonTag& form = root.addChild("Form1");
  form.addChild("Caption", "Окно");
  form.addChild("Label1").addChild("Caption", "Надпись");
  TZeb_Lang lang;
  lang.setSon(root);

  QObject window;
  window.setObjectName("Form1");
  window.setProperty("windowTitle", "Window");
  QObject* label = named("Label1", &window, "text", "Label");

  // What every form does when it is created.
  lang.clearIgnoreList();
  lang.addIgnore(&window);
  // Returns true even though the ignored window and its label keep their texts.
  EXPECT_TRUE(lang.LoadControl(&window));
  EXPECT_EQ(window.property("windowTitle").toString(), QString("Window"));
  EXPECT_EQ(label->property("text").toString(), QString("Label"));
  // Everything inside an ignored object is ignored too.
  EXPECT_TRUE(lang.LoadControl("Form1", label));
  EXPECT_EQ(label->property("text").toString(), QString("Label"));

  lang.clearIgnoreList();
  EXPECT_TRUE(lang.LoadControl(&window));
  EXPECT_EQ(window.property("windowTitle").toString(), QString("Окно"));
  EXPECT_EQ(label->property("text").toString(), QString("Надпись"));

  // A destroyed object leaves the list by itself.
  {
    QObject gone;
    lang.addIgnore(&gone);
  }
  EXPECT_FALSE(lang.isIgnored(&window));
}

TEST(ZebLang, LoadValueDropsTheYearAndMatchesEitherSeparator) {
  SonTag root("Language");
  SonTag& folders = root.addChild("ManagerFolder");
  folders.addChild("Skin/Office 2007 Black", "Office 2007 Black");
  folders.addChild("Skin/Office 2007 Blue", "  office 2007 2007 Blue  ");
  folders.addChild("Marker\\Classic", "Классические");
  folders.addChild("Empty", "   ");
  folders.addChild("OnlyYear", " 2007 ");
  TZeb_Lang lang;
  lang.setSon(root);

  const struct {
    const char* group;
    const char* name;
    bool found;
    const char* value;
  } cases[] = {
      {"ManagerFolder", "Skin/Office 2007 Black", true, "Office Black"},
      {"ManagerFolder", "Skin\\Office 2007 Black\\", true, "Office Black"},
      {"ManagerFolder", "Skin/Office 2007 Blue", true, "office Blue"},
      {"ManagerFolder", "Marker/Classic", true, "Классические"},
      {"ManagerFolder", "OnlyYear", true, "2007"},  // trimmed first, so no " 2007" is left
      {"ManagerFolder", "Empty", false, "unchanged"},
      {"ManagerFolder", "Skin/Missing", false, "unchanged"},
      {"NoGroup", "Skin/Office 2007 Black", false, "unchanged"},
  };
  for (const auto& c : cases) {
    QString value = "unchanged";
    EXPECT_EQ(lang.LoadValue(c.group, QString::fromUtf8(c.name), value), c.found) << c.name;
    EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.name;
  }
}

TEST(ZebLang, LoadSonReadsTheFileAndForgetsTheOldTreeOnFailure) {
  const QString path = test::sandboxDir() + "/Language.son";
  SonTag root("Language");
  root.addChild("ManagerFolder").addChild("Clipart/Misc", "Разное");
  ASSERT_TRUE(saveSonFile(path, root));

  TZeb_Lang lang;
  ASSERT_TRUE(lang.LoadSon(path));
  // name() reports the path of the file last read.
  EXPECT_EQ(lang.name(), path);
  QString value;
  EXPECT_TRUE(lang.LoadValue("ManagerFolder", "Clipart/Misc", value));
  EXPECT_EQ(value, QString("Разное"));

  ASSERT_TRUE(test::writeFile(test::sandboxDir() + "/Broken.son", "not a tag file"));
  QString error;
  // A file that does not parse returns false with an error text, clears name(), and drops the tree
  // loaded before, so earlier lookups stop working.
  EXPECT_FALSE(lang.LoadSon(test::sandboxDir() + "/Broken.son", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(lang.name().isEmpty());
  EXPECT_FALSE(lang.LoadValue("ManagerFolder", "Clipart/Misc", value));

  ASSERT_TRUE(lang.LoadSon(path));
  // A missing file, read without an error pointer, likewise discards the tree that was loaded just
  // before.
  EXPECT_FALSE(lang.LoadSon(test::sandboxDir() + "/missing.son"));
  EXPECT_FALSE(lang.LoadValue("ManagerFolder", "Clipart/Misc", value));
}

#include "ZebLangTest.moc"
