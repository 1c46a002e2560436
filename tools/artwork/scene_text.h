#pragma once
#include "scene_description.h"

#include <QPainter>
#include <QRawFont>
#include <map>

// The four text faces, each read from its font file at its style's size. A
// face that is missing, or whose capitals or x do not measure what the
// style says, throws: a silent fallback to another face would move every
// line.
class SceneFonts {
public:
    SceneFonts();
    const QRawFont& font(scene::Style style) const { return m_fonts.at(style); }

private:
    std::map<scene::Style, QRawFont> m_fonts;
};

// Draws one line of the presenter's words in its style, black on whatever
// lies beneath, anti-aliased. continued: the next line goes on with the
// line's paragraph. Throws when the face lacks one of its letters.
void drawTextLine(QPainter& painter, const SceneFonts& fonts, const scene::TextLine& line,
                  bool continued);
