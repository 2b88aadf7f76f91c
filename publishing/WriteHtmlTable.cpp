#include "WriteHtmlTable.h"

#include "WordScan.h"

#include <functional>
#include <initializer_list>

std::string HexColour(Rgb colour)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char value : {colour.red, colour.green, colour.blue}) {
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}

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

// The document's indentation: the table's own tags, then its cells, one step deeper.
constexpr std::string_view TableIndent = "  ";
constexpr std::string_view CellIndent = "    ";

constexpr std::string_view CharsetDeclaration = "<head><meta charset=\"utf-8\"></head>";
constexpr std::string_view StartFragment = "<!--StartFragment-->";
constexpr std::string_view EndFragment = "<!--EndFragment-->";

// A cell of the tab-separated text, quoted as a spreadsheet quotes it when needed.
void AppendTextCell(std::string &text, std::string_view cell)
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

// The document as a list of lines.
class DocumentLines
{
public:
    explicit DocumentLines(std::vector<std::string> &lines) : lines(lines) { }

    void Reserve(std::size_t lineCount) { lines.reserve(lineCount); }
    void Line(std::initializer_list<std::string_view> pieces) { lines.push_back(Concat(pieces)); }
    // A line holding a cell's text as HTML content between start and end.
    void CellLine(std::string_view start, std::string_view cell, std::string_view end)
    {
        std::string line;
        line.reserve(start.size() + cell.size() + end.size());
        line.append(start);
        AppendCellContent(line, cell);
        line.append(end);
        lines.push_back(std::move(line));
    }

private:
    std::vector<std::string> &lines;
};

// The document as one text, each line followed by CR LF, handed to write in pieces of some tens of
// kilobytes as it is written.
class DocumentStream
{
public:
    explicit DocumentStream(const std::function<void(std::string_view)> &write) : write(write)
    {
        text.reserve(2 * PieceSize);
    }
    ~DocumentStream()
    {
        if (!text.empty())
            write(text);
    }

    void Reserve(std::size_t) { }
    void Line(std::initializer_list<std::string_view> pieces)
    {
        for (const std::string_view piece : pieces)
            text.append(piece);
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
        text.append("\r\n");
        if (text.size() >= PieceSize) {
            write(text);
            text.clear();
        }
    }

    const std::function<void(std::string_view)> &write;
    std::string text;
};

// One pass over the rows writes every text from the cells themselves, so the clipboard's variant
// never depends on reading the document back. The clipboard's two texts are written only when
// published is given.
template<typename Document>
void Write(const StringTable &table, int border, const HtmlColours &colours,
           const WeekTableStyle &style, Document &document, PublishedTable *published)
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
            Concat({" width=\"", std::to_string(style.columnWidth), "\" height=\"",
                    std::to_string(style.rowHeight), "\"><font color=\"#", HexColour(colours.font),
                    "\" face=\"", style.fontName, "\">", open});
    const std::string cellColour = Concat({"#", HexColour(colours.cell)});
    const std::string filledStart =
            Concat({CellIndent, "<td BGCOLOR=\"", cellColour, "\"", sizeAndFont});
    const std::string styledStart =
            Concat({CellIndent, "<td BGCOLOR=\"", cellColour,
                    "\" style=\"background-color:", cellColour, "\"", sizeAndFont});
    const std::string cellEnd = Concat({close, "</font></td>"});
    const std::string rowStart = Concat({TableIndent, "<tr>"});
    const std::string rowEnd = Concat({TableIndent, "</tr>"});
    const std::string emptyLine = Concat({CellIndent, "<td", sizeAndFont, " ", cellEnd});

    const auto clipboardLine = [&](std::initializer_list<std::string_view> pieces) {
        if (!published)
            return;
        for (const std::string_view piece : pieces)
            published->clipboardHtml += piece;
        published->clipboardHtml += "\r\n";
    };
    const auto documentLine = [&](std::initializer_list<std::string_view> pieces) {
        clipboardLine(pieces);
        document.Line(pieces);
    };

    // Three lines before the rows and three after; each row its two tags and one line a cell.
    document.Reserve(6 + static_cast<std::size_t>(table.RowCount()) * (table.ColCount() + 1));
    documentLine({"<html>"});
    clipboardLine({CharsetDeclaration});
    documentLine({"<body>"});
    clipboardLine({StartFragment});
    documentLine({TableIndent, "<table border=\"", std::to_string(border),
                  "\" width=\"800\" height=\"", std::to_string(style.viewHeight), "\">"});
    for (int r = 0; r < table.RowCount(); ++r) {
        documentLine({rowStart});
        for (int c = 1; c < table.ColCount(); ++c) {
            const std::string_view cell = table.CellView(c, r);
            if (published) {
                if (c > 1)
                    published->plainText += '\t';
                AppendTextCell(published->plainText, cell);
            }
            // Escaping leaves an empty text empty and any other text not empty.
            if (cell.empty()) {
                documentLine({emptyLine});
                continue;
            }
            document.CellLine(filledStart, cell, cellEnd);
            if (published) {
                published->clipboardHtml += styledStart;
                AppendCellContent(published->clipboardHtml, cell);
                published->clipboardHtml += cellEnd;
                published->clipboardHtml += "\r\n";
            }
        }
        if (published)
            published->plainText += '\n';
        documentLine({rowEnd});
    }
    documentLine({TableIndent, "</table>"});
    clipboardLine({EndFragment});
    documentLine({"</body>"});
    documentLine({"</html>"});
}

} // namespace

PublishedTable WritePublishedTable(const StringTable &weekTable, int border,
                                   const HtmlColours &colours, const WeekTableStyle &style)
{
    PublishedTable published;
    DocumentLines document(published.htmlText);
    Write(weekTable, border, colours, style, document, &published);
    return published;
}

std::vector<std::string> WriteHtmlTable(const StringTable &table, int border,
                                        const HtmlColours &colours, const WeekTableStyle &style)
{
    std::vector<std::string> lines;
    DocumentLines document(lines);
    Write(table, border, colours, style, document, nullptr);
    return lines;
}

void WriteHtmlDocument(const StringTable &table, int border, const HtmlColours &colours,
                       const std::function<void(std::string_view)> &write,
                       const WeekTableStyle &style)
{
    DocumentStream document(write);
    Write(table, border, colours, style, document, nullptr);
}

std::string JoinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
