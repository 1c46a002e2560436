// A whole run as a screen reader's own library sees it on a real AT-SPI
// bus: the roles, names and states of the windows and controls, the
// events the program sends at each step, and the client's cache, which
// only those events keep true. The button is pressed through the Action
// interface, as a screen reader's user does.
#include "at_spi_client.h"
#include "trick_words.h"
#include "velmarin_run.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const std::string kDescriptionChange = "object:property-change:accessible-description";

void CollectImages(const Accessible& under, std::vector<Accessible>& images)
{
    for (const Accessible& child : under.Children()) {
        if (child.Role() == "image")
            images.push_back(child);
        CollectImages(child, images);
    }
}

// The layers as the client has them: only the shown one visible and
// showing. The states come from the client's cache once it has read
// them, so they are only right if the program said that they changed.
void ExpectOnlyShown(const std::vector<Accessible>& layers, Layer shown)
{
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const bool expected = int(i) == int(shown);
        EXPECT_EQ(layers[i].Has(ATSPI_STATE_VISIBLE), expected) << NameOf(Layer(i)) << " visible";
        EXPECT_EQ(layers[i].Has(ATSPI_STATE_SHOWING), expected) << NameOf(Layer(i)) << " showing";
    }
}

// The events since `from` of a type about a source, as (detail, text).
// A description's change counts only with its text: Qt's own event for it
// names the object instead, which tells a screen reader nothing.
std::vector<std::pair<int, std::string>> EventsOf(const AtSpiClient& client, std::size_t from,
                                                  const std::string& type, const Accessible& source)
{
    std::vector<std::pair<int, std::string>> found;
    const auto& events = client.Events();
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].type == type && events[i].source == source
            && (type != kDescriptionChange || !events[i].text.empty()))
            found.emplace_back(events[i].detail1, events[i].text);
    return found;
}

} // namespace

TEST(AtSpi, RolesStatesAndEventsOfAWholeRun)
{
    Desktop desktop;
    AtSpiBus bus(desktop, true);
    AtSpiClient client(bus, {"window:create", "window:activate", "object:state-changed:visible",
                             "object:state-changed:showing", "object:state-changed:focused", kDescriptionChange});
    VelmarinRun run(desktop); // Qt's bridge comes up because the bus says so
    // Generous bounds for the start: the sanitized build with its bridge
    // on starts slowly on a busy machine.
    ASSERT_TRUE(run.WaitForLayer(Layer::Greeting, 30s));
    const Accessible application = client.Application("velmarin", 30s);
    ASSERT_TRUE(application) << "the program is not on the accessibility bus; it has " << client.ProgramsSeen();

    // The main window: a frame named by its caption, four images named by
    // the words of their pictures, only the greeting shown, and the button
    // described by the greeting.
    const std::vector<Accessible> windows = application.Children();
    ASSERT_EQ(windows.size(), 1u);
    const Accessible main = windows[0];
    EXPECT_EQ(main.Role(), "frame");
    EXPECT_EQ(main.Name(), desktop.X().Title(run.MainWindow()));
    std::vector<Accessible> layers;
    CollectImages(main, layers);
    ASSERT_EQ(layers.size(), 4u);
    for (Layer layer : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal})
        EXPECT_EQ(layers[int(layer)].Name(), WordsOf(layer));
    ExpectOnlyShown(layers, Layer::Greeting);
    const Accessible button = main.Find([](const Accessible& object) { return object.Role() == "push button"; });
    ASSERT_TRUE(button);
    EXPECT_EQ(button.Name(), "Далее...");
    EXPECT_EQ(button.Description(), WordsOf(Layer::Greeting));

    // Two presses: each layer says it is gone and the next that it is
    // there, and the button's new description comes as text, with the
    // new picture on screen.
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        const Layer before = Layer(int(next) - 1);
        const std::size_t from = client.Events().size();
        ASSERT_TRUE(button.DoAction("Press"));
        ASSERT_TRUE(client.PumpUntil([&] { return !EventsOf(client, from, kDescriptionChange, button).empty(); }, 15s))
            << "no new description for " << NameOf(next);
        // The look at the screen after a ping, which the program answers
        // only after all it sent the X server before: the X server may
        // take this test's request for the pixels before the program's
        // last paint, which came first.
        desktop.X().Ping(run.MainWindow(), 5s);
        EXPECT_EQ(run.VisibleLayer(), next) << "described before it was on screen";
        using Changes = std::vector<std::pair<int, std::string>>;
        EXPECT_EQ(EventsOf(client, from, kDescriptionChange, button), (Changes{{0, WordsOf(next)}}));
        EXPECT_EQ(EventsOf(client, from, "object:state-changed:visible", layers[int(before)]), (Changes{{0, ""}}));
        EXPECT_EQ(EventsOf(client, from, "object:state-changed:visible", layers[int(next)]), (Changes{{1, ""}}));
        EXPECT_EQ(EventsOf(client, from, "object:state-changed:showing", layers[int(next)]), (Changes{{1, ""}}));
        ExpectOnlyShown(layers, next);
        EXPECT_EQ(button.Description(), WordsOf(next));
    }

    // The wait dialog: created and activated as a modal dialog that has
    // the focus itself, with no control that could take it; its message
    // line a label with text that never reads "Label1", and each message
    // announced once, when it can be read on screen.
    std::size_t from = client.Events().size();
    // The dialog's ticks are aimed at deadlines from the press on.
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(button.DoAction("Press"));
    Accessible dialog;
    std::chrono::steady_clock::time_point created;
    ASSERT_TRUE(client.PumpUntil(
        [&] {
            for (std::size_t i = from; i < client.Events().size() && !dialog; ++i)
                if (client.Events()[i].type == "window:create" && client.Events()[i].source.Role() == "dialog") {
                    dialog = client.Events()[i].source;
                    created = client.Events()[i].when;
                }
            return bool(dialog);
        },
        15s))
        << "no window:create for a dialog";
    EXPECT_EQ(dialog.Name(), waitTitle);
    EXPECT_TRUE(dialog.Has(ATSPI_STATE_MODAL));
    ASSERT_TRUE(client.PumpUntil([&] { return !EventsOf(client, from, "window:activate", dialog).empty(); }, 15s));
    ASSERT_TRUE(client.PumpUntil(
        [&] { return !EventsOf(client, from, "object:state-changed:focused", dialog).empty(); }, 15s))
        << "the dialog never said that it has the focus";
    EXPECT_EQ(EventsOf(client, from, "object:state-changed:focused", dialog).back().first, 1);
    EXPECT_TRUE(dialog.Has(ATSPI_STATE_FOCUSED));
    EXPECT_FALSE(button.Has(ATSPI_STATE_FOCUSED)) << "two objects with the focus";
    EXPECT_FALSE(dialog.Find([](const Accessible& object) { return object.Has(ATSPI_STATE_FOCUSABLE); }))
        << "a control of the dialog can take the focus";
    const Accessible line = dialog.Find([](const Accessible& object) { return object.Role() == "label"; });
    ASSERT_TRUE(line);
    EXPECT_EQ(line.RelationTargets(ATSPI_RELATION_LABEL_FOR), std::vector<Accessible>{dialog});
    ASSERT_TRUE(line.Text().has_value()) << "the message line has no text interface";

    std::vector<std::string> announced, lineRead;
    std::vector<double> seconds;
    const std::optional<XWindow> dialogWindow = run.Dialog();
    ASSERT_TRUE(dialogWindow);
    const QRect dialogClient = run.DialogClientRect(*dialogWindow);
    // From the press on: the first message may have come while the client
    // was still reading the dialog.
    std::size_t seen = from;
    const bool allThree = client.PumpUntil(
        [&] {
            lineRead.push_back(line.Text().value_or(""));
            for (; seen < client.Events().size(); ++seen) {
                const auto& event = client.Events()[seen];
                if (event.type != kDescriptionChange || !(event.source == dialog) || event.text.empty())
                    continue;
                // Between the spinner and the line the dialog is black
                // whenever its text can be read. The look comes after a
                // ping, as above; and it tells only while the dialog is
                // still up: on a busy machine it may have closed before
                // the look, a second after the third message.
                desktop.X().Ping(run.MainWindow(), 5s);
                const QImage look = desktop.X().Grab(dialogClient);
                if (run.Dialog() == dialogWindow)
                    EXPECT_TRUE(Uniform(look, QRect(60, 10, 300, 60), qRgb(0, 0, 0), 8))
                        << event.text << " announced while the dialog is not black";
                announced.push_back(event.text);
                seconds.push_back(std::chrono::duration<double>(event.when - pressed).count());
            }
            return announced.size() >= 3;
        },
        20s);
    ASSERT_TRUE(allThree) << announced.size() << " announcements";
    EXPECT_EQ(announced, std::vector<std::string>(std::begin(kDialogMessages), std::end(kDialogMessages)));
    // Readable at ticks 71 and 101, which come 7.2 and 10.2 s after the
    // press at the earliest; never announced before. (Message 1, readable
    // at tick 0, comes first, which the order above says.)
    EXPECT_GE(seconds[1], 7.2);
    EXPECT_GE(seconds[2], 10.2);
    for (const std::string& read : lineRead)
        EXPECT_NE(read, "Label1");

    // The reveal: the five cards, told while the dialog was still the
    // active window, and then the main window active again.
    from = client.Events().size();
    ASSERT_TRUE(run.WaitForDialogGone());
    ASSERT_TRUE(client.PumpUntil([&] { return !EventsOf(client, from, "window:activate", main).empty(); }, 15s));
    ASSERT_TRUE(client.PumpUntil(
        [&] { return !EventsOf(client, from, "object:state-changed:focused", button).empty(); }, 15s));
    EXPECT_TRUE(button.Has(ATSPI_STATE_FOCUSED));
    EXPECT_FALSE(dialog.Has(ATSPI_STATE_FOCUSED)) << "the hidden dialog kept the focus";
    ExpectOnlyShown(layers, Layer::Reveal);
    EXPECT_EQ(button.Name(), "Закрыть");
    EXPECT_EQ(button.Description(), WordsOf(Layer::Reveal));
    ASSERT_TRUE(button.DoAction("Press"));
    EXPECT_EQ(run.WaitForExit(), 0);
}
