/*
 * Walks a window's accessibility tree straight from Qt's interfaces and lists every control whose
 * accessible name is empty. UnnamedControls starts Collect at the window. Collect recurses through
 * the children, skips invisible subtrees and stops below depth 40, and it asks IsControl which
 * roles count. Each hit is described by its role's enum key and by its owner's objectName, or by
 * the owner's class name when that name is empty.
 */
#include "tests/support/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QWidget>

namespace testsupport {

namespace {
// Roles a user acts on or reads; containers and frames are left out, except
// a leaf that is drawn (a picture or plot is a client without children).
bool IsControl(const QAccessibleInterface& object) {
  switch (object.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::Canvas:
    case QAccessible::StatusBar:
      return true;
    case QAccessible::Client:  // the toolkit's own inner parts ("qt_scrollarea_viewport") excepted
      // A Client counts only as a childless leaf whose owner's name does not begin with qt_.
      return object.childCount() == 0 &&
             !(object.object() && object.object()->objectName().startsWith(QLatin1String("qt_")));
    default:
      return false;
  }
}

void Collect(QAccessibleInterface* object, QStringList& unnamed, int depth) {
  // An invisible object is skipped together with all of its children. The depth cap ends the walk
  // on very deep or cyclic trees.
  if (!object || depth > 40 || object->state().invisible) return;
  if (IsControl(*object) && object->text(QAccessible::Name).trimmed().isEmpty()) {
    const QObject* owner = object->object();
    // For example, "PushButton 'QPushButton'" for a button without an object name, "Slider
    // 'volume'" for a named one, and "Canvas ''" when there is no owning QObject.
    unnamed << QStringLiteral("%1 '%2'")
                   .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(object->role())),
                        !owner                          ? QString()
                        : owner->objectName().isEmpty() ? QString::fromLatin1(owner->metaObject()->className())
                                                        : owner->objectName());
  }
  for (int i = 0; i < object->childCount(); ++i) Collect(object->child(i), unnamed, depth + 1);
}
}  // namespace

std::string UnnamedControls(QWidget* window) {
  QStringList unnamed;
  Collect(QAccessible::queryAccessibleInterface(window), unnamed, 0);
  // No hits join to an empty string, which is what callers compare against.
  return unnamed.join(QStringLiteral("; ")).toStdString();
}

}  // namespace testsupport
