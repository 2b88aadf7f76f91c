#include "WriteHtmlTable.h"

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
    const std::string bg = "#" + HexColour(colours.cell);
    const std::string size = " width=\"" + std::to_string(style.columnWidth) + "\" height=\"" +
            std::to_string(style.rowHeight) + "\">";
    const std::string font = "<font color=\"#" + HexColour(colours.font) + "\" face=\"" +
            std::string(style.fontName) + "\">";

    std::vector<std::string> lines = {
            "<html>",
            "<body>",
            "  <table border=\"" + std::to_string(border) + "\" width=\"800\" height=\"" +
                    std::to_string(style.viewHeight) + "\">",
    };
    for (int r = 0; r < table.RowCount(); ++r) {
        lines.emplace_back("  <tr>");
        for (int c = 1; c < table.ColCount(); ++c) {
            const std::string content = CellContent(table.CellView(c, r));
            if (content.empty())
                lines.push_back("    <td" + size + font + open + " " + close + "</font></td>");
            else
                lines.push_back("    <td BGCOLOR=\"" + bg + "\"" + size + font + open + content +
                                close + "</font></td>");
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
