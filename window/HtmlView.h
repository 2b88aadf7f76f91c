#pragma once

#include "WriteHtmlTable.h"

#include <QTextBrowser>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The view that shows the published document. Qt's view loads a document synchronously, inside
// setHtml: once that returns the document is complete, so nothing waits for it to get ready.
class THtmlView : public QTextBrowser
{
public:
    explicit THtmlView(QWidget *parent = nullptr);

    // Replaces the document; the copy of the whole document is Qt's own until told otherwise.
    void LoadDocument(const QString &html);
    // What a copy of the whole document offers from now on: the published table in the
    // clipboard's formats. Kept until the next LoadDocument.
    void SetWholeDocumentCopy(const PublishedTable &table);

protected:
    // With the whole document selected, the table in the formats the paste targets keep; a
    // partial selection copies as Qt does.
    QMimeData *createMimeDataFromSelection() const override;

private:
    std::optional<PublishedTable> wholeDocument;
};

// Loads a Windows-1252 text as the view's document: its lines (ended by CR LF, a lone CR or a
// lone LF) each followed by CR LF.
void ShowHtmlInView(THtmlView &view, std::string_view text);
