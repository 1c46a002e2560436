#pragma once
#include "scene_description.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

// The court cards of Debian's svg-standard deck (kdegames-card-data-kf5),
// drawn as bare faces: white, square corners, no outline, so that cards
// can stand side by side in a row.
class CardDeck {
public:
    CardDeck();   // throws when the deck is missing or not the expected one
    QImage face(scene::Card card, QSize size) const;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
};

// Draws a row of cards with its separator columns.
void drawCardRow(QPainter& painter, const CardDeck& deck, const scene::CardRow& row);
