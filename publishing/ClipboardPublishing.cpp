#include "ClipboardPublishing.h"

#include "Windows1252Text.h"

#include <string_view>

namespace {

constexpr std::string_view CharsetDeclaration = "<head><meta charset=\"utf-8\"></head>";
constexpr std::string_view StartFragment = "<!--StartFragment-->";
constexpr std::string_view EndFragment = "<!--EndFragment-->";
constexpr std::string_view ColouredCell = "    <td BGCOLOR=\"";

// A coloured cell line, with the bgcolor's value repeated as an inline style after it. Other
// lines are returned unchanged. Cell contents are escaped by the writer, so the attribute can
// only stand at the start of the line.
std::string WithColourStyle(const std::string &line)
{
    if (!line.starts_with(ColouredCell))
        return line;
    const std::size_t valueEnd = line.find('"', ColouredCell.size());
    if (valueEnd == std::string::npos)
        return line;
    const std::string_view colour =
            std::string_view(line).substr(ColouredCell.size(), valueEnd - ColouredCell.size());
    std::string styled = line.substr(0, valueEnd + 1);
    styled += " style=\"background-color:";
    styled += colour;
    styled += '"';
    styled += line.substr(valueEnd + 1);
    return styled;
}

bool NeedsQuotes(std::string_view cell)
{
    return cell.find_first_of("\r\n\t\"") != std::string_view::npos;
}

} // namespace

std::string ClipboardHtml(const std::vector<std::string> &htmlText)
{
    std::string html;
    const auto addLine = [&html](std::string_view line) {
        html += line;
        html += "\r\n";
    };
    for (const std::string &line : htmlText) {
        if (line.starts_with("  <table"))
            addLine(StartFragment);
        addLine(WithColourStyle(line));
        if (line == "<html>")
            addLine(CharsetDeclaration);
        else if (line == "  </table>")
            addLine(EndFragment);
    }
    return html;
}

std::string TabSeparatedText(const StringTable &table)
{
    std::string text;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 1; c < table.ColCount(); ++c) {
            if (c > 1)
                text += '\t';
            const std::string_view cell = table.CellView(c, r);
            if (!NeedsQuotes(cell)) {
                text += cell;
                continue;
            }
            text += '"';
            for (const char ch : cell) {
                if (ch == '"')
                    text += '"';
                text += ch;
            }
            text += '"';
        }
        text += '\n';
    }
    return text;
}

std::unique_ptr<QMimeData> MakeTableMimeData(const StringTable &table,
                                             const std::vector<std::string> &htmlText)
{
    auto data = std::make_unique<QMimeData>();
    data->setHtml(FromWindows1252(ClipboardHtml(htmlText)));
    data->setText(FromWindows1252(TabSeparatedText(table)));
    return data;
}
