// What a screen reader is given, read through Qt's accessibility API and
// the toolkit's own events: the tick and the step at which each text
// comes. What Orca makes of it on a real AT-SPI bus is the desktop tests'.
#include "AccessibilityBus.h"
#include "scene_description.h"
#include "trick_fixture.h"

#include <QAccessible>
#include <QTest>

namespace {

QString Text(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QString();
}

QAccessible::State StateOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->state() : QAccessible::State();
}

QString Words(scene::PictureId picture) { return QString::fromStdString(scene::spokenWords(picture)); }

// The announcements a window makes: its description set to a text and
// straight back.
class Announcements {
public:
    explicit Announcements(QWidget* window)
    {
        AccessibilityBus::SetListener([this, window](QWidget& control, const AccessibilityBus::Event& event) {
            const QString text = event.value.toString();
            if (&control == window && event.Name() == "object:property-change:accessible-description"
                && !text.isEmpty())
                heard << text;
        });
    }
    ~Announcements() { AccessibilityBus::SetListener(nullptr); }
    QStringList heard;
};

} // namespace

using Accessibility = TrickTest;

TEST_F(Accessibility, TheButtonReportsItsCaption)
{
    EXPECT_EQ(Text(WidgetOf(Form1->Button1), QAccessible::Name), QStringLiteral("Далее..."));
    Form1->Button1->SetCaption("Закрыть");
    EXPECT_EQ(Text(WidgetOf(Form1->Button1), QAccessible::Name), QStringLiteral("Закрыть"));
}

TEST_F(Accessibility, EachLayerIsNamedByThePresentersWordsOfItsPicture)
{
    const struct { TImage* layer; scene::PictureId picture; } layers[] = {
        {Form1->Image1, scene::PictureId::Greeting},
        {Form1->Image2, scene::PictureId::Choice},
        {Form1->Image3, scene::PictureId::Naming},
        {Form1->Image4, scene::PictureId::Reveal},
    };
    for (const auto& entry : layers) {
        EXPECT_FALSE(Words(entry.picture).isEmpty());
        EXPECT_EQ(Text(WidgetOf(entry.layer), QAccessible::Name), Words(entry.picture));
    }
}

// The button carries the words of the picture on view. In the active
// window they change only once the new layer has been painted.
TEST_F(Accessibility, TheButtonDescribesThePictureOnViewOnceItIsPainted)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    Settle();
    EXPECT_EQ(Text(WidgetOf(Form1->Button1), QAccessible::Description), Words(scene::PictureId::Greeting));
    const scene::PictureId next[] = {scene::PictureId::Choice, scene::PictureId::Naming};
    QString before = Words(scene::PictureId::Greeting);
    for (scene::PictureId picture : next) {
        PressButton();
        EXPECT_EQ(Text(WidgetOf(Form1->Button1), QAccessible::Description), before) << "before the paint";
        Settle();
        EXPECT_EQ(Text(WidgetOf(Form1->Button1), QAccessible::Description), Words(picture));
        before = Words(picture);
    }
}

// Each message is announced once, when it can be read: the second and the
// third arrive yellow on yellow and are told a tick later. The stand-in
// caption "Label1" is never read.
TEST_F(Accessibility, TheMessageLineAnnouncesEachMessageOnceAsItBecomesReadable)
{
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form2)));
    Settle();
    EXPECT_EQ(Text(WidgetOf(Form2->Label1), QAccessible::Name), QString());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(WidgetOf(Form2->Label1))->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QString());

    Announcements announcements(WidgetOf(Form2));
    QStringList heard;
    for (int tick = 0; tick <= 110; ++tick) {
        Form2->Timer1Timer(Form2->Timer1);
        Settle(); // the tick's repaint
        for (const QString& said : std::exchange(announcements.heard, {}))
            heard << QStringLiteral("%1: %2").arg(tick).arg(said);
    }
    EXPECT_EQ(heard, QStringList({QStringLiteral("0: Идет считывание твоего биополя..."),
                                  QStringLiteral("71: Обработка информации..."),
                                  QStringLiteral("101: Определяю твою карту...")}));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Определяю твою карту..."));
}

// The wait dialog has no control that takes the focus, so the keys typed
// while it is active go to the dialog itself, and a screen reader knows
// the dialog as the object with the focus, from its activation until it
// loses it. (Qt's bridge sends the focus event of the activation; the
// desktop tests see it on the bus.)
TEST_F(Accessibility, TheWaitDialogHasTheFocusItselfWhileItIsActive)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    EXPECT_FALSE(StateOf(WidgetOf(Form1)).focused) << "the button has it";
    EXPECT_TRUE(StateOf(WidgetOf(Form1->Button1)).focused);

    QList<int> dialogFocused; // the dialog's own focused-state events
    AccessibilityBus::SetListener([&](QWidget& control, const AccessibilityBus::Event& event) {
        if (&control == WidgetOf(Form2) && event.Name() == "object:state-changed:focused")
            dialogFocused << event.detail1;
    });
    Form2->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form2)));
    Settle();
    EXPECT_TRUE(StateOf(WidgetOf(Form2)).focused);
    EXPECT_TRUE(StateOf(WidgetOf(Form2)).focusable);
    EXPECT_FALSE(StateOf(WidgetOf(Form1->Button1)).focused);
    for (QWidget* control : WidgetOf(Form2)->findChildren<QWidget*>())
        EXPECT_FALSE(StateOf(control).focusable || StateOf(control).focused) << control->metaObject()->className();

    // Another window active: the dialog no longer has the focus and says so.
    WidgetOf(Form1)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    Settle();
    EXPECT_FALSE(StateOf(WidgetOf(Form2)).focused);
    EXPECT_EQ(dialogFocused, QList<int>{0});
    AccessibilityBus::SetListener(nullptr);
}
