#pragma once
// The language tag file ("Data/Language/Rus/Language.son") and the re-labelling of objects from
// it. The file's root holds one child per form, component or group ("ManagerFolder",
// "Version_30"); below a component, one child per property to set, named as the property in the
// file's own vocabulary ("Caption", "Hint", "ItemIndex", "Items", ...), and one child per contained
// object, named as that object's objectName.
//
// This layer has no widgets, so objects are driven through Qt's property system only, by these
// names:
//   "Caption"   -> the first of "text", "title", "windowTitle" that the object has
//   "Hint"      -> "toolTip"
//   "ItemIndex" -> "currentIndex"
//   any other   -> the name with a lower-case first letter ("Items" -> "items", "Lines" -> "lines")
// A string list property (QStringList) is re-labelled line by line from children "0", "1", ...;
// an object-valued property is applied recursively. "Items" on an object without such a list
// names sub-items (menu entries) by objectName. Item lists that are not properties (a combo box's
// items) are reached through a LangListAdapter that the widget layer installs.
#include "base/SonTree.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace larime {

// Reads and writes item lists that a widget does not expose as a QStringList property.
class LangListAdapter {
 public:
  virtual ~LangListAdapter() = default;
  // Fills lines and returns true when object has a list under this (Qt) property name.
  virtual bool readLines(const QObject* object, const QString& property, QStringList* lines) const = 0;
  virtual bool writeLines(QObject* object, const QString& property, const QStringList& lines) const = 0;
};

class TZeb_Lang {
 public:
  TZeb_Lang();

  // Loads the tag file. The previous tree is dropped first, so after a failure every lookup finds
  // nothing and callers keep their own texts.
  bool LoadSon(const QString& Name, QString* error = nullptr);
  const QString& name() const { return FName; }
  const SonTag& son() const { return FSon; }
  // Replaces the tree by one built in memory (FName becomes empty).
  void setSon(SonTag tree);

  // Applies the root child named as the object's objectName (or that child below Group). False
  // when there is no such child or nothing in it could be applied; true for an ignored object.
  bool LoadControl(QObject* Control);
  bool LoadControl(const QString& Group, QObject* Control);
  // The same for a component's own properties only: contained objects are not visited.
  bool LoadComponent(QObject* Component);
  bool LoadComponent(const QString& Group, QObject* Component);

  // The text under root child Group, child Name: trimmed and with every " 2007" removed (any
  // case). False, leaving Value alone, when there is none or it is empty. Folder names match with
  // "\" or "/" as separator and with or without a trailing one.
  bool LoadValue(const QString& Group, const QString& Name, QString& Value) const;

  // Objects on the ignore list are skipped with everything inside them. The list holds guarded
  // pointers, so a destroyed object simply drops out.
  void clearIgnoreList() { FIgnoreList.clear(); }
  void addIgnore(QObject* object);
  bool isIgnored(const QObject* object) const;

  // The property names (in the file's vocabulary) that a language file may carry, by kind.
  const QStringList& stringProperties() const { return FStringList; }
  const QStringList& integerProperties() const { return FIntegerList; }
  const QStringList& floatProperties() const { return FExtendedList; }

  void setListAdapter(std::shared_ptr<const LangListAdapter> adapter) { listAdapter_ = std::move(adapter); }

 private:
  bool loadFrom(const SonTag* groupTag, QObject* object, bool withContained);
  bool apply(QObject* object, const SonTag& tag, bool withContained, int depth);
  enum class ListResult { NoList, Unchanged, Changed };
  ListResult applyList(QObject* object, const QString& property, const SonTag& tag) const;

  SonTag FSon;
  QString FName;
  QList<QPointer<QObject>> FIgnoreList;
  QStringList FStringList;
  QStringList FIntegerList;
  QStringList FExtendedList;
  std::shared_ptr<const LangListAdapter> listAdapter_;
};

// The process-wide loader (GUI thread only).
TZeb_Lang& languageLoader();

}  // namespace larime
