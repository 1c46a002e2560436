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

} // namespace

using Accessibility = TrickTest;

TEST_F(Accessibility, TheButtonReportsItsCaption)
{
    EXPECT_EQ(Text(Form1->Button1, QAccessible::Name), QStringLiteral("Далее..."));
    Form1->Button1->SetCaption(QStringLiteral("Закрыть"));
    EXPECT_EQ(Text(Form1->Button1, QAccessible::Name), QStringLiteral("Закрыть"));
}

TEST_F(Accessibility, EachLayerReportsThePresentersWordsOfItsPicture)
{
    const struct { TImage* layer; scene::PictureId picture; } layers[] = {
        {Form1->Image1, scene::PictureId::Greeting},
        {Form1->Image2, scene::PictureId::Choice},
        {Form1->Image3, scene::PictureId::Naming},
        {Form1->Image4, scene::PictureId::Reveal},
    };
    for (const auto& entry : layers) {
        const QString words = QString::fromStdString(scene::spokenWords(entry.picture));
        EXPECT_FALSE(words.isEmpty());
        EXPECT_EQ(Text(entry.layer, QAccessible::Description), words);
    }
}

// Each message is told when it can be read: the second and the third
// arrive yellow on yellow and are told a tick later.
TEST_F(Accessibility, TheMessageLineTellsEachMessageAsItBecomesReadable)
{
    Form2->Show();
    QStringList heard;
    QString said = Text(Form2->Label1, QAccessible::Name);
    EXPECT_EQ(said, "Label1");
    for (int tick = 0; tick <= 101; ++tick) {
        Form2->Timer1Timer(Form2->Timer1);
        const QString now = Text(Form2->Label1, QAccessible::Name);
        if (now != said)
            heard << QStringLiteral("%1: %2").arg(tick).arg(now);
        said = now;
    }
    EXPECT_EQ(heard, QStringList({QStringLiteral("0: Идет считывание твоего биополя..."),
                                  QStringLiteral("71: Обработка информации..."),
                                  QStringLiteral("101: Определяю твою карту...")}));
}
