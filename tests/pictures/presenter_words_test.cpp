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

} // namespace
