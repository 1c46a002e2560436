#pragma once
// What the four screen pictures show, as plain data: every box, baseline,
// centre line, text, style and card of every picture; the presenter's
// photograph is the one part drawn in code (photo_presenter.cpp), placed
// by these tables. Changing a scene means changing a table in
// scene_description.cpp. Plain C++ without Qt, so that the tests can read
// the same tables. The program itself never sees them: it reads the
// pictures and the texts beside them (assets/pictures/*.txt, what a
// screen reader says of each layer) that the tool writes from them.
#include <span>
#include <string>
#include <string_view>

namespace scene {

struct Rgb { int r, g, b; };
struct Point { int x, y; };

// A box of pixels; right() and bottom() are its last column and row.
struct Box {
    int x, y, width, height;
    constexpr int right() const { return x + width - 1; }
    constexpr int bottom() const { return y + height - 1; }
    constexpr bool contains(int px, int py) const
    {
        return px >= x && px <= right() && py >= y && py <= bottom();
    }
};

// ---- Background: a rectangular gradient from the centre to the border.

// The colour at normalised distance d from the centre, where
// d = max(|x - 359.5| / 360, |y - 269.5| / 270); the drawing interpolates
// smoothly between these stops.
struct GradientStop { double d; Rgb colour; };
std::span<const GradientStop> backgroundStops();

constexpr int pictureWidth = 720;
constexpr int pictureHeight = 540;

// ---- Texts.

enum class Style { Heading, Balloon, SmallBody, Body };

struct TypeStyle {
    std::string_view fontFile;   // an outline font file under /usr/share/fonts
    std::string_view family;     // the family that file must bring
    bool bold, italic;
    double pixelSize;            // the em, in pixels; fractions are kept
    double letterSpacing;        // pixels added between neighbouring letters
    int capHeight;               // what the face's capitals measure at that size
    int xHeight;                 // and its lower-case x
    int centreX;                 // lines are centred on this column; -1: left-aligned
    // The style's lines are one paragraph, wrapped as a text box wraps it:
    // a centred line that the next line continues is centred together with
    // the word space it was broken at.
    bool wrapsParagraph;
    bool whiteCopy;              // a white copy 1 px right and 1 px lower lies behind
};
const TypeStyle& typeStyle(Style style);

// The columns from and to (inclusive) that a line's letters darken: a
// column counts where a pixel in the rows from the cap height down to the
// baseline is much darker than the background there (measureSpan() in
// text_span.h).
struct Span { int from, to; };

// One line of the presenter's words. baseline is the row the letters stand
// on (their lowest row without descenders); left is the pen position where
// a left-aligned line starts, so each letter's own side bearing still shows.
// span is where the letters must come out; the drawing does not use it, the
// tool and the tests measure the drawn line against it.
struct TextLine {
    Style style;
    int baseline;
    int left;                    // unused for centred styles
    std::string_view text;       // UTF-8
    Span span;
};

// ---- The greeting's speech balloon.

struct Segment { Point from, to; };
struct Balloon {
    Box outline;                 // a 1-px rounded rectangle, not filled
    int cornerRadius;
    Rgb colour;
    Segment tailLeft, tailRight; // the bottom edge is open between them
};

// ---- Cards.

enum class Rank { King, Queen, Jack };
enum class Suit { Hearts, Diamonds, Clubs, Spades };
struct Card { Rank rank; Suit suit; };
constexpr bool isRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }
constexpr bool operator==(Card a, Card b) { return a.rank == b.rank && a.suit == b.suit; }

// A column of one colour drawn over the row, between two card faces.
struct RowColumn { int x; Rgb colour; };

// Cards side by side, left to right. Card i fills the columns from
// leftEdges[i] to the column before the next card's separator (the last
// one up to the row's right edge), at the row's full height.
struct CardRow {
    Box box;
    std::span<const Card> cards;
    std::span<const int> leftEdges;
    std::span<const RowColumn> separators;
};

// ---- The presenter photograph.

// The part of the presenter's studio that a photograph shows, in studio
// units: the studio is 1300 x 900 units around the presenter, the head
// near the middle and the shoulders cut by the lower edge.
struct Framing { double x, y, width, height; };
struct Photograph { Box box; Framing framing; };

// ---- Pictures.

enum class PictureId { Greeting, Choice, Naming, Reveal };

struct Picture {
    PictureId id;
    std::string_view fileName;   // under pictures/
    std::span<const TextLine> lines;
    const Balloon* balloon;      // null when the picture has none
    const CardRow* cards;        // null when the picture has none
    Photograph photograph;
};

std::span<const Picture> pictures();
const Picture& picture(PictureId id);

// The presenter's words in a picture, line by line, in reading order.
std::span<const TextLine> presenterWords(PictureId id);

// A card as it is said in Russian: "король червей", "Король червей".
std::string cardName(Card card, bool capital = false);

// What a screen reader says for the picture: the presenter's words, the
// lines joined by spaces, a heading ended by a stop so that it does not run
// into the text below, then the picture's cards in the row's order.
std::string spokenWords(PictureId id);

} // namespace scene
