#include "MainWindow.h"

#include "AboutAction.h"
#include "AccessibleFactory.h"
#include "ColourSwatch.h"
#include "FittedPicture.h"
#include "OutcomeTexts.h"
#include "ProgramTitle.h"
#include "RaisedPanel.h"
#include "RgbColour.h"
#include "StatusLine.h"
#include "Windows1252Text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

QFont WindowFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

// A control at least as large as the form makes it, larger when its text needs it: the fonts
// standing in for MS Sans Serif are wider, and a cut text is no use to anyone.
template<class Control>
Control *Sized(Control *control, const QString &name, QSize formSize)
{
    control->setObjectName(name);
    control->setMinimumSize(formSize.expandedTo(control->sizeHint()));
    control->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return control;
}

// A button that the keyboard reaches with Tab and with the mnemonic marked by '&' in its text,
// and presses with Space, Return or Enter once it has the focus. Outside a dialog a QPushButton
// takes Return and Enter only as an auto-default button; the window has no default button, so
// that nothing else changes.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &text, QSize size)
{
    auto *button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    return Sized(button, name, size);
}

QCheckBox *MakeCheckBox(QWidget *parent, const QString &name, const QString &text, QSize size)
{
    return Sized(new QCheckBox(text, parent), name, size);
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// Gaps between controls side by side never close entirely: the controls stay apart.
constexpr int MinimumGap = 4;

QBoxLayout *Tight(QBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The room between two controls along layout: its form size while there is room, closing to
// minimum when the window is too small for the form.
void AddGap(QBoxLayout *layout, int formSize, int minimum = 0)
{
    const bool across = layout->direction() == QBoxLayout::LeftToRight;
    if (minimum > 0)
        layout->addSpacing(minimum);
    const int shrinkable = std::max(formSize - minimum, 0);
    layout->addItem(
            across ? new QSpacerItem(shrinkable, 0, QSizePolicy::Preferred, QSizePolicy::Minimum)
                   : new QSpacerItem(0, shrinkable, QSizePolicy::Minimum, QSizePolicy::Preferred));
}

// control with its top edge top pixels below the top of the row it is put in.
QBoxLayout *AtTop(QWidget *control, int top)
{
    auto *column = Tight(new QVBoxLayout);
    column->setContentsMargins(0, top, 0, 0);
    column->addWidget(control);
    column->addStretch();
    return column;
}

// A row of the instruction area: control at left pixels from the area's left edge, while there
// is room, and never on the area's right border.
QBoxLayout *Indented(QWidget *control, int left)
{
    auto *row = Tight(new QHBoxLayout);
    AddGap(row, left);
    row->addWidget(control);
    row->addSpacing(MinimumGap);
    row->addStretch();
    return row;
}

// A pure function of its inputs, run away from the window's thread: it touches no widget.
PublishedTexts WritePublishedTexts(const StringTable *weekTable, HtmlColours colours)
{
    const PublishedTable published = WritePublishedTable(*weekTable, colours);
    return {FromWindows1252(published.clipboardHtml), FromWindows1252(published.plainText)};
}

// WORKAROUND: Qt 6.4's AT-SPI bridge tells a widget shown as "showing" but never as "visible".
// A screen reader that read the window before the area was shown (Orca's flat review at start)
// keeps the area as not visible in its cache, and its flat review never reaches the table. The
// area is handed over anew instead: its old object told gone, a new one told created, which the
// screen reader reads afresh. Its contents were never read while it was hidden.
void ShowAnew(QWidget *area)
{
    if (!QAccessible::isActive()) {
        area->show();
        return;
    }
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(area)) {
        QAccessibleEvent gone(area, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
    area->show();
    QAccessibleEvent created(area, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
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
    // Read as a window (a frame to screen readers on Linux), as Qt reads a QMainWindow or a
    // QDialog; Qt reads a plain top-level QWidget as a filler.
    InstallAccessibleRole<MainWindow, QAccessible::Window>();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Mise en Tableau des absences des Profs depuis EDT"));
    setGeometry(215, 108, 946, 499);
    setFont(WindowFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    BuildTopBar();
    BuildInstructionArea();
    BuildResultArea();
    statusLine = new StatusLine(this);
    // The top bar spans the window; below it, whichever of the two areas is shown fills the rest,
    // above the status line.
    auto *formLayout = Tight(new QVBoxLayout(this));
    formLayout->addWidget(topBar);
    formLayout->addWidget(instructionArea, 1);
    formLayout->addWidget(resultArea, 1);
    formLayout->addWidget(statusLine);
    SetUpKeyboard();

    connect(copyFromEdtButton, &QPushButton::clicked, this, &MainWindow::CopyFromEdtClick);
    connect(publishButton, &QPushButton::clicked, this, &MainWindow::PublishClick);
    connect(colourButton, &QPushButton::clicked, this, &MainWindow::ColourClick);
    connect(tableView, &PublishedTableView::CopyRequested, this, &MainWindow::PublishClick);
    connect(&publishing, &QFutureWatcherBase::finished, this, &MainWindow::ShowPublished);

    SetUpContextMenu();
    ShowCellColour();
}

// The texts being written read the import's week table: they end before it does.
MainWindow::~MainWindow()
{
    publishing.waitForFinished();
}

// From the left: the colour swatch with "couleur", the two options and the two buttons, each at
// its form place while the window is wide enough for the form; narrower, the gaps close first.
void MainWindow::BuildTopBar()
{
    topBar = new RaisedPanel(QStringLiteral("topBar"), this);
    topBar->setMinimumHeight(41);
    topBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    colourSwatch = new ColourSwatch(QStringLiteral("colourSwatch"), topBar);
    colourSwatch->setMinimumHeight(41);
    colourSwatch->setAccessibleName(QStringLiteral("Couleur des cases"));
    colourButton = MakeButton(colourSwatch, QStringLiteral("colourButton"),
                              QStringLiteral("co&uleur"), {89, 22});
    colourButton->setToolTip(QStringLiteral("Couleur des cases "));
    auto *swatchRow = Tight(new QHBoxLayout(colourSwatch));
    AddGap(swatchRow, 64, MinimumGap);
    swatchRow->addLayout(AtTop(colourButton, 8));
    AddGap(swatchRow, 209 - 64 - colourButton->minimumWidth(), MinimumGap);

    saturdayCheckBox = MakeCheckBox(topBar, QStringLiteral("saturdayCheckBox"),
                                    QStringLiteral("&Samedi"), {73, 17});
    saturdayCheckBox->setToolTip(QStringLiteral("Cocher si travail le Samedi"));
    keepGroupsCheckBox = MakeCheckBox(topBar, QStringLiteral("keepGroupsCheckBox"),
                                      QStringLiteral("&Garder Groupes"), {97, 17});
    keepGroupsCheckBox->setChecked(true);
    copyFromEdtButton = MakeButton(topBar, QStringLiteral("copyFromEdtButton"),
                                   QStringLiteral("&Copier depuis EDT"), {129, 22});
    // Hidden after the import, it keeps its room: the other button stays where it was.
    QSizePolicy keepsRoom = copyFromEdtButton->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    copyFromEdtButton->setSizePolicy(keepsRoom);
    publishButton = MakeButton(topBar, QStringLiteral("publishButton"),
                               QStringLiteral("Coller dans le &presse papiers"), {161, 22});
    publishButton->setEnabled(false);

    // Each control with its form place (left, top) in the bar.
    const struct
    {
        QWidget *control;
        int left;
        int top;
    } places[] = {{colourSwatch, 16, 0},
                  {saturdayCheckBox, 232, 16},
                  {keepGroupsCheckBox, 312, 16},
                  {copyFromEdtButton, 464, 8},
                  {publishButton, 632, 8}};
    auto *row = Tight(new QHBoxLayout(topBar));
    int right = 0;
    for (const auto &place : places) {
        AddGap(row, place.left - right, right == 0 ? 0 : MinimumGap);
        // The swatch spans the bar's height.
        if (place.control == colourSwatch)
            row->addWidget(colourSwatch);
        else
            row->addLayout(AtTop(place.control, place.top));
        right = place.left +
                place.control->sizeHint().expandedTo(place.control->minimumSize()).width();
    }
    // The last button keeps clear of the bar's border however narrow the window.
    row->addSpacing(MinimumGap);
    row->addStretch();
}

// Three lines of instructions and the picture below them, each at its form place while there is
// room; in a smaller window the room around them closes first, then the picture is scaled down.
void MainWindow::BuildInstructionArea()
{
    instructionArea = new RaisedPanel(QStringLiteral("instructionArea"), this);
    const QFont large = WindowFont(24);
    const struct
    {
        const char *name;
        QString text;
        int left;
        int top;
    } lines[] = {
            {"instructionCopyLabel", QStringLiteral("Il faut copier les absences depuis EDT,"), 336,
             48},
            {"instructionOptionsLabel",
             QStringLiteral("choisir les options \"Samedi\" et \"Garder groupes\""), 304, 80},
            {"instructionButtonLabel",
             QStringLiteral("puis  cliquer sur le bouton \"Copier depuis EDT\""), 312, 112},
    };
    auto *column = Tight(new QVBoxLayout(instructionArea));
    int formBottom = 0;
    for (const auto &line : lines) {
        QLabel *label =
                MakeLabel(instructionArea, QString::fromLatin1(line.name), line.text, large);
        AddGap(column, line.top - formBottom);
        column->addLayout(Indented(label, line.left));
        formBottom = line.top + label->sizeHint().height();
    }
    instructionPicture = new FittedPicture(InstructionPicture(), instructionArea);
    instructionPicture->setObjectName(QStringLiteral("instructionPicture"));
    instructionPicture->setAccessibleName(
            QString::fromUtf16(u"O\u00F9 copier la liste des absences dans EDT"));
    instructionPicture->setAccessibleDescription(QString::fromUtf16(
            u"Copie d'\u00E9cran d'EDT : 1 l'onglet \u00E0 ouvrir, 2 le bouton de la liste des "
            u"absences, 3 une semaine de dates, 4 le niveau de d\u00E9tail 3, 5 le bouton de "
            u"copie"));
    AddGap(column, 160 - formBottom);
    column->addLayout(Indented(instructionPicture, 32));
    column->addStretch();
}

// The hint strip above the view; the view takes all of the area while the strip is hidden.
void MainWindow::BuildResultArea()
{
    resultArea = new RaisedPanel(QStringLiteral("resultArea"), this);
    resultArea->hide();
    hintStrip = new RaisedPanel(QStringLiteral("hintStrip"), resultArea);
    hintStrip->setMinimumHeight(80);
    hintStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hintStrip->hide();
    const QFont font = this->font();
    QLabel *intro =
            MakeLabel(hintStrip, QStringLiteral("hintIntroLabel"),
                      QString::fromUtf16(u"Vous pouvez ins\u00E9rer ce tableau dans :"), font);
    // The three places, one under the other, 16 pixels apart on the form.
    auto *places = Tight(new QVBoxLayout);
    places->setContentsMargins(0, 16, 0, 0);
    for (const auto &[name, text] :
         {std::pair{"hintEntLabel", QStringLiteral("l'ENT ( il suffit de coller )")},
          std::pair{"hintExcelLabel", QStringLiteral("Excel ( il suffit de coller )")},
          std::pair{"hintOfficeLabel",
                    QString::fromUtf16(u"OPen Office ( Il suffit de faire un collage "
                                       u"sp\u00E9cial : Format Html)")}}) {
        QLabel *label = MakeLabel(hintStrip, QString::fromLatin1(name), text, font);
        places->setSpacing(std::max(16 - label->sizeHint().height(), 0));
        places->addWidget(label, 0, Qt::AlignLeft);
    }
    places->addStretch();
    auto *row = Tight(new QHBoxLayout(hintStrip));
    AddGap(row, 280);
    row->addLayout(AtTop(intro, 16));
    AddGap(row, 496 - 280 - intro->sizeHint().width(), MinimumGap);
    row->addLayout(places);
    row->addSpacing(MinimumGap);
    row->addStretch();

    tableView = new PublishedTableView(resultArea);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setAccessibleName(QStringLiteral("Tableau des absences"));
    // Until the table is shown, the view says what comes next, as the instructions would.
    tableView->setFont(WindowFont(24));
    tableView->SetEmptyText(QString::fromUtf16(u"Il faut maintenant cliquer sur le bouton \u00AB "
                                               u"Coller dans le presse papiers \u00BB"));
    auto *column = Tight(new QVBoxLayout(resultArea));
    column->addWidget(hintStrip);
    column->addWidget(tableView, 1);
}

// The whole work without the mouse: Tab goes through the controls from left to right, from the
// first one, where the focus is at start; each button and option has its mnemonic; and Ctrl+V
// takes the copied list as "Copier depuis EDT" does. The focus is drawn from the start, not only
// once Tab has been pressed (the styles draw it only after a key has moved it).
void MainWindow::SetUpKeyboard()
{
    QWidget::setTabOrder(colourButton, saturdayCheckBox);
    QWidget::setTabOrder(saturdayCheckBox, keepGroupsCheckBox);
    QWidget::setTabOrder(keepGroupsCheckBox, copyFromEdtButton);
    QWidget::setTabOrder(copyFromEdtButton, publishButton);
    QWidget::setTabOrder(publishButton, tableView);
    pasteShortcut = new QShortcut(QKeySequence::Paste, this);
    connect(pasteShortcut, &QShortcut::activated, this, &MainWindow::CopyFromEdtClick);
    auto *menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &MainWindow::OpenContextMenuFromKeyboard);
    colourButton->setFocus();
}

// At the first activation, once the screen reader has said the window and the focus: the three
// lines of instructions and what the picture shows, which it would otherwise read only in its
// flat review.
void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || instructionsSaid ||
        !instructionArea->isVisible())
        return;
    instructionsSaid = true;
    QStringList instructions;
    for (const QLabel *line :
         instructionArea->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        instructions.append(line->text().simplified());
    instructions.append(instructionPicture->accessibleDescription() + QLatin1Char('.'));
    statusLine->Tell(instructions.join(QLatin1Char(' ')));
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Each show clears it; without it, the styles draw no focus until Tab is pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget::showEvent(event);
}

// "À propos" in the menu of a right click anywhere in the window: the controls, labels, picture
// and panels have no menu of their own and pass the click on to the window, but a disabled
// control drops it; the window takes it from them.
void MainWindow::SetUpContextMenu()
{
    AddAboutAction(*this);
    for (QWidget *control : std::initializer_list<QWidget *>{saturdayCheckBox, keepGroupsCheckBox,
                                                             copyFromEdtButton, publishButton})
        control->installEventFilter(this);
}

// As the Menu key does: a context menu event from the keyboard to the focused control, which
// passes it on to the window when it has no menu of its own.
void MainWindow::OpenContextMenuFromKeyboard()
{
    QWidget *control = focusWidget() ? focusWidget() : this;
    const QPoint middle = control->rect().center();
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, middle,
                                   control->mapToGlobal(middle));
    QCoreApplication::sendEvent(control, &fromKeyboard);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::ContextMenu || !control || control->isEnabled())
        return QWidget::eventFilter(watched, event);
    const auto *click = static_cast<QContextMenuEvent *>(event);
    QContextMenuEvent forwarded(click->reason(), control->mapTo(this, click->pos()),
                                click->globalPos(), click->modifiers());
    QCoreApplication::sendEvent(this, &forwarded);
    return true;
}

QString MainWindow::StatusText() const
{
    return statusLine->text();
}

void MainWindow::Say(const QString &text)
{
    statusLine->Say(text);
}

void MainWindow::CopyFromEdtClick()
{
    // Nothing leads back to the start: a taken list stays the one published.
    if (listTaken) {
        Say(FromWindows1252(ListAlreadyTakenText(false)));
        return;
    }
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasText()) {
        Say(FromWindows1252(EmptyClipboardText()));
        return;
    }
    // The texts being written read the week table that the import replaces.
    publishing.waitForFinished();
    import = ImportAbsences(ToWindows1252(clipboard->text()),
                            {saturdayCheckBox->isChecked(), keepGroupsCheckBox->isChecked()});
    switch (import.status) {
    case ImportStatus::MissingColumn:
        boxes->ShowMessage(Title(), FromWindows1252(import.message));
        return;
    case ImportStatus::ConversionError:
        boxes->ShowError(Title(), FromWindows1252(ErrorBoxText(import.message)));
        return;
    case ImportStatus::Imported: {
        SwitchToImported();
        std::string taken =
                ListTakenText(import.absenceCount, static_cast<int>(import.headingRows.size()));
        if (const std::string leftOut = SaturdayLeftOutText(import.saturdayAbsencesLeftOut);
            !leftOut.empty())
            taken += ' ' + leftOut;
        Say(FromWindows1252(taken));
        return;
    }
    }
}

void MainWindow::SwitchToImported()
{
    listTaken = true;
    publishButton->setEnabled(true);
    // The next step, for the keyboard, before the button that was pressed goes: hidden with the
    // focus, it would hand it to "couleur" first, which a screen reader would say on the way.
    publishButton->setFocus();
    copyFromEdtButton->hide();
    saturdayCheckBox->setEnabled(false);
    keepGroupsCheckBox->setEnabled(false);
    ShowAnew(resultArea);
    instructionArea->hide();
}

void MainWindow::PublishClick()
{
    // Until the table of this click is out: the watcher's own state ends before its result
    // reaches the window.
    if (writing)
        return;
    writing = true;
    // The document is read on other screens: its colours never come from this desktop's theme.
    publishedColours = PublishedColours(cellColour);
    // The week table stays as it is until the next import, which waits for the writing to end.
    publishing.setFuture(
            QtConcurrent::run(WritePublishedTexts, &import.weekTable, publishedColours));
}

void MainWindow::ShowPublished()
{
    PublishedTexts published = publishing.result();
    writing = false;
    // The hint strip takes its place before the table is laid out, so that the view is laid out
    // once, at its final size.
    hintStrip->show();
    tableView->ShowTable(PublishedCells(import.weekTable, import.headingRows, publishedColours));
    // The focus on the new table is what a screen reader announces: its name says what it is.
    tableView->setFocus(Qt::OtherFocusReason);
    // One change of the clipboard with every format at once: GNOME's compositor keeps nothing
    // of two changes made in one go, and a paste only ever saw the last one.
    auto *table = new QMimeData;
    table->setHtml(std::move(published.clipboardHtml));
    table->setText(std::move(published.plainText));
    QGuiApplication::clipboard()->setMimeData(table);
    Say(FromWindows1252(PublishedText()));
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
    // It opens on the colour of the cells: opened on any other, OK pressed at once would change
    // the table's colour unasked (on black, under black text, to an unreadable table).
    colourDialog->setCurrentColor(ToQColor(cellColour));
    if (colourDialog->exec() != QDialog::Accepted)
        return;
    cellColour = ToRgb(colourDialog->selectedColor());
    ShowCellColour();
}

void MainWindow::ShowCellColour()
{
    const QColor colour = ToQColor(cellColour);
    colourSwatch->SetColour(colour);
    // The colour's name where the keyboard is: screen readers say a button's description with it,
    // not the swatch around it.
    colourButton->setAccessibleDescription(
            QStringLiteral("Couleur des cases : %1").arg(ColourName(colour)));
}
