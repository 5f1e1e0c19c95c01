/*
 * Unpacks deflate and zlib data into a byte vector, writes zlib streams of uncompressed blocks,
 * and computes the Adler-32 and CRC-32 checksums. Inflate reads block headers in a loop and hands
 * the blocks to Stored, Fixed or Dynamic; the last two supply Huffman tables to Codes, which
 * produces the bytes. One BitReader is passed through all of them, so its position and its error
 * flag carry over from block to block. Output is appended, and later blocks may copy from what
 * earlier ones wrote. After a failure, the output can hold the bytes decoded up to that point.
 */
#include "platform/ui/inflate.h"

#include <array>

namespace platform {

namespace {

constexpr int kMaxBits = 15;
constexpr int kMaxLiteralCodes = 286;
constexpr int kMaxDistanceCodes = 30;
// The fixed code needs 288 entries to be complete, though Codes rejects the last two symbols, 286
// and 287, as lengths.
constexpr int kFixedLiteralCodes = 288;

struct BitReader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint32_t buffer = 0;
    int count = 0;
    bool error = false;

    // Takes bits from the low end of each byte, loading a new byte only when needed, so fewer than
    // 8 bits stay buffered. From 10110101, Bits(3) returns 101 (5) and keeps 10110. Bits(0) reads
    // nothing and returns 0. At the end of input it also returns 0, so callers must check error,
    // which stays set.
    int Bits(int need) {
        uint32_t value = buffer;
        while (count < need) {
            if (pos >= size) {
                error = true;
                return 0;
            }
            value |= static_cast<uint32_t>(data[pos++]) << count;
            count += 8;
        }
        buffer = need >= 32 ? 0 : value >> need;
        count -= need;
        return static_cast<int>(value & ((1u << need) - 1u));
    }
};

// count[n] is the number of codes of length n; symbol lists the coded symbols by code length, then
// by value. Together they define a canonical code without storing the codes.
struct Huffman {
    std::array<short, kMaxBits + 1> count{};
    std::array<short, kFixedLiteralCodes> symbol{};
};

// Canonical Huffman decoding, one bit at a time.
int Decode(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
        code |= in.Bits(1);
        if (in.error) return -1;
        const int count = h.count[len];
        // Codes of one length are consecutive numbers starting at first, and index counts the
        // shorter ones. With lengths 1, 2, 2 the codes are 0, 10 and 11: reading 1, 1 fails at
        // length 1, then has code 3, first 2, index 1 and picks symbol[2].
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first += count;
        first <<= 1;
        code <<= 1;
    }
    return -2;   // ran out of codes
}

// Builds a decoding table from code lengths. 0 for a complete code, > 0 for an
// incomplete one, < 0 for an over-subscribed (invalid) one.
int Construct(Huffman& h, const short* length, int n) {
    h.count.fill(0);
    for (int s = 0; s < n; ++s) h.count[length[s]]++;
    // A set without any codes passes as complete. Decode finds no match in it, so a block with an
    // empty distance set works as long as it holds no matches.
    if (h.count[0] == n) return 0;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
        // Each extra bit doubles the free codes, and those of this length are taken off. Lengths
        // 1, 2, 2 run 1, 2-1=1, 2-2=0, which is complete; three codes of length 1 give -1.
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return left;
    }
    std::array<short, kMaxBits + 1> offsets{};
    // Start of each length's run in symbol. Filling in symbol order then keeps equal lengths
    // sorted by value, as canonical codes require.
    for (int len = 1; len < kMaxBits; ++len) offsets[len + 1] = static_cast<short>(offsets[len] + h.count[len]);
    for (int s = 0; s < n; ++s)
        if (length[s] != 0) h.symbol[offsets[length[s]]++] = static_cast<short>(s);
    return left;
}

// Indexed by symbol - 257; the extra bits are added to the base. Symbol 266 is entry 9: base 13
// and one extra bit, so length 13 or 14.
constexpr short kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr short kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr short kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,   33,   49,   65,   97,   129,
                                     193,  257,  385,  513,  769,  1025,  1537,  2049,  3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr short kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool Codes(BitReader& in, std::vector<uint8_t>& out, size_t maxOutput, const Huffman& literals,
           const Huffman& distances) {
    for (;;) {
        int symbol = Decode(in, literals);
        if (symbol < 0) return false;
        if (symbol < 256) {
            // The limit applies to out.size(), so bytes the caller already had in out count
            // towards it.
            if (out.size() >= maxOutput) return false;
            out.push_back(static_cast<uint8_t>(symbol));
        } else if (symbol == 256) {
            return true;
        } else {
            symbol -= 257;
            if (symbol >= 29) return false;
            // The stream order is length extra bits, distance symbol, distance extra bits, so
            // these reads can't be swapped. A failed read here shows up in the checks that follow.
            const int length = kLengthBase[symbol] + in.Bits(kLengthExtra[symbol]);
            const int dsym = Decode(in, distances);
            if (dsym < 0 || dsym >= 30) return false;
            const size_t distance = static_cast<size_t>(kDistanceBase[dsym] + in.Bits(kDistanceExtra[dsym]));
            if (in.error) return false;
            // A match can't start before the first byte of out.
            if (distance > out.size()) return false;
            if (out.size() + static_cast<size_t>(length) > maxOutput) return false;
            const size_t from = out.size() - distance;
            // Copies byte by byte because source and target may overlap: distance 1 with length 5
            // repeats the last byte five times, reading bytes this loop has just written.
            for (int i = 0; i < length; ++i) out.push_back(out[from + static_cast<size_t>(i)]);
        }
    }
}

bool Stored(BitReader& in, std::vector<uint8_t>& out, size_t maxOutput) {
    // Stored data starts on a byte boundary. Fewer than 8 bits are buffered, all from the byte
    // before pos, so dropping them is enough to align.
    in.buffer = 0;
    in.count = 0;
    if (in.pos + 4 > in.size) return false;
    const unsigned len = in.data[in.pos] | (in.data[in.pos + 1] << 8);
    const unsigned nlen = in.data[in.pos + 2] | (in.data[in.pos + 3] << 8);
    in.pos += 4;
    // The length comes with its complement as a check: 5 is stored as 0x0005 and 0xfffa.
    if (len != (~nlen & 0xffffu)) return false;
    if (in.pos + len > in.size || out.size() + len > maxOutput) return false;
    out.insert(out.end(), in.data + in.pos, in.data + in.pos + len);
    in.pos += len;
    return true;
}

bool Fixed(BitReader& in, std::vector<uint8_t>& out, size_t maxOutput) {
    // Built once, on first use, and shared by later fixed blocks. The 30 distance codes of 5 bits
    // leave two of the 32 patterns unused; Decode reports those as a negative value.
    static const auto tables = [] {
        std::pair<Huffman, Huffman> t;
        short lengths[kFixedLiteralCodes];
        int s = 0;
        for (; s < 144; ++s) lengths[s] = 8;
        for (; s < 256; ++s) lengths[s] = 9;
        for (; s < 280; ++s) lengths[s] = 7;
        for (; s < kFixedLiteralCodes; ++s) lengths[s] = 8;
        Construct(t.first, lengths, kFixedLiteralCodes);
        for (s = 0; s < kMaxDistanceCodes; ++s) lengths[s] = 5;
        Construct(t.second, lengths, kMaxDistanceCodes);
        return t;
    }();
    return Codes(in, out, maxOutput, tables.first, tables.second);
}

bool Dynamic(BitReader& in, std::vector<uint8_t>& out, size_t maxOutput) {
    static const short kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int nlen = in.Bits(5) + 257;
    const int ndist = in.Bits(5) + 1;
    const int ncode = in.Bits(4) + 4;
    if (in.error || nlen > kMaxLiteralCodes || ndist > kMaxDistanceCodes) return false;
    // Serves twice: first for the lengths of the code-length code, then for the real lengths. The
    // second pass writes at least 258 entries, so nothing of the first 19 is left over.
    short lengths[kMaxLiteralCodes + kMaxDistanceCodes] = {};
    for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = static_cast<short>(in.Bits(3));
    if (in.error) return false;
    Huffman lencode, distcode;
    if (Construct(lencode, lengths, 19) != 0) return false;
    int index = 0;
    // Literal and distance lengths form one sequence, so a repeat may run across the border
    // between them.
    while (index < nlen + ndist) {
        int symbol = Decode(in, lencode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[index++] = static_cast<short>(symbol);
            continue;
        }
        short repeat = 0;
        if (symbol == 16) {
            // Symbol 16 repeats the previous length 3 to 6 times and so needs one before it; 17
            // and 18 write runs of 3 to 10 and 11 to 138 zeros.
            if (index == 0) return false;
            repeat = lengths[index - 1];
            symbol = 3 + in.Bits(2);
        } else if (symbol == 17) {
            symbol = 3 + in.Bits(3);
        } else {
            symbol = 11 + in.Bits(7);
        }
        if (in.error || index + symbol > nlen + ndist) return false;
        while (symbol--) lengths[index++] = repeat;
    }
    // Without a code for symbol 256 the block could never end.
    if (lengths[256] == 0) return false;
    int err = Construct(lencode, lengths, nlen);
    // An incomplete code is accepted only when it consists of a single code.
    if (err < 0 || (err > 0 && nlen - lencode.count[0] != 1)) return false;
    err = Construct(distcode, lengths + nlen, ndist);
    if (err < 0 || (err > 0 && ndist - distcode.count[0] != 1)) return false;
    return Codes(in, out, maxOutput, lencode, distcode);
}

} // namespace

bool Deflate::Inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput,
                      size_t* consumed) {
    BitReader in{data, size};
    int last = 0;
    do {
        last = in.Bits(1);
        const int type = in.Bits(2);
        if (in.error) return false;
        bool ok = false;
        switch (type) {
            case 0: ok = Stored(in, out, maxOutput); break;
            case 1: ok = Fixed(in, out, maxOutput); break;
            case 2: ok = Dynamic(in, out, maxOutput); break;
            default: ok = false; break;
        }
        // Catches read errors that a block decoder hasn't turned into a failure itself.
        if (!ok || in.error) return false;
    } while (!last);
    // pos is already past the byte that held the last bits, so a partly used byte counts as
    // consumed.
    if (consumed) *consumed = in.pos;
    return true;
}

bool Deflate::ZlibInflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out, size_t maxOutput) {
    // Two header bytes plus four checksum bytes are the least a stream can have.
    if (size < 6) return false;
    const unsigned cmf = data[0], flg = data[1];
    if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7) return false;
    // The two header bytes, read as a big-endian number, must divide by 31: 0x7801 is 30721 = 31 *
    // 991.
    if (((cmf << 8) | flg) % 31 != 0) return false;
    if (flg & 0x20) return false;   // preset dictionaries are not used by images
    const size_t start = out.size();
    size_t used = 0;
    if (!Inflate(data + 2, size - 2, out, maxOutput, &used)) return false;
    const size_t tail = 2 + used;
    if (tail + 4 > size) return false;
    const uint32_t expected = (static_cast<uint32_t>(data[tail]) << 24) | (static_cast<uint32_t>(data[tail + 1]) << 16) |
                              (static_cast<uint32_t>(data[tail + 2]) << 8) | data[tail + 3];
    // Only the bytes added by this call are checked, since the caller's earlier content isn't part
    // of the stream.
    return Adler32(out.data() + start, out.size() - start) == expected;
}

std::vector<uint8_t> Deflate::ZlibStore(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465.
    // The loop runs once even for size 0, because a stream needs a final block.
    do {
        const size_t n = size - pos > 65535 ? 65535 : size - pos;
        const bool last = pos + n == size;
        // A whole byte: the lowest bit marks the last block, the next two are type 0, and the rest
        // is padding up to the byte boundary.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n & 0xff));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n & 0xff));
        out.push_back(static_cast<uint8_t>((~n >> 8) & 0xff));
        out.insert(out.end(), data + pos, data + pos + n);
        pos += n;
    } while (pos < size);
    const uint32_t adler = Adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>((adler >> shift) & 0xff));
    return out;
}

// Passing an earlier result as adler continues the sum over the next piece. The single byte 97
// from the start value 1 gives a = 98 and b = 98, so 0x00620062.
uint32_t Deflate::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xffff, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

uint32_t Deflate::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The inversions here and at the return cancel out when a result is passed back in as crc, so
    // data can be summed in pieces.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

} // namespace platform
