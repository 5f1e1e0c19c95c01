/*
 * Turns RGB pixels into the bytes of a PNG file and writes them to disk. EncodeRows asks a
 * callback for one row at a time, filters it and feeds it to a Deflater, which sends Huffman codes
 * through a BitWriter into the IDAT data; PutChunk then frames the header, data and end chunks
 * with their checksums. The compressed stream needs a fixed order: zlib header, Deflater
 * constructed, pieces fed, Finish, then the Adler-32 sum.
 */
#include "platform/render/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

#include "platform/log/debug.h"

namespace platform {

namespace {

// Bits go out least significant first, as deflate wants.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // `value` must fit in `count` bits, as higher bits would spill into whatever is put next.
    // Fewer than 8 bits stay behind after a call, so the 64-bit buffer has ample room for another
    // 32.
    void Put(uint32_t value, int count) {
        buffer_ |= static_cast<uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void PutCode(uint32_t code, int length) {
        uint32_t reversed = 0;
        // Put sends the lowest bit first, so the code is mirrored: 0000001 in 7 bits becomes
        // 1000000 and its leading zeros go out first.
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        Put(reversed, length);
    }
    void Flush() {
        // Pads the last byte with zero bits. Without this the tail of the stream would stay in the
        // buffer, and bytes appended afterwards would follow too early.
        if (filled_ > 0) out_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
        buffer_ = 0;
        filled_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t buffer_ = 0;
    int filled_ = 0;
};

// The shortest match length of each length symbol from 257 on. The table below tells how many
// extra bits carry the distance from that base.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// The fixed literal/length code of deflate.
void PutSymbol(BitWriter& w, int symbol) {
    // Each range continues its own run of codes: 143 is 0xBF in 8 bits, 144 is 0x190 in 9, and 256
    // is seven zero bits.
    if (symbol < 144) w.PutCode(0x30 + symbol, 8);
    else if (symbol < 256) w.PutCode(0x190 + (symbol - 144), 9);
    else if (symbol < 280) w.PutCode(symbol - 256, 7);
    else w.PutCode(0xC0 + (symbol - 280), 8);
}

// `length` must be 3 to 258. A length of 20 stops at base 19, index 12: symbol 269 goes out, then
// 20 - 19 = 1 in 2 extra bits.
void PutMatch(BitWriter& w, int length, int distance) {
    int code = 0;
    while (code + 1 < static_cast<int>(kLengthBase.size()) && kLengthBase[static_cast<size_t>(code + 1)] <= length) ++code;
    PutSymbol(w, 257 + code);
    if (kLengthExtra[static_cast<size_t>(code)] > 0)
        w.Put(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(code)]), kLengthExtra[static_cast<size_t>(code)]);
    // Only distances 1..4 are used (codes 0..3, no extra bits).
    w.PutCode(static_cast<uint32_t>(distance - 1), 5);
}

// Deflates data fed piece by piece into one fixed-Huffman block. Matches look back only
// 1 or 3 bytes (a repeated byte or a repeated RGB pixel), which is what plain pictures
// and row filtering produce; anything else goes out as literals.
class Deflater {
public:
    // Writes to `out` at once, so the zlib header must already be there. `out` is held by
    // reference and must outlive the Deflater.
    explicit Deflater(std::vector<uint8_t>& out) : w_(out) {
        w_.Put(1, 1);   // final block
        w_.Put(1, 2);   // fixed Huffman codes
    }
    void Feed(const uint8_t* data, size_t size) {
        // Negative positions reach into the previous pieces: at(-1) is history_[2], the byte just
        // before data[0].
        auto at = [&](std::ptrdiff_t k) -> uint8_t {
            return k >= 0 ? data[k] : history_[static_cast<size_t>(3 + k)];
        };
        const auto n = static_cast<std::ptrdiff_t>(size);
        std::ptrdiff_t i = 0;
        while (i < n) {
            int bestLength = 0, bestDistance = 0;
            for (int d : {1, 3}) {
                // Skips distances that reach before the start of the stream. The zeros history_
                // starts with were never sent, so a match on them could not be decoded.
                if (i - d < -static_cast<std::ptrdiff_t>(available_)) continue;
                int length = 0;
                while (length < 258 && i + length < n && at(i + length) == at(i + length - d)) ++length;
                // A match may overlap the bytes it produces: ten equal bytes become one literal
                // and a match of length 9 at distance 1. On a tie the shorter distance wins, being
                // tried first.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = d;
                }
            }
            // Deflate has no symbol for matches shorter than 3.
            if (bestLength >= 3) {
                PutMatch(w_, bestLength, bestDistance);
                i += bestLength;
            } else {
                PutSymbol(w_, data[i]);
                ++i;
            }
        }
        // Keep the last three bytes for matches that look back into this piece.
        const auto old = history_;
        for (std::ptrdiff_t k = 1; k <= 3; ++k) {
            const std::ptrdiff_t src = n - k;
            // A piece shorter than 3 bytes shifts the older ones down: after a single byte,
            // history_ is old[1], old[2], data[0]. Reading from the copy is needed because slot 2
            // is overwritten before slot 1 is filled.
            history_[static_cast<size_t>(3 - k)] = src >= 0 ? data[src] : old[static_cast<size_t>(3 - k + n)];
        }
        available_ = std::min<size_t>(3, available_ + size);
    }
    void Finish() {
        // Symbol 256 ends the block. Call this once, after the last Feed.
        PutSymbol(w_, 256);
        w_.Flush();
    }

private:
    BitWriter w_;
    std::array<uint8_t, 3> history_{};
    size_t available_ = 0;
};

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum also covers the four type letters;
    // `start` is therefore taken after the length is written.
    PutBE32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

// The PNG of a picture whose rows `row(y, bytes)` fills (width × 3 bytes each, top first).
std::vector<uint8_t> EncodeRows(int width, int height, const std::function<void(int, uint8_t*)>& row) {
    // PNG allows no zero dimension, so an empty picture becomes one pixel wide or high. The
    // callback has to fill at least that one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    const size_t stride = static_cast<size_t>(width) * 3;

    std::vector<uint8_t> idat = {0x78, 0x01};   // zlib: deflate, 32 KiB window, no dictionary
    uint32_t adler = 1;
    {
        Deflater deflater(idat);
        std::vector<uint8_t> previous(stride, 0), current(stride), filtered(stride + 1);
        for (int y = 0; y < height; ++y) {
            // The callback must write the full stride: after the swap below, `current` still holds
            // an older row.
            row(y, current.data());
            // Row 0 unfiltered; later rows as the difference from the row above ("Up").
            filtered[0] = y == 0 ? 0 : 2;
            for (size_t x = 0; x < stride; ++x)
                filtered[x + 1] = y == 0 ? current[x] : static_cast<uint8_t>(current[x] - previous[x]);
            // The leading filter byte is part of the data, so it is both compressed and summed.
            // Differences wrap modulo 256 (10 - 20 gives 246), and a row equal to the one above
            // becomes a 2 followed by zeros, which packs into long matches.
            deflater.Feed(filtered.data(), filtered.size());
            adler = PngWriter::Adler32(filtered.data(), filtered.size(), adler);
            std::swap(previous, current);
        }
        deflater.Finish();
    }
    PutBE32(idat, adler);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBE32(ihdr, static_cast<uint32_t>(width));
    PutBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});   // 8-bit RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", idat);
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace

uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and on exit lets a result be passed back in as `crc` to continue over the
    // next piece.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    // The running sum packs a in the low and b in the high 16 bits, so EncodeRows can carry it
    // from row to row. No data leaves it unchanged.
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    constexpr uint32_t kMod = 65521;
    while (size > 0) {
        // 5552 bytes is the longest stretch whose sums cannot overflow 32 bits.
        const size_t block = std::min<size_t>(size, 5552);
        for (size_t i = 0; i < block; ++i) {
            a += data[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
        data += block;
        size -= block;
    }
    return (b << 16) | a;
}

// Packs one buffer as a complete zlib stream. Empty input still gives 8 bytes: header, an empty
// block and the checksum.
std::vector<uint8_t> PngWriter::Deflate(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = {0x78, 0x01};
    Deflater deflater(out);
    deflater.Feed(data.data(), data.size());
    deflater.Finish();
    PutBE32(out, Adler32(data.data(), data.size()));
    return out;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgb) {
    const size_t stride = static_cast<size_t>(std::max(1, width)) * 3;
    return EncodeRows(width, height, [&](int y, uint8_t* row) {
        const size_t start = static_cast<size_t>(y) * stride;
        // A buffer that is too short leaves the remaining pixels black; surplus bytes are ignored.
        for (size_t x = 0; x < stride; ++x) row[x] = start + x < rgb.size() ? rgb[start + x] : 0;
    });
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    return EncodeRows(width, height, [&](int, uint8_t* row) {
        // Uses the same lower limit as EncodeRows, so a width of 0 still fills its one pixel.
        for (int x = 0; x < std::max(1, width); ++x) {
            row[x * 3] = r;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = b;
        }
    });
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    return WriteFile(path, Encode(width, height, rgb));
}

bool PngWriter::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test catches both a failed open and a failed write. Missing folders are not created, so
    // they end here too.
    if (!file) {
        Debug::LogWarning("Cannot write the picture '" + path + "'");
        return false;
    }
    return true;
}

} // namespace platform
