/*
 * Converts between PNG or JPEG bytes in memory and 8-bit pixels held bottom row first. Decoding
 * picks the library by the leading bytes, reads rows from the top into a byte buffer, then flips
 * them into pixels; the caller's outputs are assigned only after everything has succeeded.
 * Encoding from pixels flips the other way first. Each library run is split in two: an outer
 * function owns the buffers and a context whose destructor frees the library state, and an inner
 * one sets the jump point and makes the library calls in their required order.
 */
#include "platform/render/image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <jpeglib.h>
#include <png.h>

#include "platform/app/file.h"
#include "platform/log/debug.h"

namespace platform {

// Both libraries report errors by a long jump out of their own code. The functions that set
// the jump point below keep only plain data of their own and work on a context that the
// calling function owns; the calling function's guard releases the library's state on every
// way out (a return after the jump, or an exception such as a failed allocation), so nothing
// with a destructor is ever jumped over.

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The product is evaluated only after both sides have passed, so it cannot overflow. A 16384 x
// 4096 image has exactly kMaxPixels pixels and is allowed; 16384 x 4097 is refused although each
// side is within its limit.
bool SizeAllowed(std::uint64_t width, std::uint64_t height, std::string& why) {
    if (width == 0 || height == 0) {
        why = "the image has no pixels";
        return false;
    }
    if (width > static_cast<std::uint64_t>(ImageCodec::kMaxSide) || height > static_cast<std::uint64_t>(ImageCodec::kMaxSide) ||
        width * height > static_cast<std::uint64_t>(ImageCodec::kMaxPixels)) {
        why = "the image is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    return true;
}

// Rows from the top as RGBA bytes to pixels bottom row first.
void RowsToPixels(const std::vector<std::uint8_t>& rgba, int width, int height, std::vector<Color32>& pixels) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        // The vertical flip: for a 4 x 3 image, source row 0 starts at pixel (3 - 1 - 0) * 4 = 8,
        // the last row of the output.
        Color32* out = pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) out[x] = Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
}

// Pixels bottom row first to rows from the top of `channels` bytes (3: alpha dropped).
std::vector<std::uint8_t> PixelsToRows(const std::vector<Color32>& pixels, int width, int height, int channels) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                   static_cast<std::size_t>(channels));
    for (int y = 0; y < height; ++y) {
        // The same flip as in RowsToPixels, applied to the source, so the output is written
        // straight through with no padding between rows.
        const Color32* in = pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        std::uint8_t* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
        for (int x = 0; x < width; ++x) {
            *out++ = in[x].r;
            *out++ = in[x].g;
            *out++ = in[x].b;
            if (channels == 4) *out++ = in[x].a;
        }
    }
    return rows;
}

// ---------------------------------------------------------------- PNG

struct PngContext {
    // Both handles belong to this context. The vectors pointed to further down belong to the
    // calling function and must outlive the library calls.
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Selects the matching destroy call in the destructor, so it has to be set before a write
    // struct is created.
    bool writing = false;
    // reading
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // Next unread byte; it never passes size, because PngRead checks what is left before
    // advancing.
    std::size_t pos = 0;
    std::vector<std::uint8_t>* rgba = nullptr;   // rows from the top
    std::vector<png_bytep>* rows = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // writing
    const std::vector<std::uint8_t>* source = nullptr;
    int channels = 4;
    std::vector<std::uint8_t>* out = nullptr;
    // A fixed array, so recording an error needs no allocation and the text survives the jump.
    char message[200] = {};

    ~PngContext() {
        if (writing) png_destroy_write_struct(&png, &info);
        else if (png != nullptr) png_destroy_read_struct(&png, &info, nullptr);
    }
};

// libpng does not expect its error callback to return. The jump lands on the setjmp of whichever
// of ReadPng or WritePng is running, and that function then returns false.
void PngError(png_structp png, png_const_charp message) {
    auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
    std::snprintf(context->message, sizeof context->message, "%s", message != nullptr ? message : "PNG error");
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}   // ancillary trouble; the image still reads

void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    // Compares with the bytes left instead of adding count to pos, which could wrap. With size 100
    // and pos 90, a request for 20 fails because only 10 remain.
    if (context->size - context->pos < count) png_error(png, "the image is truncated");
    std::memcpy(out, context->data + context->pos, count);
    context->pos += count;
}

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
    bool failed = false;
    // A C++ exception must not unwind through libpng's C frames, so a failed insert is turned into
    // a libpng error.
    try {
        context->out->insert(context->out->end(), data, data + count);
    } catch (...) {
        failed = true;
    }
    // Raised outside the handler on purpose: a long jump out of the catch block would skip the
    // cleanup of the caught exception.
    if (failed) png_error(png, "out of memory");
}

// Nothing is buffered here, but a callback is still passed, since libpng would otherwise install
// its stdio flush and treat the context pointer as a FILE.
void PngFlush(png_structp) {}

// Reads the header, checks the size, sets the transforms to 8-bit RGBA and reads the rows.
bool ReadPng(PngContext& c) {
    // Every later png_error in this function resumes here. Results are stored through the context
    // rather than in locals, whose values could be indeterminate after the jump.
    if (setjmp(png_jmpbuf(c.png))) return false;
    png_set_read_fn(c.png, &c, PngRead);
    // Makes png_read_info reject an oversized side while parsing the header, before any row memory
    // is requested.
    png_set_user_limits(c.png, ImageCodec::kMaxSide, ImageCodec::kMaxSide);
    png_read_info(c.png, c.info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(c.png, c.info, &c.width, &c.height, &depth, &colour, &interlace, nullptr, nullptr);
    // Both sides may be within the limit while their product is not, so the area is checked here,
    // ahead of the resize below.
    if (static_cast<std::uint64_t>(c.width) * c.height > static_cast<std::uint64_t>(ImageCodec::kMaxPixels)) {
        png_error(c.png, "the image is too large");
    }
    // The transforms bring every colour type to four bytes per pixel. A 1-bit grey image, for
    // instance, becomes 8-bit grey, then three equal channels, then gains a 0xff filler; where a
    // transparency chunk has already produced alpha, no filler is added.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(c.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(c.png);
    if (png_get_valid(c.png, c.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(c.png);
    if (depth == 16) png_set_strip_16(c.png);   // the high byte of each sample
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(c.png);
    png_set_filler(c.png, 0xff, PNG_FILLER_AFTER);   // opaque where the image has no alpha
    png_set_interlace_handling(c.png);
    // Has to follow all the transform settings: it updates the info so that png_get_rowbytes
    // reports the converted row size instead of the stored one.
    png_read_update_info(c.png, c.info);
    // The row pointers below are spaced width * 4 bytes apart, so a longer row would write into
    // its neighbour and run past the buffer at the last one. A width of 100 must give 400.
    if (png_get_rowbytes(c.png, c.info) != static_cast<std::size_t>(c.width) * 4) png_error(c.png, "unexpected row size");
    c.rgba->resize(static_cast<std::size_t>(c.width) * c.height * 4);
    c.rows->resize(c.height);
    // Built after the final resize, which may move the bytes. The whole table is needed at once
    // because an interlaced image visits the same rows in several passes.
    for (png_uint_32 y = 0; y < c.height; ++y) (*c.rows)[y] = c.rgba->data() + static_cast<std::size_t>(y) * c.width * 4;
    png_read_image(c.png, c.rows->data());
    png_read_end(c.png, nullptr);   // the chunks after the image, up to IEND, are checked too
    return true;
}

bool WritePng(PngContext& c, int width, int height) {
    // Set before the first call that can fail; PngWrite's out-of-memory error also comes back
    // here.
    if (setjmp(png_jmpbuf(c.png))) return false;
    png_set_write_fn(c.png, &c, PngWrite, PngFlush);
    png_set_compression_level(c.png, 6);
    png_set_IHDR(c.png, c.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 c.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(c.png, c.info);
    // Rows are tightly packed: 5 pixels of 3 channels take 15 bytes, and row y starts at y * 15.
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(c.channels);
    for (int y = 0; y < height; ++y) {
        png_write_row(c.png, const_cast<png_bytep>(c.source->data() + static_cast<std::size_t>(y) * stride));
    }
    png_write_end(c.png, nullptr);
    return true;
}

std::vector<std::uint8_t> EncodePngRows(int width, int height, int channels, const std::vector<std::uint8_t>& rows) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || width > ImageCodec::kMaxSide || height > ImageCodec::kMaxSide) return out;
    // WritePng steps through the rows by stride without checking bounds, so the size must match
    // exactly: 10 x 5 with 3 channels needs 150 bytes.
    if (rows.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels)) return out;
    try {
        PngContext c;
        c.writing = true;
        c.source = &rows;
        c.channels = channels;
        c.out = &out;
        // The context is registered as the error pointer, which is how PngError finds the message
        // buffer.
        c.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &c, PngError, PngWarning);
        if (c.png == nullptr) return {};
        c.info = png_create_info_struct(c.png);
        if (c.info == nullptr || !WritePng(c, width, height)) {
            Debug::LogWarning(std::string("ImageCodec: cannot encode a PNG: ") + c.message);
            // Returns a fresh empty vector, since out may already hold the beginning of an
            // unfinished PNG.
            return {};
        }
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("ImageCodec: cannot encode a PNG: ") + e.what());
        return {};
    }
    return out;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, int& width, int& height, std::vector<Color32>& pixels,
               std::string& why) {
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    PngContext c;
    c.data = data;
    c.size = size;
    c.rgba = &rgba;
    c.rows = &rows;
    c.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &c, PngError, PngWarning);
    if (c.png == nullptr) {
        why = "out of memory";
        return false;
    }
    c.info = png_create_info_struct(c.png);
    if (c.info == nullptr) {
        why = "out of memory";
        return false;
    }
    // The context and both vectors live in this frame, so after a jump inside ReadPng they are
    // still intact and are released by the normal return.
    if (!ReadPng(c)) {
        why = c.message[0] != '\0' ? c.message : "the PNG image is damaged";
        return false;
    }
    if (!SizeAllowed(c.width, c.height, why)) return false;
    width = static_cast<int>(c.width);
    height = static_cast<int>(c.height);
    RowsToPixels(rgba, width, height, pixels);
    return true;
}

// ---------------------------------------------------------------- JPEG

struct JpegErrors {
    // Must stay the first member: the library only knows a pointer to the manager, and JpegFail
    // casts it back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // JMSG_LENGTH_MAX is the buffer size that format_message requires.
    char message[JMSG_LENGTH_MAX] = {};
};

// Replaces the library's default handler, which would end the process. The text is formatted
// before the jump, while the library's error details are still in place.
[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings mean the library patched over damage (a truncated file reads as grey, bad data
// is skipped): such an image is refused. Trace messages are ignored.
void JpegMessage(j_common_ptr info, int level) {
    if (level < 0) JpegFail(info);
}

struct JpegDecodeContext {
    jpeg_decompress_struct info;
    JpegErrors errors;
    // Tells the destructor whether info has been initialised; until then its contents are
    // indeterminate and must not be passed to the destroy call.
    bool created = false;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::vector<std::uint8_t>* rgba = nullptr;
    // Reasons found by ReadJpeg's own checks; the library's go to errors.message. DecodeJpeg
    // prefers this one.
    char why[200] = {};

    ~JpegDecodeContext() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

bool ReadJpeg(JpegDecodeContext& c) {
    // The error manager and the jump point must both be ready before jpeg_create_decompress, which
    // can already report a failure through them. jpeg_std_error fills in the defaults, so the two
    // replacements have to come after it.
    c.info.err = jpeg_std_error(&c.errors.manager);
    c.errors.manager.error_exit = JpegFail;
    c.errors.manager.emit_message = JpegMessage;
    if (setjmp(c.errors.jump)) return false;
    jpeg_create_decompress(&c.info);
    c.created = true;
    jpeg_mem_src(&c.info, c.data, static_cast<unsigned long>(c.size));
    jpeg_read_header(&c.info, TRUE);
    const std::uint64_t w = c.info.image_width, h = c.info.image_height;
    // Only the header has been read at this point, so an oversized image is turned away before the
    // decompressor allocates its working memory and before rgba grows.
    if (w == 0 || h == 0 || w > static_cast<std::uint64_t>(ImageCodec::kMaxSide) ||
        h > static_cast<std::uint64_t>(ImageCodec::kMaxSide) || w * h > static_cast<std::uint64_t>(ImageCodec::kMaxPixels)) {
        std::snprintf(c.why, sizeof c.why, "the image is too large (%llu x %llu)", static_cast<unsigned long long>(w),
                      static_cast<unsigned long long>(h));
        return false;
    }
    // Must sit between reading the header, which picks a default output space, and starting
    // decompression, which fixes it. This libjpeg-turbo format writes an opaque alpha byte, so
    // grey and colour images both arrive as RGBA.
    c.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&c.info);
    if (c.info.output_components != 4) {
        std::snprintf(c.why, sizeof c.why, "unexpected colour layout");
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(c.info.output_width) * 4;
    c.rgba->resize(stride * c.info.output_height);
    // jpeg_read_scanlines advances output_scanline itself, so the field serves as both loop
    // counter and row index.
    while (c.info.output_scanline < c.info.output_height) {
        JSAMPROW row = c.rgba->data() + stride * c.info.output_scanline;
        jpeg_read_scanlines(&c.info, &row, 1);
    }
    // Reads on to the end of the image; a warning raised here still refuses the picture through
    // JpegMessage.
    jpeg_finish_decompress(&c.info);
    return true;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int& width, int& height, std::vector<Color32>& pixels,
                std::string& why) {
    std::vector<std::uint8_t> rgba;
    JpegDecodeContext c;
    c.data = data;
    c.size = size;
    c.rgba = &rgba;
    if (!ReadJpeg(c)) {
        why = c.why[0] != '\0' ? c.why : (c.errors.message[0] != '\0' ? c.errors.message : "the JPEG image is damaged");
        return false;
    }
    width = static_cast<int>(c.info.output_width);
    height = static_cast<int>(c.info.output_height);
    RowsToPixels(rgba, width, height, pixels);
    return true;
}

struct JpegEncodeContext {
    jpeg_compress_struct info;
    JpegErrors errors;
    bool created = false;
    unsigned char* buffer = nullptr;   // the library's output, released with free
    unsigned long length = 0;
    const std::vector<std::uint8_t>* rows = nullptr;

    ~JpegEncodeContext() {
        if (created) jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

bool WriteJpeg(JpegEncodeContext& c, int width, int height, int quality) {
    // Only the fatal handler is replaced, so unlike in decoding, a warning does not stop the
    // encoder.
    c.info.err = jpeg_std_error(&c.errors.manager);
    c.errors.manager.error_exit = JpegFail;
    if (setjmp(c.errors.jump)) return false;
    jpeg_create_compress(&c.info);
    c.created = true;
    // Starting from a null buffer and zero length makes the library allocate the output itself and
    // enlarge it as needed.
    jpeg_mem_dest(&c.info, &c.buffer, &c.length);
    c.info.image_width = static_cast<JDIMENSION>(width);
    c.info.image_height = static_cast<JDIMENSION>(height);
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so that is assigned first; it also resets the
    // quantisation tables, so the quality has to be set afterwards.
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (c.info.next_scanline < c.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(c.rows->data() + stride * c.info.next_scanline);
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    // Writes out the remaining data and stores the final buffer address and length; before this
    // call they do not describe a complete JPEG.
    jpeg_finish_compress(&c.info);
    return true;
}

} // namespace

// Looks at the leading bytes only, checking the length before reading them, so a damaged file can
// still be reported as Png or Jpeg and fail later in Decode.
ImageCodec::Format ImageCodec::Detect(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return Format::Unknown;
    if (size >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data)) return Format::Png;
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::Jpeg;
    return Format::Unknown;
}

bool ImageCodec::Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
                        std::vector<Color32>& pixels, std::string* error) {
    std::string why;
    int w = 0, h = 0;
    // Decoding goes into locals, which are handed over only on success, so a failure at any point
    // leaves the caller's size and pixels as they were.
    std::vector<Color32> decoded;
    bool ok = false;
    try {
        switch (Detect(data, size)) {
            case Format::Png:
                ok = DecodePng(data, size, w, h, decoded, why);
                if (!ok) why = "PNG image refused: " + why;
                break;
            case Format::Jpeg:
                ok = DecodeJpeg(data, size, w, h, decoded, why);
                if (!ok) why = "JPEG image refused: " + why;
                break;
            case Format::Unknown: why = "not a PNG or JPEG image"; break;
        }
    } catch (const std::exception& e) {
        ok = false;
        why = e.what();
    }
    if (!ok) {
        if (error != nullptr) *error = why;
        return false;
    }
    width = w;
    height = h;
    pixels = std::move(decoded);
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, const std::vector<Color32>& pixels) {
    // Checked before PixelsToRows, which indexes the pixels without bounds checks; the limit on
    // the sides is applied later, in EncodePngRows.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};
    return EncodePngRows(width, height, 4, PixelsToRows(pixels, width, height, 4));
}

std::vector<std::uint8_t> ImageCodec::EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb) {
    // No flip here, because these rows already run from the top; EncodePngRows checks the byte
    // count.
    return EncodePngRows(width, height, 3, rgb);
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height, const std::vector<Color32>& pixels, int quality) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    try {
        const std::vector<std::uint8_t> rows = PixelsToRows(pixels, width, height, 3);
        JpegEncodeContext c;
        c.rows = &rows;
        // Out-of-range quality is pulled to the nearest bound: 0 becomes 1 and 250 becomes 100.
        if (!WriteJpeg(c, width, height, std::clamp(quality, 1, 100))) {
            Debug::LogWarning(std::string("ImageCodec: cannot encode a JPEG: ") + c.errors.message);
            return {};
        }
        // Copies the bytes out before the context's destructor frees the library's buffer.
        return std::vector<std::uint8_t>(c.buffer, c.buffer + c.length);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("ImageCodec: cannot encode a JPEG: ") + e.what());
        return {};
    }
}

bool ImageCodec::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    try {
        File::WriteAllBytes(path, bytes);
        return true;
    } catch (const std::exception& e) {
        Debug::LogWarning("Cannot write the picture '" + path + "': " + e.what());
        return false;
    }
}

} // namespace platform
