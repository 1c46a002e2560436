// The trick itself, as the scene description holds it: whichever of the six
// choice cards the user thinks of, the reveal row leaves it out, while its
// five cards look like five of the six.
#include "scene_description.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using scene::Card;
using scene::Rank;
using scene::Suit;

// Gives an empty span when the picture holds no card row, so pictures without cards count as zero
// cards instead of failing on a null row.
std::span<const Card> cardsOf(scene::PictureId id)
{
    const scene::CardRow* row = scene::picture(id).cards;
    return row ? row->cards : std::span<const Card>{};
}

// Compares rank and red-or-black only, never the exact suit: the King of Hearts and the King of
// Diamonds look the same here, which is what lets a reveal card stand in for a choice card.
bool sameLook(Card a, Card b) { return a.rank == b.rank && isRed(a.suit) == isRed(b.suit); }

TEST(CardSets, ChoiceShowsSixCardsAndRevealOneFewer)
{
    EXPECT_EQ(cardsOf(scene::PictureId::Choice).size(), 6u);
    EXPECT_EQ(cardsOf(scene::PictureId::Reveal).size(), 5u);
    EXPECT_TRUE(cardsOf(scene::PictureId::Greeting).empty());
    EXPECT_TRUE(cardsOf(scene::PictureId::Naming).empty());
}

// Every one of the six choice cards must be absent from the reveal row; equality is of rank and
// suit together.
TEST(CardSets, NoChoiceCardIsInTheRevealRow)
{
    const auto reveal = cardsOf(scene::PictureId::Reveal);
    for (Card chosen : cardsOf(scene::PictureId::Choice))
        EXPECT_EQ(std::count(reveal.begin(), reveal.end(), chosen), 0)
            << "rank " << int(chosen.rank) << ", suit " << int(chosen.suit);
}

// Traced on the rows below: the Queen of Hearts matches only the Queen of Diamonds, the King of
// Clubs only the King of Spades, and so on; the Jack of Clubs alone has no counterpart.
TEST(CardSets, EachRevealCardHasTheRankAndColourOfExactlyOneChoiceCard)
{
    const auto choice = cardsOf(scene::PictureId::Choice);
    for (Card shown : cardsOf(scene::PictureId::Reveal))
        EXPECT_EQ(std::count_if(choice.begin(), choice.end(),
                                [&](Card c) { return sameLook(c, shown); }),
                  1)
            << "rank " << int(shown.rank) << ", suit " << int(shown.suit);
}

// Order matters, and the four-iterator std::equal also fails on a length mismatch.
TEST(CardSets, RowsHoldTheCardsInTheirOrder)
{
    const std::vector<Card> choice{{Rank::King, Suit::Hearts},   {Rank::Jack, Suit::Clubs},
                                   {Rank::King, Suit::Spades},   {Rank::Queen, Suit::Diamonds},
                                   {Rank::Queen, Suit::Clubs},   {Rank::Jack, Suit::Diamonds}};
    const std::vector<Card> reveal{{Rank::Queen, Suit::Hearts}, {Rank::King, Suit::Clubs},
                                   {Rank::Jack, Suit::Hearts},  {Rank::Queen, Suit::Spades},
                                   {Rank::King, Suit::Diamonds}};
    const auto c = cardsOf(scene::PictureId::Choice), r = cardsOf(scene::PictureId::Reveal);
    EXPECT_TRUE(std::equal(c.begin(), c.end(), choice.begin(), choice.end()));
    EXPECT_TRUE(std::equal(r.begin(), r.end(), reveal.begin(), reveal.end()));
}

} // namespace
