/*
 * Converts between PNG bytes and Color32 pixels stored bottom row first. Decoding walks the
 * checksummed chunks to gather header, palette, transparency and compressed data, then inflates
 * the data, undoes the row filters pass by pass, converts samples to 8-bit RGBA and flips the
 * rows. The header must come first, since later chunks and all size calculations depend on it.
 * Encoding takes the reverse path but writes just one form: 8-bit RGBA, not interlaced, with
 * unfiltered rows.
 */
#include "platform/ui/png_codec.h"

#include <cstdlib>
#include <cstring>

#include "platform/ui/inflate.h"

namespace platform {

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t ReadBE32(const uint8_t* p) {
    // The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit a
    // signed int.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void WriteBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}

struct Header {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    // Samples per pixel. A palette image (3) has one, the index. The 0 for an unknown type is not
    // used in size calculations, as ValidDepth refuses such a header first.
    int channels() const {
        switch (colorType) {
            case 0: return 1;
            case 2: return 3;
            case 3: return 1;
            case 4: return 2;
            case 6: return 4;
        }
        return 0;
    }
    size_t RowBytes(uint32_t pixels) const {
        // Rows are padded to whole bytes: 10 one-bit gray pixels need (10 + 7) / 8 = 2 bytes.
        return (static_cast<size_t>(pixels) * channels() * bitDepth + 7) / 8;
    }
    // Distance in bytes to the matching byte of the pixel on the left, which the filters use.
    // 16-bit RGB gives 48 / 8 = 6; pixels smaller than a byte use the previous byte.
    size_t FilterStep() const {
        const size_t bits = static_cast<size_t>(channels()) * bitDepth;
        return bits < 8 ? 1 : bits / 8;
    }
};

bool ValidDepth(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
    }
    return false;
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. For 10, 20, 12 the
// estimate is 18 and the distances are 8, 2, 6, so b is returned. Ties must resolve in the order
// a, b, c, or the result differs from what the encoder subtracted.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

// Reverses the row filters of one (sub)image in place; rows are 1 + rowBytes long.
bool Unfilter(uint8_t* data, size_t rows, size_t rowBytes, size_t step) {
    uint8_t* prior = nullptr;
    for (size_t y = 0; y < rows; ++y) {
        uint8_t* row = data + y * (rowBytes + 1);
        const int filter = row[0];
        uint8_t* cur = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The left neighbour is already restored at this point, so bytes must be handled in
            // ascending order. Neighbours outside the image count as 0.
            const int a = i >= step ? cur[i - step] : 0;
            const int b = prior ? prior[i] : 0;
            const int c = (prior && i >= step) ? prior[i - step] : 0;
            int v = cur[i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                // The sum is taken as int, so 200 and 100 average to 150 instead of wrapping
                // first.
                case 3: v += (a + b) / 2; break;
                case 4: v += Paeth(a, b, c); break;
                default: return false;
            }
            // Filter arithmetic is modulo 256: 250 + 10 is stored as 4.
            cur[i] = static_cast<uint8_t>(v & 0xff);
        }
        prior = cur;
    }
    return true;
}

struct Palette {
    Color32 entries[256];
    int count = 0;
};

// The one colour that is fully transparent in gray and RGB images. It holds raw sample values, to
// be compared before any scaling to 8 bits.
struct Transparency {
    bool present = false;
    uint16_t gray = 0, r = 0, g = 0, b = 0;
};

// The raw value of sample `index` of a row (a sub-byte depth packs several per byte).
uint32_t Sample(const uint8_t* row, size_t index, int depth) {
    if (depth == 8) return row[index];
    if (depth == 16) return (static_cast<uint32_t>(row[index * 2]) << 8) | row[index * 2 + 1];
    // The leftmost sample sits in the highest bits. Index 5 at depth 2 starts at bit 10, so it is
    // in byte 1, shifted right by 8 - 2 - 2 = 4 and masked with 3.
    const size_t bit = index * depth;
    const int shift = 8 - depth - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << depth) - 1u);
}

uint8_t To8(uint32_t v, int depth) {
    if (depth == 8) return static_cast<uint8_t>(v);
    if (depth == 16) return static_cast<uint8_t>(v >> 8);
    // Stretches the range so that the largest sample becomes 255: at depth 2, the value 2 gives 2
    // * 255 / 3 = 170.
    return static_cast<uint8_t>(v * 255u / ((1u << depth) - 1u));
}

Color32 Pixel(const Header& h, const uint8_t* row, uint32_t x, const Palette& palette, const Transparency& trns,
              bool& paletteError) {
    const int d = h.bitDepth;
    switch (h.colorType) {
        case 0: {
            const uint32_t v = Sample(row, x, d);
            const uint8_t g = To8(v, d);
            // Compares the raw v, not g, since several 16-bit values share one 8-bit result.
            const uint8_t a = (trns.present && v == trns.gray) ? 0 : 255;
            return Color32(g, g, g, a);
        }
        case 2: {
            const uint32_t r = Sample(row, x * 3, d), g = Sample(row, x * 3 + 1, d), b = Sample(row, x * 3 + 2, d);
            const uint8_t a = (trns.present && r == trns.r && g == trns.g && b == trns.b) ? 0 : 255;
            return Color32(To8(r, d), To8(g, d), To8(b, d), a);
        }
        case 3: {
            const uint32_t i = Sample(row, x, d);
            // A bad index only raises the flag; Decode checks it after all pixels are converted
            // and then fails.
            if (static_cast<int>(i) >= palette.count) {
                paletteError = true;
                return Color32(0, 0, 0, 0);
            }
            return palette.entries[i];
        }
        case 4: {
            const uint8_t g = To8(Sample(row, x * 2, d), d);
            return Color32(g, g, g, To8(Sample(row, x * 2 + 1, d), d));
        }
        case 6:
            return Color32(To8(Sample(row, x * 4, d), d), To8(Sample(row, x * 4 + 1, d), d),
                           To8(Sample(row, x * 4 + 2, d), d), To8(Sample(row, x * 4 + 3, d), d));
    }
    return Color32(0, 0, 0, 0);
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

} // namespace

bool PngCodec::LooksLikePng(const uint8_t* data, size_t size) {
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// On failure, width, height and pixels keep their old values; they are written only after every
// check has passed.
bool PngCodec::Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<Color32>& pixels,
                      std::string* error) {
    if (!LooksLikePng(data, size)) return Fail(error, "not a PNG image");
    Header h;
    Palette palette;
    Transparency trns;
    std::vector<uint8_t> compressed;
    bool haveHeader = false, haveEnd = false;
    size_t pos = 8;
    // 12 is the size of an empty chunk: 4 bytes each for length, type and checksum.
    while (pos + 12 <= size) {
        const uint32_t length = ReadBE32(data + pos);
        // Subtracting from size, which the loop condition keeps from going below zero, avoids an
        // overflow that adding a huge length to pos could cause.
        if (length > size - pos - 12) return Fail(error, "truncated chunk");
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        const uint32_t crc = ReadBE32(body + length);
        // The checksum covers the type and the body but not the length field, hence the 4 extra
        // bytes.
        if (Deflate::Crc32(type, length + 4) != crc) return Fail(error, "chunk checksum mismatch");
        pos += 12 + length;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!haveHeader && name != "IHDR") return Fail(error, "missing header");
        if (name == "IHDR") {
            if (haveHeader || length != 13) return Fail(error, "bad header");
            h.width = ReadBE32(body);
            h.height = ReadBE32(body + 4);
            h.bitDepth = body[8];
            h.colorType = body[9];
            h.interlace = body[12];
            if (h.width == 0 || h.height == 0 || h.width > 0x7fffffffu || h.height > 0x7fffffffu)
                return Fail(error, "bad size");
            // The product is formed in 64 bits, and the limit of 0x7fffffff per side checked above
            // keeps it in range.
            if (static_cast<int64_t>(h.width) * h.height > kMaxPixels) return Fail(error, "image too large");
            if (!ValidDepth(h.colorType, h.bitDepth) || body[10] != 0 || body[11] != 0 || h.interlace > 1)
                return Fail(error, "unsupported format");
            haveHeader = true;
        } else if (name == "PLTE") {
            if (length % 3 != 0 || length / 3 > 256 || length == 0) return Fail(error, "bad palette");
            palette.count = static_cast<int>(length / 3);
            for (int i = 0; i < palette.count; ++i)
                palette.entries[i] = Color32(body[i * 3], body[i * 3 + 1], body[i * 3 + 2], 255);
        } else if (name == "tRNS") {
            if (h.colorType == 3) {
                // Overwrites the opaque alpha that PLTE gave each entry; entries beyond the
                // chunk's length stay at 255.
                for (uint32_t i = 0; i < length && i < 256; ++i) palette.entries[i].a = body[i];
            } else if (h.colorType == 0 && length >= 2) {
                trns.present = true;
                trns.gray = static_cast<uint16_t>((body[0] << 8) | body[1]);
            } else if (h.colorType == 2 && length >= 6) {
                trns.present = true;
                trns.r = static_cast<uint16_t>((body[0] << 8) | body[1]);
                trns.g = static_cast<uint16_t>((body[2] << 8) | body[3]);
                trns.b = static_cast<uint16_t>((body[4] << 8) | body[5]);
            }
        } else if (name == "IDAT") {
            // The compressed stream may be split over several chunks at arbitrary points, so the
            // parts are joined before inflating.
            compressed.insert(compressed.end(), body, body + length);
        } else if (name == "IEND") {
            haveEnd = true;
            break;
        } else if ((type[0] & 0x20) == 0) {
            // A clear 0x20 bit, meaning a capital first letter, marks a chunk the image cannot be
            // read without. Other unknown chunks are skipped.
            return Fail(error, "unknown critical chunk");
        }
    }
    if (!haveHeader || !haveEnd) return Fail(error, "truncated image");
    if (h.colorType == 3 && palette.count == 0) return Fail(error, "missing palette");
    if (compressed.empty()) return Fail(error, "no image data");

    // A pass covers the pixels from (x0, y0) in steps of dx and dy. An interlaced image has seven
    // passes, each stored as a small image of its own; a plain one is a single pass with step 1.
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    static const Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const Pass kSingle[1] = {{0, 0, 1, 1}};
    const Pass* passes = h.interlace ? kAdam7 : kSingle;
    const int passCount = h.interlace ? 7 : 1;

    size_t expected = 0;
    for (int p = 0; p < passCount; ++p) {
        // Rounds up: width 5 with x0 4 and dx 8 gives (5 - 4 + 7) / 8 = 1 column. If the image is
        // narrower than x0 the subtraction wraps, but the test below skips the pass before the
        // count is used.
        const uint32_t pw = (h.width - passes[p].x0 + passes[p].dx - 1) / passes[p].dx;
        const uint32_t ph = (h.height - passes[p].y0 + passes[p].dy - 1) / passes[p].dy;
        if (passes[p].x0 >= h.width || passes[p].y0 >= h.height || pw == 0 || ph == 0) continue;
        // The extra byte per row holds the filter type.
        expected += static_cast<size_t>(ph) * (h.RowBytes(pw) + 1);
    }
    std::vector<uint8_t> raw;
    raw.reserve(expected);
    if (!Deflate::ZlibInflate(compressed.data(), compressed.size(), raw, expected)) return Fail(error, "bad image data");
    // The loops below index raw without further bounds checks, so its length must match exactly.
    if (raw.size() != expected) return Fail(error, "image data size mismatch");

    std::vector<Color32> topDown(static_cast<size_t>(h.width) * h.height);
    bool paletteError = false;
    size_t offset = 0;
    for (int p = 0; p < passCount; ++p) {
        // Must skip the same passes as the counting loop above, or offset would drift from the
        // data.
        if (passes[p].x0 >= h.width || passes[p].y0 >= h.height) continue;
        const uint32_t pw = (h.width - passes[p].x0 + passes[p].dx - 1) / passes[p].dx;
        const uint32_t ph = (h.height - passes[p].y0 + passes[p].dy - 1) / passes[p].dy;
        const size_t rowBytes = h.RowBytes(pw);
        // Filters start afresh in each pass, with no row above the first one.
        if (!Unfilter(raw.data() + offset, ph, rowBytes, h.FilterStep())) return Fail(error, "bad row filter");
        for (uint32_t y = 0; y < ph; ++y) {
            const uint8_t* row = raw.data() + offset + y * (rowBytes + 1) + 1;
            const uint32_t iy = passes[p].y0 + y * passes[p].dy;
            for (uint32_t x = 0; x < pw; ++x) {
                const uint32_t ix = passes[p].x0 + x * passes[p].dx;
                // Spreads the pass over the full image: column 2 of a pass with x0 4 and dx 8
                // lands at x = 20.
                topDown[static_cast<size_t>(iy) * h.width + ix] = Pixel(h, row, x, palette, trns, paletteError);
            }
        }
        offset += static_cast<size_t>(ph) * (rowBytes + 1);
    }
    if (paletteError) return Fail(error, "palette index out of range");

    width = static_cast<int>(h.width);
    height = static_cast<int>(h.height);
    pixels.resize(topDown.size());
    // Turns the image over, so the last PNG row becomes row 0 of pixels.
    for (uint32_t y = 0; y < h.height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(h.height - 1 - y) * h.width], &topDown[static_cast<size_t>(y) * h.width],
                    sizeof(Color32) * h.width);
    return true;
}

// Expects at least width * height pixels, bottom row first, as Decode delivers them.
std::vector<uint8_t> PngCodec::Encode(int width, int height, const std::vector<Color32>& pixels) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
        WriteBE32(out, static_cast<uint32_t>(body.size()));
        // Taken after the length is written, so the checksum begins at the type.
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        WriteBE32(out, Deflate::Crc32(out.data() + start, body.size() + 4));
    };
    std::vector<uint8_t> ihdr;
    WriteBE32(ihdr, static_cast<uint32_t>(width));
    WriteBE32(ihdr, static_cast<uint32_t>(height));
    // Bit depth 8 and colour type 6 (RGBA), followed by zeros for compression, filter method and
    // interlace.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1));
    for (int y = height - 1; y >= 0; --y) {   // PNG rows run top first
        // Filter type 0: the row's bytes follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const Color32& c = pixels[static_cast<size_t>(y) * width + x];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    chunk("IDAT", Deflate::ZlibStore(raw.data(), raw.size()));
    chunk("IEND", {});
    return out;
}

} // namespace platform
