// instruction-picture: draws the picture of the window's instructions, a timetable program's
// screen with the five steps of copying the list of absences marked in red, numbered 1 to 5:
// the tab, the absence-list button, the one-week date range, the detail level 3, the copy
// button. Writes a 24-bit PNG of 893 x 233 pixels to the path given as argument. No circle or
// arrow may cover a text of the screen: the program checks it pixel by pixel and writes nothing,
// with status 70, when one does.
//
// The picture is kept in window/resources/instructions.png; run this again after changing it:
//   instruction-picture window/resources/instructions.png

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace {

constexpr int Width = 893;
constexpr int Height = 233;

const QColor Face(236, 233, 216);
const QColor Shadow(160, 160, 160);
const QColor Marker(220, 0, 0);

QFont Font(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void Raised(QPainter &p, QRect r, const QColor &fill = Face)
{
    p.fillRect(r, fill);
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Shadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void Sunken(QPainter &p, QRect r)
{
    p.fillRect(r, Qt::white);
    p.setPen(Shadow);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
}

// The texts of the drawn screen, with the box each takes: no mark may cross one.
struct ScreenText
{
    QString text;
    QRect box;
};
QList<ScreenText> screenTexts;

void Text(QPainter &p, QRect r, const QString &text, int pixelSize = 11, bool bold = false,
          Qt::Alignment align = Qt::AlignCenter, const QColor &colour = Qt::black)
{
    p.setFont(Font(pixelSize, bold));
    p.setPen(colour);
    QRect box;
    p.drawText(r, static_cast<int>(align), text, &box);
    screenTexts.append({text, box});
}

// The ring around a control: the control with a margin on each side.
QRectF Ring(QRect control, double marginX = 8, double marginY = 6)
{
    return QRectF(control).adjusted(-marginX, -marginY, marginX, marginY);
}

// A red ring, and an arrow from a numbered badge to the ring: the arrow runs from the badge
// towards the point given (the ring's centre unless told otherwise) and ends where it meets the
// ring.
void Mark(QPainter &p, QRectF ring, QPoint badge, int number, std::optional<QPointF> towards = {})
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Marker, 3);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);

    const QPointF centre = ring.center();
    const QPointF from(badge);
    const QPointF aim = towards.value_or(centre);
    const double length = std::hypot(aim.x() - from.x(), aim.y() - from.y());
    const QPointF unit((aim.x() - from.x()) / length, (aim.y() - from.y()) / length);
    // The first point of the ray from the badge on the ellipse: the smaller root of
    // |(from + t unit - centre) / (a, b)|^2 = 1.
    const double a = ring.width() / 2;
    const double b = ring.height() / 2;
    const double dx = from.x() - centre.x();
    const double dy = from.y() - centre.y();
    const double qa = unit.x() * unit.x() / (a * a) + unit.y() * unit.y() / (b * b);
    const double qb = 2 * (dx * unit.x() / (a * a) + dy * unit.y() / (b * b));
    const double qc = dx * dx / (a * a) + dy * dy / (b * b) - 1;
    const double t = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    const QPointF tip = from + unit * t;
    const QPointF start = from + unit * 11;
    p.drawLine(start, tip);
    const QPointF normal(-unit.y(), unit.x());
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - unit * 10 + normal * 5);
    head.lineTo(tip - unit * 10 - normal * 5);
    head.closeSubpath();
    p.fillPath(head, Marker);

    p.setBrush(Marker);
    p.setPen(Qt::NoPen);
    p.drawEllipse(from, 11, 11);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setFont(Font(14, true));
    p.setPen(Qt::white);
    p.drawText(QRect(badge.x() - 11, badge.y() - 11, 22, 22), Qt::AlignCenter,
               QString::number(number));
}

struct Picture
{
    QImage image;
    // The texts of the screen that a mark covers, even by one pixel.
    QStringList crossed;
};

Picture Draw()
{
    screenTexts.clear();
    QImage image(Width, Height, QImage::Format_RGB888);
    image.fill(Face);
    QPainter p(&image);

    // Title bar.
    QLinearGradient title(0, 0, Width, 0);
    title.setColorAt(0, QColor(10, 36, 106));
    title.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(0, 0, Width, 18, title);
    Text(p, {320, 0, 400, 18}, QStringLiteral("Emploi du temps - Professeurs"), 11, true,
         Qt::AlignLeft | Qt::AlignVCenter, Qt::white);

    // Tabs.
    const QStringList tabs = {QStringLiteral("Emploi du temps"), QStringLiteral("Absences"),
                              QStringLiteral("Remplacements"), QStringLiteral("Salles"),
                              QStringLiteral("Edition")};
    int x = 8;
    QRect absenceTab;
    for (const QString &tab : tabs) {
        const int w = 16 + 7 * static_cast<int>(tab.size());
        const QRect r(x, 24, w, 20);
        const bool open = tab == QStringLiteral("Absences");
        Raised(p, open ? r.adjusted(0, -2, 0, 1) : r, open ? QColor(250, 250, 240) : Face);
        Text(p, r, tab, 11, open);
        if (open)
            absenceTab = r;
        x += w + 2;
    }
    p.setPen(Shadow);
    p.drawLine(0, 45, Width, 45);

    // Tool bar: the absence list, the week, the detail level, the copy.
    const QRect listButton(14, 56, 130, 24);
    Raised(p, listButton);
    Text(p, listButton, QStringLiteral("Liste des absences"));

    Text(p, {170, 56, 24, 24}, QStringLiteral("du"), 11, false, Qt::AlignRight | Qt::AlignVCenter);
    const QRect from(198, 58, 78, 20);
    Sunken(p, from);
    Text(p, from, QStringLiteral("lun. 07/12"));
    Text(p, {280, 56, 20, 24}, QStringLiteral("au"));
    const QRect to(302, 58, 78, 20);
    Sunken(p, to);
    Text(p, to, QStringLiteral("ven. 11/12"));
    const QRect dates = from.united(to).adjusted(-28, 0, 0, 0);

    Text(p, {410, 56, 110, 24}, QStringLiteral("Niveau de d\u00E9tail"), 11, false,
         Qt::AlignRight | Qt::AlignVCenter);
    QRect level3;
    for (int level = 1; level <= 4; ++level) {
        const QRect r(526 + (level - 1) * 26, 58, 22, 20);
        Raised(p, r, level == 3 ? QColor(255, 255, 255) : Face);
        Text(p, r, QString::number(level), 11, level == 3);
        if (level == 3)
            level3 = r;
    }

    const QRect copyButton(660, 56, 92, 24);
    Raised(p, copyButton);
    // A small clipboard before the word.
    p.fillRect(copyButton.x() + 8, copyButton.y() + 5, 10, 14, QColor(180, 140, 80));
    p.fillRect(copyButton.x() + 10, copyButton.y() + 8, 6, 9, Qt::white);
    Text(p, copyButton.adjusted(18, 0, 0, 0), QStringLiteral("Copier"));

    // The list itself.
    const QRect grid(14, 96, 865, 128);
    Sunken(p, grid);
    const QStringList heads = {QStringLiteral("Professeurs"), QStringLiteral("Mati\u00E8re"),
                               QStringLiteral("Classe"), QStringLiteral("Salle"),
                               QStringLiteral("Date")};
    const int widths[] = {180, 160, 90, 90, 345};
    const QStringList rows[] = {
            {QStringLiteral("M. DURAND"), QStringLiteral("Math\u00E9matiques"),
             QStringLiteral("4A"), QStringLiteral("101"),
             QStringLiteral("07/12/26 de 08h00 \u00E0 09h00")},
            {QStringLiteral("M. DURAND"), QStringLiteral("Math\u00E9matiques"),
             QStringLiteral("3B"), QStringLiteral("102"),
             QStringLiteral("07/12/26 de 10h00 \u00E0 11h00")},
            {QStringLiteral("Mme MARTIN"), QStringLiteral("Histoire"), QStringLiteral("5C"),
             QStringLiteral("204"), QStringLiteral("08/12/26 de 14h25 \u00E0 15h25")},
            {QStringLiteral("Mme MARTIN"), QStringLiteral("Histoire"), QStringLiteral("6D"),
             QStringLiteral("204"), QStringLiteral("10/12/26 de 09h00 \u00E0 10h00")},
            {QStringLiteral("M. NGUYEN"), QStringLiteral("EPS"), QStringLiteral("4A"),
             QStringLiteral("Gymnase"), QStringLiteral("11/12/26 de 13h30 \u00E0 15h30")},
    };
    x = grid.x() + 1;
    for (int c = 0; c < heads.size(); ++c) {
        const QRect head(x, grid.y() + 1, widths[c], 18);
        Raised(p, head);
        Text(p, head.adjusted(4, 0, 0, 0), heads[c], 11, true, Qt::AlignLeft | Qt::AlignVCenter);
        int y = head.bottom() + 2;
        for (const QStringList &row : rows) {
            Text(p, QRect(x + 4, y, widths[c] - 4, 20), row[c], 11, false,
                 Qt::AlignLeft | Qt::AlignVCenter);
            y += 21;
        }
        x += widths[c];
    }

    // The five steps, in order, on a layer of their own, so that what they cover is known pixel
    // by pixel.
    QImage marks(Width, Height, QImage::Format_ARGB32_Premultiplied);
    marks.fill(Qt::transparent);
    QPainter m(&marks);
    // The badges stand where the screen has no text: 2 and 3 in the list's empty column
    // spaces, 4 above the tool bar, and the arrows run between the texts.
    Mark(m, Ring(absenceTab), {absenceTab.left() - 40, 11}, 1);
    Mark(m, Ring(listButton), {145, 165}, 2);
    const QRectF datesRing = Ring(dates, 10, 10);
    Mark(m, datesRing, {320, 175}, 3, QPointF(320, datesRing.center().y()));
    Mark(m, Ring(level3), {level3.center().x() - 30, 30}, 4);
    Mark(m, Ring(copyButton), {copyButton.right() + 60, 30}, 5);
    m.end();

    Picture picture;
    for (const ScreenText &text : std::as_const(screenTexts)) {
        const QRect box = text.box.intersected(marks.rect());
        bool covered = false;
        for (int y = box.top(); y <= box.bottom() && !covered; ++y) {
            for (int x = box.left(); x <= box.right() && !covered; ++x)
                covered = qAlpha(marks.pixel(x, y)) != 0;
        }
        if (covered)
            picture.crossed.append(text.text);
    }
    p.drawImage(0, 0, marks);
    p.end();
    picture.image = image;
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "Usage : instruction-picture fichier.png\n";
        return 64;
    }
    const Picture picture = Draw();
    if (!picture.crossed.isEmpty()) {
        err << "instruction-picture : un repère couvre le texte « "
            << picture.crossed.join(QStringLiteral(" », « ")) << " »\n";
        return 70;
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "png");
    if (!writer.write(picture.image)) {
        err << "instruction-picture : " << writer.errorString() << '\n';
        return 74;
    }
    return 0;
}
