// draw-icon: draws the program's icon, a small week table with a blue heading row and yellow
// cells, and writes it as PNG files of 48, 128 and 256 pixels and as a Windows .ico holding them.
// Usage: draw-icon OUTPUT-FOLDER
//
// Standard library only, integer arithmetic only: the same bytes come out on every platform and
// compiler, so a test can compare the committed files with a fresh drawing.

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Colour
{
    std::uint8_t red, green, blue;
};

// A rounded rectangle in design units: the icon is 1024 units wide and high.
struct Shape
{
    int left, top, right, bottom, radius;
    Colour colour;
};

constexpr int DesignSize = 1024;
constexpr int Subsamples = 4; // per pixel and per axis

constexpr Colour Frame{0x2B, 0x3A, 0x4A};
constexpr Colour Paper{0xFF, 0xFF, 0xFF};
constexpr Colour Heading{0x2F, 0x6D, 0xB5};
constexpr Colour Grid{0x9A, 0xA5, 0xB1};
constexpr Colour Filled{0xFF, 0xD9, 0x3B};
constexpr Colour Ink{0x4A, 0x4A, 0x4A};

constexpr int SheetLeft = 104, SheetTop = 104, SheetRight = 920, SheetBottom = 920;
constexpr int HeadingBottom = 300;
constexpr int Columns = 5, Rows = 4;
constexpr int Line = 16;

int ColumnEdge(int column)
{
    return SheetLeft + (SheetRight - SheetLeft) * column / Columns;
}

int RowEdge(int row)
{
    return HeadingBottom + (SheetBottom - HeadingBottom) * row / Rows;
}

// The drawing, back to front: a framed sheet, the day headings, the grid and some absences.
std::vector<Shape> IconShapes()
{
    std::vector<Shape> shapes{
            {80, 80, 944, 944, 72, Frame},
            {SheetLeft, SheetTop, SheetRight, SheetBottom, 48, Paper},
            {SheetLeft, SheetTop, SheetRight, HeadingBottom, 48, Heading},
            {SheetLeft, HeadingBottom - 60, SheetRight, HeadingBottom, 0, Heading},
    };
    for (int column = 0; column < Columns; ++column) {
        // The date of each day heading, as a white bar.
        shapes.push_back(
                {ColumnEdge(column) + 36, 182, ColumnEdge(column + 1) - 36, 222, 20, Paper});
    }
    constexpr std::array<std::array<int, 2>, 7> absences{
            {{0, 0}, {2, 0}, {1, 1}, {3, 1}, {0, 2}, {4, 2}, {2, 3}}};
    for (const auto &[column, row] : absences) {
        const int left = ColumnEdge(column), top = RowEdge(row);
        const int right = ColumnEdge(column + 1), bottom = RowEdge(row + 1);
        shapes.push_back({left, top, right, bottom, 0, Filled});
        // The class and the room of the absence, as a dark bar.
        shapes.push_back({left + 30, top + 56, right - 40, top + 92, 12, Ink});
    }
    for (int column = 1; column < Columns; ++column) {
        const int x = ColumnEdge(column);
        shapes.push_back({x - Line / 2, HeadingBottom, x + Line / 2, SheetBottom - 24, 0, Grid});
    }
    for (int row = 1; row < Rows; ++row) {
        const int y = RowEdge(row);
        shapes.push_back({SheetLeft + 8, y - Line / 2, SheetRight - 8, y + Line / 2, 0, Grid});
    }
    return shapes;
}

// Whether the point (x, y), in design units times `scale`, lies inside the shape.
bool Contains(const Shape &shape, std::int64_t x, std::int64_t y, std::int64_t scale)
{
    const std::int64_t left = shape.left * scale, top = shape.top * scale;
    const std::int64_t right = shape.right * scale, bottom = shape.bottom * scale;
    if (x < left || x >= right || y < top || y >= bottom) {
        return false;
    }
    const std::int64_t radius = shape.radius * scale;
    const std::int64_t cornerX = x < left + radius ? left + radius
            : x >= right - radius                  ? right - radius
                                                   : x;
    const std::int64_t cornerY = y < top + radius ? top + radius
            : y >= bottom - radius                ? bottom - radius
                                                  : y;
    const std::int64_t dx = x - cornerX, dy = y - cornerY;
    return dx * dx + dy * dy <= radius * radius;
}

// Straight RGBA rows, each pixel the average of Subsamples² point samples.
Bytes Render(const std::vector<Shape> &shapes, int size)
{
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size * 4);
    // A sample at (pixel * Subsamples + i + 1/2) / (size * Subsamples) of the icon: everything is
    // multiplied by 2 * size * Subsamples to stay in integers.
    const std::int64_t scale = 2 * static_cast<std::int64_t>(size) * Subsamples;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::uint32_t red = 0, green = 0, blue = 0, covered = 0;
            for (int sy = 0; sy < Subsamples; ++sy) {
                for (int sx = 0; sx < Subsamples; ++sx) {
                    const std::int64_t x = (2 * (px * Subsamples + sx) + 1) * DesignSize;
                    const std::int64_t y = (2 * (py * Subsamples + sy) + 1) * DesignSize;
                    const Shape *top = nullptr;
                    for (const Shape &shape : shapes) {
                        if (Contains(shape, x, y, scale)) {
                            top = &shape;
                        }
                    }
                    if (top != nullptr) {
                        red += top->colour.red;
                        green += top->colour.green;
                        blue += top->colour.blue;
                        ++covered;
                    }
                }
            }
            constexpr std::uint32_t samples = Subsamples * Subsamples;
            // Colours are averaged over the covered samples only (straight alpha).
            const auto average = [covered](std::uint32_t sum) {
                return static_cast<std::uint8_t>(covered == 0 ? 0 : (sum + covered / 2) / covered);
            };
            pixels.push_back(average(red));
            pixels.push_back(average(green));
            pixels.push_back(average(blue));
            pixels.push_back(static_cast<std::uint8_t>((covered * 255 + samples / 2) / samples));
        }
    }
    return pixels;
}

std::uint32_t Crc32(const Bytes &data, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes &data)
{
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(Bytes &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutLittleEndian(Bytes &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Deflate bit stream: least significant bit first.
class BitWriter
{
public:
    void Put(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_current |= static_cast<std::uint8_t>(((value >> i) & 1u) << m_used);
            if (++m_used == 8) {
                m_out.push_back(m_current);
                m_current = 0;
                m_used = 0;
            }
        }
    }
    // Huffman codes go most significant bit first.
    void PutCode(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i) {
            Put((code >> i) & 1u, 1);
        }
    }
    Bytes Finish()
    {
        if (m_used > 0) {
            m_out.push_back(m_current);
        }
        return m_out;
    }

private:
    Bytes m_out;
    std::uint8_t m_current = 0;
    int m_used = 0;
};

void PutLiteralOrLength(BitWriter &bits, int symbol)
{
    if (symbol < 144) {
        bits.PutCode(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.PutCode(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.PutCode(symbol - 256, 7);
    } else {
        bits.PutCode(0xC0 + symbol - 280, 8);
    }
}

void PutMatch(BitWriter &bits, int length, int distance)
{
    constexpr std::array<int, 29> base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<int, 29> extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int code = 28;
    while (base[code] > length) {
        --code;
    }
    PutLiteralOrLength(bits, 257 + code);
    bits.Put(static_cast<std::uint32_t>(length - base[code]), extra[code]);
    // Distances 1 to 4 are the distance codes 0 to 3, without extra bits.
    bits.PutCode(static_cast<std::uint32_t>(distance - 1), 5);
}

// A zlib stream of one deflate block with the fixed codes, whose only matches repeat the last
// byte or the last pixel: enough for an icon of flat colours.
Bytes Compress(const Bytes &data)
{
    BitWriter bits;
    bits.Put(1, 1); // last block
    bits.Put(1, 2); // fixed Huffman codes
    std::size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0, bestDistance = 0;
        for (int distance : {1, 4}) {
            if (i < static_cast<std::size_t>(distance)) {
                continue;
            }
            int length = 0;
            while (length < 258 && i + length < data.size() &&
                   data[i + length] == data[i + length - distance]) {
                ++length;
            }
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= 3) {
            PutMatch(bits, bestLength, bestDistance);
            i += static_cast<std::size_t>(bestLength);
        } else {
            PutLiteralOrLength(bits, data[i]);
            ++i;
        }
    }
    PutLiteralOrLength(bits, 256); // end of block
    Bytes out{0x78, 0x01};
    const Bytes deflated = bits.Finish();
    out.insert(out.end(), deflated.begin(), deflated.end());
    PutBigEndian(out, Adler32(data));
    return out;
}

void PutChunk(Bytes &png, const char *type, const Bytes &data)
{
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(png, start));
}

Bytes EncodePng(const Bytes &pixels, int size)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(size));
    PutBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive, no interlace
    PutChunk(png, "IHDR", header);

    // Every row with the "up" filter: the rows that repeat the one above become zeros.
    const std::size_t stride = static_cast<std::size_t>(size) * 4;
    Bytes filtered;
    for (std::size_t row = 0; row < static_cast<std::size_t>(size); ++row) {
        filtered.push_back(2);
        for (std::size_t i = 0; i < stride; ++i) {
            const std::uint8_t above = row == 0 ? 0 : pixels[(row - 1) * stride + i];
            filtered.push_back(static_cast<std::uint8_t>(pixels[row * stride + i] - above));
        }
    }
    PutChunk(png, "IDAT", Compress(filtered));
    PutChunk(png, "IEND", {});
    return png;
}

// An .ico file whose images are PNG files, as Windows reads them since Vista.
Bytes EncodeIco(const std::vector<std::pair<int, Bytes>> &images)
{
    Bytes ico;
    PutLittleEndian(ico, 0, 2);
    PutLittleEndian(ico, 1, 2); // icon
    PutLittleEndian(ico, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const auto &[size, png] : images) {
        ico.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size)); // 0 stands for 256
        ico.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        ico.push_back(0); // no palette
        ico.push_back(0);
        PutLittleEndian(ico, 1, 2); // planes
        PutLittleEndian(ico, 32, 2); // bits per pixel
        PutLittleEndian(ico, static_cast<std::uint32_t>(png.size()), 4);
        PutLittleEndian(ico, offset, 4);
        offset += static_cast<std::uint32_t>(png.size());
    }
    for (const auto &[size, png] : images) {
        ico.insert(ico.end(), png.begin(), png.end());
    }
    return ico;
}

bool WriteFile(const std::string &path, const Bytes &bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "draw-icon : impossible d'\xC3\xA9"
                     "crire "
                  << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "Usage : draw-icon DOSSIER\n";
        return 64;
    }
    const std::string folder = argv[1];
    const std::vector<Shape> shapes = IconShapes();
    std::vector<std::pair<int, Bytes>> images;
    for (int size : {48, 128, 256}) {
        Bytes png = EncodePng(Render(shapes, size), size);
        if (!WriteFile(folder + "/tableau-absences-" + std::to_string(size) + ".png", png)) {
            return 74;
        }
        images.emplace_back(size, std::move(png));
    }
    return WriteFile(folder + "/tableau-absences.ico", EncodeIco(images)) ? 0 : 74;
}
