#pragma once

#include <QString>
#include <QTextBrowser>

#include <optional>

// The view that shows the published table. Qt's view loads a document synchronously, inside
// setHtml: once that returns the document is complete, so nothing waits for it to get ready.
class THtmlView : public QTextBrowser
{
public:
    explicit THtmlView(QWidget *parent = nullptr);

    // Shows document. From now on a copy of the whole document offers the table as the paste
    // targets keep it, copiedHtml as text/html (Qt encodes it in UTF-8) and copiedText as
    // text/plain, in place of Qt's own rendering of the view.
    void ShowTable(const QString &document, const QString &copiedHtml, const QString &copiedText);

protected:
    // With the whole document selected, the texts given with it; a partial selection copies as
    // Qt does.
    QMimeData *createMimeDataFromSelection() const override;

private:
    struct WholeCopy
    {
        QString html;
        QString text;
    };
    std::optional<WholeCopy> wholeCopy;
};
