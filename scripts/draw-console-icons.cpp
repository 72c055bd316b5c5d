// Draws the console's, the log-on dialogs', the editing panes' and the editor windows' 32 by 32
// icons, and the key wizards', into client/resources/icons/32x32 (the wizards' watermarks into
// icons/256x256):
// simple flat pictures made with QPainter. Run through scripts/draw-console-icons.sh; the results
// are committed.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The palette shared by the drawings below. The colours are const and darker() returns a new
// colour, so no drawing can change the shade another one uses; a new value here recolours every
// icon that names it.
const QColor ink(40, 52, 72);
const QColor paper(250, 250, 246);
const QColor folderYellow(236, 190, 76);
const QColor folderEdge(170, 126, 30);
const QColor blue(52, 112, 196);
const QColor green(58, 150, 84);
const QColor red(196, 64, 52);
const QColor gold(214, 170, 40);
const QColor grey(140, 146, 156);

QPen pen(const QColor &colour, qreal width = 1.6)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws the shaft between the two points, then a filled head over its end. The points must differ,
// because the direction is found by dividing by their distance.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    p.setPen(pen(colour, 3));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // u is the unit vector along the arrow and n is u turned by a quarter, so the head keeps its
    // size in any direction. From (2, 16) to (14, 16), u is (1, 0) and n is (0, 1).
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    QPainterPath head;
    // The head's point lies 3 units past the end of the shaft and its base 5 units before it, 10
    // units wide. An arrow that ends at (14, 16) coming from the left therefore reaches x = 17.
    head.moveTo(to + u * 3);
    head.lineTo(to - u * 5 + n * 5);
    head.lineTo(to - u * 5 - n * 5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

void door(QPainter &p)
{
    p.setPen(pen(ink));
    p.setBrush(QColor(176, 120, 72));
    p.drawRect(QRectF(15.5, 3.5, 13, 25));
    p.setBrush(gold);
    p.drawEllipse(QPointF(18.5, 16.5), 1.3, 1.3);
}

// Fills r with a folder: the tab takes the top 3 units and the body the rest, so r must be higher
// than 3.
void folder(QPainter &p, const QRectF &r)
{
    p.setPen(pen(folderEdge, 1.2));
    p.setBrush(folderYellow.darker(110));
    QPainterPath tab;
    // The tab's upper edge covers 40% of the width, then slopes down to the body at 50%. With left
    // 2.5, top 5.5 and width 27 the edge ends at x = 13.3 and the slope meets the body at (16,
    // 8.5).
    tab.moveTo(r.left(), r.top() + 3);
    tab.lineTo(r.left(), r.top());
    tab.lineTo(r.left() + r.width() * 0.4, r.top());
    tab.lineTo(r.left() + r.width() * 0.5, r.top() + 3);
    tab.closeSubpath();
    p.drawPath(tab);
    p.setBrush(folderYellow);
    p.drawRoundedRect(QRectF(r.left(), r.top() + 3, r.width(), r.height() - 3), 1.5, 1.5);
}

// A page that fills r, its top right corner cut off by 5 units. The paper fill hides what lies
// beneath, so the order of calls decides which of several sheets is in front.
void sheet(QPainter &p, const QRectF &r, bool lines)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - 5, r.top());
    page.lineTo(r.right(), r.top() + 5);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.drawPath(page);
    if (!lines)
        return;
    p.setPen(pen(grey, 1.2));
    // The first line is 7 below the top, clear of the cut corner, and the last must stay more than
    // 2 above the bottom. A sheet from 3.5 to 22.5 gets lines at 10.5, 14.5 and 18.5; one that is
    // 9 high or less gets none.
    for (qreal y = r.top() + 7; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// Draws a lock 12 wide and 15 high whose top left corner is at the given point; callers place it
// so that this box stays inside the 32 by 32 grid.
void padlock(QPainter &p, QPointF at)
{
    p.setPen(pen(ink, 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 0
    // to 180 * 16 is the upper half of the ellipse.
    p.drawArc(QRectF(at.x() + 2, at.y(), 8, 10), 0, 180 * 16);
    p.drawLine(QPointF(at.x() + 2, at.y() + 5), QPointF(at.x() + 2, at.y() + 7));
    p.drawLine(QPointF(at.x() + 10, at.y() + 5), QPointF(at.x() + 10, at.y() + 7));
    // The body comes after the shackle and starts 1 unit above the ends of its legs, which hides
    // them.
    p.setPen(pen(ink, 1.2));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(at.x(), at.y() + 6, 12, 9), 1.5, 1.5);
}

// The point is the centre of the head, not a corner. The figure reaches 4 * scale above it, 14 *
// scale below it and 7 * scale to either side.
void person(QPainter &p, QPointF at, qreal scale, const QColor &colour)
{
    p.setPen(pen(colour.darker(140), 1.2));
    p.setBrush(colour);
    p.drawEllipse(at, 4 * scale, 4 * scale);
    QPainterPath body;
    body.moveTo(at.x() - 7 * scale, at.y() + 14 * scale);
    // Both control points lie at 5 * scale, but the curve only climbs to 7.25 * scale below the
    // head's centre. The head ends at 4 * scale, so a gap stays between head and shoulders.
    body.cubicTo(at.x() - 7 * scale, at.y() + 5 * scale, at.x() + 7 * scale, at.y() + 5 * scale,
                 at.x() + 7 * scale, at.y() + 14 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// The stand is drawn outside r, 3 units below its bottom edge, so callers must leave that room.
void screen(QPainter &p, const QRectF &r)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(QColor(210, 228, 246));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 3));
    p.drawLine(QPointF(r.center().x() - 4, r.bottom() + 3),
               QPointF(r.center().x() + 4, r.bottom() + 3));
}

void tower(QPainter &p, const QRectF &r)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(QColor(200, 204, 212));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(pen(ink, 1.2));
    // Gives three slots, at 4, 7 and 10 below the top, whatever the height of r. The lamp is
    // measured from the bottom instead, so r must be high enough to keep the two apart.
    for (qreal y = r.top() + 4; y < r.top() + 12; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - 4), 1.4, 1.4);
}

// The arrow's shaft ends at x = 14, but its head reaches 17 and so overlaps the door, whose left
// edge is at 15.5. The door is drawn first so that the head stays visible.
void logIn(QPainter &p)
{
    door(p);
    arrow(p, QPointF(2, 16), QPointF(14, 16), green);
}

void logOut(QPainter &p)
{
    door(p);
    arrow(p, QPointF(14, 16), QPointF(3, 16), red);
}

void clientNetwork(QPainter &p)
{
    screen(p, QRectF(2.5, 4.5, 17, 13));
    p.setPen(pen(blue, 2));
    // Continues the screen's stand down to the cable: the screen's centre is at x = 11 and its
    // stand ends at y = 20.5.
    p.drawLine(QPointF(11, 21), QPointF(11, 27));
    p.drawLine(QPointF(3, 27), QPointF(29, 27));
    p.setBrush(blue);
    p.drawEllipse(QPointF(25, 12), 4, 4);
}

void history(QPainter &p)
{
    sheet(p, QRectF(4.5, 2.5, 18, 24), true);
    // The clock face is filled, so it covers the corner of the sheet, and the hands follow it
    // because the fill would otherwise hide them.
    p.setPen(pen(ink, 1.4));
    p.setBrush(paper);
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.setPen(pen(blue, 1.8));
    p.drawLine(QPointF(22, 22), QPointF(22, 17));
    p.drawLine(QPointF(22, 22), QPointF(26, 24));
}

void users(QPainter &p)
{
    person(p, QPointF(11, 9), 1.0, blue);
    person(p, QPointF(21, 12), 1.0, green);
}

void folderMail(QPainter &p)
{
    folder(p, QRectF(2.5, 5.5, 27, 21));
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    // The two flap lines start at the upper corners and meet 1 unit below the envelope's centre,
    // here at (20.5, 23.5).
    const QRectF envelope(11.5, 16.5, 18, 12);
    p.drawRect(envelope);
    p.drawLine(envelope.topLeft(), QPointF(envelope.center().x(), envelope.center().y() + 1));
    p.drawLine(envelope.topRight(), QPointF(envelope.center().x(), envelope.center().y() + 1));
}

void folderDocument(QPainter &p)
{
    folder(p, QRectF(2.5, 5.5, 27, 21));
    sheet(p, QRectF(14.5, 11.5, 13, 18), true);
}

void compass(QPainter &p)
{
    p.setPen(pen(ink, 1.6));
    p.setBrush(paper);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QPainterPath north, south;
    // The two halves of the needle share the base from x = 12.5 to 19.5 at y = 16. Their points
    // are 11 units from the centre, inside the dial's radius of 13.
    north.moveTo(16, 5);
    north.lineTo(19.5, 16);
    north.lineTo(12.5, 16);
    north.closeSubpath();
    south.moveTo(16, 27);
    south.lineTo(19.5, 16);
    south.lineTo(12.5, 16);
    south.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(north);
    p.setBrush(blue);
    p.drawPath(south);
}

void documentLock(QPainter &p)
{
    sheet(p, QRectF(4.5, 2.5, 19, 26), true);
    padlock(p, QPointF(17, 15));
}

// The lock goes to the left because the sheet of the folder picture starts at x = 14.5; the lock's
// body ends at x = 14.
void folderDocumentLock(QPainter &p)
{
    folderDocument(p);
    padlock(p, QPointF(2, 15));
}

void photoLandscape(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(QColor(196, 222, 246));
    p.drawRect(QRectF(2.5, 5.5, 27, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(23, 11), 3, 3);
    QPainterPath hills;
    // The hills have no outline and stay half a unit inside the frame's edges, so the frame drawn
    // earlier remains visible around them.
    hills.moveTo(3, 26);
    hills.lineTo(11, 14);
    hills.lineTo(17, 21);
    hills.lineTo(21, 17);
    hills.lineTo(29, 26);
    hills.closeSubpath();
    p.setBrush(green);
    p.drawPath(hills);
}

// Draws one arc with its arrowhead three times, each turned by 120 degrees about (16, 17). An arc
// spans 90 degrees, which leaves gaps of 30 degrees between them.
void recycle(QPainter &p)
{
    p.setPen(pen(green, 3));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring keeps the turns independent. Without it each translate and rotate
        // would add to the previous one and move the second and third arrows away from the centre.
        p.save();
        p.translate(16, 17);
        p.rotate(120 * i);
        p.drawArc(QRectF(-10, -10, 20, 20), 100 * 16, 90 * 16);
        QPainterPath head;
        // These coordinates are relative to the moved origin. The head points down on the left
        // side of the circle, which is counter-clockwise, the direction in which the arc runs from
        // 100 to 190 degrees.
        head.moveTo(-9.5, -4);
        head.lineTo(-13.5, -9);
        head.lineTo(-5.5, -9.5);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(head);
        p.restore();
        p.setPen(pen(green, 3));
        p.setBrush(Qt::NoBrush);
    }
}

void passwordField(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(1.5, 9.5, 29, 13), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The dots are centred at x = 6.5, 12, 17.5 and 23, which leaves room for the text cursor at x
    // = 27.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(6.5 + i * 5.5, 16), 1.9, 1.9);
    p.setPen(pen(blue, 1.4));
    p.drawLine(QPointF(27, 12), QPointF(27, 20));
}

// The connecting line joins the right edge of the screen at 15.5 to the left edge of the tower at
// 19.5; moving either rectangle means moving the line too.
void serverClient(QPainter &p)
{
    tower(p, QRectF(19.5, 3.5, 10, 24));
    screen(p, QRectF(1.5, 8.5, 14, 11));
    p.setPen(pen(blue, 1.6));
    p.drawLine(QPointF(15.5, 14), QPointF(19.5, 14));
}

// The editing panes' icons.

void curvedArrow(QPainter &p, bool clockwise)
{
    p.setPen(pen(blue, 3));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(7, 9, 18, 16);
    p.drawArc(arc, clockwise ? 0 : 0, 180 * 16);
    // The half ellipse ends at (7, 17) and (25, 17). Undo and redo share it and differ only in
    // which end carries the head; the head's point is 6 units below that end.
    const QPointF tip = clockwise ? QPointF(25, 17) : QPointF(7, 17);
    QPainterPath head;
    head.moveTo(tip + QPointF(0, 6));
    head.lineTo(tip + QPointF(-5, -1));
    head.lineTo(tip + QPointF(5, -1));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(head);
}

void undo(QPainter &p)
{
    curvedArrow(p, false);
}

void redo(QPainter &p)
{
    curvedArrow(p, true);
}

void cut(QPainter &p)
{
    p.setPen(pen(ink, 2));
    p.drawLine(QPointF(10, 4), QPointF(21, 21));
    p.drawLine(QPointF(22, 4), QPointF(11, 21));
    // Without a brush the handles are open rings, so the blade ends that run into them stay
    // visible.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(red, 2.2));
    p.drawEllipse(QPointF(9, 25), 4, 4);
    p.drawEllipse(QPointF(23, 25), 4, 4);
}

// The second sheet lies 8 to the right and 6 below the first, and its fill hides the overlapped
// part of that one.
void copy(QPainter &p)
{
    sheet(p, QRectF(4.5, 3.5, 15, 19), true);
    sheet(p, QRectF(12.5, 9.5, 15, 19), true);
}

void clipboardPaste(QPainter &p)
{
    p.setPen(pen(folderEdge, 1.4));
    p.setBrush(QColor(196, 150, 96));
    p.drawRoundedRect(QRectF(4.5, 5.5, 19, 24), 2, 2);
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(9.5, 3.5, 9, 5), 1.5, 1.5);
    sheet(p, QRectF(14.5, 11.5, 14, 18), true);
}

// The handle is drawn first so that the filled glass covers its inner end. It starts at 0.72 of
// the radius on both axes, which is just on the rim, and runs on by 0.9 of the radius: for centre
// 13 and radius 8 it ends near (26, 26).
void lens(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(pen(ink, 3));
    const QPointF handle = centre + QPointF(radius * 0.72, radius * 0.72);
    p.drawLine(handle, handle + QPointF(radius * 0.9, radius * 0.9));
    p.setPen(pen(ink, 2));
    p.setBrush(QColor(210, 228, 246));
    p.drawEllipse(centre, radius, radius);
}

void magnifyingGlass(QPainter &p)
{
    lens(p, QPointF(13, 13), 8);
}

void findReplace(QPainter &p)
{
    sheet(p, QRectF(3.5, 3.5, 16, 21), true);
    lens(p, QPointF(19, 18), 6);
    arrow(p, QPointF(23, 4), QPointF(28, 9), green);
}

void spellcheck(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not depend on the screen's resolution and scales with the painter like
    // the shapes. If the named family is not installed, Qt substitutes another, and the letters in
    // the picture change with it.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(1, 1, 30, 15), Qt::AlignCenter, QStringLiteral("ABC"));
    p.setPen(pen(green, 3.2));
    QPainterPath tick;
    tick.moveTo(8, 22);
    tick.lineTo(14, 28);
    tick.lineTo(26, 16);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// The editor window's icons.

void glyph(QPainter &p, const QString &letter, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(24);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(ink);
    // The box is 30 high rather than 32, so the letter is centred at y = 15, 1 unit above the
    // middle of the grid.
    p.drawText(QRectF(0, 0, 32, 30), Qt::AlignCenter, letter);
}

void fontStyleBold(QPainter &p) { glyph(p, QStringLiteral("B"), true, false, false); }
void fontStyleItalics(QPainter &p) { glyph(p, QStringLiteral("I"), false, true, false); }
void fontStyleUnderline(QPainter &p) { glyph(p, QStringLiteral("U"), false, false, true); }

// Five lines of text, aligned left (0), centred (1), right (2) or justified (3).
void textLines(QPainter &p, int alignment)
{
    p.setPen(pen(ink, 2.2));
    // Widths for the ragged alignments, one per line. Justified text ignores them and uses 24, the
    // width between the margins at 4 and 28.
    const qreal widths[] = {24, 16, 22, 14, 20};
    for (int line = 0; line < 5; ++line) {
        const qreal width = alignment == 3 ? 24 : widths[line];
        // Left alignment is the starting value, also for an alignment number outside 0 to 3. The
        // second line, 16 wide, runs from 4 to 20 when left aligned, 8 to 24 when centred and 12
        // to 28 when right aligned.
        qreal left = 4;
        if (alignment == 1)
            left = 16 - width / 2;
        else if (alignment == 2)
            left = 28 - width;
        const qreal y = 6 + line * 5;
        p.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

void textAlignLeft(QPainter &p) { textLines(p, 0); }
void textAlignCenter(QPainter &p) { textLines(p, 1); }
void textAlignRight(QPainter &p) { textLines(p, 2); }
void textAlignJustified(QPainter &p) { textLines(p, 3); }

// Draws five text lines with the middle three moved in, and an arrowhead in the space this frees.
// Both directions share the lines; only the arrowhead is turned round.
void indent(QPainter &p, bool increase)
{
    p.setPen(pen(ink, 2.2));
    for (int line = 0; line < 5; ++line) {
        const qreal y = 6 + line * 5;
        const bool shifted = line >= 1 && line <= 3;
        p.drawLine(QPointF(shifted ? 14 : 4, y), QPointF(28, y));
    }
    QPainterPath head;
    if (increase) {
        head.moveTo(11, 16);
        head.lineTo(4, 11);
        head.lineTo(4, 21);
    } else {
        head.moveTo(4, 16);
        head.lineTo(11, 11);
        head.lineTo(11, 21);
    }
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(head);
}

void indentIncrease(QPainter &p) { indent(p, true); }
void indentDecrease(QPainter &p) { indent(p, false); }

void text(QPainter &p)
{
    sheet(p, QRectF(6.5, 3.5, 19, 25), true);
}

// Three list items: a marker of the kind and a line each.
void listItems(QPainter &p, const QColor &colour, int kind)
{
    // Kind 0 gives bullets, 1 gives 1 to 3, and any other value gives roman numerals. The items
    // lie at y = 7, 16 and 25, and the markers stay left of the lines, which start at x = 13.
    for (int item = 0; item < 3; ++item) {
        const qreal y = 7 + item * 9;
        p.setPen(pen(ink, 2));
        p.drawLine(QPointF(13, y), QPointF(28, y));
        if (kind == 0) { // bullets
            p.setPen(pen(colour.darker(130), 1.2));
            p.setBrush(colour);
            p.drawEllipse(QPointF(6, y), 3, 3);
        } else {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(8);
            font.setBold(true);
            p.setFont(font);
            p.setPen(colour);
            // The table is indexed by the item number, so it must have an entry for each turn of
            // the loop above.
            const char *const roman[] = {"i", "ii", "iii"};
            const QString label =
                kind == 1 ? QString::number(item + 1) : QString::fromLatin1(roman[item]);
            p.drawText(QRectF(0, y - 5, 12, 10), Qt::AlignCenter, label);
        }
    }
}

// These two must stay above the first function that names them; functions earlier in the namespace
// cannot use them.
const QColor darkGrey(90, 96, 106);
const QColor orange(230, 140, 40);

void listStyleBullets(QPainter &p) { listItems(p, blue, 0); }
void darkGreyBullets(QPainter &p) { listItems(p, darkGrey, 0); }
void blueDarkGreyBullets(QPainter &p) { listItems(p, blue.darker(150), 0); }
void listStyleNumbered(QPainter &p) { listItems(p, blue, 1); }
void greenNumbered(QPainter &p) { listItems(p, green, 1); }
void orangeNumbered(QPainter &p) { listItems(p, orange, 1); }
void greenRoman(QPainter &p) { listItems(p, green, 2); }
void orangeRoman(QPainter &p) { listItems(p, orange, 2); }

void codeLine(QPainter &p)
{
    p.setPen(pen(grey, 1.6));
    p.drawLine(QPointF(6, 8), QPointF(26, 8));
    p.drawLine(QPointF(6, 24), QPointF(26, 24));
    p.setPen(pen(ink, 3));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
}

// Draws a 3 by 3 table. A highlight index runs from 0 to 2, and a negative one means no highlight;
// both may be given at once.
void grid(QPainter &p, int highlightRow, int highlightColumn)
{
    const QRectF frame(3.5, 5.5, 25, 21);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 246));
    p.drawRect(frame);
    // The highlight goes on before the frame and the rules, or it would cover them. Row 1 fills y
    // = 12.5 to 19.5, because each row is 21 / 3 = 7 high; a column is 25 / 3 wide, written as
    // 25.0 to make the division a floating-point one.
    p.setBrush(QColor(180, 206, 240));
    if (highlightRow >= 0)
        p.drawRect(QRectF(frame.left(), frame.top() + highlightRow * 7, frame.width(), 7));
    if (highlightColumn >= 0)
        p.drawRect(QRectF(frame.left() + highlightColumn * 25.0 / 3, frame.top(), 25.0 / 3, 21));
    p.setPen(pen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    for (int row = 1; row < 3; ++row)
        p.drawLine(QPointF(frame.left(), frame.top() + row * 7),
                   QPointF(frame.right(), frame.top() + row * 7));
    for (int column = 1; column < 3; ++column)
        p.drawLine(QPointF(frame.left() + column * 25.0 / 3, frame.top()),
                   QPointF(frame.left() + column * 25.0 / 3, frame.bottom()));
}

void table(QPainter &p) { grid(p, -1, -1); }
void tableSelectionRow(QPainter &p) { grid(p, 1, -1); }
void tableSelectionColumn(QPainter &p) { grid(p, -1, 1); }

// The body has its top right corner cut off. The two paper rectangles touch its top and bottom
// edges, so moving those edges means moving the rectangles with them.
void floppyDisk(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(blue);
    QPainterPath body;
    body.moveTo(4.5, 4.5);
    body.lineTo(24, 4.5);
    body.lineTo(27.5, 8);
    body.lineTo(27.5, 27.5);
    body.lineTo(4.5, 27.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(paper);
    p.drawRect(QRectF(9.5, 4.5, 12, 8));
    p.drawRect(QRectF(8.5, 17.5, 15, 10));
}

// Three layers in order: the sheet at the back, the body, which covers that sheet's lowest unit,
// and the sheet that comes out in front of the body.
void printer(QPainter &p)
{
    sheet(p, QRectF(9.5, 3.5, 13, 10), false);
    p.setPen(pen(ink, 1.4));
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(3.5, 12.5, 25, 11), 2, 2);
    sheet(p, QRectF(9.5, 19.5, 13, 9), true);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(24.5, 16), 1.5, 1.5);
}

void documentText(QPainter &p)
{
    sheet(p, QRectF(6.5, 3.5, 19, 25), true);
    p.setPen(pen(blue, 2));
    // The heading sits at y = 7, above the sheet's first ruled line at 10.5, and stops at x = 18,
    // before the cut corner begins at 20.5.
    p.drawLine(QPointF(10, 7), QPointF(18, 7));
}

// The selection dialogs' icons.

// A small badge in the lower right corner: plus (add), minus (delete) or an arrow to the right.
void badge(QPainter &p, char kind)
{
    // A kind other than plus and minus gives a blue disc, and only '>' puts an arrow on it. The
    // disc reaches from 17.5 to 30.5 on both axes, and since it covers what is there, the badge
    // must be drawn after the picture it marks.
    const QColor colour = kind == '-' ? red : (kind == '+' ? green : blue);
    p.setPen(pen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(24, 24), 6.5, 6.5);
    p.setPen(pen(Qt::white, 2.2));
    // Plus and minus share the horizontal bar; the plus adds the vertical one.
    if (kind == '+' || kind == '-')
        p.drawLine(QPointF(20.5, 24), QPointF(27.5, 24));
    if (kind == '+')
        p.drawLine(QPointF(24, 20.5), QPointF(24, 27.5));
    if (kind == '>') {
        p.drawLine(QPointF(20.5, 24), QPointF(27, 24));
        p.drawLine(QPointF(24.5, 21), QPointF(27.5, 24));
        p.drawLine(QPointF(24.5, 27), QPointF(27.5, 24));
    }
}

// With several, a second sheet is drawn first, up and to the right, and the front one moves 3
// units down so that the back one shows above it.
void emptyDocument(QPainter &p, bool several)
{
    if (several)
        sheet(p, QRectF(9.5, 2.5, 16, 21), false);
    sheet(p, QRectF(5.5, several ? 6.5 : 3.5, 16, 21), false);
}

void oneUser(QPainter &p) { person(p, QPointF(14, 10), 1.2, blue); }
void someUsers(QPainter &p)
{
    person(p, QPointF(20, 9), 0.9, green);
    person(p, QPointF(11, 11), 1.1, blue);
}

// These pictures use the folder at different sizes: the ones with a badge are smaller and moved to
// the upper left, so that the badge in the lower right corner does not hide too much of them.
void folderIcon(QPainter &p) { folder(p, QRectF(3.5, 7.5, 25, 19)); }
void folderRight(QPainter &p) { folder(p, QRectF(2.5, 4.5, 22, 17)); badge(p, '>'); }
void foldersRight(QPainter &p)
{
    folder(p, QRectF(6.5, 2.5, 20, 15));
    folder(p, QRectF(2.5, 7.5, 20, 15));
    badge(p, '>');
}
void homeIcon(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(red);
    QPainterPath roof;
    roof.moveTo(4, 15);
    roof.lineTo(16, 4);
    roof.lineTo(28, 15);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(paper);
    p.drawRect(QRectF(7.5, 15.5, 17, 12));
    p.setBrush(QColor(176, 120, 72));
    p.drawRect(QRectF(14.5, 19.5, 5, 8));
}
// The house has fixed coordinates, so the two copies are placed by changing the painter. The back
// one's roof peaks at (19.2, 0.8), the front one's at (12, 11); the front one is drawn last and
// overlaps the other.
void housesIcon(QPainter &p)
{
    p.save();
    p.translate(8, -2);
    p.scale(0.7, 0.7);
    homeIcon(p);
    // Without this restore the second translate and scale would apply on top of the first and
    // shrink the front house to about half its size.
    p.restore();
    p.save();
    p.translate(0, 8);
    p.scale(0.75, 0.75);
    homeIcon(p);
    p.restore();
}
void documentEmpty(QPainter &p) { emptyDocument(p, false); }
void documentsEmpty(QPainter &p) { emptyDocument(p, true); }
void documentEmptyAdd(QPainter &p) { emptyDocument(p, false); badge(p, '+'); }
void documentsEmptyAdd(QPainter &p) { emptyDocument(p, true); badge(p, '+'); }
void documentEmptyDelete(QPainter &p) { emptyDocument(p, false); badge(p, '-'); }
void documentsEmptyDelete(QPainter &p) { emptyDocument(p, true); badge(p, '-'); }
void userIcon(QPainter &p) { person(p, QPointF(16, 10), 1.3, blue); }
void usersStar(QPainter &p)
{
    someUsers(p);
    p.setPen(pen(gold.darker(130), 1));
    p.setBrush(gold);
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between the outer radius 6.5 and the inner 2.8,
    // which makes five rays. The angle starts at minus a quarter turn, straight up because y grows
    // downwards: point 0 is (24, 17.5).
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? 6.5 : 2.8;
        const qreal angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF at(24 + radius * std::cos(angle), 24 + radius * std::sin(angle));
        if (point == 0)
            star.moveTo(at);
        else
            star.lineTo(at);
    }
    star.closeSubpath();
    p.drawPath(star);
}
// In the right, add and delete pictures the plain name draws one person and the name with the 4
// draws two; the badge is the same in both.
void usersRight(QPainter &p) { oneUser(p); badge(p, '>'); }
void users4Right(QPainter &p) { someUsers(p); badge(p, '>'); }
void usersAdd(QPainter &p) { oneUser(p); badge(p, '+'); }
void users4Add(QPainter &p) { someUsers(p); badge(p, '+'); }
void usersDelete(QPainter &p) { oneUser(p); badge(p, '-'); }
void users4Delete(QPainter &p) { someUsers(p); badge(p, '-'); }

// The key list windows' icons.

void keyShape(QPainter &p, QPointF at, qreal scale)
{
    // The key is drawn on its own small grid, about x = 2 to 27 and y = 2 to 14, and placed
    // through the painter, whose state is restored so that callers can draw on unaffected.
    p.save();
    // Moving comes before scaling, so the position counts in the caller's units and is not shrunk.
    // At (0, 2) with scale 0.85 the key covers roughly x = 1.7 to 23 and y = 3.7 to 14.
    p.translate(at);
    p.scale(scale, scale);
    p.setPen(pen(folderEdge, 1.4));
    p.setBrush(gold);
    p.drawEllipse(QPointF(8, 8), 6, 6);
    p.drawRect(QRectF(13, 6.5, 14, 3));
    p.drawRect(QRectF(21, 9.5, 2.5, 4));
    p.drawRect(QRectF(25, 9.5, 2.5, 3));
    // The hole is painted in the paper colour, not cut out, so nothing behind the key shows
    // through it.
    p.setBrush(paper);
    p.drawEllipse(QPointF(7, 8), 2, 2);
    p.restore();
}

void keyIcon(QPainter &p) { keyShape(p, QPointF(1, 8), 1.0); }

void keyhole(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(5.5, 3.5, 21, 25), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(16, 13), 3.5, 3.5);
    QPainterPath slot;
    // The slot starts at y = 14, inside the circle that ends at 16.5, so the two shapes join into
    // one without a gap.
    slot.moveTo(14, 14);
    slot.lineTo(18, 14);
    slot.lineTo(19.5, 23);
    slot.lineTo(12.5, 23);
    slot.closeSubpath();
    p.drawPath(slot);
}

void refreshIcon(QPainter &p)
{
    p.setPen(pen(green, 3));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 30 degrees and covers 300, leaving a gap of 60 degrees on the right. The
    // head is placed over the arc's upper end, near (24.7, 11).
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
    QPainterPath head;
    head.moveTo(27, 5);
    head.lineTo(27, 14);
    head.lineTo(18, 11);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPath(head);
}

// Draws a page with a red header and a grid of day cells. The page ends at y = 27.5, which leaves
// room for at most three rows.
void calendarPage(QPainter &p, int columns, int rows)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(4.5, 6.5, 23, 21), 2, 2);
    p.setBrush(red);
    p.drawRect(QRectF(4.5, 6.5, 23, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    // The cells share a width of 19 with a gap of 1 after each: four columns give cells 3.75 wide,
    // seven give about 1.7. Rows start at 13.5, 18 and 22.5, each 3 high.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            p.drawRect(QRectF(6.5 + column * (19.0 / columns), 13.5 + row * 4.5, 19.0 / columns - 1, 3));
}

void calendarIcon(QPainter &p) { calendarPage(p, 4, 3); }
void calendar7(QPainter &p) { calendarPage(p, 7, 1); }

void checkboxIcon(QPainter &p)
{
    p.setPen(pen(ink, 1.6));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(5.5, 5.5, 21, 21), 3, 3);
    p.setPen(pen(green, 3.2));
    QPainterPath tick;
    tick.moveTo(9, 16);
    tick.lineTo(14, 21);
    tick.lineTo(23, 10);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// The flap is two lines from the upper corners to a point 1 unit below the centre. The fill hides
// what is beneath, so in a stack the front envelope comes last.
void envelope(QPainter &p, const QRectF &r)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(r);
    p.drawLine(r.topLeft(), QPointF(r.center().x(), r.center().y() + 1));
    p.drawLine(r.topRight(), QPointF(r.center().x(), r.center().y() + 1));
}

void mailIcon(QPainter &p) { envelope(p, QRectF(3.5, 8.5, 25, 16)); }
void mailsIcon(QPainter &p)
{
    envelope(p, QRectF(8.5, 4.5, 21, 14));
    envelope(p, QRectF(2.5, 12.5, 21, 14));
}
void folder3Icon(QPainter &p)
{
    folder(p, QRectF(3.5, 7.5, 25, 19));
    p.setPen(pen(folderEdge, 1.2));
    // This line across the body is what sets this folder apart from the plain one of the same
    // size.
    p.drawLine(QPointF(7, 14.5), QPointF(25, 14.5));
}
void mailOut(QPainter &p)
{
    envelope(p, QRectF(2.5, 11.5, 22, 15));
    arrow(p, QPointF(16, 6), QPointF(26, 6), green);
}
void mailReply(QPainter &p)
{
    envelope(p, QRectF(7.5, 11.5, 22, 15));
    arrow(p, QPointF(16, 6), QPointF(6, 6), blue);
}
// The arrows are 6 units apart while each head is 10 high, so the two heads overlap and read as
// one double arrow.
void mailReplyAll(QPainter &p)
{
    envelope(p, QRectF(7.5, 13.5, 22, 14));
    arrow(p, QPointF(18, 4), QPointF(8, 4), blue);
    arrow(p, QPointF(18, 10), QPointF(8, 10), blue);
}
// Same picture as the outgoing mail apart from the arrow's colour, so a change of shape belongs in
// both.
void mailForward(QPainter &p)
{
    envelope(p, QRectF(2.5, 11.5, 22, 15));
    arrow(p, QPointF(16, 6), QPointF(26, 6), orange);
}

// The key wizard pages' icons.

void playStopBadge(QPainter &p, bool play)
{
    // Has the same place and size as the other corner badge, so a picture can carry only one of
    // the two.
    p.setPen(pen((play ? green : red).darker(130), 1));
    p.setBrush(play ? green : red);
    p.drawEllipse(QPointF(24, 24), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (play) {
        QPainterPath triangle;
        triangle.moveTo(21.5, 20.5);
        triangle.lineTo(28, 24);
        triangle.lineTo(21.5, 27.5);
        triangle.closeSubpath();
        p.drawPath(triangle);
    } else {
        p.drawRect(QRectF(21, 21, 6, 6));
    }
}

void keyPlay(QPainter &p)
{
    keyShape(p, QPointF(0, 2), 0.85);
    playStopBadge(p, true);
}

void keyStop(QPainter &p)
{
    keyShape(p, QPointF(0, 2), 0.85);
    playStopBadge(p, false);
}

// Angles are in degrees clockwise from twelve o'clock. The hour hand is half the radius long and
// the minute hand 0.8 of it.
void dial(QPainter &p, QPointF centre, qreal radius, qreal hourAngle, qreal minuteAngle)
{
    p.setPen(pen(ink, 1.6));
    p.setBrush(paper);
    p.drawEllipse(centre, radius, radius);
    const auto hand = [&](qreal degrees, qreal length) {
        const qreal radians = degrees * M_PI / 180.0;
        // Sine for x and minus cosine for y turn the clock angle into coordinates, as y grows
        // downwards. With centre 16 and radius 12.5, the hour hand at 240 degrees ends near (10.6,
        // 19.1), pointing to eight.
        p.drawLine(centre, QPointF(centre.x() + length * std::sin(radians),
                                   centre.y() - length * std::cos(radians)));
    };
    p.setPen(pen(ink, 2));
    // The hand takes the pen that is set when it is called, so each pen must be set just before
    // its hand.
    hand(hourAngle, radius * 0.5);
    p.setPen(pen(blue, 1.6));
    hand(minuteAngle, radius * 0.8);
}

void clockIcon(QPainter &p) { dial(p, QPointF(16, 16), 12.5, 240, 0); }

void stopwatch(QPainter &p)
{
    p.setPen(pen(ink, 2));
    p.drawLine(QPointF(16, 3), QPointF(16, 6));
    p.drawLine(QPointF(13, 3), QPointF(19, 3));
    p.drawLine(QPointF(24, 7), QPointF(26, 5));
    // The face reaches up to y = 7 and the button's stem comes down to 6; the 2 wide pens close
    // the space between them.
    dial(p, QPointF(16, 18), 11, 0, 90);
}

void hourglass(QPainter &p)
{
    p.setPen(pen(folderEdge, 2));
    p.drawLine(QPointF(7, 4), QPointF(25, 4));
    p.drawLine(QPointF(7, 28), QPointF(25, 28));
    QPainterPath glass;
    glass.moveTo(9, 5);
    glass.lineTo(23, 5);
    // The outline goes down the right side and back up the left as one closed path. The sides come
    // closest at y = 16, where the neck runs from x = 15 to 17.
    glass.cubicTo(23, 12, 17, 14, 17, 16);
    glass.cubicTo(17, 18, 23, 20, 23, 27);
    glass.lineTo(9, 27);
    glass.cubicTo(9, 20, 15, 18, 15, 16);
    glass.cubicTo(15, 14, 9, 12, 9, 5);
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    QPainterPath sand;
    sand.moveTo(11, 26);
    sand.lineTo(21, 26);
    // The two curves meet at the top of the heap at (16, 19). The heap stays 1 unit above the
    // bottom of the glass, so the outline remains visible.
    sand.cubicTo(20, 22, 17, 21, 16, 19);
    sand.cubicTo(15, 21, 12, 22, 11, 26);
    p.drawPath(sand);
}

void lock3(QPainter &p)
{
    p.setPen(pen(grey.darker(130), 3));
    p.setBrush(Qt::NoBrush);
    // The upper half ellipse ends at y = 11 on both sides. The legs continue it to 14, and the
    // body drawn afterwards covers them from 13 on.
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 14));
    p.drawLine(QPointF(23, 11), QPointF(23, 14));
    p.setPen(pen(folderEdge, 1.4));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(6, 13, 20, 16), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(16, 19.5), 2.2, 2.2);
    p.drawRect(QRectF(15, 20, 2, 5));
}

void okIcon(QPainter &p)
{
    p.setPen(pen(green.darker(130), 1.2));
    p.setBrush(green);
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    p.setPen(pen(Qt::white, 3.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(9.5, 16.5);
    tick.lineTo(14, 21);
    tick.lineTo(23, 11);
    p.drawPath(tick);
}

void deleteIcon(QPainter &p)
{
    p.setPen(pen(red.darker(130), 1.2));
    p.setBrush(red);
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    p.setPen(pen(Qt::white, 3.4));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// The dial shows nine o'clock and covers the lower right corner of the sheet.
void documentEmptyClockBack(QPainter &p)
{
    emptyDocument(p, false);
    dial(p, QPointF(22, 22), 7.5, 270, 0);
    // The points are 5 units apart, which is how far the head reaches back from the end, so the
    // head hides the shaft and only an arrowhead is seen.
    arrow(p, QPointF(30, 13), QPointF(26, 10), blue);
}

// The key wizards' icons.

void keyAdd(QPainter &p)
{
    keyShape(p, QPointF(0, 2), 0.85);
    badge(p, '+');
}

void folderKey(QPainter &p)
{
    folder(p, QRectF(2.5, 5.5, 25, 19));
    keyShape(p, QPointF(8, 14), 0.7);
}

void signalFlagCheckered(QPainter &p)
{
    p.setPen(pen(ink, 2));
    p.drawLine(QPointF(7, 4), QPointF(7, 29));
    const QRectF flag(8, 5, 18, 12);
    p.setPen(pen(ink, 1));
    p.setBrush(paper);
    p.drawRect(flag);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Six by three cells of 3 by 4 units fill the 18 by 12 flag exactly. Cells whose row and
    // column add up to an even number are inked, beginning with the top left one; the others keep
    // the paper fill.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
            if ((row + column) % 2 == 0)
                p.drawRect(QRectF(flag.x() + column * 3, flag.y() + row * 4, 3, 4));
}

// The star is drawn after the stick and covers its upper end. Pictures that combine the wand with
// something else draw it last, so that it lies on top.
void magicWand(QPainter &p)
{
    p.setPen(pen(ink, 2.4));
    p.drawLine(QPointF(4, 28), QPointF(16, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    QPainterPath star;
    const QPointF centre(19, 13);
    // Five rays from ten points, built like the star on the users picture but with radii 5.5 and
    // 2.2 around (19, 13).
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? 5.5 : 2.2;
        const qreal angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (point == 0)
            star.moveTo(at);
        else
            star.lineTo(at);
    }
    star.closeSubpath();
    p.drawPath(star);
}

void magicWandDocumentKey(QPainter &p)
{
    // Shrinks the sheet, lines and cut corner included, to 0.6 of its size; the corner's 5 units
    // are fixed, so passing a smaller rectangle instead would leave the corner large. The sheet
    // then covers about x = 15 to 27 and y = 4 to 20.
    p.save();
    p.translate(12, 2);
    p.scale(0.6, 0.6);
    sheet(p, QRectF(5.5, 3.5, 20, 26), true);
    p.restore();
    keyShape(p, QPointF(13, 17), 0.55);
    magicWand(p);
}

void magicWandFolderKey(QPainter &p)
{
    folder(p, QRectF(11.5, 3.5, 19, 15));
    keyShape(p, QPointF(13, 17), 0.55);
    magicWand(p);
}

// The keyring windows' icons.

// A pencil across the bottom right corner, the mark of an edit.
void cornerPencil(QPainter &p)
{
    // Covers about the same corner as the round badges and is filled, so it must come after the
    // main picture and not be combined with a badge.
    p.setPen(pen(ink, 1));
    p.setBrush(orange);
    QPainterPath pencil;
    pencil.moveTo(18, 29);
    pencil.lineTo(19, 24);
    pencil.lineTo(27, 16);
    pencil.lineTo(31, 20);
    pencil.lineTo(23, 28);
    pencil.closeSubpath();
    p.drawPath(pencil);
}

void keyEdit(QPainter &p)
{
    keyShape(p, QPointF(0, 2), 0.85);
    cornerPencil(p);
}

void keyDelete(QPainter &p)
{
    keyShape(p, QPointF(0, 2), 0.85);
    badge(p, '-');
}

void keysIcon(QPainter &p)
{
    keyShape(p, QPointF(3, 2), 0.8);
    keyShape(p, QPointF(0, 12), 0.8);
}

// Places two disks at 0.8 of their size, the back one to the upper right and the front one to the
// lower left. Each has its own save and restore, so that the second placement starts from the full
// grid again.
void floppyDisks(QPainter &p)
{
    p.save();
    p.translate(6, -2);
    p.scale(0.8, 0.8);
    floppyDisk(p);
    p.restore();
    p.save();
    p.translate(0, 6);
    p.scale(0.8, 0.8);
    floppyDisk(p);
    p.restore();
}

// The document browser's icons.

void lockBadge(QPainter &p)
{
    // The lock is 12 by 15, so from (18, 15) it ends at (30, 30), inside the grid.
    padlock(p, QPointF(18, 15));
}

void folderLock(QPainter &p)
{
    folder(p, QRectF(2.5, 5.5, 22, 17));
    lockBadge(p);
}

void documentEmptyLock(QPainter &p)
{
    emptyDocument(p, false);
    lockBadge(p);
}

// Kind 'e' adds the pencil and any other letter adds the minus badge. The sheet is drawn over the
// folder and rises above its top edge.
void folderWithDocument(QPainter &p, char kind)
{
    folder(p, QRectF(2.5, 8.5, 22, 17));
    sheet(p, QRectF(9.5, 2.5, 12, 15), true);
    if (kind == 'e') {
        cornerPencil(p);
    } else {
        badge(p, '-');
    }
}

void folderAdd(QPainter &p)
{
    folder(p, QRectF(2.5, 5.5, 22, 17));
    badge(p, '+');
}

void editIcon(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(orange);
    QPainterPath pencil;
    pencil.moveTo(5, 27);
    pencil.lineTo(7, 20);
    pencil.lineTo(22, 5);
    pencil.lineTo(27, 10);
    pencil.lineTo(12, 25);
    pencil.closeSubpath();
    p.drawPath(pencil);
    p.setBrush(ink);
    // The dark dot at the lower left marks the pencil's point, so it has to follow the orange
    // fill.
    p.drawEllipse(QPointF(6.5, 25.5), 1.5, 1.5);
}

void folder3Delete(QPainter &p)
{
    folder3Icon(p);
    badge(p, '-');
}

void folderDocumentDelete(QPainter &p) { folderWithDocument(p, 'd'); }
void folderDocumentEdit(QPainter &p) { folderWithDocument(p, 'e'); }

void folder3Add(QPainter &p)
{
    folder3Icon(p);
    badge(p, '+');
}
void folder3Edit(QPainter &p)
{
    folder3Icon(p);
    cornerPencil(p);
}
void mailAdd(QPainter &p)
{
    envelope(p, QRectF(2.5, 6.5, 23, 15));
    badge(p, '+');
}
void mailEdit(QPainter &p)
{
    envelope(p, QRectF(2.5, 6.5, 23, 15));
    cornerPencil(p);
}
void mailDelete(QPainter &p)
{
    envelope(p, QRectF(2.5, 6.5, 23, 15));
    badge(p, '-');
}
// An opened envelope with its letter showing.
void mailOpen2(QPainter &p)
{
    // The envelope is built from back to front: the raised flap, the letter, then the front. In
    // another order the letter would lie behind the flap or on top of the front.
    const QRectF body(3.5, 14.5, 25, 14);
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper.darker(106));
    QPainterPath flap;
    flap.moveTo(body.topLeft());
    flap.lineTo(body.center().x(), 5);
    flap.lineTo(body.topRight());
    flap.closeSubpath();
    p.drawPath(flap);
    sheet(p, QRectF(8.5, 7.5, 15, 14), true);
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    QPainterPath front;
    front.moveTo(body.topLeft());
    // The front has a V cut into its top, 8 deep in the middle, so the letter shows inside the V
    // and its lower corners disappear behind the front.
    front.lineTo(body.center().x(), body.top() + 8);
    front.lineTo(body.topRight());
    front.lineTo(body.bottomRight());
    front.lineTo(body.bottomLeft());
    front.closeSubpath();
    p.drawPath(front);
}
// A window with a gear over its corner: a window's options.
void windowGear(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 4.5, 24, 19));
    p.setBrush(blue);
    p.drawRect(QRectF(2.5, 4.5, 24, 4));
    const QPointF centre(22, 22);
    p.setPen(pen(darkGrey, 3));
    // Eight spokes, 45 degrees apart, run 8 units out from the centre. The disc of radius 6 drawn
    // next covers their inner part, so only the last 2 units show as teeth.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * 3.14159265 / 4;
        p.drawLine(centre, centre + QPointF(8 * std::cos(angle), 8 * std::sin(angle)));
    }
    p.setPen(pen(ink, 1));
    p.setBrush(grey);
    p.drawEllipse(centre, 6, 6);
    p.setBrush(paper);
    p.drawEllipse(centre, 2.2, 2.2);
}

// A sheet with a paper clip over its top edge: a document's attached web page.
void attachedDocument(QPainter &p)
{
    sheet(p, QRectF(5.5, 3.5, 17, 22), true);
    p.setPen(pen(darkGrey, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    // One open line bent like a wire: up the left side, over the top, down the right, round the
    // bottom and up again inside. With no brush set the loops stay empty and the sheet shows
    // through.
    clip.moveTo(11, 14);
    clip.lineTo(11, 3);
    // A negative sweep runs clockwise. From 180 degrees it goes over the top, from (11, 2.5) to
    // (16, 2.5); the second arc, from 0 degrees, goes round the bottom, from (16, 11.5) to (13,
    // 11.5).
    clip.arcTo(QRectF(11, 0, 5, 5), 180, -180);
    clip.lineTo(16, 12);
    clip.arcTo(QRectF(13, 10, 3, 3), 0, -180);
    clip.lineTo(13, 5);
    p.drawPath(clip);
}
void documentAttachmentAdd(QPainter &p)
{
    attachedDocument(p);
    badge(p, '+');
}
void documentAttachmentEdit(QPainter &p)
{
    attachedDocument(p);
    cornerPencil(p);
}
void documentAttachmentDelete(QPainter &p)
{
    attachedDocument(p);
    badge(p, '-');
}
void documentAttachment(QPainter &p) { attachedDocument(p); }
// A document with a key and a tick: its keys have been checked.
void documentEmptyKeysOk(QPainter &p)
{
    emptyDocument(p, false);
    keyShape(p, QPointF(9, 13), 0.55);
    p.setPen(pen(green.darker(130), 1));
    p.setBrush(green);
    // The disc with the tick is drawn here because the shared badge has no tick. It is slightly
    // larger and covers the end of the key.
    p.drawEllipse(QPointF(23, 23), 7, 7);
    p.setPen(pen(Qt::white, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(19.5, 23);
    tick.lineTo(22, 25.5);
    tick.lineTo(26.5, 20.5);
    p.drawPath(tick);
}
void closeIcon(QPainter &p)
{
    p.setPen(pen(red.darker(120), 3.6));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}
// The counterpart of the next picture: the hour hand points to three here and to nine there, and
// the arrow goes right instead of left.
void clockForward(QPainter &p)
{
    dial(p, QPointF(14, 18), 11, 90, 0);
    arrow(p, QPointF(20, 5), QPointF(30, 5), green);
}

void clockBack(QPainter &p)
{
    dial(p, QPointF(18, 18), 11, 270, 0);
    arrow(p, QPointF(12, 5), QPointF(2, 5), blue);
}

void magicWandRecycle(QPainter &p)
{
    // The recycle drawing saves and restores the painter for its own turns. The calls nest, so its
    // turns happen inside this smaller, shifted grid and the wand afterwards is drawn at full
    // size.
    p.save();
    p.translate(11, 1);
    p.scale(0.6, 0.6);
    recycle(p);
    p.restore();
    magicWand(p);
}

// The user group window's and the password wizard's icons.
void userAdd(QPainter &p) { oneUser(p); badge(p, '+'); }
void userDelete(QPainter &p) { oneUser(p); badge(p, '-'); }
// Two persons with the pencil; the add and delete pictures beside it show one.
void usersEdit(QPainter &p) { someUsers(p); cornerPencil(p); }

// A traffic light with one lamp lit: 0 red (top), 1 yellow, 2 green (bottom).
void trafficLight(QPainter &p, int lit)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(QColor(60, 64, 72));
    p.drawRoundedRect(QRectF(9.5, 1.5, 13, 29), 3, 3);
    const QColor colours[] = {red, gold, green};
    for (int lamp = 0; lamp < 3; ++lamp) {
        p.setPen(Qt::NoPen);
        // The lamps that are not lit keep their hue at a third of the brightness, as darker(300)
        // divides it by 3. A number outside 0 to 2 lights none.
        p.setBrush(lamp == lit ? colours[lamp] : colours[lamp].darker(300));
        // The lamps lie at y = 7, 16 and 25, in the order of the colour table.
        p.drawEllipse(QPointF(16, 7 + lamp * 9), 3.6, 3.6);
    }
}
void trafficLightRed(QPainter &p) { trafficLight(p, 0); }
void trafficLightYellow(QPainter &p) { trafficLight(p, 1); }
void trafficLightGreen(QPainter &p) { trafficLight(p, 2); }

void magicWandPasswordField(QPainter &p)
{
    // At 0.75 of its size and 8 to the right, the field covers about x = 9 to 31 and y = 7 to 17,
    // behind the wand.
    p.save();
    p.translate(8, 0);
    p.scale(0.75, 0.75);
    passwordField(p);
    p.restore();
    magicWand(p);
}

// The web browser's navigation icons.
void navArrow(QPainter &p, bool left)
{
    p.setPen(pen(blue.darker(130), 1.2));
    p.setBrush(blue);
    QPainterPath shape;
    // The two directions mirror each other about x = 16: the point is at 4 or 28 and the tail at
    // the opposite one.
    const qreal tip = left ? 4 : 28;
    const qreal base = left ? 16 : 16;
    const qreal tail = left ? 28 : 4;
    shape.moveTo(tip, 16);
    shape.lineTo(base, 5);
    shape.lineTo(base, 11);
    shape.lineTo(tail, 11);
    shape.lineTo(tail, 21);
    shape.lineTo(base, 21);
    shape.lineTo(base, 27);
    shape.closeSubpath();
    p.drawPath(shape);
}
void navLeft(QPainter &p) { navArrow(p, true); }
void navRight(QPainter &p) { navArrow(p, false); }
void navRefresh(QPainter &p)
{
    p.setPen(pen(blue, 3));
    p.setBrush(Qt::NoBrush);
    // Same shape as the green refresh icon, in blue; the numbers are repeated here, so a change of
    // shape has to be made in both.
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
    QPainterPath head;
    head.moveTo(27, 5);
    head.lineTo(27, 14);
    head.lineTo(18, 11);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(head);
}
void homeBlueDarkGrey(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(blue);
    QPainterPath roof;
    roof.moveTo(4, 15);
    roof.lineTo(16, 4);
    roof.lineTo(28, 15);
    roof.closeSubpath();
    p.drawPath(roof);
    p.setBrush(darkGrey);
    p.drawRect(QRectF(8.5, 15.5, 15, 12));
    p.setBrush(paper);
    p.drawRect(QRectF(14, 20, 4, 7.5));
}
void navigateCheck(QPainter &p)
{
    p.setPen(pen(green.darker(120), 4));
    // The two strokes share the point (13, 24), where their round caps form the corner of the
    // tick.
    p.drawLine(QPointF(6, 17), QPointF(13, 24));
    p.drawLine(QPointF(13, 24), QPointF(26, 8));
}
// Both signs share the horizontal bar and zooming in adds the vertical one. The bars reach 4 units
// from the lens's centre, well inside its radius of 9.
void zoomLens(QPainter &p, bool in)
{
    lens(p, QPointF(13, 13), 9);
    p.setPen(pen(ink, 2.2));
    p.drawLine(QPointF(9, 13), QPointF(17, 13));
    if (in)
        p.drawLine(QPointF(13, 9), QPointF(13, 17));
}
void zoomIn(QPainter &p) { zoomLens(p, true); }
void zoomOut(QPainter &p) { zoomLens(p, false); }

using Drawing = std::function<void(QPainter &)>;

// The drawing, made on a 32 by 32 grid, at size by size pixels.
QImage icon(const Drawing &draw, int size = 32)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting; transparent also
    // gives the icon its see-through background.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 32 by 32 grid to the image, so the drawings need not know the size: the factor is 1
    // for an icon and 8 at 256 pixels. The shapes are drawn anew at that size, not enlarged from
    // pixels.
    painter.scale(size / 32.0, size / 32.0);
    draw(painter);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the drawings run, since Qt needs the application object for fonts and
    // text.
    QApplication application(argc, argv);
    // Checked after the application object is made, because that removes the options Qt itself
    // understands from argc and argv; what must remain is the program name and one folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-console-icons RESOURCE_DIR\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/icons/32x32"));
    const struct
    {
        // The file name without ".png", in Latin-1. It may begin with a subfolder, as in
        // "dark_grey/list_style_bullets".
        const char *name;
        Drawing draw;
    } icons[] = {
        {"log_in", logIn},
        {"log_out", logOut},
        {"client_network", clientNetwork},
        {"history2", history},
        {"users", users},
        {"folder3_mail", folderMail},
        {"folder_document", folderDocument},
        {"compass", compass},
        {"document_text_lock", documentLock},
        {"folder_document_lock", folderDocumentLock},
        {"photo_landscape", photoLandscape},
        {"recycle", recycle},
        {"password_field", passwordField},
        {"server_client", serverClient},
        {"undo", undo},
        {"redo", redo},
        {"cut", cut},
        {"copy", copy},
        {"clipboard_paste", clipboardPaste},
        {"magnifying_glass", magnifyingGlass},
        {"find_replace", findReplace},
        {"spellcheck", spellcheck},
        {"font_style_bold", fontStyleBold},
        {"font_style_italics", fontStyleItalics},
        {"font_style_underline", fontStyleUnderline},
        {"text_align_left", textAlignLeft},
        {"text_align_center", textAlignCenter},
        {"text_align_right", textAlignRight},
        {"text_align_justified", textAlignJustified},
        {"indent_increase", indentIncrease},
        {"indent_decrease", indentDecrease},
        {"text", text},
        {"list_style_bullets", listStyleBullets},
        {"dark_grey/list_style_bullets", darkGreyBullets},
        {"blue_dark_grey/list_style_bullets", blueDarkGreyBullets},
        {"list_style_numbered", listStyleNumbered},
        {"green_dark_grey/list_style_numbered", greenNumbered},
        {"orange_dark_grey/list_style_numbered", orangeNumbered},
        {"green_dark_grey/list_style_roman", greenRoman},
        {"orange_dark_grey/list_style_roman", orangeRoman},
        {"code_line", codeLine},
        {"table", table},
        {"table_selection_row", tableSelectionRow},
        {"table_selection_column", tableSelectionColumn},
        {"floppy_disk", floppyDisk},
        {"printer", printer},
        {"document_text", documentText},
        {"folder", folderIcon},
        {"folder_right", folderRight},
        {"folders_right", foldersRight},
        {"home", homeIcon},
        {"houses", housesIcon},
        {"document_empty", documentEmpty},
        {"documents_empty", documentsEmpty},
        {"document_empty_add", documentEmptyAdd},
        {"documents_empty_add", documentsEmptyAdd},
        {"document_empty_delete", documentEmptyDelete},
        {"documents_empty_delete", documentsEmptyDelete},
        {"user", userIcon},
        {"users_star", usersStar},
        {"users_right", usersRight},
        {"users4_right", users4Right},
        {"users_add", usersAdd},
        {"users4_add", users4Add},
        {"users_delete", usersDelete},
        {"users4_delete", users4Delete},
        {"key", keyIcon},
        {"keyhole", keyhole},
        {"refresh", refreshIcon},
        {"calendar", calendarIcon},
        {"calendar_7", calendar7},
        {"checkbox", checkboxIcon},
        {"mail", mailIcon},
        {"mails", mailsIcon},
        {"folder3", folder3Icon},
        {"mail_out", mailOut},
        {"mail_reply", mailReply},
        {"mail_reply_all", mailReplyAll},
        {"mail_forward", mailForward},
        {"key_play", keyPlay},
        {"key_stop", keyStop},
        {"clock", clockIcon},
        {"stopwatch", stopwatch},
        {"hourglass", hourglass},
        {"lock3", lock3},
        {"ok", okIcon},
        {"delete", deleteIcon},
        {"document_empty_clock_back", documentEmptyClockBack},
        {"key_add", keyAdd},
        {"folder_key", folderKey},
        {"signal_flag_checkered", signalFlagCheckered},
        {"key_edit", keyEdit},
        {"key_delete", keyDelete},
        {"keys", keysIcon},
        {"floppy_disks", floppyDisks},
        {"folder_lock", folderLock},
        {"folder_add", folderAdd},
        {"edit", editIcon},
        {"folder3_delete", folder3Delete},
        {"document_empty_lock", documentEmptyLock},
        {"folder_document_delete", folderDocumentDelete},
        {"folder_document_edit", folderDocumentEdit},
        {"folder3_add", folder3Add},
        {"folder3_edit", folder3Edit},
        {"mail_add", mailAdd},
        {"mail_edit", mailEdit},
        {"mail_delete", mailDelete},
        {"mail_open2", mailOpen2},
        {"window_gear", windowGear},
        {"document_attachment", documentAttachment},
        {"document_empty_keys_ok", documentEmptyKeysOk},
        {"document_attachment_add", documentAttachmentAdd},
        {"document_attachment_edit", documentAttachmentEdit},
        {"document_attachment_delete", documentAttachmentDelete},
        {"close", closeIcon},
        {"clock_forward", clockForward},
        {"clock_back", clockBack},
        {"nav_left", navLeft},
        {"nav_right", navRight},
        {"nav_refresh", navRefresh},
        {"home_blue_dark_grey", homeBlueDarkGrey},
        {"navigate_check", navigateCheck},
        {"zoom_in", zoomIn},
        {"zoom_out", zoomOut},
        {"user_add", userAdd},
        {"user_delete", userDelete},
        {"users_edit", usersEdit},
        {"trafficlight_red", trafficLightRed},
        {"trafficlight_yellow", trafficLightYellow},
        {"trafficlight_green", trafficLightGreen},
    };
    // The wizards' watermarks, 256 by 256.
    const struct
    {
        const char *name;
        Drawing draw;
    } watermarks[] = {
        {"magic_wand_document_key", magicWandDocumentKey},
        {"magic_wand_folder_key", magicWandFolderKey},
        {"magic_wand_recycle", magicWandRecycle},
        {"magic_wand_password_field", magicWandPasswordField},
    };
    // A picture that cannot be written is reported and the loops go on, so one run names each
    // failure. The exit code is then 1; a wrong call gives 2.
    bool ok = true;
    for (const auto &entry : icons) {
        const QString path = directory.filePath(QString::fromLatin1(entry.name) + ".png");
        directory.mkpath(QFileInfo(path).path());
        if (!icon(entry.draw).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    const QDir large(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/icons/256x256"));
    // Creates the folder itself, with missing parents. Once is enough here because the watermark
    // names contain no subfolder.
    large.mkpath(QStringLiteral("."));
    for (const auto &entry : watermarks) {
        const QString path = large.filePath(QString::fromLatin1(entry.name) + ".png");
        // Unlike the icons, these ask for 256 pixels.
        if (!icon(entry.draw, 256).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
