#include "MainWindow.h"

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

MainWindow::MainWindow(std::unique_ptr<MessageBoxes> messageBoxes, QWidget *parent)
    : QWidget(parent),
      boxes(messageBoxes ? std::move(messageBoxes) : std::make_unique<StandardMessageBoxes>())
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Mise en Tableau des absences des Profs depuis EDT"));
    setGeometry(215, 108, 946, 499);
    setFont(WindowFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    // Top bar.
    topBar = MakePanel(this, QStringLiteral("topBar"));
    topBar->setFixedHeight(41);
    colourSwatch = MakePanel(topBar, QStringLiteral("colourSwatch"));
    colourSwatch->setGeometry(16, 0, 209, 41);
    colourSwatch->setAutoFillBackground(true);
    colourButton = MakeButton(colourSwatch, QStringLiteral("colourButton"),
                              QStringLiteral("couleur"), {64, 8, 89, 22});
    colourButton->setToolTip(QStringLiteral("Couleur des cases "));
    saturdayCheckBox = MakeCheckBox(topBar, QStringLiteral("saturdayCheckBox"),
                                    QStringLiteral("Samedi"), {232, 16, 73, 17});
    saturdayCheckBox->setToolTip(QStringLiteral("Cocher si travail le Samedi"));
    keepGroupsCheckBox = MakeCheckBox(topBar, QStringLiteral("keepGroupsCheckBox"),
                                      QStringLiteral("Garder Groupes"), {312, 16, 97, 17});
    keepGroupsCheckBox->setChecked(true);
    copyFromEdtButton = MakeButton(topBar, QStringLiteral("copyFromEdtButton"),
                                   QStringLiteral("Copier depuis EDT"), {464, 8, 129, 22});
    publishButton = MakeButton(topBar, QStringLiteral("publishButton"),
                               QStringLiteral("Coller dans le presse papiers"), {632, 8, 161, 22});
    publishButton->setEnabled(false);

    // Instruction area.
    instructionArea = MakePanel(this, QStringLiteral("instructionArea"));
    const QFont large = WindowFont(24);
    MakeLabel(instructionArea, QStringLiteral("instructionCopyLabel"),
              QStringLiteral("Il faut copier les absences depuis EDT,"), {336, 48}, &large);
    MakeLabel(instructionArea, QStringLiteral("instructionOptionsLabel"),
              QStringLiteral("choisir les options \"Samedi\" et \"Garder groupes\""), {304, 80},
              &large);
    MakeLabel(instructionArea, QStringLiteral("instructionButtonLabel"),
              QStringLiteral("puis  cliquer sur le bouton \"Copier depuis EDT\""), {312, 112},
              &large);
    instructionPicture = new QLabel(instructionArea);
    instructionPicture->setObjectName(QStringLiteral("instructionPicture"));
    instructionPicture->setAlignment(Qt::AlignCenter);
    instructionPicture->setPixmap(InstructionPicture());
    instructionPicture->setGeometry(32, 160, 893, 233);

    // Result area: the hint strip above the view; the view takes all of it while the strip is
    // hidden.
    resultArea = MakePanel(this, QStringLiteral("resultArea"));
    resultArea->setGeometry(168, 48, 673, 153);
    resultArea->hide();
    hintStrip = MakePanel(resultArea, QStringLiteral("hintStrip"));
    hintStrip->setFixedHeight(80);
    hintStrip->hide();
    MakeLabel(hintStrip, QStringLiteral("hintIntroLabel"),
              QString::fromUtf16(u"Vous pouvez ins\u00E9rer ce tableau dans :"), {280, 16});
    MakeLabel(hintStrip, QStringLiteral("hintEntLabel"),
              QStringLiteral("l'ENT ( il suffit de coller )"), {496, 16});
    MakeLabel(hintStrip, QStringLiteral("hintExcelLabel"),
              QStringLiteral("Excel ( il suffit de coller )"), {496, 32});
    MakeLabel(hintStrip, QStringLiteral("hintOfficeLabel"),
              QString::fromUtf16(u"OPen Office ( Il suffit de faire un collage sp\u00E9cial : "
                                 u"Format Html)"),
              {496, 48});
    tableView = new THtmlView(resultArea);
    tableView->setObjectName(QStringLiteral("tableView"));
    auto *resultLayout = new QVBoxLayout(resultArea);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->setSpacing(0);
    resultLayout->addWidget(hintStrip);
    resultLayout->addWidget(tableView, 1);

    // The top bar spans the window; below it, whichever of the two areas is shown fills the rest.
    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(topBar);
    formLayout->addWidget(instructionArea, 1);
    formLayout->addWidget(resultArea, 1);

    connect(copyFromEdtButton, &QPushButton::clicked, this, &MainWindow::CopyFromEdtClick);
    connect(publishButton, &QPushButton::clicked, this, &MainWindow::PublishClick);
    connect(colourButton, &QPushButton::clicked, this, &MainWindow::ColourClick);
    // The hint strip takes its place as the table is laid out, not after, so that the view is
    // laid out once, at its final size.
    connect(tableView, &THtmlView::AboutToShowTable, hintStrip, &QWidget::show);
    connect(tableView, &THtmlView::TableShown, this, &MainWindow::CopyShownTable);

    ShowCellColour();
    saturdayCheckBox->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::CopyFromEdtClick()
{
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText())
        return;
    import = ImportAbsences(ToWindows1252(clipboard->text()),
                            {saturdayCheckBox->isChecked(), keepGroupsCheckBox->isChecked()});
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

void MainWindow::SwitchToImported()
{
    copyFromEdtButton->hide();
    publishButton->setEnabled(true);
    saturdayCheckBox->setEnabled(false);
    keepGroupsCheckBox->setEnabled(false);
    resultArea->show();
    instructionArea->hide();
}

void MainWindow::PublishClick()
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
    tableView->ShowTable(source, FromWindows1252(published.clipboardHtml),
                         FromWindows1252(published.plainText));
}

void MainWindow::CopyShownTable()
{
    // The view's own commands: the copy replaces the source text on the clipboard with the
    // table, and the selection stays in place.
    tableView->selectAll();
    tableView->copy();
    emit TablePublished();
}

void MainWindow::ColourClick()
{
    // Made at the first press, not at start: building it costs more than the rest of the window,
    // and most runs never open it. It then lives as long as the window.
    if (!colourDialog) {
        colourDialog = new QColorDialog(this);
        colourDialog->setObjectName(QStringLiteral("colourDialog"));
        // Qt's own dialog on every platform: it keeps its custom colours for the run and speaks
        // the language of Qt's loaded translations.
        colourDialog->setOptions(QColorDialog::DontUseNativeDialog);
    }
    colourDialog->setCurrentColor(dialogColour);
    if (colourDialog->exec() != QDialog::Accepted)
        return;
    dialogColour = colourDialog->selectedColor();
    cellColour = ToRgb(dialogColour);
    ShowCellColour();
}

void MainWindow::ShowCellColour()
{
    QPalette swatch = colourSwatch->palette();
    swatch.setColor(QPalette::Window, QColor(cellColour.red, cellColour.green, cellColour.blue));
    colourSwatch->setPalette(swatch);
}
