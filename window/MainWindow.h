#pragma once

#include "ImportAbsences.h"
#include "MessageBoxes.h"
#include "PublishedTableView.h"
#include "WriteHtmlTable.h"

#include <QColor>
#include <QFutureWatcher>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QColorDialog;
class QFrame;
class QLabel;
class QPushButton;
class QShortcut;
class ColourSwatch;
class FittedPicture;
class StatusLine;

// What publishing puts on the clipboard, already converted to Qt's strings: the document's
// clipboard variant and the tab-separated text of the table (PublishedTable's).
struct PublishedTexts
{
    QString clipboardHtml;
    QString plainText;
};

// The program's one window: the instructions, the two options, the three buttons and the view of
// the published table, with "À propos" in its context menu. It also owns the working data: the
// import's tables and column indices and the cell colour, for as long as the program runs.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Without boxes the window shows the standard message and error boxes.
    explicit MainWindow(std::unique_ptr<MessageBoxes> boxes = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    // "Copier depuis EDT": imports the list on the clipboard; on success, the result state.
    void CopyFromEdtClick();
    // "Coller dans le presse papiers": shows the table in the view, puts it on the clipboard in
    // one change (the document for the editors, the tab-separated text for spreadsheets) and
    // shows the paste hints. Ctrl+C in the view and its
    // "Copier" do the same. The texts are written away from the window's thread, on the colour
    // at the click, so that a long table does not freeze the window: all of this is done when
    // TablePublished is emitted. A click while a table is being written is ignored.
    void PublishClick();
    // "couleur": lets the user choose the colour of the filled cells.
    void ColourClick();

    const StringTable &ImportTable() const { return import.importTable; }
    const StringTable &WeekTable() const { return import.weekTable; }
    const ImportColumns &Columns() const { return import.columns; }
    Rgb CellColour() const { return cellColour; }
    // What the status line says now: how the last step ended.
    QString StatusText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The table is on the clipboard, as "Coller dans le presse papiers" put it there.
    void TablePublished();

private:
    void BuildTopBar();
    void BuildInstructionArea();
    void BuildResultArea();
    void SetUpKeyboard();
    void SetUpContextMenu();
    void SwitchToImported();
    // Shift+F10 (the Menu key does it in Qt): the menu of the control that has the focus.
    void OpenContextMenuFromKeyboard();
    void ShowCellColour();
    void ShowPublished();
    // The status line shows text, and has screen readers say it (StatusLine).
    void Say(const QString &text);

    std::unique_ptr<MessageBoxes> boxes;

    QFrame *topBar = nullptr;
    ColourSwatch *colourSwatch = nullptr;
    QPushButton *colourButton = nullptr;
    QCheckBox *saturdayCheckBox = nullptr;
    QCheckBox *keepGroupsCheckBox = nullptr;
    QPushButton *copyFromEdtButton = nullptr;
    QPushButton *publishButton = nullptr;
    QFrame *instructionArea = nullptr;
    FittedPicture *instructionPicture = nullptr;
    QFrame *resultArea = nullptr;
    QFrame *hintStrip = nullptr;
    PublishedTableView *tableView = nullptr;
    QColorDialog *colourDialog = nullptr;
    QShortcut *pasteShortcut = nullptr;
    StatusLine *statusLine = nullptr;

    ImportResult import;
    // A list has been taken: the next needs a new start of the program.
    bool listTaken = false;
    // The instructions are said once, when the window is first active.
    bool instructionsSaid = false;
    Rgb cellColour = Yellow;
    // The texts being written for the last click, and the colours they are written on.
    QFutureWatcher<PublishedTexts> publishing;
    bool writing = false;
    HtmlColours publishedColours;
};
