/*
 * Checks the typed settings layer: a table of setting definitions with kinds and defaults, typed
 * readers and writers over the program's persistent settings store, and named accessors such as
 * settings::skin. Readers fall back to the default passed to them. Writers leave the store file
 * untouched when the stored value is unchanged.
 */
#include "base/Settings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace larime;

TEST(Settings, ReadersReturnTheTableDefaultsAndCreateNothing) {
  using K = SettingDefinition::Kind;
  // Each row gives a setting name, its expected kind, and the value a reader returns when nothing
  // is stored. Reads pass the table's own default, so the table's defaults are checked as well.
  // Date rows have no reader check.
  const struct { const char* name; K kind; QVariant value; } expected[] = {
      {"Skin", K::String, "Skin/Office 2007 Black"}, {"Language", K::String, "Language\\Rus"},
      {"Icon", K::String, "Icon\\Standart"},         {"Cursor", K::String, "Cursor\\Standart"},
      {"Marker", K::String, "Marker\\Classic"},      {"CustomColors", K::String, ""},
      {"LastPageWidth", K::String, ""},              {"LastPageHeight", K::String, ""},
      {"LastPageUnits", K::String, ""},              {"LastPageOrientation", K::String, ""},
      {"LastPageQuality", K::String, ""},            {"LastPageUnitsValue", K::Integer, 0},
      {"LastPageOrientationValue", K::Integer, 0},   {"LastPageQualityValue", K::Float, 0.0},
      {"ImageView.Path", K::String, ""},             {"FormDlgFigureCutHintDontShow", K::Integer, 0},
      {"DoNotShowPanelPreviewInfoAgain1", K::Boolean, false},
  };
  for (const auto& e : expected) {
    const SettingDefinition* d = findSettingDefinition(QString::fromLatin1(e.name));
    ASSERT_NE(d, nullptr) << e.name;
    EXPECT_EQ(d->kind, e.kind) << e.name;
    switch (e.kind) {
      case K::String: EXPECT_EQ(readSettingString(d->name, d->defaultValue.toString()), e.value.toString()) << e.name; break;
      case K::Integer: EXPECT_EQ(readSettingInteger(d->name, d->defaultValue.toInt()), e.value.toInt()) << e.name; break;
      case K::Float: EXPECT_EQ(readSettingFloat(d->name, d->defaultValue.toFloat()), e.value.toFloat()) << e.name; break;
      case K::Boolean: EXPECT_EQ(readSettingBool(d->name, d->defaultValue.toBool()), e.value.toBool()) << e.name; break;
      case K::Date: break;
    }
  }
  // These names must also have definitions, though no default is checked for them.
  for (const char* computed : {"last_major", "last_minor", "last_version_date"})
    EXPECT_NE(findSettingDefinition(QString::fromLatin1(computed)), nullptr) << computed;
  // Readers must not create the store file. QSettings with the same organisation and application
  // names is used here only to find that file's path.
  EXPECT_FALSE(QFile::exists(QSettings("ORV Software", "Larime").fileName())) << "a reader created the store";
}

TEST(Settings, WrittenValuesReadBackWithTheirKind) {
  // Every kind round-trips, including a date and a Cyrillic string with a comma. The string
  // written for Skin comes back through the named accessor.
  writeSettingInteger("LastPageUnitsValue", 3);
  writeSettingFloat("LastPageQualityValue", 300.5f);
  writeSettingString("Skin", "Skin/Светлый, новый");
  writeSettingBool("DoNotShowPanelPreviewInfoAgain1", true);
  writeSettingDate("last_version_date", QDate(2026, 12, 13));
  EXPECT_EQ(readSettingInteger("LastPageUnitsValue", 0), 3);
  EXPECT_EQ(readSettingFloat("LastPageQualityValue", 0), 300.5f);
  EXPECT_EQ(settings::skin(), "Skin/Светлый, новый");
  EXPECT_TRUE(readSettingBool("DoNotShowPanelPreviewInfoAgain1", false));
  EXPECT_EQ(readSettingDate("last_version_date", {}), QDate(2026, 12, 13));
  // A value of the wrong kind reads as the default.
  writeSettingString("LastPageOrientationValue", "abc");
  EXPECT_EQ(readSettingInteger("LastPageOrientationValue", 7), 7);
}

TEST(Settings, WritingTheStoredValueLeavesTheFileAloneAndAChangeIsWritten) {
  // Writing once makes sure the store exists before its time is set back.
  const QString file = QSettings("ORV Software", "Larime").fileName();
  writeSettingString("Marker", "Marker\\Classic");
  writeSettingInteger("RecoveryInterval", 5);
  const QDateTime written = QFileInfo(file).lastModified();
  ASSERT_TRUE(written.isValid());
  {
    // Set back a minute, so that a rewrite within the same second still shows.
    QFile store(file);
    ASSERT_TRUE(store.open(QIODevice::ReadWrite));
    ASSERT_TRUE(store.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
  }
  const QDateTime before = QFileInfo(file).lastModified();
  // Writing the same two values must keep the backdated time. Only a different value rewrites the
  // file, and that value then reads back.
  writeSettingString("Marker", "Marker\\Classic");
  writeSettingInteger("RecoveryInterval", 5);
  EXPECT_EQ(QFileInfo(file).lastModified(), before) << "an unchanged value rewrote the store";
  writeSettingInteger("RecoveryInterval", 6);
  EXPECT_NE(QFileInfo(file).lastModified(), before);
  EXPECT_EQ(readSettingInteger("RecoveryInterval", 0), 6);
  // settings::markerSet returns the Marker value written above.
  EXPECT_EQ(settings::markerSet(), "Marker\\Classic");
}
