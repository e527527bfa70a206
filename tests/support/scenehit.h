#pragma once

#include <QPointF>

class QQuickItem;

// What a user sees, or clicks, at a point of a Qt Quick scene. Item.childAt()
// of Qt 6.4 ignores z, so it cannot tell a background stacked below the
// content from one above it; these follow the paint order instead.
namespace SceneHit {

// Whether the item takes mouse presses (enabled, with accepted buttons).
bool takesMouse(const QQuickItem *item);

// The item seen at a point of the scene, searched from root down in paint
// order (children by z, then as listed; negative z below their parent; a
// clipping item hides its children outside it): the last painted item there
// that draws something or takes the mouse. With mouseOnly, the one that
// takes the click.
QQuickItem *topmostAt(QQuickItem *root, const QPointF &scenePos, bool mouseOnly = false);

// Whether item is ancestor or lies inside it.
bool within(const QQuickItem *item, const QQuickItem *ancestor);

// The centre of item in scene coordinates.
QPointF centre(const QQuickItem *item);

// The item seen at the centre of item, searched from the top of its window.
QQuickItem *topmostAtCentre(const QQuickItem *item);

// Whether nothing covers item: what is seen at its centre is item, inside
// it, or what item itself lies on.
bool uncovered(const QQuickItem *item);

} // namespace SceneHit
