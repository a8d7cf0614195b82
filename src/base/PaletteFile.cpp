/*
 * Reads and writes a QPalette as a tag tree: the root holds one child per colour role, and
 * optional group children hold per-group colours. Reading starts from a palette Qt derives from
 * Button and Window, overlays the root's roles on all groups, then applies group overrides. Any
 * malformed colour aborts the whole read through EConvertError. Writing stores Active colours in
 * full and, for Inactive and Disabled, only the roles that differ.
 */
#include "base/PaletteFile.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/SonFile.h"

#include <QMetaEnum>

namespace larime {

namespace {

// The roles a palette file may name, in Qt's order; NoRole and the count are not colours.
QList<QPalette::ColorRole> storedRoles() {
  QList<QPalette::ColorRole> roles;
  // Role names come from Qt's meta-enum, so the tag names follow Qt's enumerator spelling.
  for (int r = 0; r < QPalette::NColorRoles; ++r)
    if (r != QPalette::NoRole) roles << QPalette::ColorRole(r);
  return roles;
}

QString roleName(QPalette::ColorRole role) {
  return QString::fromLatin1(QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role));
}

struct NamedGroup {
  const char* name;
  QPalette::ColorGroup group;
};
constexpr NamedGroup kGroups[] = {
    {"Active", QPalette::Active}, {"Inactive", QPalette::Inactive}, {"Disabled", QPalette::Disabled}};

const NamedGroup* findGroup(const QString& name) {
  for (const NamedGroup& g : kGroups)
    if (name == QLatin1String(g.name)) return &g;
  return nullptr;
}

bool findRole(const QString& name, QPalette::ColorRole* role) {
  // Each lookup scans every role, comparing names case-sensitively.
  for (QPalette::ColorRole r : storedRoles())
    if (roleName(r) == name) {
      *role = r;
      return true;
    }
  return false;
}

QColor readColor(const SonTag& tag) {
  return QColor::fromRgba(textToColor(tag.value()));  // throws EConvertError when malformed
}

}  // namespace

bool paletteFromTags(const SonTag& root, QPalette* palette, QString* error) {
  if (root.name() != QLatin1String(kPaletteRootTag)) {
    if (error) *error = QStringLiteral("the root tag is \"%1\", not \"%2\"").arg(root.name(), kPaletteRootTag);
    return false;
  }
  try {
    QPalette result;
    const SonTag* button = root.find(QStringLiteral("Button"));
    const SonTag* window = root.find(QStringLiteral("Window"));
    // With both tags, Qt derives a full palette from the button and window colours; Window alone
    // also derives one; with neither, the default palette is kept.
    if (button && window) result = QPalette(readColor(*button), readColor(*window));
    else if (window) result = QPalette(readColor(*window));

    QPalette::ColorRole role;
    for (int i = 0; i < root.childCount(); ++i) {
      const SonTag& tag = root.child(i);
      // Only leaf tags set colours for all groups; a group tag with children is skipped here.
      if (!tag.hasChildren() && findRole(tag.name(), &role)) result.setColor(QPalette::All, role, readColor(tag));
    }
    // Group overrides run second, so they win over the all-group values whatever the order in the
    // file.
    for (int i = 0; i < root.childCount(); ++i) {
      const NamedGroup* group = findGroup(root.child(i).name());
      if (!group) continue;
      const SonTag& groupTag = root.child(i);
      for (int j = 0; j < groupTag.childCount(); ++j)
        if (findRole(groupTag.child(j).name(), &role))
          result.setColor(group->group, role, readColor(groupTag.child(j)));
    }
    *palette = result;
    return true;
  } catch (const EConvertError& e) {
    if (error) *error = e.message();
    return false;
  }
}

SonTag paletteToTags(const QPalette& palette) {
  SonTag root(QString::fromLatin1(kPaletteRootTag));
  const QList<QPalette::ColorRole> roles = storedRoles();
  for (QPalette::ColorRole role : roles)
    root.addChild(roleName(role), colorToText(palette.color(QPalette::Active, role).rgba()));
  for (const NamedGroup& g : kGroups) {
    if (g.group == QPalette::Active) continue;
    SonTag groupTag(QString::fromLatin1(g.name));
    for (QPalette::ColorRole role : roles) {
      const QRgb color = palette.color(g.group, role).rgba();
      // A role is written for a group only when it differs from Active; on reading, the root tag
      // supplies the Active value to that group.
      if (color != palette.color(QPalette::Active, role).rgba()) groupTag.addChild(roleName(role), colorToText(color));
    }
    // Groups with no differences are omitted.
    if (groupTag.hasChildren()) root.appendChild(std::move(groupTag));
  }
  return root;
}

bool loadPaletteFile(const QString& path, QPalette* palette, QString* error) {
  SonTag root;
  if (!loadSonFile(path, root, error)) return false;
  QString why;
  if (!paletteFromTags(root, palette, &why)) {
    // The file path is prefixed to palette errors; an error from loadSonFile is passed on as it
    // is.
    if (error) *error = QStringLiteral("%1: %2").arg(path, why);
    return false;
  }
  return true;
}

bool savePaletteFile(const QString& path, const QPalette& palette, QString* error) {
  return saveSonFile(path, paletteToTags(palette), error);
}

}  // namespace larime
