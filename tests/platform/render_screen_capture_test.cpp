#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/render/camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

uint32_t BE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A small inflater for the block kinds a PNG writer without dynamic codes emits (stored
// and fixed Huffman), to check the picture data independently of the writer.
class Inflater {
public:
    explicit Inflater(const std::vector<uint8_t>& zlib) : d_(zlib) {}

    std::vector<uint8_t> Run() {
        if (d_.size() < 6 || ((d_[0] << 8) | d_[1]) % 31 != 0 || (d_[0] & 0x0F) != 8)
            throw std::runtime_error("bad zlib header");
        pos_ = 2;
        std::vector<uint8_t> out;
        bool final = false;
        while (!final) {
            final = Bits(1);
            const uint32_t type = Bits(2);
            if (type == 0) {
                bit_ = 0;
                if (pos_ + 4 > d_.size()) throw std::runtime_error("short stored block");
                const uint32_t len = d_[pos_] | (d_[pos_ + 1] << 8);
                pos_ += 4;
                out.insert(out.end(), d_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           d_.begin() + static_cast<std::ptrdiff_t>(pos_ + len));
                pos_ += len;
            } else if (type == 1) {
                Fixed(out);
            } else {
                throw std::runtime_error("unexpected block type");
            }
        }
        if (bit_ != 0) {
            bit_ = 0;
            ++pos_;
        }
        if (pos_ + 4 != d_.size()) throw std::runtime_error("trailing bytes");
        adler = BE32(&d_[pos_]);
        return out;
    }
    uint32_t adler = 0;

private:
    uint32_t Bits(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= d_.size()) throw std::runtime_error("out of data");
            v |= ((d_[pos_] >> bit_) & 1u) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++pos_;
            }
        }
        return v;
    }
    int Symbol() {
        uint32_t code = 0;
        for (int len = 1; len <= 9; ++len) {
            code = (code << 1) | Bits(1);
            if (len == 7 && code <= 23) return 256 + static_cast<int>(code);
            if (len == 8 && code >= 0x30 && code <= 0xBF) return static_cast<int>(code - 0x30);
            if (len == 8 && code >= 0xC0 && code <= 0xC7) return 280 + static_cast<int>(code - 0xC0);
            if (len == 9 && code >= 0x190) return 144 + static_cast<int>(code - 0x190);
        }
        throw std::runtime_error("bad code");
    }
    void Fixed(std::vector<uint8_t>& out) {
        static const int lbase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int lextra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int dbase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const int dextra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        while (true) {
            const int sym = Symbol();
            if (sym < 256) {
                out.push_back(static_cast<uint8_t>(sym));
                continue;
            }
            if (sym == 256) return;
            const int li = sym - 257;
            const int length = lbase[li] + static_cast<int>(Bits(lextra[li]));
            uint32_t dcode = 0;
            for (int i = 0; i < 5; ++i) dcode = (dcode << 1) | Bits(1);
            if (dcode >= 30) throw std::runtime_error("bad distance");
            const int distance = dbase[dcode] + static_cast<int>(Bits(dextra[dcode]));
            if (distance > static_cast<int>(out.size())) throw std::runtime_error("distance too far");
            for (int i = 0; i < length; ++i) out.push_back(out[out.size() - static_cast<size_t>(distance)]);
        }
    }

    const std::vector<uint8_t>& d_;
    size_t pos_ = 0;
    int bit_ = 0;
};

struct Png {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;   // unfiltered rows
};

// Checks the signature, every chunk's CRC and the order IHDR, IDAT..., IEND; inflates and
// unfilters the picture.
Png ReadPng(const std::vector<uint8_t>& file) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(signature, signature + 8, file.begin()));
    Png png;
    std::vector<uint8_t> idat;
    std::vector<std::string> order;
    size_t p = 8;
    while (p + 12 <= file.size()) {
        const uint32_t length = BE32(&file[p]);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(p + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(p + 8));
        const uint8_t* data = &file[p + 8];
        EXPECT_EQ(BE32(data + length), PngWriter::Crc32(&file[p + 4], length + 4)) << type;
        order.push_back(type);
        if (type == "IHDR") {
            png.width = BE32(data);
            png.height = BE32(data + 4);
            EXPECT_EQ(data[8], 8) << "bit depth";
            EXPECT_EQ(data[9], 2) << "RGB";
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + length);
        }
        p += 12 + length;
    }
    EXPECT_EQ(p, file.size());
    EXPECT_EQ(order.front(), "IHDR");
    EXPECT_EQ(order.back(), "IEND");

    Inflater inflater(idat);
    std::vector<uint8_t> raw = inflater.Run();
    EXPECT_EQ(inflater.adler, PngWriter::Adler32(raw.data(), raw.size()));
    const size_t stride = size_t(png.width) * 3;
    EXPECT_EQ(raw.size(), (stride + 1) * png.height);
    std::vector<uint8_t> previous(stride, 0);
    for (uint32_t y = 0; y < png.height && (y + 1) * (stride + 1) <= raw.size(); ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        std::vector<uint8_t> row(raw.begin() + static_cast<std::ptrdiff_t>(y * (stride + 1) + 1),
                                 raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * (stride + 1)));
        for (size_t x = 0; x < stride; ++x) {
            if (filter == 1 && x >= 3) row[x] = static_cast<uint8_t>(row[x] + row[x - 3]);
            if (filter == 2) row[x] = static_cast<uint8_t>(row[x] + previous[x]);
        }
        EXPECT_LE(filter, 2);
        png.rgb.insert(png.rgb.end(), row.begin(), row.end());
        previous = row;
    }
    return png;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScreenCaptureTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = Application::persistentDataPath();
        dir_ = std::filesystem::temp_directory_path() / "city_screen_capture_test";
        std::filesystem::remove_all(dir_);
        Application::SetPersistentDataPath(dir_.string());
    }
    void TearDown() override {
        Application::SetPersistentDataPath(saved_);
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::string saved_;
    std::filesystem::path dir_;
};

TEST_F(ScreenCaptureTest, ScreenshotIsAPngOfTheScreenTimesTheFactor) {
    Screen::SetResolution(320, 200);
    auto* go = GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>()->backgroundColor = Color(1.0f, 0.5f, 0.0f, 0.0f);

    struct Case {
        const char* name;
        int superSize;
        uint32_t width, height;
    };
    for (const Case c : {Case{"Screenshots/shot_01.png", 2, 640, 400}, Case{"plain.png", 0, 320, 200}}) {
        SCOPED_TRACE(c.name);
        ScreenCapture::CaptureScreenshot(c.name, c.superSize);
        const auto& capture = ScreenCapture::Captures().back();
        EXPECT_TRUE(capture.written);
        EXPECT_EQ(capture.path, (dir_ / c.name).string()) << "relative paths are in the persistent data folder";
        const Png png = ReadPng(ReadFile(capture.path));
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        ASSERT_EQ(png.rgb.size(), size_t(c.width) * c.height * 3);
        for (size_t i = 0; i < png.rgb.size(); i += 3) {
            if (png.rgb[i] != 255 || png.rgb[i + 1] != 128 || png.rgb[i + 2] != 0) {
                ADD_FAILURE() << "pixel " << i / 3 << " is not the background colour";
                break;
            }
        }
    }
    EXPECT_EQ(ScreenCapture::Captures().size(), 2u);
    Engine::Instance().Reset();
    EXPECT_TRUE(ScreenCapture::Captures().empty());
    EXPECT_EQ(Screen::width, 1920) << "the reset restores the screen";
}

TEST(PngWriterTest, ChecksumsAndAnyPictureRoundTrip) {
    const std::string check = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);

    // Gradients, noise and runs: literals, byte and pixel repeats, rows that repeat.
    const int w = 97, h = 61;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &rgb[(size_t(y) * w + x) * 3];
            noise = noise * 1103515245u + 12345u;
            if (y < 20) {
                px[0] = uint8_t(x * 2), px[1] = uint8_t(y * 4), px[2] = uint8_t(noise >> 24);
            } else if (y < 40) {
                px[0] = px[1] = px[2] = uint8_t(x < 50 ? 7 : 200);
            } else {
                px[0] = 10, px[1] = 20, px[2] = 30;
            }
        }
    const Png png = ReadPng(PngWriter::Encode(w, h, rgb));
    EXPECT_EQ(png.width, uint32_t(w));
    EXPECT_EQ(png.height, uint32_t(h));
    EXPECT_EQ(png.rgb, rgb);

    std::vector<uint8_t> bytes(70000, 0);
    bytes[12345] = 9;
    EXPECT_EQ(Inflater(PngWriter::Deflate(bytes)).Run(), bytes);
    EXPECT_LT(PngWriter::Deflate(bytes).size(), 1000u) << "runs compress";
}

} // namespace
