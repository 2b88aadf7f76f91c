#include "HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <algorithm>

THtmlView::THtmlView(QWidget *parent) : QTextBrowser(parent) { }

THtmlView::~THtmlView()
{
    // A document being read is finished first: the worker thread must not outlive the view.
    if (reader) {
        reader->quit();
        reader->wait();
    }
}

void THtmlView::ShowTable(const QString &document, const QString &copiedHtml,
                          const QString &copiedText)
{
    wholeCopy = WholeCopy{copiedHtml, copiedText};
    const std::uint64_t call = ++calls;
    if (document.size() < ReadAsideFrom) {
        emit AboutToShowTable();
        setHtml(document);
        emit TableShown();
        return;
    }

    // Reading a long table is most of the time Qt takes to show it (a second for 10,000
    // absences), and it needs no widget: the worker thread reads it into a document made like
    // the view's own, and the view then only lays it out.
    clear();
    // The width the viewport has with the vertical scroll bar.
    const int narrowWidth =
            std::max(1, contentsRect().width() - verticalScrollBar()->sizeHint().width());
    const QTextDocument *model = this->document();
    auto read = std::make_unique<QTextDocument>();
    read->setDefaultFont(model->defaultFont());
    read->setDefaultStyleSheet(model->defaultStyleSheet());
    read->setDefaultTextOption(model->defaultTextOption());
    read->setDocumentMargin(model->documentMargin());
    read->setIndentWidth(model->indentWidth());
    read->setUseDesignMetrics(model->useDesignMetrics());
    if (!reader) {
        reader = new QThread(this);
        reader->setObjectName(QStringLiteral("lecture du tableau"));
        reader->start();
    }
    read->moveToThread(reader);
    QTextDocument *handed = read.get();
    reading.push_back(std::move(read));
    QThread *home = thread();
    QMetaObject::invokeMethod(
            handed,
            [this, handed, document, home, call, narrowWidth] {
                handed->setHtml(document);
                // Its height beside the scroll bar tells the view whether the bar will be
                // needed; then no page size, so that nothing is laid out until the view does it.
                handed->setPageSize(QSizeF(narrowWidth, -1));
                const qreal height = handed->size().height();
                handed->setPageSize(QSizeF(0, 0));
                handed->moveToThread(home);
                // The view waits for this thread before it ends, so it is still there.
                QMetaObject::invokeMethod(
                        this, [this, handed, call, height] { TakeDocument(handed, call, height); },
                        Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
}

void THtmlView::TakeDocument(QTextDocument *read, std::uint64_t call, qreal narrowHeight)
{
    const auto held = std::find_if(reading.begin(), reading.end(),
                                   [read](const auto &document) { return document.get() == read; });
    if (held == reading.end())
        return;
    std::unique_ptr<QTextDocument> document = std::move(*held);
    reading.erase(held);
    if (call != calls)
        return;

    // Qt lets go of the document it made itself; one taken earlier is the view's to let go.
    std::unique_ptr<QTextDocument> taken;
    if (this->document()->parent() == this)
        taken.reset(this->document());
    emit AboutToShowTable();
    // WORKAROUND: Qt lays the whole document out again when the vertical scroll bar appears
    // after a first layout, as it changes the viewport's width: as long again for a long
    // table. The bar is put in place first when the document will need it.
    const bool needsBar = narrowHeight > viewport()->height() &&
            verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (needsBar)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document->setParent(this);
    document->documentLayout()->setPaintDevice(viewport());
    setDocument(document.release());
    if (needsBar)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    emit TableShown();
}

QMimeData *THtmlView::createMimeDataFromSelection() const
{
    QTextCursor all(this->document());
    all.select(QTextCursor::Document);
    const QTextCursor selection = textCursor();
    if (!wholeCopy || selection.selectionStart() != all.selectionStart() ||
        selection.selectionEnd() != all.selectionEnd())
        return QTextBrowser::createMimeDataFromSelection();
    auto *data = new QMimeData;
    data->setHtml(wholeCopy->html);
    data->setText(wholeCopy->text);
    return data;
}
