#include "HtmlView.h"

#include <QMimeData>
#include <QTextCursor>

THtmlView::THtmlView(QWidget *parent) : QTextBrowser(parent) { }

void THtmlView::ShowTable(const QString &document, const QString &copiedHtml,
                          const QString &copiedText)
{
    setHtml(document);
    wholeCopy = WholeCopy{copiedHtml, copiedText};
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
