/*
 * Checks screenshots and the PNG encoder by taking the written bytes apart again. ReadPng walks
 * the chunks with a CRC of its own, then lets ImageCodec::Decode unpack the picture and turns it
 * into RGB rows from the top, so the result can be compared byte for byte with what went in. The
 * capture test writes real files below a temporary persistent data folder that its fixture sets up
 * and takes away. The encoder test needs no engine and feeds in mixed, nearly uniform and
 * mismatched pictures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "tests/fixtures/engine_fixture.h"

using namespace platform;

namespace {

// PNG numbers are big-endian: bytes 00 00 02 80 give 640. Each byte is widened before the shift,
// since a high byte shifted by 24 would overflow a signed int.
uint32_t BE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// CRC-32 of the PNG chunks, computed here to check the files independently of the codec.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

struct Png {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;   // unfiltered rows
};

// Checks the signature, every chunk's CRC, the order IHDR, IDAT..., IEND and an 8-bit RGB
// header; the picture comes from the codec, rows from the top.
Png ReadPng(const std::vector<uint8_t>& file) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(file.size() > 8 && std::equal(signature, signature + 8, file.begin()));
    Png png;
    std::vector<std::string> order;
    size_t p = 8;
    // A chunk has at least 12 bytes: four each for length, type and CRC. IEND, with no data, is
    // exactly that long.
    while (p + 12 <= file.size()) {
        const uint32_t length = BE32(&file[p]);
        // A length that runs past the end stops the walk before data is read; p then falls short
        // of the file size and the check after the loop reports it.
        if (p + 12 + length > file.size()) break;
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(p + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(p + 8));
        const uint8_t* data = &file[p + 8];
        // The CRC covers type and data but not the length field, hence the start at p + 4 and the
        // 4 extra bytes.
        EXPECT_EQ(BE32(data + length), Crc32(&file[p + 4], length + 4)) << type;
        order.push_back(type);
        if (type == "IHDR") {
            png.width = BE32(data);
            png.height = BE32(data + 4);
            EXPECT_EQ(data[8], 8) << "bit depth";
            EXPECT_EQ(data[9], 2) << "RGB";
        }
        p += 12 + length;
    }
    EXPECT_EQ(p, file.size());
    EXPECT_FALSE(order.empty());
    // EXPECT does not stop the function, and front() on an empty vector is undefined, so it has to
    // leave here.
    if (order.empty()) return png;
    EXPECT_EQ(order.front(), "IHDR");
    EXPECT_EQ(order.back(), "IEND");

    int w = 0, h = 0;
    std::vector<Color32> pixels;
    std::string why;
    EXPECT_TRUE(ImageCodec::Decode(file.data(), file.size(), w, h, pixels, &why)) << why;
    EXPECT_EQ(uint32_t(w), png.width);
    EXPECT_EQ(uint32_t(h), png.height);
    // Decoded pixels begin with the bottom row, so y counts down to put the top row first.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Color32& c = pixels[size_t(y) * size_t(w) + size_t(x)];
            EXPECT_EQ(c.a, 255);
            png.rgb.insert(png.rgb.end(), {c.r, c.g, c.b});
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
        // The folder name is fixed, so leftovers of an interrupted run are cleared before the
        // test.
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
    // 0.5 becomes 128, as 127.5 is rounded up. The zero alpha must not matter, because the file
    // holds RGB only.
    go->AddComponent<Camera>()->backgroundColor = Color(1.0f, 0.5f, 0.0f, 0.0f);

    struct Case {
        const char* name;
        int superSize;
        uint32_t width, height;
    };
    // Factor 2 turns 320x200 into 640x400, and factor 0 counts as 1. The first name also needs a
    // subfolder that does not exist yet.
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
                // One report is enough; a wrong colour would otherwise fail up to 256000 times.
                break;
            }
        }
    }
    EXPECT_EQ(ScreenCapture::Captures().size(), 2u);
    Engine::Instance().Reset();
    EXPECT_TRUE(ScreenCapture::Captures().empty());
    EXPECT_EQ(Screen::width, 1920) << "the reset restores the screen";
}

TEST(ImageCodecRgbTest, AnyPictureRoundTripsAndRunsCompress) {
    const std::string check = "123456789";
    // This is the published check value of CRC-32, so the helper is proven before it judges the
    // codec.
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);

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
    const Png png = ReadPng(ImageCodec::EncodePngRgb(w, h, rgb));
    EXPECT_EQ(png.width, uint32_t(w));
    EXPECT_EQ(png.height, uint32_t(h));
    EXPECT_EQ(png.rgb, rgb);

    // One colour over a large picture: the data compresses to almost nothing (stored blocks
    // would take the whole 3 MB).
    std::vector<uint8_t> flat(size_t(1000) * 1000 * 3, 0);
    // One odd byte among zeros, the red of pixel 4115 (row 4, column 115), shows whether long runs
    // keep their positions.
    flat[12345] = 9;
    const std::vector<uint8_t> file = ImageCodec::EncodePngRgb(1000, 1000, flat);
    EXPECT_LT(file.size(), 20000u) << "runs compress";
    EXPECT_EQ(ReadPng(file).rgb, flat);
    // A size that does not match the bytes writes nothing.
    EXPECT_TRUE(ImageCodec::EncodePngRgb(3, 3, std::vector<uint8_t>(26)).empty());
    // Zero width agrees with zero bytes, so it is the dimension itself that is refused here.
    EXPECT_TRUE(ImageCodec::EncodePngRgb(0, 3, {}).empty());
}

} // namespace
