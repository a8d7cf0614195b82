#pragma once
// The in-memory tag tree that every stored object writes itself into: a tag has a name, a value
// (both plain strings) and ordered children. Names may repeat among siblings and are compared
// exactly, case-sensitively. Trees read from files can be very deep, so destruction, copying and
// comparison walk the tree with an explicit stack instead of recursion.
#include <QString>

#include <memory>
#include <vector>

namespace larime {

class SonTag {
 public:
  explicit SonTag(QString name = {}, QString value = {});
  ~SonTag();
  SonTag(const SonTag& other);
  SonTag& operator=(const SonTag& other);
  SonTag(SonTag&& other) noexcept;
  SonTag& operator=(SonTag&& other) noexcept;

  const QString& name() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  const QString& value() const { return value_; }
  void setValue(const QString& value) { value_ = value; }

  // Appends a child and returns it. References to children stay valid while siblings are added
  // or removed; only removing the child itself (or clearing) invalidates it.
  SonTag& addChild(const QString& name, const QString& value = {});
  // Appends a whole subtree (moved in) and returns the stored child.
  SonTag& appendChild(SonTag&& tag);
  // Inserts a child before position index (0..childCount()).
  SonTag& insertChild(int index, const QString& name, const QString& value = {});

  // First child with exactly this name, or nullptr.
  SonTag* find(const QString& name);
  const SonTag* find(const QString& name) const;
  // Value of the first child with this name, or fallback when there is none.
  QString childValue(const QString& name, const QString& fallback = {}) const;

  int childCount() const { return int(children_.size()); }
  bool hasChildren() const { return !children_.empty(); }
  // index must be in 0..childCount()-1.
  SonTag& child(int index);
  const SonTag& child(int index) const;
  // Position of a direct child, -1 when tag is not one of them.
  int indexOf(const SonTag* tag) const;

  // index must be in 0..childCount()-1.
  void removeChild(int index);
  // Removes a direct child given by address; false when it is not a child of this tag.
  bool removeChild(const SonTag* tag);
  // Takes a child out of the tree and hands it over.
  SonTag takeChild(int index);
  void clearChildren();

  // Deep comparison: names, values and children in order.
  bool operator==(const SonTag& other) const;
  bool operator!=(const SonTag& other) const { return !(*this == other); }

  // Number of tags in this subtree, this tag included, and the largest depth below it (0 for a
  // tag without children).
  qsizetype subtreeSize() const;
  int subtreeDepth() const;

 private:
  using Children = std::vector<std::unique_ptr<SonTag>>;
  // Moves every descendant out and destroys them one by one, so that no destructor recurses.
  static void destroyIteratively(Children&& children);
  void copyChildrenFrom(const SonTag& other);

  QString name_;
  QString value_;
  Children children_;
};

}  // namespace larime
