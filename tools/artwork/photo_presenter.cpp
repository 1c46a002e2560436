/*
 * Paints a studio portrait from QPainter paths and gradients and returns it as a QImage of the
 * requested size. drawPresenter maps the framing rectangle, given in studio units, onto an image
 * three times the target size, runs drawStudio, and scales the result down. drawStudio paints from
 * back to front: curtain, body, neck, ears, face skin, hair, eyes, nose and mouth, each over the
 * ones before, so that order decides what covers what. The helpers share one painter's state, and
 * most of them end with the pen set back to none, which later fills and ellipses rely on.
 */
#include "photo_presenter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

// Everything is drawn in studio units (the full studio is 1300 x 900, the
// presenter's face centred on x 650, his chin at y 590), lit from the upper
// left, and mirrored where the body is symmetric.
namespace {

// Each symmetric part is drawn for the left half and reflected about this vertical line.
constexpr double midX = 650;

QColor rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

QPainterPath mirrored(const QPainterPath& path)
{
    // The matrix maps x to 1300 − x and leaves y alone, so x 572 lands at 728.
    return QTransform(-1, 0, 0, 1, 2 * midX, 0).map(path);
}

// ---- Curtain: vertical pleats, darker towards the top and the floor, with
// a soft spotlight behind the presenter. The pleats average out to the
// curtain's dark green.
void drawCurtain(QPainter& p, const QRectF& area)
{
    // The 401 colour stops sample the wave across the width, and Qt interpolates between them.
    const QColor base = rgb(25, 45, 45);
    QLinearGradient pleats(area.left(), 0, area.right(), 0);
    constexpr int steps = 400;
    for (int i = 0; i <= steps; ++i) {
        const double x = area.left() + area.width() * i / steps;
        // Two sines with unrelated periods (118 and 47 units, the first bent by a slow sine of x /
        // 61) keep the pleats irregular. wave stays within ±1.35, so light stays between 0.514 and
        // 1.486.
        const double wave = std::sin(2 * std::numbers::pi * x / 118 + 0.9 * std::sin(x / 61))
                          + 0.35 * std::sin(2 * std::numbers::pi * x / 47 + 1.3);
        const double light = 1 + 0.36 * wave;
        pleats.setColorAt(double(i) / steps,
                          QColor::fromRgbF(base.redF() * light, base.greenF() * light,
                                           base.blueF() * light));
    }
    p.fillRect(area, pleats);

    // Translucent black darkens the top 35% and the bottom 20% of the curtain, and the band
    // between them is left untouched.
    QLinearGradient shade(0, area.top(), 0, area.bottom());
    shade.setColorAt(0, rgb(0, 0, 0, 90));
    shade.setColorAt(0.35, rgb(0, 0, 0, 0));
    shade.setColorAt(0.8, rgb(0, 0, 0, 0));
    shade.setColorAt(1, rgb(0, 0, 0, 70));
    p.fillRect(area, shade);

    // Centred above the face at y 330 with radius 560, the spot lightens the curtain around the
    // head and fades to nothing at its rim.
    QRadialGradient spot(midX, 330, 560);
    spot.setColorAt(0, rgb(70, 120, 112, 85));
    spot.setColorAt(1, rgb(70, 120, 112, 0));
    p.fillRect(area, spot);
}

// ---- Suit, shirt and bow tie.

void drawBody(QPainter& p)
{
    // The left half runs from the neck out over the shoulder and down to y 1600, far below the
    // 900-unit studio, so the jacket's lower edge never shows; its union with the mirror is one
    // closed shape.
    QPainterPath jacketHalf;
    jacketHalf.moveTo(midX, 630);
    jacketHalf.lineTo(572, 622);
    jacketHalf.cubicTo(490, 636, 360, 664, 262, 700);
    jacketHalf.cubicTo(176, 732, 140, 800, 128, 900);
    jacketHalf.lineTo(96, 1600);
    jacketHalf.lineTo(midX, 1600);
    jacketHalf.closeSubpath();
    const QPainterPath jacket = jacketHalf.united(mirrored(jacketHalf));

    // The diagonal gradient darkens the cloth from the upper left to the lower right, away from
    // the light.
    QLinearGradient cloth(150, 700, 1150, 1000);
    cloth.setColorAt(0, rgb(62, 62, 74));
    cloth.setColorAt(0.45, rgb(38, 38, 48));
    cloth.setColorAt(1, rgb(20, 20, 26));
    p.fillPath(jacket, cloth);
    // A sheen on the shoulders shows their roundness.
    QRadialGradient shoulderLight(290, 730, 230);
    shoulderLight.setColorAt(0, rgb(120, 120, 140, 70));
    shoulderLight.setColorAt(1, rgb(120, 120, 140, 0));
    p.fillPath(jacket, shoulderLight);

    // Shirt front between the lapels.
    QPainterPath shirt;
    shirt.moveTo(565, 628);
    shirt.lineTo(735, 628);
    // The shirt is a triangle narrowing to a point on the centre line at y 1030, and the lapels
    // drawn next cover its sides.
    shirt.lineTo(midX, 1030);
    shirt.closeSubpath();
    QLinearGradient linen(560, 0, 740, 0);
    linen.setColorAt(0, rgb(250, 250, 252));
    linen.setColorAt(1, rgb(205, 207, 215));
    p.fillPath(shirt, linen);
    p.setPen(QPen(rgb(185, 188, 198), 3));
    p.drawLine(QPointF(midX, 720), QPointF(midX, 1020));   // the placket
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(230, 230, 236));
    for (double y : {790.0, 880.0, 970.0})
        p.drawEllipse(QPointF(midX + 6, y), 7, 7);

    // Lapels in dark satin, each with a notch and a sheen along its edge.
    QPainterPath lapelHalf;
    // The lapel edge runs from the collar down to just short of the centre line, and the two
    // straight segments at y 775 and 745 cut the notch.
    lapelHalf.moveTo(572, 630);
    lapelHalf.lineTo(648, 1032);
    lapelHalf.cubicTo(600, 960, 520, 880, 468, 815);
    lapelHalf.lineTo(505, 775);
    lapelHalf.lineTo(470, 745);
    lapelHalf.cubicTo(500, 700, 530, 660, 572, 630);
    QLinearGradient satin(470, 0, 640, 0);
    satin.setColorAt(0, rgb(16, 16, 20));
    satin.setColorAt(0.7, rgb(34, 34, 42));
    satin.setColorAt(1, rgb(78, 78, 92));
    p.fillPath(lapelHalf, satin);
    // A brush is not reflected with the path, so the mirrored lapel needs its own gradient:
    // brighter near the centre and darker outwards.
    QLinearGradient satinRight(660, 0, 830, 0);
    satinRight.setColorAt(0, rgb(50, 50, 60));
    satinRight.setColorAt(0.3, rgb(22, 22, 28));
    satinRight.setColorAt(1, rgb(10, 10, 14));
    p.fillPath(mirrored(lapelHalf), satinRight);
    p.setPen(QPen(rgb(8, 8, 10), 3));
    p.setBrush(Qt::NoBrush);
    // Both outlines are stroked after both fills, so neither fill covers the other lapel's edge.
    p.drawPath(lapelHalf);
    p.drawPath(mirrored(lapelHalf));
    p.setPen(Qt::NoPen);

    // A white pocket square in the breast pocket.
    QPainterPath pocket;
    // The zigzag top of the pocket square sits on the right side of the picture, and the line
    // drawn below it is the pocket's opening.
    pocket.moveTo(884, 872);
    pocket.lineTo(892, 846);
    pocket.lineTo(906, 858);
    pocket.lineTo(920, 838);
    pocket.lineTo(930, 860);
    pocket.lineTo(942, 850);
    pocket.lineTo(948, 876);
    pocket.closeSubpath();
    p.fillPath(pocket, rgb(232, 232, 238));
    p.setPen(QPen(rgb(12, 12, 16), 3));
    p.drawLine(QPointF(878, 874), QPointF(954, 878));
    p.setPen(Qt::NoPen);

    // Collar points around the neck.
    QPainterPath collarHalf;
    collarHalf.moveTo(582, 590);
    collarHalf.lineTo(556, 640);
    collarHalf.lineTo(598, 712);
    // The collar points stop 4 units short of the centre, and the bow tie is drawn over that gap.
    collarHalf.lineTo(midX - 4, 668);
    collarHalf.closeSubpath();
    p.setPen(QPen(rgb(170, 172, 182), 2));
    p.setBrush(rgb(246, 246, 250));
    p.drawPath(collarHalf);
    // The mirrored collar point is filled darker because it is the side away from the light.
    p.setBrush(rgb(222, 223, 230));
    p.drawPath(mirrored(collarHalf));
    p.setPen(Qt::NoPen);

    // Bow tie, deep red.
    QPainterPath wingHalf;
    // Each wing starts 14 units left of the centre, under the knot that reaches 17 units to each
    // side.
    wingHalf.moveTo(midX - 14, 672);
    wingHalf.cubicTo(620, 650, 585, 640, 570, 648);
    wingHalf.cubicTo(558, 668, 558, 700, 570, 720);
    wingHalf.cubicTo(585, 728, 620, 718, midX - 14, 698);
    wingHalf.closeSubpath();
    QLinearGradient silk(560, 640, 700, 730);
    silk.setColorAt(0, rgb(190, 30, 45));
    silk.setColorAt(1, rgb(110, 10, 24));
    p.fillPath(wingHalf.united(mirrored(wingHalf)), silk);
    // The pen is still none from the collar, so the knot is filled without an outline.
    p.setBrush(rgb(95, 8, 20));
    p.drawRoundedRect(QRectF(midX - 17, 666, 34, 38), 8, 8);
    // Four short creases run from the wings in towards the knot.
    p.setPen(QPen(rgb(70, 5, 15, 160), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(600, 668), QPointF(625, 682));
    p.drawLine(QPointF(598, 702), QPointF(624, 692));
    p.drawLine(QPointF(700, 668), QPointF(675, 682));
    p.drawLine(QPointF(702, 702), QPointF(676, 692));
    p.setPen(Qt::NoPen);
}

// ---- Neck, ears and face.

QPainterPath faceOutline()
{
    // Six cubic curves run from the top of the head at y 140 round to the chin at 592 and back.
    // drawFaceSkin fills this shape, and drawHair clips the fringe shadow with it.
    QPainterPath head;
    head.moveTo(midX, 140);
    head.cubicTo(754, 140, 820, 208, 822, 322);
    head.cubicTo(825, 420, 806, 492, 770, 534);
    head.cubicTo(734, 574, 698, 590, midX, 592);
    head.cubicTo(602, 590, 566, 574, 530, 534);
    head.cubicTo(494, 492, 475, 420, 478, 322);
    head.cubicTo(480, 208, 546, 140, midX, 140);
    return head;
}

void drawNeck(QPainter& p)
{
    // The neck starts at y 500, inside the face, so the face drawn later hides its top.
    QPainterPath neck;
    neck.moveTo(574, 500);
    neck.cubicTo(582, 560, 578, 600, 566, 640);
    neck.lineTo(734, 640);
    neck.cubicTo(722, 600, 718, 560, 726, 500);
    neck.closeSubpath();
    QLinearGradient skin(0, 540, 0, 660);
    skin.setColorAt(0, rgb(150, 100, 76));
    skin.setColorAt(0.4, rgb(196, 142, 110));
    skin.setColorAt(1, rgb(214, 162, 128));
    p.fillPath(neck, skin);
    // The left 70% of the neck stays clear, and only the right edge, away from the light, is
    // darkened.
    QLinearGradient side(580, 0, 720, 0);
    side.setColorAt(0, rgb(0, 0, 0, 0));
    side.setColorAt(0.7, rgb(0, 0, 0, 0));
    side.setColorAt(1, rgb(60, 30, 20, 90));
    p.fillPath(neck, side);
}

void drawEars(QPainter& p)
{
    for (int side : {-1, 1}) {
        // The ears sit 168 units to each side of the centre, and the face drawn next covers their
        // inner edges.
        const QPointF centre(midX + side * 168, 372);
        QRadialGradient skin(centre, 60);
        skin.setColorAt(0, rgb(226, 160, 130));
        skin.setColorAt(1, rgb(196, 136, 106));
        p.setBrush(skin);
        p.drawEllipse(centre, 32, 60);
        p.setBrush(rgb(170, 108, 84));
        // The darker inner ellipse is moved 4 units outwards and 4 down.
        p.drawEllipse(centre + QPointF(side * 4, 4), 15, 36);
    }
}

void drawFaceSkin(QPainter& p)
{
    const QPainterPath head = faceOutline();
    // The gradient is centred up and left of the face centre, so the skin is lightest towards the
    // light and darkest at the rim.
    QRadialGradient skin(615, 320, 330);
    skin.setColorAt(0, rgb(245, 208, 178));
    skin.setColorAt(0.55, rgb(232, 184, 150));
    skin.setColorAt(0.85, rgb(210, 156, 122));
    skin.setColorAt(1, rgb(186, 130, 100));
    p.fillPath(head, skin);

    // Warm cheeks raised by the smile.
    for (double x : {560.0, 740.0}) {
        // Filling the head path with the gradient keeps each blush inside the outline.
        QRadialGradient blush(x, 445, 62);
        blush.setColorAt(0, rgb(225, 120, 110, 80));
        blush.setColorAt(1, rgb(225, 120, 110, 0));
        p.fillPath(head, blush);
    }
    // Eye sockets in soft shade, highlights on the forehead and cheekbones.
    const auto glow = [&](QPointF centre, double radius, QColor colour) {
        QRadialGradient g(centre, radius);
        g.setColorAt(0, colour);
        // colour is a copy, so clearing its alpha gives the outer stop the same hue, fully
        // transparent.
        colour.setAlpha(0);
        g.setColorAt(1, colour);
        p.fillPath(head, g);
    };
    glow({585, 326}, 58, rgb(150, 90, 70, 55));
    // The right socket gets more shade and the right cheekbone less light than on the left, the
    // side facing the light.
    glow({715, 326}, 58, rgb(150, 90, 70, 65));
    glow({625, 225}, 100, rgb(255, 236, 215, 70));
    glow({575, 398}, 42, rgb(255, 232, 210, 60));
    glow({720, 398}, 42, rgb(255, 232, 210, 35));
    // The jaw turns away from the light on the right.
    QLinearGradient turn(700, 0, 822, 0);
    // Outside x 700 to 822 the gradient pads its end colours, so everything left of 700 stays
    // untouched.
    turn.setColorAt(0, rgb(90, 45, 30, 0));
    turn.setColorAt(1, rgb(90, 45, 30, 70));
    p.fillPath(head, turn);
}

void drawHair(QPainter& p)
{
    // Full, short hair, parted on the left and combed up and over to the
    // right, with short sideburns in front of the ears.
    QPainterPath hair;
    // The outline goes up over the crown from the left sideburn at y 372 and comes back along the
    // hairline, forming a band, so the skin inside it stays visible.
    hair.moveTo(480, 372);
    hair.cubicTo(466, 300, 458, 200, 520, 130);
    hair.cubicTo(570, 78, 650, 62, 722, 78);
    hair.cubicTo(800, 96, 846, 160, 840, 250);
    hair.cubicTo(838, 300, 828, 340, 822, 372);
    hair.lineTo(810, 372);
    hair.cubicTo(808, 318, 804, 272, 790, 240);
    hair.cubicTo(772, 226, 748, 224, 728, 226);
    hair.cubicTo(690, 230, 640, 214, 598, 188);
    hair.cubicTo(566, 204, 532, 228, 512, 266);
    hair.cubicTo(500, 296, 497, 340, 494, 372);
    hair.closeSubpath();
    QLinearGradient dark(520, 80, 780, 330);
    dark.setColorAt(0, rgb(82, 58, 42));
    dark.setColorAt(0.45, rgb(50, 34, 25));
    dark.setColorAt(1, rgb(30, 20, 15));
    p.fillPath(hair, dark);

    // The clip is saved and restored, so the sheen and strands stay inside the hair without
    // clipping anything drawn later.
    p.save();
    p.setClipPath(hair);
    // The sheen where the light catches the crown.
    QRadialGradient sheen(610, 120, 120);
    sheen.setColorAt(0, rgb(150, 115, 85, 110));
    sheen.setColorAt(1, rgb(150, 115, 85, 0));
    p.fillPath(hair, sheen);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        // t goes from 0 to 1 over the 14 strands; it moves each strand's ends and thins the pen
        // from 4.5 to 2.5.
        const double t = i / 13.0;
        QPainterPath strand;
        strand.moveTo(596 + 10 * t, 188 - 12 * t);
        strand.cubicTo(630 + 40 * t, 120 - 40 * t, 760 + 30 * t, 100 + 30 * t, 836, 220 + 80 * t);
        // Odd strands are dark and even strands light, alternating for texture.
        p.setPen(QPen(i % 2 ? rgb(24, 16, 12, 60) : rgb(130, 96, 68, 45), 2.5 + 2 * (1 - t)));
        p.drawPath(strand);
    }
    for (int i = 0; i < 7; ++i) {
        QPainterPath strand;
        // Seven shorter strands fall from the parting towards the left temple, each starting 6
        // units further left and 12 higher than the one before.
        strand.moveTo(590 - 6 * i, 186 - 12 * i);
        strand.cubicTo(555 - 12 * i, 196 - 4 * i, 505 - 6 * i, 230, 488 - 2 * i, 340);
        p.setPen(QPen(i % 2 ? rgb(24, 16, 12, 60) : rgb(120, 88, 62, 45), 3));
        p.drawPath(strand);
    }
    p.restore();
    // The hair's shadow on the forehead.
    QPainterPath fringeShadow;
    fringeShadow.moveTo(508, 282);
    fringeShadow.cubicTo(526, 236, 560, 210, 592, 192);
    fringeShadow.cubicTo(612, 204, 642, 210, 682, 206);
    fringeShadow.cubicTo(722, 204, 762, 214, 784, 240);
    p.setPen(QPen(rgb(120, 70, 50, 70), 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.save();
    // The shadow is clipped to the face minus the hair and moved 8 units down, so only a strip
    // just below the hairline reaches the skin.
    p.setClipPath(faceOutline().subtracted(hair));
    p.translate(0, 8);
    p.drawPath(fringeShadow);
    p.restore();
    p.setPen(Qt::NoPen);
}

void drawEyes(QPainter& p)
{
    // Brows, raised a little: a friendly, open look.
    QPainterPath brow;
    // The brow is a thin crescent, and its mirror is filled a little darker.
    brow.moveTo(540, 290);
    brow.cubicTo(560, 262, 600, 252, 628, 272);
    brow.lineTo(626, 284);
    brow.cubicTo(600, 270, 566, 276, 544, 298);
    brow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(brow, rgb(52, 34, 24));
    p.fillPath(mirrored(brow), rgb(46, 30, 22));

    for (int side : {-1, 1}) {
        // The eyes sit 65 units to each side of the centre at y 332, and every eye shape is given
        // relative to this centre.
        const QPointF centre(midX + side * 65, 332);
        QPainterPath eye;
        eye.moveTo(centre + QPointF(-38, 2));
        eye.cubicTo(centre + QPointF(-22, -23), centre + QPointF(22, -23), centre + QPointF(38, 0));
        eye.cubicTo(centre + QPointF(22, 15), centre + QPointF(-22, 16), centre + QPointF(-38, 2));

        p.fillPath(eye, rgb(248, 246, 242));
        p.save();
        // The clip keeps the iris, pupil, highlight and lid shadow inside the white of the eye.
        p.setClipPath(eye);
        // Iris and pupil in the middle of the eye: he looks straight out.
        QRadialGradient iris(centre + QPointF(0, -1), 17);
        iris.setColorAt(0, rgb(120, 82, 46));
        iris.setColorAt(0.8, rgb(78, 50, 28));
        iris.setColorAt(1, rgb(40, 26, 16));
        p.setBrush(iris);
        p.drawEllipse(centre + QPointF(0, -1), 16, 16);
        p.setBrush(rgb(12, 8, 6));
        p.drawEllipse(centre + QPointF(0, -1), 7.5, 7.5);
        p.setBrush(rgb(255, 255, 255, 230));
        p.drawEllipse(centre + QPointF(-5, -7), 4.5, 4.5);
        // The upper lid's shadow on the eyeball.
        QLinearGradient lid(0, centre.y() - 18, 0, centre.y() - 4);
        lid.setColorAt(0, rgb(90, 50, 40, 110));
        lid.setColorAt(1, rgb(90, 50, 40, 0));
        // The shadow fills the top 20 units over the eye, and the clip trims it to the eye's
        // shape.
        p.fillRect(QRectF(centre.x() - 40, centre.y() - 20, 80, 20), lid);
        p.restore();

        // Lashes along the upper lid, a soft lower lid, laughter lines.
        QPainterPath upper;
        // The lash line reaches 2 units past each corner of the eye shape and is 5 units thick, so
        // it hides the eye's upper edge.
        upper.moveTo(centre + QPointF(-40, 3));
        upper.cubicTo(centre + QPointF(-22, -24), centre + QPointF(22, -24), centre + QPointF(40, 0));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rgb(40, 24, 18), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(upper);
        QPainterPath lower;
        lower.moveTo(centre + QPointF(-30, 8));
        lower.cubicTo(centre + QPointF(-15, 18), centre + QPointF(15, 18), centre + QPointF(30, 6));
        p.setPen(QPen(rgb(160, 100, 80, 90), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(lower);
        QPainterPath crease;
        crease.moveTo(centre + QPointF(-28, -22));
        crease.cubicTo(centre + QPointF(-10, -32), centre + QPointF(14, -32), centre + QPointF(30, -20));
        p.setPen(QPen(rgb(170, 110, 85, 110), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(crease);
        QPainterPath laugh;
        // side flips the laughter line to the outer corner of each eye.
        laugh.moveTo(centre + QPointF(side * 42, 6));
        laugh.quadTo(centre + QPointF(side * 50, 12), centre + QPointF(side * 50, 20));
        p.setPen(QPen(rgb(170, 110, 85, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(laugh);
        p.setPen(Qt::NoPen);
    }
}

void drawNose(QPainter& p)
{
    // Shading down the shadowed side of the bridge, a lit tip, nostrils.
    QPainterPath bridge;
    // The bridge shadow lies right of the centre line, away from the light.
    bridge.moveTo(676, 330);
    bridge.cubicTo(672, 370, 678, 400, 690, 428);
    bridge.lineTo(680, 432);
    bridge.cubicTo(666, 400, 662, 370, 664, 330);
    bridge.closeSubpath();
    p.fillPath(bridge, rgb(170, 110, 82, 80));

    // The tip highlight sits 4 units left of the centre, towards the light.
    QRadialGradient tip(646, 416, 30);
    tip.setColorAt(0, rgb(252, 222, 196, 200));
    tip.setColorAt(1, rgb(252, 222, 196, 0));
    p.setBrush(tip);
    // The pen is still none from the end of drawEyes, so this ellipse is filled only.
    p.drawEllipse(QPointF(646, 416), 30, 24);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(150, 92, 68, 180), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath wings;
    // The two nostril wings are separate subpaths stroked together in one call.
    wings.moveTo(618, 410);
    wings.cubicTo(600, 425, 610, 444, 630, 442);
    wings.moveTo(682, 410);
    wings.cubicTo(700, 425, 690, 444, 670, 442);
    p.drawPath(wings);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(110, 60, 45));
    p.drawEllipse(QPointF(634, 438), 9, 5);
    p.drawEllipse(QPointF(666, 438), 9, 5);
    // Shadow under the nose.
    QRadialGradient under(652, 452, 34);
    under.setColorAt(0, rgb(150, 90, 70, 70));
    under.setColorAt(1, rgb(150, 90, 70, 0));
    p.setBrush(under);
    p.drawEllipse(QPointF(652, 452), 34, 12);
}

void drawSmile(QPainter& p)
{
    // Soft smile lines from the nose wings towards the corners of the mouth.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgb(175, 110, 85, 70), 6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath folds;
    folds.moveTo(610, 440);
    folds.cubicTo(590, 456, 580, 474, 582, 494);
    folds.moveTo(690, 440);
    folds.cubicTo(710, 456, 720, 474, 718, 494);
    p.drawPath(folds);
    p.setPen(Qt::NoPen);

    // The open smile: corners turned up, the upper teeth showing.
    QPainterPath mouth;
    // The dark opening comes first, and the teeth, the tongue and the lips are laid over it.
    mouth.moveTo(590, 474);
    mouth.cubicTo(625, 486, 675, 486, 710, 474);
    mouth.cubicTo(694, 522, 606, 522, 590, 474);
    mouth.closeSubpath();
    p.fillPath(mouth, rgb(92, 28, 30));
    p.save();
    // The clip keeps the teeth and tongue from showing outside the opening.
    p.setClipPath(mouth);
    QPainterPath teeth;
    teeth.moveTo(586, 470);
    teeth.lineTo(714, 470);
    teeth.cubicTo(694, 504, 606, 504, 586, 470);
    // The enamel darkens downwards, from near-white at y 478 to grey at y 502.
    QLinearGradient enamel(0, 478, 0, 502);
    enamel.setColorAt(0, rgb(252, 250, 244));
    enamel.setColorAt(1, rgb(214, 208, 196));
    p.fillPath(teeth, enamel);
    // Three faint lines separate the front teeth.
    p.setPen(QPen(rgb(185, 178, 166, 120), 1.5));
    for (double x : {626.0, 650.0, 674.0})
        p.drawLine(QPointF(x, 480), QPointF(x, 498));
    p.setPen(Qt::NoPen);
    QRadialGradient tongue(midX, 522, 40);
    tongue.setColorAt(0, rgb(190, 80, 80));
    tongue.setColorAt(1, rgb(190, 80, 80, 0));
    p.setBrush(tongue);
    // Only the top of this ellipse falls inside the clipped opening, which ends near y 510.
    p.drawEllipse(QPointF(midX, 522), 40, 18);
    p.restore();

    // Lips: a thin upper lip over the teeth, a fuller lower lip lit from
    // above, both fading into the skin at the corners.
    QPainterPath upperLip;
    // The upper lip dips to y 467 in the middle between control points at 462, and it lies over
    // the top edge of the opening.
    upperLip.moveTo(584, 472);
    upperLip.cubicTo(612, 464, 634, 462, midX, 467);
    upperLip.cubicTo(666, 462, 688, 464, 716, 472);
    upperLip.cubicTo(676, 488, 624, 488, 584, 472);
    p.fillPath(upperLip, rgb(176, 96, 86));
    QPainterPath lowerLip;
    lowerLip.moveTo(592, 480);
    lowerLip.cubicTo(608, 518, 692, 518, 708, 480);
    lowerLip.cubicTo(700, 532, 600, 532, 592, 480);
    QLinearGradient lipLight(0, 506, 0, 530);
    lipLight.setColorAt(0, rgb(196, 112, 100));
    lipLight.setColorAt(1, rgb(205, 132, 112, 120));
    p.fillPath(lowerLip, lipLight);
    for (double x : {586.0, 714.0}) {
        // The darkened corners blend the lips into the skin.
        QRadialGradient corner(x, 474, 12);
        corner.setColorAt(0, rgb(120, 60, 48, 150));
        corner.setColorAt(1, rgb(120, 60, 48, 0));
        p.setBrush(corner);
        p.drawEllipse(QPointF(x, 474), 12, 12);
    }
    // The soft shadow of the lower lip on the chin.
    QRadialGradient chin(midX, 546, 50);
    chin.setColorAt(0, rgb(160, 100, 75, 60));
    chin.setColorAt(1, rgb(160, 100, 75, 0));
    p.setBrush(chin);
    p.drawEllipse(QPointF(midX, 546), 50, 14);
}

void drawStudio(QPainter& p, const QRectF& view)
{
    // The default pen would outline shapes, so it is turned off until a helper sets one of its
    // own.
    p.setPen(Qt::NoPen);
    drawCurtain(p, view);
    // Each layer covers the ones before it: the neck goes over the body, the face over the neck
    // and ears, and the features over the face.
    drawBody(p);
    drawNeck(p);
    drawEars(p);
    drawFaceSkin(p);
    drawHair(p);
    drawEyes(p);
    drawNose(p);
    drawSmile(p);
}

} // namespace

QImage drawPresenter(QSize size, const scene::Framing& framing)
{
    // Drawn three times larger and scaled down by area averaging: smoother
    // than the rasteriser's own anti-aliasing, as a photograph would be.
    constexpr int oversample = 3;
    // For a 640 × 480 target, the picture is first drawn at 1920 × 1440.
    QImage large(size * oversample, QImage::Format_RGB32);
    // The curtain fills the whole view, so this black is covered everywhere.
    large.fill(Qt::black);
    // framing picks which part of the 1300 × 900 studio is shown; (0, 0, 1300, 900) shows all of
    // it.
    const QRectF view(framing.x, framing.y, framing.width, framing.height);
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::Antialiasing);
        // With scaling before translation, a studio point p lands at scale × (p − topLeft), so the
        // framing rectangle fills the image exactly. The axes scale separately, so a framing with
        // another aspect ratio stretches the picture.
        p.scale(large.width() / view.width(), large.height() / view.height());
        p.translate(-view.topLeft());
        drawStudio(p, view);
    }
    return large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
