// Draws the images of the viewer's resource bundle into a folder and writes
// the bundle's description ("viewerResources.qrc") beside them, so that the
// build holds no binary files. Usage: viewerImageMaker <folder>; an empty
// name (the working folder) or an option is a usage error, not a folder.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Drawing = std::function<void(QPainter&, QRectF const&)>;

// The name serves twice in main, as the file name in the output folder and as the entry in the
// resource description. It is a bare pointer that nothing here frees, so it must point to text
// that outlives the table, as the literals in images() do.
struct Image {
  char const* name;
  int width;
  int height;
  Drawing draw;
};

QColor const theInk(40, 40, 48);
QColor const theBlue(40, 96, 200);
QColor const theRed(200, 40, 40);
QColor const theGreen(32, 150, 64);
QColor const theOrange(230, 140, 20);
QColor const theGrey(150, 150, 160);

// Points right, with its left edge pulled in from the corners. In a 16 by 16 square the corners
// are (3,2), (3,14) and (14,8), so a caller that passes a smaller rectangle must leave room for
// these fixed margins.
void triangle(QPainter& p, QRectF const& r, QColor const& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({r.topLeft() + QPointF(3, 2), r.bottomLeft() + QPointF(3, -2),
                           QPointF(r.right() - 2, r.center().y())}));
}

// The inset is taken off all four sides, so 3 in a 16 pixel square gives a circle 10 wide, and a
// rectangle that is not square gives an ellipse. The painter is left without a pen, so a caller
// that draws lines afterwards has to set one again.
void disc(QPainter& p, QRectF const& r, QColor const& c, double inset) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
}

// The outline is centred on the rectangle's edge, so the right and bottom edges are drawn one
// pixel further in to keep the stroke inside. With inset 0, a 16 pixel square is outlined from 0
// to 15.
void box(QPainter& p, QRectF const& r, QColor const& fill, double inset) {
  p.setPen(QPen(theInk, 1));
  p.setBrush(fill);
  p.drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
}

// The three lines share an origin four pixels in from the bottom left corner, (4,12) in a 16 pixel
// square. The blue one is drawn last and so lies on top where they meet. The threeAxisMode drawing
// puts its dot on this same point.
void axes(QPainter& p, QRectF const& r) {
  QPointF const o(r.left() + 4, r.bottom() - 4);
  p.setPen(QPen(theRed, 2));
  p.drawLine(o, QPointF(r.right() - 1, o.y()));
  p.setPen(QPen(theGreen, 2));
  p.drawLine(o, QPointF(o.x(), r.top() + 1));
  p.setPen(QPen(theBlue, 2));
  p.drawLine(o, QPointF(r.center().x() + 2, r.center().y() - 1));
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor const& c) {
  p.setPen(QPen(c, 2));
  p.drawLine(from, to);
  // The divisor is never below 1, so two equal points give a zero direction and a head shrunk to a
  // point instead of a division by zero.
  QPointF const d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  QPointF const n(-d.y(), d.x());
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // The head reaches two units beyond the end point, so callers stop the line short of where the
  // tip should be. From (8,1) to (8,7) the direction is (0,1): the tip lands on (8,9) and the back
  // corners on (5,4) and (11,4).
  p.drawPolygon(QPolygonF({to + d * 2, to - d * 3 + n * 3, to - d * 3 - n * 3}));
}

// The sheet is narrower than the rectangle and its three lines sit at fixed heights 5, 8 and 11
// below the top, so it suits icons of 15 or 16 pixels and does not scale.
void page(QPainter& p, QRectF const& r, QColor const& mark) {
  box(p, QRectF(r.left() + 2, r.top() + 1, r.width() - 5, r.height() - 1), Qt::white, 0);
  p.setPen(QPen(mark, 1));
  for (int i = 0; i < 3; ++i) {
    double const y = r.top() + 5 + 3 * i;
    p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 6, y));
  }
}

// The front face is kept small enough for the top and side faces, which are the front's edges
// shifted by (4,-4). In a 16 pixel square the front spans (1,5) to (10,14) and the far corner is
// (14,1). A transparent fill leaves only the edges, and the style changes only the pen.
void cube(QPainter& p, QRectF const& r, QColor const& fill, Qt::PenStyle style) {
  p.setPen(QPen(theInk, 1, style));
  p.setBrush(fill);
  QRectF const front(r.left() + 1, r.top() + 5, r.width() - 7, r.height() - 7);
  p.drawRect(front);
  p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + QPointF(4, -4),
                           front.topRight() + QPointF(4, -4), front.topRight()}));
  p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + QPointF(4, -4),
                           front.bottomRight() + QPointF(4, -4), front.bottomRight()}));
}

void eye(QPainter& p, QRectF const& r) {
  QPainterPath lid;
  lid.moveTo(r.left() + 1, r.center().y());
  // The control points lie outside the rectangle because a quadratic curve goes only halfway
  // towards its control point. At 16 by 15 the upper lid peaks at y 2.75 and the lower one at
  // 12.25, which leaves room for the iris from 4.5 to 10.5.
  lid.quadTo(r.center().x(), r.top() - 2, r.right() - 1, r.center().y());
  lid.quadTo(r.center().x(), r.bottom() + 2, r.left() + 1, r.center().y());
  p.setPen(QPen(theInk, 1));
  p.setBrush(Qt::white);
  p.drawPath(lid);
  disc(p, QRectF(r.center().x() - 3, r.center().y() - 3, 6, 6), theBlue, 0);
}

void crossHair(QPainter& p, QRectF const& r, QColor const& c) {
  p.setPen(QPen(c, 1));
  // A brush set by an earlier shape would fill the circle, so it is switched off first. The lines
  // end two pixels outside the circle.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r.adjusted(3, 3, -3, -3));
  p.drawLine(QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.bottom() - 1));
  p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.right() - 1, r.center().y()));
}

// Strokes run from a foot line through base, elbow and wrist to a short drop at the end. The
// offsets are fixed distances from the edges, so a larger rectangle stretches the arm but not its
// foot. The round caps close the joints between the separately drawn lines.
void arm(QPainter& p, QRectF const& r, QColor const& c) {
  p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
  QPointF const base(r.left() + 3, r.bottom() - 2), elbow(r.left() + 6, r.top() + 5),
      wrist(r.right() - 3, r.top() + 6);
  p.drawLine(QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.left() + 8, r.bottom() - 1));
  p.drawLine(base, elbow);
  p.drawLine(elbow, wrist);
  p.drawLine(wrist, wrist + QPointF(0, 4));
}

// Each entry is drawn on a painter of its own, so pen and brush settings carry over between the
// shapes of one image but not to the next image. Some drawings use plain coordinates instead of
// the rectangle's edges, which holds only because main passes a rectangle at (0,0) and their size
// is 16 by 16.
std::vector<Image> images() {
  return {
      {"tolvane.png", 32, 32,
       [](QPainter& p, QRectF const& r) {
         disc(p, r, theBlue, 1);
         arm(p, r.adjusted(6, 6, -6, -6), Qt::white);
       }},
      {"centerOfInterestMode.png", 16, 15, [](QPainter& p, QRectF const& r) { crossHair(p, r, theRed); }},
      {"eyeMode.png", 16, 15, [](QPainter& p, QRectF const& r) { eye(p, r); }},
      {"guideAxis.png", 16, 15, [](QPainter& p, QRectF const& r) { axes(p, r); }},
      {"loadPath.png", 16, 15,
       [](QPainter& p, QRectF const& r) {
         page(p, r, theGreen);
         arrow(p, QPointF(r.right() - 2, r.top() + 2), QPointF(r.center().x(), r.bottom() - 4), theGreen);
       }},
      {"savePath.png", 16, 15,
       [](QPainter& p, QRectF const& r) {
         page(p, r, theBlue);
         arrow(p, QPointF(r.center().x(), r.bottom() - 3), QPointF(r.right() - 3, r.top() + 3), theBlue);
       }},
      {"stereoMode.png", 16, 15,
       [](QPainter& p, QRectF const& r) {
         disc(p, QRectF(r.left(), r.top() + 3, 8, 8), theRed, 0);
         disc(p, QRectF(r.right() - 8, r.top() + 3, 8, 8), theBlue, 0);
       }},
      {"backfaceCullMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) { cube(p, r, theGrey, Qt::DashLine); }},
      {"boundingVolume.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         cube(p, r, Qt::transparent, Qt::DotLine);
         disc(p, r, theOrange, 5);
       }},
      {"centerOfMass.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         disc(p, r, theInk, 2);
         // The disc before this left no pen, so the white quarters get no outline. Qt counts
         // angles in sixteenths of a degree, anticlockwise from the right, so these two pies are
         // the upper right and the lower left quarter.
         p.setBrush(Qt::white);
         p.drawPie(r.adjusted(3, 3, -3, -3), 0, 90 * 16);
         p.drawPie(r.adjusted(3, 3, -3, -3), 180 * 16, 90 * 16);
       }},
      {"configureValues.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         for (int i = 0; i < 3; ++i) {
           double const y = r.top() + 3 + 5 * i;
           // The pen is set again on each turn because disc removes it. The rows lie at 3, 8 and
           // 13 and the knobs start at 3, 7 and 11, so they step to the right going down.
           p.setPen(QPen(theInk, 1));
           p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
           disc(p, QRectF(r.left() + 3 + 4 * i, y - 2, 5, 5), theBlue, 0);
         }
       }},
      {"detail.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(r.left() + 1, r.top() + 1, 9, 9));
         p.drawLine(QPointF(r.left() + 9, r.top() + 9), r.bottomRight() - QPointF(1, 1));
       }},
      {"ellipsoid.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 1));
         p.setBrush(theOrange);
         p.drawEllipse(r.adjusted(1, 4, -1, -4));
       }},
      {"flatShadedMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) { cube(p, r, theGrey, Qt::SolidLine); }},
      {"graph.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 1));
         p.drawLine(r.bottomLeft() + QPointF(1, -1), r.bottomRight() - QPointF(1, 1));
         p.drawLine(r.bottomLeft() + QPointF(1, -1), r.topLeft() + QPointF(1, 1));
         p.setPen(QPen(theRed, 1.5));
         p.drawPolyline(QPolygonF({QPointF(2, 12), QPointF(6, 6), QPointF(9, 9), QPointF(14, 2)}));
       }},
      {"guideMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         crossHair(p, r, theGreen);
         arrow(p, r.center(), r.topRight() + QPointF(-2, 2), theGreen);
       }},
      {"hierarchy.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 1));
         // The connecting lines come first so that the boxes cover their ends. They stop at x 10,
         // inside the two right boxes, which start at 9.
         p.drawLine(QPointF(4, 4), QPointF(4, 12));
         p.drawLine(QPointF(4, 8), QPointF(10, 8));
         p.drawLine(QPointF(4, 12), QPointF(10, 12));
         box(p, QRectF(r.left() + 1, r.top() + 1, 6, 5), theBlue, 0);
         box(p, QRectF(r.left() + 9, r.top() + 6, 6, 4), theGreen, 0);
         box(p, QRectF(r.left() + 9, r.top() + 10, 6, 4), theGreen, 0);
       }},
      {"lightingMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         disc(p, r, QColor(250, 210, 40), 4);
         p.setPen(QPen(theOrange, 1));
         for (int i = 0; i < 8; ++i) {
           double const a = i * 3.14159265 / 4;
           QPointF const d(std::cos(a), std::sin(a));
           // The rays point in eight directions, 45 degrees apart, and run from 5 to 7.5 units
           // from the centre. The disc's radius is 4, so a gap of one unit stays between disc and
           // rays.
           p.drawLine(r.center() + d * 5, r.center() + d * 7.5);
         }
       }},
      {"movieMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         box(p, r.adjusted(1, 3, -4, -3), theInk, 0);
         p.setBrush(theInk);
         p.drawPolygon(QPolygonF({QPointF(12, 8), QPointF(15, 5), QPointF(15, 11)}));
       }},
      {"network.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         // The links are drawn before the discs, which are centred on the line ends and hide them.
         p.setPen(QPen(theInk, 1));
         p.drawLine(QPointF(4, 4), QPointF(12, 12));
         p.drawLine(QPointF(12, 4), QPointF(4, 12));
         for (QPointF const c : {QPointF(4, 4), QPointF(12, 4), QPointF(4, 12), QPointF(12, 12)}) {
           disc(p, QRectF(c - QPointF(3, 3), QSizeF(6, 6)), theBlue, 0);
         }
         (void)r;
       }},
      {"open.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 1));
         p.setBrush(theOrange);
         p.drawPolygon(QPolygonF(
             {QPointF(1, 4), QPointF(6, 4), QPointF(7, 5), QPointF(14, 5), QPointF(14, 13), QPointF(1, 13)}));
         (void)r;
       }},
      {"pause.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(Qt::NoPen);
         p.setBrush(theBlue);
         p.drawRect(QRectF(r.left() + 3, r.top() + 2, 3, r.height() - 4));
         p.drawRect(QRectF(r.right() - 6, r.top() + 2, 3, r.height() - 4));
       }},
      {"play.png", 16, 16, [](QPainter& p, QRectF const& r) { triangle(p, r, theGreen); }},
      {"playbackGuide.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         crossHair(p, r, theGreen);
         triangle(p, r.adjusted(5, 5, -2, -2), theInk);
       }},
      {"playbackManipulator.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         arm(p, r, theBlue);
         triangle(p, r.adjusted(7, 7, 0, 0), theInk);
       }},
      {"record.png", 16, 16, [](QPainter& p, QRectF const& r) { disc(p, r, theRed, 3); }},
      {"refresh.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theGreen, 2));
         p.setBrush(Qt::NoBrush);
         // The arc starts at 30 degrees and sweeps 300, which leaves a gap of 60 degrees on the
         // right. The arrow starts close to the upper end of the arc, so the two strokes read as
         // one.
         p.drawArc(r.adjusted(3, 3, -3, -3), 30 * 16, 300 * 16);
         arrow(p, QPointF(r.right() - 4, r.top() + 6), QPointF(r.right() - 3, r.top() + 3), theGreen);
       }},
      {"repeat.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theBlue, 2));
         p.setBrush(Qt::NoBrush);
         p.drawRoundedRect(r.adjusted(2, 4, -2, -4), 3, 3);
         triangle(p, r.adjusted(5, 4, -4, -4), theBlue);
       }},
      {"save.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         box(p, r.adjusted(1, 1, 0, 0), theBlue, 0);
         box(p, QRectF(r.left() + 4, r.top() + 2, 7, 5), Qt::white, 0);
         box(p, QRectF(r.left() + 4, r.top() + 9, 8, 5), theGrey, 0);
       }},
      {"smoothShadingMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         // The bright spot sits up and left of the ball's centre. The ball's far side is about
         // 11.2 units from that spot, beyond the radius of 9, and there the gradient keeps its
         // last colour.
         QRadialGradient shade(r.center() - QPointF(3, 3), 9);
         shade.setColorAt(0, Qt::white);
         shade.setColorAt(1, theBlue);
         p.setPen(Qt::NoPen);
         p.setBrush(shade);
         p.drawEllipse(r.adjusted(1, 1, -1, -1));
       }},
      {"stop.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(Qt::NoPen);
         p.setBrush(theRed);
         p.drawRect(r.adjusted(3, 3, -3, -3));
       }},
      {"textureMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(Qt::NoPen);
         for (int i = 0; i < 4; ++i) {
           for (int j = 0; j < 4; ++j) {
             // Fields whose column and row add up to an odd number get the ink. Four fields of
             // four pixels fill the 16 pixel image exactly.
             p.setBrush((i + j) % 2 ? theInk : theOrange);
             p.drawRect(QRectF(r.left() + 4 * i, r.top() + 4 * j, 4, 4));
           }
         }
       }},
      {"threeAxisMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         axes(p, r);
         disc(p, QRectF(r.left() + 2, r.bottom() - 6, 4, 4), theInk, 0);
       }},
      {"ultrasoundMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setBrush(Qt::NoBrush);
         for (int i = 0; i < 3; ++i) {
           p.setPen(QPen(theBlue, 1));
           // Each step moves the left edge out by 4 and widens the frame by 8, and lowers the top
           // by 1 while taking 2 off the height, so all the frames stay centred on (5,8).
           QRectF const wave(r.left() - 4 * i, r.top() + 2 + i, 10 + 8 * i, r.height() - 4 - 2 * i);
           p.drawArc(wave, -45 * 16, 90 * 16);
         }
       }},
      {"wireframeMode.png", 16, 16,
       [](QPainter& p, QRectF const& r) { cube(p, r, Qt::transparent, Qt::SolidLine); }},
      {"xmlHierarchy.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         page(p, r, theOrange);
         p.setPen(QPen(theRed, 1));
         p.drawLine(QPointF(5, 13), QPointF(3, 11));
         p.drawLine(QPointF(3, 11), QPointF(5, 9));
         p.drawLine(QPointF(9, 13), QPointF(11, 11));
         p.drawLine(QPointF(11, 11), QPointF(9, 9));
       }},
      {"zeroMomentPoint.png", 16, 16,
       [](QPainter& p, QRectF const& r) {
         p.setPen(QPen(theInk, 1));
         p.setBrush(theGrey);
         p.drawRect(r.adjusted(1, 9, -1, -2));
         arrow(p, QPointF(r.center().x(), r.top() + 1), QPointF(r.center().x(), r.top() + 7), theRed);
       }},
  };
}

// The load options as two columns of machines, client left and server
// right, one row per option, with what travels between them.
void drawLoadOptions(QPainter& p, QRectF const& r) {
  // The image that main passes is created without being filled, so this fill is what gives its
  // background defined pixels.
  p.fillRect(r, Qt::white);
  double const rowHeight = r.height() / 5;
  for (int option = 0; option < 5; ++option) {
    QRectF const row(r.left(), r.top() + option * rowHeight, r.width(), rowHeight);
    QRectF const client(row.left() + 8, row.top() + 6, 40, rowHeight - 12);
    QRectF const server(row.right() - 48, row.top() + 6, 40, rowHeight - 12);
    // Options 0 to 2 load on the client and options 0, 3 and 4 on the server. Option 1 sends to
    // the server and option 4 to the client, options 0 and 3 get a dashed line, and option 2 gets
    // nothing between the machines.
    bool const clientLoads = option <= 2;
    bool const serverLoads = option == 0 || option >= 3;
    box(p, client, clientLoads ? theBlue : theGrey, 0);
    box(p, server, serverLoads ? theGreen : theGrey, 0);
    double const y = row.center().y();
    if (option == 1) {
      // The end point stays six units off the box, not four, because the head reaches two further.
      // In the 168 wide image the server starts at 120, the line ends at 114 and the tip at 116.
      arrow(p, QPointF(client.right() + 4, y), QPointF(server.left() - 6, y), theRed);
    } else if (option == 4) {
      arrow(p, QPointF(server.left() - 4, y), QPointF(client.right() + 6, y), theRed);
    } else if (option != 2) {
      p.setPen(QPen(theInk, 1, Qt::DashLine));
      p.drawLine(QPointF(client.right() + 4, y), QPointF(server.left() - 4, y));
    }
  }
}

// A file takes what it is given into its buffer: only the flush shows
// whether the bytes reached the disk.
bool writeInPlace(QString const& fileName, QByteArray const& bytes) {
  QFile file(fileName);
  // The conditions run in order and stop at the first failure, and a short write counts as one.
  // The error is asked for once more after the close, so that a failure in closing counts too.
  bool const written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

// A file cut short (the disk full, the run stopped) must not stand under its
// name, newer than this program, where a build tool takes it for made: the
// bytes go to a file beside it, which takes its place once all are written.
// What is no plain file (a device, a link) is written in place.
bool writeFile(QString const& fileName, QByteArray const& bytes) {
  QFileInfo const target(fileName);
  // Renaming over a link would replace the link instead of the file it points to. A target that
  // does not exist yet is neither case and goes by way of the partial file.
  if (target.isSymLink() || (target.exists() && !target.isFile())) return writeInPlace(fileName, bytes);
  QString const partial = fileName + QString::fromLatin1(".partial");
  // On POSIX systems std::rename puts the new file in place of an existing one in a single step,
  // whereas QFile::rename refuses when the target exists. If either step fails, the old target is
  // left as it was and the partial file is removed.
  if (writeInPlace(partial, bytes) &&
      std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(fileName).constData()) == 0)
    return true;
  QFile::remove(partial);
  return false;
}

// The picture is encoded in memory first, so a failure to encode touches no file on the disk.
bool writePng(QImage const& image, QString const& fileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && writeFile(fileName, bytes);
}

// The low byte goes first whatever the machine's own byte order, as BMP requires: 0x1234 is stored
// as 34 12. put32 builds on this by writing the low half before the high half.
void put16(QByteArray& out, unsigned int v) {
  out.append(char(v & 0xff));
  out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& out, unsigned int v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// Qt writes no 4-bit BMP, so the file is put together here: the image is
// reduced to a 16-colour palette and stored bottom row first, two pixels a
// byte, rows padded to four bytes.
bool writeBmp4(QImage const& image, QString const& fileName) {
  QVector<QRgb> palette = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                           qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                           qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                           qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
  // The indices that come out refer to this palette's order, so the same list must be written to
  // the file unchanged. It has 16 entries, so an index fits in four bits.
  QImage const indexed = image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
  // Two pixels share a byte, an odd last pixel takes a byte of its own, and the sum is rounded up
  // to a multiple of four. A width of 5 needs 3 bytes and gets 4; a width of 168 needs 84 and
  // keeps them.
  int const rowBytes = ((indexed.width() + 1) / 2 + 3) / 4 * 4;
  unsigned int const pixelBytes = rowBytes * indexed.height();
  // The pixels follow a file header of 14 bytes, an info header of 40 and 16 palette entries of 4
  // bytes, so they start at 118. For 168 by 180 pixels the rows take 15120 bytes and the file
  // 15238.
  unsigned int const offset = 14 + 40 + 16 * 4;
  QByteArray out;
  out.append("BM");
  put32(out, offset + pixelBytes);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, indexed.width());
  // A positive height tells readers that the bottom row comes first, which the loop over the rows
  // has to match.
  put32(out, indexed.height());
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);
  put32(out, pixelBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 16);
  put32(out, 16);
  // BMP stores a palette entry as blue, green, red and a zero byte.
  for (QRgb const c : palette) {
    out.append(char(qBlue(c)));
    out.append(char(qGreen(c)));
    out.append(char(qRed(c)));
    out.append(char(0));
  }
  for (int y = indexed.height() - 1; y >= 0; --y) {
    uchar const* line = indexed.constScanLine(y);
    QByteArray row(rowBytes, char(0));
    for (int x = 0; x < indexed.width(); ++x) {
      // The left pixel of a pair goes into the high half of the byte: indices 12 and 3 become
      // 0xC3. The row starts out as zeros, so the halves can be combined with OR and the padding
      // stays zero.
      row[x / 2] = char(row[x / 2] | ((line[x] & 0xf) << (x % 2 ? 0 : 4)));
    }
    out.append(row);
  }
  return writeFile(fileName, out);
}

}  // namespace

// Returns 2 for wrong usage and 1 when a folder or file cannot be made. No Qt application object
// is created, which is enough for shapes painted on a QImage; drawing text would need one for its
// fonts.
int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  QDir const folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
    return 1;
  }
  // The description grows in memory along with the images and is written last, so a run that fails
  // on an image writes no new description.
  QString qrc =
      QString::fromLatin1("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/images\">\n");
  for (Image const& image : images()) {
    QImage picture(image.width, image.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawings leave much of the area untouched.
    picture.fill(Qt::transparent);
    {
      // The block ends the painter before the picture is saved, since the image must not be in use
      // by an active painter then.
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::Antialiasing);
      image.draw(painter, QRectF(0, 0, image.width, image.height));
    }
    QString const name = QString::fromLatin1(image.name);
    if (!writePng(picture, folder.filePath(name))) {
      std::fprintf(stderr, "cannot write %s\n", image.name);
      return 1;
    }
    // PNG data is already compressed, so a second pass would gain little. The bitmap's plain rows
    // are compressed when the bundle is built.
    qrc += QString::fromLatin1("  <file compress-algo=\"none\">%1</file>\n").arg(name);
  }
  QImage options(168, 180, QImage::Format_RGB32);
  {
    QPainter painter(&options);
    drawLoadOptions(painter, QRectF(0, 0, 168, 180));
  }
  if (!writeBmp4(options, folder.filePath(QString::fromLatin1("loadOption.bmp")))) {
    std::fprintf(stderr, "cannot write loadOption.bmp\n");
    return 1;
  }
  qrc += QString::fromLatin1("  <file compress=\"9\" threshold=\"0\">loadOption.bmp</file>\n");
  qrc += QString::fromLatin1("</qresource>\n</RCC>\n");
  if (!writeFile(folder.filePath(QString::fromLatin1("viewerResources.qrc")), qrc.toUtf8())) {
    std::fprintf(stderr, "cannot write viewerResources.qrc\n");
    return 1;
  }
  return 0;
}
