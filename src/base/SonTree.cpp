/*
 * Implements an ordered tag tree in which each tag owns its children through unique_ptr.
 * Destruction, copying, equality, size and depth all walk the tree with an explicit stack instead
 * of recursion, so a very deep tree cannot overflow the call stack. Lookups by name scan the
 * children in order and return the first match.
 */
#include "base/SonTree.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace larime {

SonTag::SonTag(QString name, QString value) : name_(std::move(name)), value_(std::move(value)) {}

// Plain unique_ptr destructors would recurse once per level; destroyIteratively frees the levels
// in a loop instead.
SonTag::~SonTag() { destroyIteratively(std::move(children_)); }

SonTag::SonTag(const SonTag& other) : name_(other.name_), value_(other.value_) { copyChildrenFrom(other); }

SonTag& SonTag::operator=(const SonTag& other) {
  if (this == &other) return *this;
  // Copy first: other may be a descendant of this tag.
  SonTag copy(other);
  *this = std::move(copy);
  return *this;
}

SonTag::SonTag(SonTag&& other) noexcept
    : name_(std::move(other.name_)), value_(std::move(other.value_)), children_(std::move(other.children_)) {
  // Clearing leaves other as a valid tag with no children, whatever state the moved-from vector
  // was left in.
  other.children_.clear();
}

SonTag& SonTag::operator=(SonTag&& other) noexcept {
  if (this == &other) return *this;
  // other may live inside our own subtree: detach our children before freeing them.
  Children old = std::move(children_);
  name_ = std::move(other.name_);
  value_ = std::move(other.value_);
  children_ = std::move(other.children_);
  other.children_.clear();
  destroyIteratively(std::move(old));
  return *this;
}

void SonTag::destroyIteratively(Children&& children) {
  // pending grows by each tag's children, so memory use follows the tree's breadth rather than its
  // depth.
  Children pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<SonTag> tag = std::move(pending.back());
    pending.pop_back();
    for (auto& grandChild : tag->children_) pending.push_back(std::move(grandChild));
    tag->children_.clear();
    // tag is destroyed here with no children left, so its destructor does not descend.
  }
}

void SonTag::copyChildrenFrom(const SonTag& other) {
  // Pairs of (source, copy) whose children still have to be copied.
  std::vector<std::pair<const SonTag*, SonTag*>> pending{{&other, this}};
  while (!pending.empty()) {
    auto [source, target] = pending.back();
    pending.pop_back();
    target->children_.reserve(source->children_.size());
    for (const auto& sourceChild : source->children_) {
      target->children_.push_back(std::make_unique<SonTag>(sourceChild->name_, sourceChild->value_));
      // A copied child that has children of its own is queued together with its copy, and its
      // children are copied in a later iteration; siblings keep the source order.
      if (!sourceChild->children_.empty()) pending.emplace_back(sourceChild.get(), target->children_.back().get());
    }
  }
}

SonTag& SonTag::addChild(const QString& name, const QString& value) {
  children_.push_back(std::make_unique<SonTag>(name, value));
  return *children_.back();
}

SonTag& SonTag::appendChild(SonTag&& tag) {
  children_.push_back(std::make_unique<SonTag>(std::move(tag)));
  return *children_.back();
}

SonTag& SonTag::insertChild(int index, const QString& name, const QString& value) {
  // index may equal childCount() to append; the bounds check is only an assertion.
  Q_ASSERT(index >= 0 && index <= childCount());
  auto it = children_.insert(children_.begin() + index, std::make_unique<SonTag>(name, value));
  return **it;
}

// Returns the first child with exactly this name; later children of the same name are reached only
// by index.
SonTag* SonTag::find(const QString& name) {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

const SonTag* SonTag::find(const QString& name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// A missing child gives fallback, but a child that is present with an empty value gives that empty
// value.
QString SonTag::childValue(const QString& name, const QString& fallback) const {
  const SonTag* tag = find(name);
  return tag ? tag->value_ : fallback;
}

SonTag& SonTag::child(int index) {
  Q_ASSERT(index >= 0 && index < childCount());
  return *children_[std::size_t(index)];
}

const SonTag& SonTag::child(int index) const {
  Q_ASSERT(index >= 0 && index < childCount());
  return *children_[std::size_t(index)];
}

int SonTag::indexOf(const SonTag* tag) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == tag) return int(i);
  return -1;
}

void SonTag::removeChild(int index) {
  Q_ASSERT(index >= 0 && index < childCount());
  std::unique_ptr<SonTag> removed = std::move(children_[std::size_t(index)]);
  children_.erase(children_.begin() + index);
  // The removed tag is destroyed with no children left, so removing a deep subtree does not
  // recurse.
  destroyIteratively(std::move(removed->children_));
}

bool SonTag::removeChild(const SonTag* tag) {
  const int index = indexOf(tag);
  if (index < 0) return false;
  removeChild(index);
  return true;
}

SonTag SonTag::takeChild(int index) {
  Q_ASSERT(index >= 0 && index < childCount());
  // The child is moved out, leaving an empty tag in its slot, which erase then destroys; the
  // caller gets the whole subtree.
  SonTag taken = std::move(*children_[std::size_t(index)]);
  children_.erase(children_.begin() + index);
  return taken;
}

void SonTag::clearChildren() {
  destroyIteratively(std::move(children_));
  children_.clear();
}

bool SonTag::operator==(const SonTag& other) const {
  std::vector<std::pair<const SonTag*, const SonTag*>> pending{{this, &other}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    // Children are compared pairwise in order, so the same children in another order compare
    // unequal.
    if (a->name_ != b->name_ || a->value_ != b->value_ || a->children_.size() != b->children_.size()) return false;
    for (std::size_t i = 0; i < a->children_.size(); ++i)
      pending.emplace_back(a->children_[i].get(), b->children_[i].get());
  }
  return true;
}

qsizetype SonTag::subtreeSize() const {
  // This tag is counted as well, so a leaf gives 1.
  qsizetype count = 0;
  std::vector<const SonTag*> pending{this};
  while (!pending.empty()) {
    const SonTag* tag = pending.back();
    pending.pop_back();
    ++count;
    for (const auto& c : tag->children_) pending.push_back(c.get());
  }
  return count;
}

int SonTag::subtreeDepth() const {
  // This tag is at depth 0, so a leaf gives 0 and a tag with only leaf children gives 1, the same
  // way SonLimits::maxDepth counts.
  int deepest = 0;
  std::vector<std::pair<const SonTag*, int>> pending{{this, 0}};
  while (!pending.empty()) {
    auto [tag, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const auto& c : tag->children_) pending.emplace_back(c.get(), depth + 1);
  }
  return deepest;
}

}  // namespace larime
