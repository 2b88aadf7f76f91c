#include "WriteHtmlTable.h"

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

std::string CellContent(std::string_view text)
{
    std::string content;
    content.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            content += "&amp;";
            break;
        case '<':
            content += "&lt;";
            break;
        case '>':
            content += "&gt;";
            break;
        case '\n':
            content += "<BR>";
            break;
        default:
            content += ch;
        }
    }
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

// The document is always written; the clipboard's two texts only when they are published.
enum class Outputs { DocumentOnly, All };

// One pass over the rows writes every text from the cells themselves, so the clipboard's variant
// never depends on reading the document back.
PublishedTable Write(const StringTable &table, int border, const HtmlColours &colours,
                     const WeekTableStyle &style, Outputs outputs)
{
    const bool publishing = outputs == Outputs::All;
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

    PublishedTable published;
    const auto clipboardLine = [&](std::initializer_list<std::string_view> pieces) {
        if (!publishing)
            return;
        for (const std::string_view piece : pieces)
            published.clipboardHtml += piece;
        published.clipboardHtml += "\r\n";
    };
    const auto documentLine = [&](std::string line) {
        clipboardLine({line});
        published.htmlText.push_back(std::move(line));
    };

    documentLine("<html>");
    clipboardLine({CharsetDeclaration});
    documentLine("<body>");
    clipboardLine({StartFragment});
    documentLine(Concat({TableIndent, "<table border=\"", std::to_string(border),
                         "\" width=\"800\" height=\"", std::to_string(style.viewHeight), "\">"}));
    for (int r = 0; r < table.RowCount(); ++r) {
        documentLine(rowStart);
        for (int c = 1; c < table.ColCount(); ++c) {
            const std::string_view cell = table.CellView(c, r);
            if (publishing) {
                if (c > 1)
                    published.plainText += '\t';
                AppendTextCell(published.plainText, cell);
            }
            const std::string content = CellContent(cell);
            if (content.empty()) {
                documentLine(emptyLine);
                continue;
            }
            published.htmlText.push_back(Concat({filledStart, content, cellEnd}));
            clipboardLine({styledStart, content, cellEnd});
        }
        if (publishing)
            published.plainText += '\n';
        documentLine(rowEnd);
    }
    documentLine(Concat({TableIndent, "</table>"}));
    clipboardLine({EndFragment});
    documentLine("</body>");
    documentLine("</html>");
    return published;
}

} // namespace

PublishedTable WritePublishedTable(const StringTable &weekTable, int border,
                                   const HtmlColours &colours, const WeekTableStyle &style)
{
    return Write(weekTable, border, colours, style, Outputs::All);
}

std::vector<std::string> WriteHtmlTable(const StringTable &table, int border,
                                        const HtmlColours &colours, const WeekTableStyle &style)
{
    return Write(table, border, colours, style, Outputs::DocumentOnly).htmlText;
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
