#pragma once
// Positions in a page or layer collection as the history records them: the order of the members'
// history names, not raw indexes. A raw index goes stale as soon as the history frees a deleted
// member that stood before it (an old note falling off the history's end), and undoing a move then
// moves the wrong page; names never change and never repeat.
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

namespace larime {

template <class T>
QString MemberOrder(const std::vector<std::unique_ptr<T>>& Items) {
  QStringList names;
  names.reserve(qsizetype(Items.size()));
  for (const auto& item : Items) names << item->HistoryName();
  return names.join(QLatin1Char(','));
}

// Puts the members named in Order back into that order. They take the places that they hold now
// among the others; members the order does not name (made after it was recorded) stay where they
// are, and names of members freed since are skipped.
template <class T>
void RestoreMemberOrder(std::vector<std::unique_ptr<T>>& Items, const QString& Order) {
  QHash<QString, int> rank;
  const QStringList names = Order.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (int i = 0; i < names.size(); ++i) rank.insert(names[i], i);
  std::vector<size_t> slots;
  std::vector<std::unique_ptr<T>> named;
  for (size_t i = 0; i < Items.size(); ++i) {
    if (!rank.contains(Items[i]->HistoryName())) continue;
    slots.push_back(i);
    named.push_back(std::move(Items[i]));
  }
  std::stable_sort(named.begin(), named.end(), [&](const auto& a, const auto& b) {
    return rank.value(a->HistoryName()) < rank.value(b->HistoryName());
  });
  for (size_t i = 0; i < slots.size(); ++i) Items[slots[i]] = std::move(named[i]);
}

}  // namespace larime
