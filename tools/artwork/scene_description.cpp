#include "scene_description.h"

#include <array>

namespace scene {
namespace {

constexpr std::array stops{
    GradientStop{0.0, {95, 159, 255}},
    GradientStop{0.1, {102, 166, 254}},
    GradientStop{0.2, {113, 176, 255}},
    GradientStop{0.3, {122, 185, 255}},
    GradientStop{0.4, {134, 194, 254}},
    GradientStop{0.5, {154, 200, 248}},
    GradientStop{0.6, {174, 207, 241}},
    GradientStop{0.7, {196, 214, 236}},
    GradientStop{0.8, {215, 221, 239}},
    GradientStop{0.9, {234, 228, 244}},
    GradientStop{1.0, {253, 235, 250}},
};

// Heading lines are centred a little right of the picture's middle, where
// they balance against the presenter. The balloon's words are one paragraph
// centred a column left of the balloon's middle; the lines it wraps after
// keep their word space, so their letters sit half a space further left
// than the last line's. Each face's size and letter spacing are what makes
// every line of its style span its columns while its capitals and x keep
// their heights. Letters are set by their own advances, without pair
// kerning: kerned body lines come out several pixels short.
constexpr TypeStyle headingStyle{"truetype/dejavu/DejaVuSans-BoldOblique.ttf", "DejaVu Sans",
                                 true, true, 30.2, -0.33, 22, 17, 369, false, true};
constexpr TypeStyle balloonStyle{"truetype/liberation/LiberationSerif-Bold.ttf",
                                 "Liberation Serif", true, false, 24.0, -0.1, 16, 11, 479, true,
                                 false};
constexpr TypeStyle smallBodyStyle{"truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans",
                                   false, false, 18.0, -0.22, 13, 10, -1, false, false};
constexpr TypeStyle bodyStyle{"truetype/liberation/LiberationSans-Regular.ttf",
                              "Liberation Sans", false, false, 24.0, -0.02, 17, 13, -1, false,
                              false};

constexpr int centred = -1;

// ---- Greeting: hello, my dear, glad to see you.

constexpr std::array greetingLines{
    TextLine{Style::Balloon, 115, centred, "Здравствуй,", {413, 539}},
    TextLine{Style::Balloon, 144, centred, "радость моя!", {408, 543}},
    TextLine{Style::Balloon, 172, centred, "Очень рад тебя", {395, 558}},
    TextLine{Style::Balloon, 201, centred, "видеть.", {441, 516}},
};

constexpr Balloon greetingBalloon{
    {378, 90, 205, 151}, 28, {20, 20, 20},
    {{412, 240}, {414, 299}},
    {{463, 240}, {428, 299}},
};

// ---- Choice: think of any card; do you see the six cards below?

constexpr std::array choiceLines{
    TextLine{Style::Heading, 105, centred, "Загадай любую карту", {180, 557}},
    TextLine{Style::SmallBody, 152, 115, "Видишь внизу шесть карт?", {117, 365}},
    TextLine{Style::SmallBody, 196, 115, "Загадай любую из них.", {116, 329}},
};

constexpr std::array choiceCards{
    Card{Rank::King, Suit::Hearts},   Card{Rank::Jack, Suit::Clubs},
    Card{Rank::King, Suit::Spades},   Card{Rank::Queen, Suit::Diamonds},
    Card{Rank::Queen, Suit::Clubs},   Card{Rank::Jack, Suit::Diamonds},
};
constexpr std::array choiceLeftEdges{108, 166, 224, 283, 342, 403};
constexpr Rgb separatorGrey{55, 55, 55};
constexpr std::array choiceSeparators{
    RowColumn{165, separatorGrey}, RowColumn{223, separatorGrey},
    RowColumn{282, separatorGrey}, RowColumn{341, separatorGrey},
    RowColumn{402, separatorGrey},
};
constexpr CardRow choiceRow{{108, 336, 354, 77}, choiceCards, choiceLeftEdges, choiceSeparators};

// ---- Naming: say your card aloud, and do not hide my face.

constexpr std::array namingLines{
    TextLine{Style::Heading, 105, centred, "Назови свою карту", {204, 534}},
    TextLine{Style::Body, 181, 109, "Произнеси вслух карту, которую ты загадал.", {111, 603}},
    TextLine{Style::Body, 210, 109, "...", {111, 126}},
    TextLine{Style::Body, 239, 109, "Нет, ты не понял, ее надо обязательно", {111, 545}},
    TextLine{Style::Body, 268, 109, "назвать.", {110, 199}},
    TextLine{Style::Body, 296, 109, "Только пожалуйста, не закрывай мое лицо", {109, 586}},
    TextLine{Style::Body, 325, 109, "рукой, я должен тебя видеть.", {111, 434}},
};

// ---- Reveal: I keep your card; here are the rest.

constexpr std::array revealLines{
    TextLine{Style::Heading, 105, centred, "Пожалуй, я оставлю твою", {144, 593}},
    TextLine{Style::Heading, 141, centred, "карту себе", {277, 460}},
    TextLine{Style::Body, 186, 139, "Вот тебе остальные.", {141, 366}},
    TextLine{Style::Body, 244, 435, "Что скажешь ?", {437, 597}},
};

// None of the six choice cards, but each one the twin (same rank, same
// colour) of a choice card, so whichever card was thought of seems gone.
constexpr std::array revealCards{
    Card{Rank::Queen, Suit::Hearts}, Card{Rank::King, Suit::Clubs},
    Card{Rank::Jack, Suit::Hearts},  Card{Rank::Queen, Suit::Spades},
    Card{Rank::King, Suit::Diamonds},
};
constexpr std::array revealLeftEdges{168, 221, 274, 328, 381};
// The first separator is a lighter grey with a light grey column before it.
constexpr std::array revealSeparators{
    RowColumn{219, {205, 205, 205}}, RowColumn{220, {130, 130, 130}},
    RowColumn{273, separatorGrey},   RowColumn{327, separatorGrey},
    RowColumn{380, separatorGrey},
};
constexpr CardRow revealRow{{168, 336, 267, 70}, revealCards, revealLeftEdges, revealSeparators};

// ---- The presenter in each picture. The greeting and naming pictures
// show the whole studio, the choice picture a narrower cut of it, the
// reveal picture a wider view with more curtain round the head.

constexpr Framing fullStudio{0, 0, 1300, 900};
constexpr Framing narrowStudio{125, 0, 1050, 900};
constexpr Framing wideStudio{-260, -120, 1820, 1260};

constexpr std::array allPictures{
    Picture{PictureId::Greeting, "greeting.jpg", greetingLines, &greetingBalloon, nullptr,
            {{210, 300, 282, 195}, fullStudio}},
    Picture{PictureId::Choice, "choice.jpg", choiceLines, nullptr, &choiceRow,
            {{504, 270, 198, 170}, narrowStudio}},
    Picture{PictureId::Naming, "naming.jpg", namingLines, nullptr, nullptr,
            {{444, 306, 234, 162}, fullStudio}},
    Picture{PictureId::Reveal, "reveal.jpg", revealLines, nullptr, &revealRow,
            {{444, 318, 144, 100}, wideStudio}},
};

} // namespace

std::span<const GradientStop> backgroundStops() { return stops; }

const TypeStyle& typeStyle(Style style)
{
    switch (style) {
    case Style::Heading: return headingStyle;
    case Style::Balloon: return balloonStyle;
    case Style::SmallBody: return smallBodyStyle;
    case Style::Body: break;
    }
    return bodyStyle;
}

std::span<const Picture> pictures() { return allPictures; }

const Picture& picture(PictureId id) { return allPictures[static_cast<int>(id)]; }

std::span<const TextLine> presenterWords(PictureId id) { return picture(id).lines; }

std::string cardName(Card card, bool capital)
{
    std::string name;
    switch (card.rank) {
    case Rank::King: name = capital ? "Король" : "король"; break;
    case Rank::Queen: name = capital ? "Дама" : "дама"; break;
    case Rank::Jack: name = capital ? "Валет" : "валет"; break;
    }
    switch (card.suit) {
    case Suit::Hearts: return name + " червей";
    case Suit::Diamonds: return name + " бубен";
    case Suit::Clubs: return name + " треф";
    case Suit::Spades: break;
    }
    return name + " пик";
}

static bool endsSentence(const std::string& text)
{
    return !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
}

std::string spokenWords(PictureId id)
{
    std::string words;
    const auto lines = presenterWords(id);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!words.empty())
            words += ' ';
        words += lines[i].text;
        const bool headingEnds = lines[i].style == Style::Heading
                                 && (i + 1 == lines.size() || lines[i + 1].style != Style::Heading);
        if (headingEnds && !endsSentence(words))
            words += '.';
    }
    if (const CardRow* row = picture(id).cards) {
        std::string cards;
        for (const Card& card : row->cards)
            cards += cards.empty() ? cardName(card, true) : ", " + cardName(card);
        words += ' ' + cards + '.';
    }
    return words;
}

} // namespace scene
