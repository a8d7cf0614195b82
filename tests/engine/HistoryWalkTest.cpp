// A seeded random walk of edits, undos and redos over pages and layers, with a history so shallow
// that old notes keep falling off its end (freeing the pages and layers they deleted). After every
// step the document must be exactly the one recorded for that point of the history.
#include <deque>
#include <random>

#include "EngineFixture.h"
#include "base/SonFile.h"
#include "base/SonTree.h"

using namespace larime;
using namespace larime::test;

namespace {

class HistoryWalk : public EngineTest {
 protected:
  SonTag tree() {
    SonTag root(project->ClassName());
    project->SaveSonTags(root, pstNormal, -1);
    return root;
  }

  QList<TGR32_CorePage*> livePages() const {
    QList<TGR32_CorePage*> live;
    for (int i = 0; i < project->Pages().GetCount(); ++i)
      if (!project->Pages().Page(i)->Deleted()) live << project->Pages().Page(i);
    return live;
  }
  static QList<TGR32_CoreLayer*> liveLayers(TGR32_CorePage* page) {
    QList<TGR32_CoreLayer*> live;
    for (int i = 0; i < page->Layers().Count(); ++i)
      if (!page->Layers().Item(i)->Deleted()) live << page->Layers().Item(i);
    return live;
  }

  template <class T>
  T* pick(const QList<T*>& list) {
    return list.isEmpty() ? nullptr : list[int(random() % unsigned(list.size()))];
  }
  int below(int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); }

  // One random edit; false when it found nothing to do.
  bool edit() {
    const QList<TGR32_CorePage*> pages = livePages();
    TGR32_CorePage* page = pick(pages);
    const QList<TGR32_CoreLayer*> layers = page ? liveLayers(page) : QList<TGR32_CoreLayer*>();
    TGR32_CoreLayer* layer = pick(layers);
    lastEdit = below(9);
    switch (lastEdit) {
      case 0: {
        if (pages.size() >= 6) return false;
        TGR32_HistoryChange change(&history());
        addPage()->SetCaption(QStringLiteral("P%1").arg(++made));
        return true;
      }
      case 1: {
        if (pages.size() < 2) return false;
        // As the page commands do: another page becomes the active one in the same change.
        TGR32_HistoryChange change(&history(), project.get());
        if (project->ActivePage() == page) project->SetActivePage(pages[pages.indexOf(page) == 0 ? 1 : 0]);
        page->Delete();
        return true;
      }
      case 2: {
        const int from = below(int(pages.size())), to = below(int(pages.size()) + 1);
        return project->Pages().MovePageToNewIndex(from, to) != from;
      }
      case 3: {
        if (!page || layers.size() >= 5) return false;
        TGR32_HistoryChange change(&history());
        TGR32_CoreLayer* added = addLayer(page, {float(below(300)), float(below(300)), 400, 400});
        added->SetCaption(QStringLiteral("L%1").arg(++made));
        return true;
      }
      case 4:
        if (!layer) return false;
        layer->Delete();
        return true;
      case 5:
      case 6: {
        if (!layer) return false;
        const int before = layer->Index();
        layer->SetIndex(below(page->Layers().Count()));
        return layer->Index() != before;
      }
      case 7: {
        if (!page) return false;
        const int before = page->GetIndex();
        page->SetIndex(below(project->Pages().GetCount()));
        return page->GetIndex() != before;
      }
      default:
        if (!layer) return false;
        layer->SetCaption(QStringLiteral("L%1").arg(++made));
        return true;
    }
  }

  // The pages in stored order, deleted ones marked, for a readable trail of the last steps.
  QString outline() const {
    QStringList parts;
    for (int i = 0; i < project->Pages().GetCount(); ++i) {
      TGR32_CorePage* page = project->Pages().Page(i);
      parts << page->Caption() + (page->Deleted() ? QStringLiteral("(deleted)") : QString()) +
                   QStringLiteral("[%1]").arg(page->Layers().Count());
    }
    return parts.join(u' ');
  }
  void remember(int step, const char* what) {
    trail.push_back(QStringLiteral("%1 %2 (note %3 of %4): %5")
                        .arg(step)
                        .arg(QLatin1String(what))
                        .arg(history().Index())
                        .arg(history().NoteCount())
                        .arg(outline()));
    if (trail.size() > 12) trail.pop_front();
  }
  std::string trailText() const {
    QString text;
    for (const QString& line : trail) text += line + u'\n';
    return text.toStdString();
  }

  // LARIME_WALK_SEED walks another path (for hunting faults); the suite always walks the same one.
  std::mt19937 random{qEnvironmentVariableIsSet("LARIME_WALK_SEED") ? unsigned(qEnvironmentVariableIntValue("LARIME_WALK_SEED"))
                                                                   : 20261213u};
  std::deque<QString> trail;
  int lastEdit = -1;
  int made = 0;
};

constexpr const char* kEditNames[] = {"add page",   "delete page", "move page (collection)",
                                     "add layer",  "delete layer", "move layer",
                                     "move layer", "move page",    "caption"};

}  // namespace

TEST_F(HistoryWalk, UndoAndRedoReturnExactlyToEveryRecordedStateWhileOldNotesFallOff) {
  constexpr int kDepth = 4;
  constexpr int kSteps = 10000;
  history().SetDepth(kDepth);
  {
    TGR32_HistorySuspend quiet(&history());
    for (int i = 0; i < 3; ++i) addPage()->SetCaption(QStringLiteral("P%1").arg(++made));
    project->SetActivePage(pages().Page(0));
  }
  // states[i] is the document with i notes applied, for the notes the history still holds.
  std::deque<SonTag> states{tree()};
  int edits = 0, undos = 0, redos = 0, trims = 0;
  for (int step = 0; step < kSteps; ++step) {
    const unsigned kind = random() % 10;
    if (kind < 3 && history().Index() > 0) {
      history().Undo();
      ++undos;
      remember(step, "undo");
    } else if (kind < 5 && history().Index() < history().NoteCount()) {
      history().Redo();
      ++redos;
      remember(step, "redo");
    } else {
      const int index = history().Index();
      bool recorded = false;
      {
        // One change around the edit tells whether it recorded anything: at full depth a stored
        // note leaves the counts as they were (the oldest one falls off).
        TGR32_HistoryChange change(&history());
        const bool changed = edit();
        const TGR32_HistoryNote* note = history().ActiveNote();
        recorded = note && note->ValueCount() > 0 && note->TargetCount() > 0;
        remember(step, changed ? kEditNames[lastEdit] : "nothing to do");
        // An edit the user cannot see must not become an undo step (it would discard the redo side).
        ASSERT_TRUE(changed || !recorded) << "step " << step << ": " << kEditNames[lastEdit] << " changed nothing but was recorded\n"
                                          << trailText();
        if (!changed) continue;
      }
      ++edits;
      if (!recorded) continue;
      states.resize(size_t(index) + 1);                                            // the redo side is gone
      states.push_back(tree());
      if (int(states.size()) > history().NoteCount() + 1) {
        states.pop_front();  // the oldest note fell off: its state can no longer be reached
        ++trims;
      }
      ASSERT_EQ(int(states.size()), history().NoteCount() + 1) << "step " << step;
    }
    ASSERT_EQ(tree(), states[size_t(history().Index())])
        << "step " << step << " (index " << history().Index() << ")\nlast steps:\n" << trailText() << "now:\n"
        << serializeSon(tree()).toStdString() << "recorded:\n"
        << serializeSon(states[size_t(history().Index())]).toStdString();
  }
  EXPECT_GT(trims, 1000) << "the walk must keep freeing old notes";
  EXPECT_GT(undos, 1000);
  EXPECT_GT(redos, 500);
  EXPECT_GT(edits, 2000);
}
