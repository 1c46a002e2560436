#pragma once
#include "scene_description.h"

#include <QFont>
#include <QPainter>
#include <map>

// The four text faces, loaded from their font files. A face that is
// missing throws: a silent fallback to another face would move every line.
class SceneFonts {
public:
    SceneFonts();
    const QFont& font(scene::Style style) const { return m_fonts.at(style); }

private:
    std::map<scene::Style, QFont> m_fonts;
};

// Draws one line of the presenter's words in its style, black on whatever
// lies beneath, anti-aliased.
void drawTextLine(QPainter& painter, const SceneFonts& fonts, const scene::TextLine& line);
