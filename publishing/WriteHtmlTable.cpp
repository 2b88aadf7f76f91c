#include "WriteHtmlTable.h"

#include "WordScan.h"

#include <functional>
#include <initializer_list>

namespace {

// Where the first character to escape is from i on, or text.size(). Cells are crossed a word at a
// time.
std::size_t NextToEscape(std::string_view text, std::size_t i)
{
    return WordScan::FindFirstMarked(text, i, [](WordScan::Word word) {
        using WordScan::MarkBytesEqual;
        return MarkBytesEqual(word, '&') | MarkBytesEqual(word, '<') | MarkBytesEqual(word, '>') |
                MarkBytesEqual(word, '\n');
    });
}

} // namespace

void AppendCellContent(std::string &content, std::string_view text)
{
    // Runs without a character to escape, nearly every cell whole, are copied in one piece.
    std::size_t plain = 0; // start of the current run
    for (std::size_t i = NextToEscape(text, 0); i < text.size(); i = NextToEscape(text, i + 1)) {
        std::string_view escaped;
        switch (text[i]) {
        case '&':
            escaped = "&amp;";
            break;
        case '<':
            escaped = "&lt;";
            break;
        case '>':
            escaped = "&gt;";
            break;
        case '\n':
            escaped = "<BR>";
            break;
        default:
            continue;
        }
        content.append(text.substr(plain, i - plain));
        content.append(escaped);
        plain = i + 1;
    }
    content.append(text.substr(plain));
}

std::string CellContent(std::string_view text)
{
    std::string content;
    content.reserve(text.size());
    AppendCellContent(content, text);
    return content;
}

namespace {

// A line from its pieces, in one allocation.
std::string Concat(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces)
        text.append(piece);
    return text;
}

inline void AppendPieces(std::string &text, std::initializer_list<std::string_view> pieces)
{
    for (const std::string_view piece : pieces)
        text.append(piece);
}

// The document's indentation: the table's own tags, then its cells, one step deeper.
constexpr std::string_view TableIndent = "  ";
constexpr std::string_view CellIndent = "    ";
constexpr std::string_view LineEnd = "\r\n";

constexpr std::string_view CharsetDeclaration = "<head><meta charset=\"utf-8\"></head>";
constexpr std::string_view StartFragment = "<!--StartFragment-->";
constexpr std::string_view EndFragment = "<!--EndFragment-->";

// The tags that every document shares, written once from the colours and the style.
struct DocumentTags
{
    DocumentTags(const HtmlColours &colours, const TableStyle &style)
    {
        std::string open, close;
        if (style.bold) {
            open += "<b>";
            close += "</b>";
        }
        if (style.italic) {
            open += "<i>";
            close += "</i>";
        }
        if (style.underline) {
            open += "<u>";
            close += "</u>";
        }
        const std::string sizeAndFont =
                Concat({" width=\"", std::to_string(style.cellWidth), "\" height=\"",
                        std::to_string(style.cellHeight), "\"><font color=\"#",
                        HexColour(colours.font), "\" face=\"", style.fontFamily, "\">", open});
        const std::string cellColour = Concat({"#", HexColour(colours.cell)});
        tableStart = Concat({TableIndent, "<table border=\"", std::to_string(style.border),
                             "\" width=\"", std::to_string(style.width), "\" height=\"",
                             std::to_string(style.height), "\">"});
        filledStart = Concat({CellIndent, "<td BGCOLOR=\"", cellColour, "\"", sizeAndFont});
        styledStart = Concat({CellIndent, "<td BGCOLOR=\"", cellColour,
                              "\" style=\"background-color:", cellColour, "\"", sizeAndFont});
        cellEnd = Concat({close, "</font></td>"});
        emptyCell = Concat({CellIndent, "<td", sizeAndFont, " ", cellEnd});
    }

    std::string tableStart;
    const std::string rowStart = Concat({TableIndent, "<tr>"});
    const std::string rowEnd = Concat({TableIndent, "</tr>"});
    const std::string tableEnd = Concat({TableIndent, "</table>"});
    std::string filledStart; // a filled cell's line before its text
    std::string styledStart; // the same with its colour as an inline style
    std::string cellEnd; // a filled cell's line after its text
    std::string emptyCell; // an empty cell's whole line
};

// The one walk over the rows: each writer is told where the table starts, each row starts, each
// cell of columns 1 .. ColCount() - 1 with its text, each row ends and the table ends.
template<typename... Writers>
void WalkRows(const StringTable &table, Writers &...writers)
{
    (writers.TableStart(), ...);
    for (int r = 0; r < table.RowCount(); ++r) {
        (writers.RowStart(), ...);
        for (int c = 1; c < table.ColCount(); ++c) {
            const std::string_view cell = table.CellView(c, r);
            (writers.Cell(c, cell), ...);
        }
        (writers.RowEnd(), ...);
    }
    (writers.TableEnd(), ...);
}

// The document's lines to one text, each followed by CR LF.
class StringSink
{
public:
    explicit StringSink(std::string &text) : text(text) { }

    void Line(std::initializer_list<std::string_view> pieces)
    {
        AppendPieces(text, pieces);
        text.append(LineEnd);
    }
    // A line holding a cell's text as HTML content between start and end.
    void CellLine(std::string_view start, std::string_view cell, std::string_view end)
    {
        text.append(start);
        AppendCellContent(text, cell);
        text.append(end);
        text.append(LineEnd);
    }

private:
    std::string &text;
};

// The same lines handed to write in pieces of some tens of kilobytes as they are written. Its
// text is its own, not reached through a StringSink: the streamed document is the converter's
// whole output, and the reference cost its writing 7 % more instructions (callgrind).
class StreamedText
{
public:
    explicit StreamedText(const std::function<void(std::string_view)> &write) : write(write)
    {
        text.reserve(2 * PieceSize);
    }
    ~StreamedText()
    {
        if (!text.empty())
            write(text);
    }

    void Line(std::initializer_list<std::string_view> pieces)
    {
        AppendPieces(text, pieces);
        EndLine();
    }
    void CellLine(std::string_view start, std::string_view cell, std::string_view end)
    {
        text.append(start);
        AppendCellContent(text, cell);
        text.append(end);
        EndLine();
    }

private:
    static constexpr std::size_t PieceSize = 64 * 1024;

    void EndLine()
    {
        text.append(LineEnd);
        if (text.size() >= PieceSize) {
            write(text);
            text.clear();
        }
    }

    const std::function<void(std::string_view)> &write;
    std::string text;
};

// The document, one line per element, to the lines of Output (StringSink or StreamedText).
template<typename Output>
class DocumentWriter
{
public:
    DocumentWriter(const DocumentTags &tags, Output &output) : tags(tags), output(output) { }

    void TableStart()
    {
        output.Line({"<html>"});
        output.Line({"<body>"});
        output.Line({tags.tableStart});
    }
    void RowStart() { output.Line({tags.rowStart}); }
    void Cell(int, std::string_view cell)
    {
        // Escaping leaves an empty text empty and any other text not empty.
        if (cell.empty())
            output.Line({tags.emptyCell});
        else
            output.CellLine(tags.filledStart, cell, tags.cellEnd);
    }
    void RowEnd() { output.Line({tags.rowEnd}); }
    void TableEnd()
    {
        output.Line({tags.tableEnd});
        output.Line({"</body>"});
        output.Line({"</html>"});
    }

private:
    const DocumentTags &tags;
    Output &output;
};

// The clipboard's variant of the document, as one text.
class ClipboardWriter
{
public:
    ClipboardWriter(const DocumentTags &tags, std::string &html) : tags(tags), output(html) { }

    void TableStart()
    {
        output.Line({"<html>"});
        output.Line({CharsetDeclaration});
        output.Line({"<body>"});
        output.Line({StartFragment});
        output.Line({tags.tableStart});
    }
    void RowStart() { output.Line({tags.rowStart}); }
    void Cell(int, std::string_view cell)
    {
        if (cell.empty())
            output.Line({tags.emptyCell});
        else
            output.CellLine(tags.styledStart, cell, tags.cellEnd);
    }
    void RowEnd() { output.Line({tags.rowEnd}); }
    void TableEnd()
    {
        output.Line({tags.tableEnd});
        output.Line({EndFragment});
        output.Line({"</body>"});
        output.Line({"</html>"});
    }

private:
    const DocumentTags &tags;
    StringSink output;
};

// The tab-separated text.
class TextWriter
{
public:
    explicit TextWriter(std::string &text) : text(text) { }

    void TableStart() { }
    void RowStart() { }
    void Cell(int column, std::string_view cell)
    {
        if (column > 1)
            text += '\t';
        AppendTextCell(cell);
    }
    void RowEnd() { text += '\n'; }
    void TableEnd() { }

private:
    // A cell quoted as a spreadsheet quotes it when needed.
    void AppendTextCell(std::string_view cell)
    {
        if (cell.find_first_of("\r\n\t\"") == std::string_view::npos) {
            text += cell;
            return;
        }
        text += '"';
        for (const char ch : cell) {
            if (ch == '"')
                text += '"';
            text += ch;
        }
        text += '"';
    }

    std::string &text;
};

} // namespace

PublishedTable WritePublishedTable(const StringTable &weekTable, const HtmlColours &colours,
                                   const TableStyle &style)
{
    const DocumentTags tags(colours, style);
    PublishedTable published;
    StringSink lines(published.documentHtml);
    DocumentWriter document(tags, lines);
    ClipboardWriter clipboard(tags, published.clipboardHtml);
    TextWriter text(published.plainText);
    WalkRows(weekTable, document, clipboard, text);
    return published;
}

std::string WriteHtmlTable(const StringTable &table, const HtmlColours &colours,
                           const TableStyle &style)
{
    const DocumentTags tags(colours, style);
    std::string html;
    StringSink output(html);
    DocumentWriter document(tags, output);
    WalkRows(table, document);
    return html;
}

void WriteHtmlDocument(const StringTable &table, const HtmlColours &colours,
                       const std::function<void(std::string_view)> &write, const TableStyle &style)
{
    const DocumentTags tags(colours, style);
    StreamedText output(write);
    DocumentWriter document(tags, output);
    WalkRows(table, document);
}
