#pragma once

#include <QString>
#include <QTextBrowser>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class QThread;

// The view that shows the published table. A short document is read at once, inside ShowTable;
// a long one is read on a worker thread while the window goes on answering, and the view takes
// the finished document when it is ready. Either way TableShown says when the table is in view.
class THtmlView : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THtmlView(QWidget *parent = nullptr);
    ~THtmlView() override;

    // Shows document: at once when it is short, else blank until it has been read. From then on
    // a copy of the whole document offers the table as the paste targets keep it, copiedHtml as
    // text/html (Qt encodes it in UTF-8) and copiedText as text/plain, in place of Qt's own
    // rendering of the view. A later call replaces a document still being read, which is then
    // never shown.
    void ShowTable(const QString &document, const QString &copiedHtml, const QString &copiedText);

    // A document given to ShowTable is being read, to be shown or, replaced since, dropped.
    bool Reading() const { return !reading.empty(); }

    // Documents of this many characters or more are read on the worker thread. Below it reading
    // takes a tenth of a second at most, and the view is never seen blank.
    static constexpr qsizetype ReadAsideFrom = 256 * 1024;

signals:
    // The document last given to ShowTable is about to be laid out in the view: what is to
    // show beside it is best shown now, so that the view is laid out once, at its final size.
    void AboutToShowTable();
    // The document last given to ShowTable is in the view.
    void TableShown();

protected:
    // With the whole document selected, the texts given with it; a partial selection copies as
    // Qt does.
    QMimeData *createMimeDataFromSelection() const override;

private:
    // A document read on the worker thread, given back to this thread; one of an older call is
    // let go.
    // narrowHeight: its height laid out beside the vertical scroll bar.
    void TakeDocument(QTextDocument *read, std::uint64_t call, qreal narrowHeight);

    struct WholeCopy
    {
        QString html;
        QString text;
    };
    std::optional<WholeCopy> wholeCopy;

    std::uint64_t calls = 0;
    QThread *reader = nullptr;
    // Documents handed to the worker thread and not yet taken: let go with the view if it ends
    // before they come back.
    std::vector<std::unique_ptr<QTextDocument>> reading;
};
