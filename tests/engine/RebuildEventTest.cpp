/*
 * Tests the rebuild notifier: keys raised with Rebuild pile up until DoRebuild, which calls the
 * handler once and then empties the pile. A DoRebuild with nothing raised calls nothing. A key
 * raised by the handler during a firing stays for the next DoRebuild. A disabled notifier keeps
 * its keys until it is enabled again.
 */
#include "engine/RebuildEvent.h"

#include <gtest/gtest.h>

using namespace larime;

TEST(RebuildEvent, CoalescesKeysAndFiresOnce) {
  TGR32_RebuildEvent event;
  int fired = 0;
  QStringList seen;
  event.SetEvent([&](TGR32_RebuildEvent& sender) {
    ++fired;
    seen = sender.Keys();
    // IsKey matches without regard to case, so the lower-case name finds the key raised as
    // "Page.FillType".
    EXPECT_TRUE(sender.IsKey(QStringLiteral("page.filltype"))) << "keys compare without case";
    EXPECT_FALSE(sender.IsKey(QStringLiteral("Layer.Angle")));
  });
  event.DoRebuild();
  EXPECT_EQ(fired, 0) << "nothing raised, nothing fired";
  event.Rebuild(QStringLiteral("Page.FillType"));
  // Count reports 3 after three raises even though two of them differ only in case, so Count is
  // not a count of distinct names.
  event.Rebuild(QStringLiteral("PAGE.FILLTYPE"));
  event.Rebuild(QStringLiteral("Page.Index"));
  EXPECT_EQ(event.Count(), 3);
  event.DoRebuild();
  EXPECT_EQ(fired, 1);
  // After the firing the keys are gone, so the handler must read them through the sender while it
  // runs.
  EXPECT_EQ(event.Count(), 0);
  EXPECT_FALSE(event.IsKey(QStringLiteral("Page.Index")));
  // A second DoRebuild with an empty pile must not call the handler again.
  event.DoRebuild();
  EXPECT_EQ(fired, 1);
}

TEST(RebuildEvent, KeysRaisedWhileFiringWaitForTheNextFiring) {
  TGR32_RebuildEvent event;
  QList<QStringList> firings;
  event.SetEvent([&](TGR32_RebuildEvent& sender) {
    firings.append(QStringList());
    if (sender.IsKey(QStringLiteral("A"))) firings.last().append(QStringLiteral("A"));
    if (sender.IsKey(QStringLiteral("B"))) firings.last().append(QStringLiteral("B"));
    // Raising a key from inside the handler adds it to a fresh pile rather than the one being
    // fired.
    if (firings.size() == 1) sender.Rebuild(QStringLiteral("B"));  // a handler that changes something
  });
  event.Rebuild(QStringLiteral("A"));
  event.DoRebuild();
  ASSERT_EQ(firings.size(), 1);
  EXPECT_EQ(firings[0], QStringList{QStringLiteral("A")});
  // The first firing saw only A; B waits, so Count is 1 until the next DoRebuild.
  EXPECT_EQ(event.Count(), 1) << "the key raised during the firing is kept";
  event.DoRebuild();
  ASSERT_EQ(firings.size(), 2);
  EXPECT_EQ(firings[1], QStringList{QStringLiteral("B")});
}

TEST(RebuildEvent, DisabledNotifierKeepsItsKeys) {
  TGR32_RebuildEvent event;
  int fired = 0;
  event.SetEvent([&](TGR32_RebuildEvent&) { ++fired; });
  event.SetEnable(false);
  event.Rebuild(QStringLiteral("X"));
  // While disabled, DoRebuild neither fires nor drops X, which is why enabling and calling again
  // fires exactly once.
  event.DoRebuild();
  EXPECT_EQ(fired, 0);
  event.SetEnable(true);
  event.DoRebuild();
  EXPECT_EQ(fired, 1);
}
