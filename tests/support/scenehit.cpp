/*
 * Finds the item a user sees or clicks at a scene point by walking the item tree topmost first, in
 * paint order. topmostAt recurses from a root, with paintOrder ranking each item's children.
 * topmostAtCentre and uncovered probe an item's centre, and within decides whether the hit belongs
 * to that item.
 */
#include "scenehit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace SceneHit {

namespace {

// An item's children in the order they are painted: by z, then as listed.
QList<QQuickItem *> paintOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    // A stable sort keeps the listed order among equal z: children A(z 0), B(z 1), C(z 0), D(z -1)
    // come out as D, A, C, B.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

} // namespace

bool takesMouse(const QQuickItem *item)
{
    return item->isEnabled() && item->acceptedMouseButtons() != Qt::NoButton;
}

QQuickItem *topmostAt(QQuickItem *item, const QPointF &scenePos, bool mouseOnly)
{
    // An invisible or fully transparent item hides its whole subtree.
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return nullptr;
    const QPointF p = item->mapFromScene(scenePos);
    const bool inside = p.x() >= 0 && p.y() >= 0 && p.x() < item->width() && p.y() < item->height();
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem *> children = paintOrder(item);
    // The walk runs backwards, so the last painted child wins: for D, A, C, B it tries B, C and A,
    // then the item itself, then D.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->z() < 0)
            continue;
        if (QQuickItem *found = topmostAt(*it, scenePos, mouseOnly))
            return found;
    }
    const bool draws = !mouseOnly && (item->flags() & QQuickItem::ItemHasContents);
    if (inside && (draws || takesMouse(item)))
        return item;
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if ((*it)->z() >= 0)
            continue;
        if (QQuickItem *found = topmostAt(*it, scenePos, mouseOnly))
            return found;
    }
    return nullptr;
}

bool within(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        if (i == ancestor)
            return true;
    }
    return false;
}

QPointF centre(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

QQuickItem *topmostAtCentre(const QQuickItem *item)
{
    if (!item || !item->window())
        return nullptr;
    return topmostAt(item->window()->contentItem(), centre(item));
}

bool uncovered(const QQuickItem *item)
{
    const QQuickItem *top = topmostAtCentre(item);
    // A null hit, such as for an item without a window, gives false.
    return top && (within(top, item) || within(item, top));
}

} // namespace SceneHit
