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

// One allocation per line; it also keeps GCC 12's false -Wrestrict warning at -O3 away from
// "literal" + std::string.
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

} // namespace

std::vector<std::string> WriteHtmlTable(const StringTable &table, int border,
                                        const HtmlColours &colours, const WeekTableStyle &style)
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
    const std::string size = Concat({" width=\"", std::to_string(style.columnWidth), "\" height=\"",
                                     std::to_string(style.rowHeight), "\">"});
    const std::string font = Concat(
            {"<font color=\"#", HexColour(colours.font), "\" face=\"", style.fontName, "\">"});
    const std::string filledStart =
            Concat({"    <td BGCOLOR=\"#", HexColour(colours.cell), "\"", size, font, open});
    const std::string emptyLine = Concat({"    <td", size, font, open, " ", close, "</font></td>"});

    std::vector<std::string> lines = {
            "<html>",
            "<body>",
            Concat({"  <table border=\"", std::to_string(border), "\" width=\"800\" height=\"",
                    std::to_string(style.viewHeight), "\">"}),
    };
    for (int r = 0; r < table.RowCount(); ++r) {
        lines.emplace_back("  <tr>");
        for (int c = 1; c < table.ColCount(); ++c) {
            const std::string content = CellContent(table.CellView(c, r));
            if (content.empty())
                lines.push_back(emptyLine);
            else
                lines.push_back(Concat({filledStart, content, close, "</font></td>"}));
        }
        lines.emplace_back("  </tr>");
    }
    lines.insert(lines.end(), {"  </table>", "</body>", "</html>"});
    return lines;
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
