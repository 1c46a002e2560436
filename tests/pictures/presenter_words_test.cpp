// The presenter's words as the scene description holds them, for the
// pictures and for anything that reads them out.
#include "scene_description.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> wordsOf(scene::PictureId id)
{
    std::vector<std::string> lines;
    for (const scene::TextLine& line : scene::presenterWords(id))
        lines.emplace_back(line.text);
    return lines;
}

TEST(PresenterWords, EveryPictureSaysItsLinesInReadingOrder)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(wordsOf(scene::PictureId::Greeting),
              (V{"Здравствуй,", "радость моя!", "Очень рад тебя", "видеть."}));
    EXPECT_EQ(wordsOf(scene::PictureId::Choice),
              (V{"Загадай любую карту", "Видишь внизу шесть карт?", "Загадай любую из них."}));
    EXPECT_EQ(wordsOf(scene::PictureId::Naming),
              (V{"Назови свою карту", "Произнеси вслух карту, которую ты загадал.", "...",
                 "Нет, ты не понял, ее надо обязательно", "назвать.",
                 "Только пожалуйста, не закрывай мое лицо", "рукой, я должен тебя видеть."}));
    EXPECT_EQ(wordsOf(scene::PictureId::Reveal),
              (V{"Пожалуй, я оставлю твою", "карту себе", "Вот тебе остальные.",
                 "Что скажешь ?"}));
}

// What a screen reader says for each picture: the lines, a stop after the
// heading, and the cards of the picture's row in the row's order, named
// from the same table the row is drawn from.
TEST(PresenterWords, SpokenWordsEndHeadingsAndNameTheCards)
{
    const struct { scene::PictureId picture; const char* spoken; } cases[] = {
        {scene::PictureId::Greeting, "Здравствуй, радость моя! Очень рад тебя видеть."},
        {scene::PictureId::Choice,
         "Загадай любую карту. Видишь внизу шесть карт? Загадай любую из них. "
         "Король червей, валет треф, король пик, дама бубен, дама треф, валет бубен."},
        {scene::PictureId::Naming,
         "Назови свою карту. Произнеси вслух карту, которую ты загадал. ... "
         "Нет, ты не понял, ее надо обязательно назвать. "
         "Только пожалуйста, не закрывай мое лицо рукой, я должен тебя видеть."},
        {scene::PictureId::Reveal,
         "Пожалуй, я оставлю твою карту себе. Вот тебе остальные. Что скажешь ? "
         "Дама червей, король треф, валет червей, дама пик, король бубен."},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(scene::spokenWords(entry.picture), entry.spoken);
}

TEST(PresenterWords, EveryCardHasItsRussianName)
{
    using scene::Rank;
    using scene::Suit;
    EXPECT_EQ(scene::cardName({Rank::King, Suit::Hearts}), "король червей");
    EXPECT_EQ(scene::cardName({Rank::Queen, Suit::Diamonds}), "дама бубен");
    EXPECT_EQ(scene::cardName({Rank::Jack, Suit::Clubs}), "валет треф");
    EXPECT_EQ(scene::cardName({Rank::King, Suit::Spades}, true), "Король пик");
}

} // namespace
