/*
 * Hints the client widget's size, or an empty QSize before one is set.
 */
#include "ClientScroller.h"

QSize ClientScroller::sizeHint() const
{
    const QWidget* client = widget();
    return client ? client->size() : QSize();
}
