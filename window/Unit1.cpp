#include "Unit1.h"

#include "ProgramTitle.h"
#include "Windows1252Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

QFont WindowFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

// The place and size of a button or check box, widened to its text when that would be cut: the
// fonts standing in for MS Sans Serif are wider, and a cut option name is no use to anyone.
void PlaceWholeText(QWidget *control, QRect place)
{
    place.setWidth(std::max(place.width(), control->sizeHint().width()));
    control->setGeometry(place);
}

QFrame *MakePanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

// A button that the mouse alone can press: it never takes the keyboard focus, and its text has
// no '&', so it has no shortcut.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    PlaceWholeText(button, place);
    return button;
}

QCheckBox *MakeCheckBox(QWidget *parent, const QString &name, const QString &text, QRect place)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    PlaceWholeText(box, place);
    return box;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, QPoint place,
                  const QFont *font = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (font)
        label->setFont(*font);
    label->move(place);
    label->adjustSize();
    return label;
}

Rgb ToRgb(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<unsigned char>(rgb.red()), static_cast<unsigned char>(rgb.green()),
            static_cast<unsigned char>(rgb.blue())};
}

// The instruction picture from the pixels compiled in (tools/instruction-picture/PicturePixels):
// nothing to decode.
QPixmap InstructionPicture()
{
    const QResource pixels(QStringLiteral(":/instructions.pixels"));
    std::uint32_t size[2] = {0, 0};
    if (pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() < static_cast<qint64>(sizeof size))
        return {};
    std::memcpy(size, pixels.data(), sizeof size);
    QImage picture(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_RGB32);
    if (pixels.size() != static_cast<qint64>(sizeof size) + picture.sizeInBytes())
        return {};
    // Copied, not wrapped: the resource's bytes need not be aligned as 32-bit pixels must be.
    std::memcpy(picture.bits(), pixels.data() + sizeof size, picture.sizeInBytes());
    return QPixmap::fromImage(std::move(picture));
}

QString Title()
{
    return ProgramTitle(QCoreApplication::applicationFilePath());
}

} // namespace

TForm1::TForm1(std::unique_ptr<MessageBoxes> messageBoxes, QWidget *parent)
    : QWidget(parent),
      boxes(messageBoxes ? std::move(messageBoxes) : std::make_unique<StandardMessageBoxes>())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mise en Tableau des absences des Profs depuis EDT"));
    setGeometry(215, 108, 946, 499);
    setFont(WindowFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    // Top bar.
    Panel1 = MakePanel(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    Panel2 = MakePanel(Panel1, QStringLiteral("Panel2"));
    Panel2->setGeometry(16, 0, 209, 41);
    Panel2->setAutoFillBackground(true);
    SpeedButton5 = MakeButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral("couleur"),
                              {64, 8, 89, 22});
    SpeedButton5->setToolTip(QStringLiteral("Couleur des cases "));
    CheckBox1 = MakeCheckBox(Panel1, QStringLiteral("CheckBox1"), QStringLiteral("Samedi"),
                             {232, 16, 73, 17});
    CheckBox1->setToolTip(QStringLiteral("Cocher si travail le Samedi"));
    CheckBox2 = MakeCheckBox(Panel1, QStringLiteral("CheckBox2"), QStringLiteral("Garder Groupes"),
                             {312, 16, 97, 17});
    CheckBox2->setChecked(true);
    SpeedButton3 = MakeButton(Panel1, QStringLiteral("SpeedButton3"),
                              QStringLiteral("Copier depuis EDT"), {464, 8, 129, 22});
    SpeedButton1 = MakeButton(Panel1, QStringLiteral("SpeedButton1"),
                              QStringLiteral("Coller dans le presse papiers"), {632, 8, 161, 22});
    SpeedButton1->setEnabled(false);

    // Instruction area.
    Panel6 = MakePanel(this, QStringLiteral("Panel6"));
    const QFont large = WindowFont(24);
    MakeLabel(Panel6, QStringLiteral("Label5"),
              QStringLiteral("Il faut copier les absences depuis EDT,"), {336, 48}, &large);
    MakeLabel(Panel6, QStringLiteral("Label7"),
              QStringLiteral("choisir les options \"Samedi\" et \"Garder groupes\""), {304, 80},
              &large);
    MakeLabel(Panel6, QStringLiteral("Label6"),
              QStringLiteral("puis  cliquer sur le bouton \"Copier depuis EDT\""), {312, 112},
              &large);
    Image1 = new QLabel(Panel6);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(InstructionPicture());
    Image1->setGeometry(32, 160, 893, 233);

    // Result area: the hint strip above the view; the view takes all of it while the strip is
    // hidden.
    Panel5 = MakePanel(this, QStringLiteral("Panel5"));
    Panel5->setGeometry(168, 48, 673, 153);
    Panel5->hide();
    Panel4 = MakePanel(Panel5, QStringLiteral("Panel4"));
    Panel4->setFixedHeight(80);
    Panel4->hide();
    MakeLabel(Panel4, QStringLiteral("Label1"),
              QString::fromUtf16(u"Vous pouvez ins\u00E9rer ce tableau dans :"), {280, 16});
    MakeLabel(Panel4, QStringLiteral("Label2"), QStringLiteral("l'ENT ( il suffit de coller )"),
              {496, 16});
    MakeLabel(Panel4, QStringLiteral("Label3"), QStringLiteral("Excel ( il suffit de coller )"),
              {496, 32});
    MakeLabel(Panel4, QStringLiteral("Label4"),
              QString::fromUtf16(u"OPen Office ( Il suffit de faire un collage sp\u00E9cial : "
                                 u"Format Html)"),
              {496, 48});
    WebBrowser1 = new THtmlView(Panel5);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto *resultLayout = new QVBoxLayout(Panel5);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->setSpacing(0);
    resultLayout->addWidget(Panel4);
    resultLayout->addWidget(WebBrowser1, 1);

    // The top bar spans the window; below it, whichever of the two areas is shown fills the rest.
    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(Panel1);
    formLayout->addWidget(Panel6, 1);
    formLayout->addWidget(Panel5, 1);

    connect(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TForm1::SpeedButton5Click);
    // The hint strip takes its place as the table is laid out, not after, so that the view is
    // laid out once, at its final size.
    connect(WebBrowser1, &THtmlView::AboutToShowTable, Panel4, &QWidget::show);
    connect(WebBrowser1, &THtmlView::TableShown, this, &TForm1::CopyShownTable);

    ShowCellColour();
    CheckBox1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::SpeedButton3Click()
{
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText())
        return;
    import = ImportAbsences(ToWindows1252(clipboard->text()),
                            {CheckBox1->isChecked(), CheckBox2->isChecked()});
    switch (import.status) {
    case ImportStatus::MissingColumn:
        boxes->ShowMessage(Title(), FromWindows1252(import.message));
        return;
    case ImportStatus::ConversionError:
        boxes->ShowError(Title(), FromWindows1252(ErrorBoxText(import.message)));
        return;
    case ImportStatus::Imported:
        SwitchToImported();
        return;
    }
}

void TForm1::SwitchToImported()
{
    SpeedButton3->hide();
    SpeedButton1->setEnabled(true);
    CheckBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
    Panel5->show();
    Panel6->hide();
}

void TForm1::SpeedButton1Click()
{
    const PublishedTable published =
            WritePublishedTable(import.weekTable, TableBorder,
                                {cellColour, ToRgb(palette().color(QPalette::WindowText))});
    htmlText = published.htmlText;
    // The HTML source goes to the clipboard first, as plain text.
    const QString source = FromWindows1252(JoinLines(htmlText));
    QGuiApplication::clipboard()->setText(source);
    // The rest follows in CopyShownTable, once the view shows the table: at once for a short
    // one, and with the window still answering while a long one is read.
    WebBrowser1->ShowTable(source, FromWindows1252(published.clipboardHtml),
                           FromWindows1252(published.plainText));
}

void TForm1::CopyShownTable()
{
    // The view's own commands: the copy replaces the source text on the clipboard with the
    // table, and the selection stays in place.
    WebBrowser1->selectAll();
    WebBrowser1->copy();
    emit TablePublished();
}

void TForm1::SpeedButton5Click()
{
    // Made at the first press, not at start: building it costs more than the rest of the window,
    // and most runs never open it. It then lives as long as the window.
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
        // Qt's own dialog on every platform: it keeps its custom colours for the run and speaks
        // the language of Qt's loaded translations.
        ColorDialog1->setOptions(QColorDialog::DontUseNativeDialog);
    }
    ColorDialog1->setCurrentColor(dialogColour);
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    dialogColour = ColorDialog1->selectedColor();
    cellColour = ToRgb(dialogColour);
    ShowCellColour();
}

void TForm1::ShowCellColour()
{
    QPalette swatch = Panel2->palette();
    swatch.setColor(QPalette::Window, QColor(cellColour.red, cellColour.green, cellColour.blue));
    Panel2->setPalette(swatch);
}
