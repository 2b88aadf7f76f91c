#include "HtmlView.h"

#include "ClipboardPublishing.h"
#include "ImportAbsences.h"
#include "Windows1252Text.h"

#include <QTextCursor>

THtmlView::THtmlView(QWidget *parent) : QTextBrowser(parent) { }

void THtmlView::LoadDocument(const QString &html)
{
    wholeDocument.reset();
    setHtml(html);
}

void THtmlView::SetWholeDocumentCopy(const PublishedTable &table)
{
    wholeDocument = table;
}

QMimeData *THtmlView::createMimeDataFromSelection() const
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    const QTextCursor selection = textCursor();
    if (wholeDocument && selection.selectionStart() == all.selectionStart() &&
        selection.selectionEnd() == all.selectionEnd())
        return MakeTableMimeData(*wholeDocument).release();
    return QTextBrowser::createMimeDataFromSelection();
}

void ShowHtmlInView(THtmlView &view, std::string_view text)
{
    std::string document;
    document.reserve(text.size());
    for (const std::string_view line : SplitLines(text)) {
        document += line;
        document += "\r\n";
    }
    view.LoadDocument(FromWindows1252(document));
}
