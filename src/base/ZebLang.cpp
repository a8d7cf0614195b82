/*
 * Re-labels QObjects from a tag tree read from a language file, touching them only through Qt's
 * property system. LoadControl and LoadComponent find the tree child named as the object's
 * objectName, and apply works through it. apply writes string, integer and float properties, then
 * passes each remaining child to an object-valued property, an item list, menu sub-entries or a
 * contained object. It recurses with a depth counter and checks the ignore list at every object.
 * LoadValue reads single texts from the same tree, and languageLoader hands out one shared
 * instance.
 */
#include "base/ZebLang.h"

#include "base/Numbers.h"
#include "base/SonFile.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <limits>
#include <optional>

namespace larime {

namespace {

// Sub-objects are applied recursively; a hostile file cannot make us recurse deeper than the
// object tree itself, but cyclic object-valued properties could, so the depth is capped.
constexpr int kMaxApplyDepth = 64;

// File-vocabulary names that qtPropertyFor maps to fixed Qt properties; they are compared
// case-sensitively with the children's names.
const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kItemIndex = QStringLiteral("ItemIndex");
const QString kItems = QStringLiteral("Items");

bool hasProperty(const QObject* object, const char* name) {
  // A property counts whether the meta-object declares it or it was set dynamically, so a dynamic
  // "text" is found as well.
  return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name);
}

// "Items" -> "items": the file uses the names of the original component properties.
QString qtNameOf(const QString& fileName) { return fileName.left(1).toLower() + fileName.mid(1); }

// The Qt property that stands for a property name of the file, or empty when the object has none.
QByteArray qtPropertyFor(const QObject* object, const QString& fileName) {
  // Candidates are tried in order and the first one the object has wins: a QLabel's Caption lands
  // on "text", while a plain QWidget, which has neither "text" nor "title", falls back to
  // "windowTitle".
  QList<QByteArray> candidates;
  if (fileName == kCaption)
    candidates = {"text", "title", "windowTitle"};
  else if (fileName == kHint)
    candidates = {"toolTip"};
  else if (fileName == kItemIndex)
    candidates = {"currentIndex"};
  else if (!fileName.isEmpty())
    candidates = {qtNameOf(fileName).toUtf8()};
  // An empty file name leaves no candidates, so the result is empty.
  for (const QByteArray& name : candidates)
    if (hasProperty(object, name.constData())) return name;
  return {};
}

// QObject::setProperty reports false for dynamic properties even though it sets them.
bool writeProperty(QObject* object, const QByteArray& name, const QVariant& value) {
  // A name the meta-object does not declare is set as a dynamic property and always reported
  // written; a declared one must be writable, and the write must accept the value's type.
  const int index = object->metaObject()->indexOfProperty(name.constData());
  if (index < 0) {
    object->setProperty(name.constData(), value);
    return true;
  }
  const QMetaProperty property = object->metaObject()->property(index);
  return property.isWritable() && property.write(object, value);
}

std::optional<int> parseInt(const QString& text) {
  std::int64_t value = 0;
  // Trims before parsing and rejects values outside int: "3000000000" parses as a 64-bit number
  // but exceeds int's maximum, so it gives nullopt.
  if (!tryTextToInteger(text.trimmed(), &value)) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return int(value);
}

QObject* containedObject(QObject* parent, const QString& name) {
  // The empty name is refused because findChild with an empty name matches any child, which would
  // re-label an arbitrary object.
  if (name.isEmpty()) return nullptr;
  // Widgets in this program are often nested in containers that the file does not name, so a
  // direct child is preferred and a deeper one accepted.
  if (QObject* direct = parent->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return direct;
  return parent->findChild<QObject*>(name);
}

// Normalises a folder name for comparison: "Photos\Trips\" becomes "Photos/Trips".
QString folderKey(QString name) {
  name.replace(u'\\', u'/');
  while (name.endsWith(u'/')) name.chop(1);
  return name;
}

}  // namespace

// String and integer defaults come from the file vocabulary; the float list starts empty, so
// apply's float loop does nothing as constructed.
TZeb_Lang::TZeb_Lang()
    : FStringList{kCaption, kHint}, FIntegerList{kItemIndex} {}

bool TZeb_Lang::LoadSon(const QString& Name, QString* error) {
  FName.clear();
  FSon = SonTag();
  // Loading into a local tree means a partly read file never reaches FSon; the name is set only
  // after success.
  SonTag loaded;
  if (!loadSonFile(Name, loaded, error)) return false;
  FSon = std::move(loaded);
  FName = Name;
  return true;
}

void TZeb_Lang::setSon(SonTag tree) {
  FSon = std::move(tree);
  FName.clear();
}

void TZeb_Lang::addIgnore(QObject* object) {
  // Null is skipped, and so is an object already covered through an ignored ancestor, because
  // isIgnored walks parents.
  if (object && !isIgnored(object)) FIgnoreList.append(object);
}

bool TZeb_Lang::isIgnored(const QObject* object) const {
  // Walks from the object up through every parent; a destroyed entry compares as null and never
  // equals a live object.
  for (const QObject* o = object; o; o = o->parent())
    for (const QPointer<QObject>& ignored : FIgnoreList)
      if (ignored == o) return true;
  return false;
}

bool TZeb_Lang::LoadControl(QObject* Control) { return loadFrom(&FSon, Control, true); }
// A missing Group gives a null tag, which loadFrom turns into false.
bool TZeb_Lang::LoadControl(const QString& Group, QObject* Control) { return loadFrom(FSon.find(Group), Control, true); }
bool TZeb_Lang::LoadComponent(QObject* Component) { return loadFrom(&FSon, Component, false); }
bool TZeb_Lang::LoadComponent(const QString& Group, QObject* Component) {
  return loadFrom(FSon.find(Group), Component, false);
}

bool TZeb_Lang::loadFrom(const SonTag* groupTag, QObject* object, bool withContained) {
  // The lookup is by objectName, so an unnamed object cannot be matched.
  if (!groupTag || !object || object->objectName().isEmpty()) return false;
  const SonTag* tag = groupTag->find(object->objectName());
  return tag && apply(object, *tag, withContained, 0);
}

bool TZeb_Lang::apply(QObject* object, const SonTag& tag, bool withContained, int depth) {
  // Reporting true lets a parent count an ignored child as applied.
  if (isIgnored(object)) return true;
  // Beyond the cap only this branch fails; siblings higher up still apply.
  if (depth > kMaxApplyDepth) return false;
  bool applied = false;

  // Replacing a list's items may reset its selection; the index is put back at the end.
  std::optional<int> itemIndex;
  // The current index is read before any list is rewritten; if the value does not convert to int,
  // nothing is restored later.
  const QByteArray indexProperty = qtPropertyFor(object, kItemIndex);
  if (!indexProperty.isEmpty()) {
    bool ok = false;
    const int current = object->property(indexProperty.constData()).toInt(&ok);
    if (ok) itemIndex = current;
  }

  // Names are marked handled even when absent from the tag, so the generic loop below never treats
  // "Caption" as a contained object.
  QStringList handled;
  for (const QString& name : FStringList) {
    handled << name;
    const SonTag* child = tag.find(name);
    const QByteArray property = qtPropertyFor(object, name);
    // Blank texts are skipped, so the object keeps its own text.
    if (!child || property.isEmpty() || child->value().trimmed().isEmpty()) continue;
    applied |= writeProperty(object, property, child->value());
  }
  for (const QString& name : FIntegerList) {
    handled << name;
    const SonTag* child = tag.find(name);
    const QByteArray property = qtPropertyFor(object, name);
    if (!child || property.isEmpty()) continue;
    const std::optional<int> value = parseInt(child->value());
    if (!value) continue;  // a malformed number in the file is passed over
    // ItemIndex is only remembered here and counts as applied before it is written; the write
    // happens after the lists are replaced.
    if (name == kItemIndex) {
      itemIndex = value;
      applied = true;
    } else {
      applied |= writeProperty(object, property, *value);
    }
  }
  for (const QString& name : FExtendedList) {
    handled << name;
    const SonTag* child = tag.find(name);
    const QByteArray property = qtPropertyFor(object, name);
    double value = 0;
    if (!child || property.isEmpty() || !tryTextToFloat(child->value(), &value)) continue;
    applied |= writeProperty(object, property, value);
  }

  // For each remaining child, the order is: object-valued property, item list, menu "Items", then
  // contained object by name.
  for (int i = 0; i < tag.childCount(); ++i) {
    const SonTag& child = tag.child(i);
    if (handled.contains(child.name())) continue;
    const QByteArray property = qtPropertyFor(object, child.name());
    if (!property.isEmpty())
      if (QObject* sub = object->property(property.constData()).value<QObject*>()) {
        applied |= apply(sub, child, true, depth + 1);
        continue;
      }
    // The child's name is lower-cased first: "Lines" is tried as "lines".
    const ListResult list = applyList(object, qtNameOf(child.name()), child);
    if (list != ListResult::NoList) {
      applied |= list == ListResult::Changed;
      continue;
    }
    // A menu entry's sub-entries by objectName.
    if (child.name() == kItems) {
      for (int j = 0; j < child.childCount(); ++j) {
        const SonTag& itemTag = child.child(j);
        // Empty names are skipped, since findChild would match any child.
        if (itemTag.name().isEmpty()) continue;
        if (QObject* item = object->findChild<QObject*>(itemTag.name(), Qt::FindDirectChildrenOnly))
          applied |= apply(item, itemTag, true, depth + 1);
      }
      continue;
    }
    // LoadComponent passes false here, but every recursive call passes true, so sub-objects always
    // visit their contents.
    if (withContained)
      if (QObject* contained = containedObject(object, child.name()))
        applied |= apply(contained, child, true, depth + 1);
  }

  // Writes back either the file's index or the one read at the start; -1 (no selection) is left
  // alone, and the write's result is not counted.
  if (itemIndex && *itemIndex != -1) writeProperty(object, indexProperty, *itemIndex);
  return applied;
}

TZeb_Lang::ListResult TZeb_Lang::applyList(QObject* object, const QString& property, const SonTag& tag) const {
  QStringList lines;
  const QByteArray name = property.toUtf8();
  const QVariant value = hasProperty(object, name.constData()) ? object->property(name.constData()) : QVariant();
  // Only an exact QStringList counts; a QString property is not treated as a list.
  const bool isProperty = value.metaType() == QMetaType::fromType<QStringList>();
  if (isProperty)
    lines = value.toStringList();
  else if (!listAdapter_ || !listAdapter_->readLines(object, property, &lines))
    return ListResult::NoList;

  bool changed = false;
  for (int j = 0; j < lines.size(); ++j) {
    const SonTag* line = tag.find(QString::number(j));
    if (!line) continue;
    const QString text = line->value().trimmed();
    if (text.isEmpty()) continue;
    lines[j] = text;
    changed = true;
  }
  // Unchanged still stops apply from trying Items or a contained object with this child.
  if (!changed) return ListResult::Unchanged;
  const bool written = isProperty ? writeProperty(object, name, lines) : listAdapter_->writeLines(object, property, lines);
  // A failed write also reports Unchanged.
  return written ? ListResult::Changed : ListResult::Unchanged;
}

bool TZeb_Lang::LoadValue(const QString& Group, const QString& Name, QString& Value) const {
  const SonTag* group = FSon.find(Group);
  if (!group) return false;
  // An exact name wins; otherwise the first child whose folder key matches is used.
  const SonTag* tag = group->find(Name);
  if (!tag) {
    const QString wanted = folderKey(Name);
    for (int i = 0; i < group->childCount() && !tag; ++i)
      if (folderKey(group->child(i).name()) == wanted) tag = &group->child(i);
  }
  if (!tag) return false;
  QString text = tag->value().trimmed();
  // Removal follows trimming, so "Album 2007" gives "Album" but "2007" alone stays; an inner
  // occurrence leaves its neighbours joined, "A 2007 B" giving "A B".
  text.remove(QStringLiteral(" 2007"), Qt::CaseInsensitive);
  if (text.isEmpty()) return false;
  Value = text;
  return true;
}

TZeb_Lang& languageLoader() {
  // Function-local static, built on the first call.
  static TZeb_Lang loader;
  return loader;
}

}  // namespace larime
