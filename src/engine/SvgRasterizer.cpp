/*
 * Draws an SVG file with librsvg onto a Cairo image surface and copies the result into an
 * ImageRGBA. Both entry points check the requested size, open the document through OpenHandle and
 * hand it to Render; RasterizeToHeight first derives the width from the document's proportions.
 * Failures are logged where they are found and come back as an empty optional. The C objects are
 * held in unique_ptr with small deleters, so early returns release them.
 */
#include "engine/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// librsvg handles are reference-counted GObjects; dropping the one reference held here frees the
// handle. unique_ptr does not call a deleter for null, so a failed load needs no special case.
struct GObjectDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectDeleter>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

HandlePtr OpenHandle(const std::filesystem::path& svg) {
    // The error_code overload reports a failed lookup as false instead of throwing. A directory is
    // refused here as well.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(svg, ec)) {
        Debug::LogError("SVG file not found: " + svg.string());
        return nullptr;
    }
    // On failure the library allocates the GError and the caller must free it, so its message is
    // copied into a string first.
    GError* error = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(svg.string().c_str(), &error));
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        Debug::LogError("Cannot parse SVG " + svg.string() + ": " + why);
        return nullptr;
    }
    return handle;
}

// Intrinsic size in CSS pixels; falls back to the viewBox when width/height are relative.
bool DocumentSize(RsvgHandle* handle, double& w, double& h) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return true;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height,
                                         &hasViewBox, &viewBox);
    // The viewBox is in user units, not pixels, but RasterizeToHeight uses only the ratio of the
    // two numbers.
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        w = viewBox.width;
        h = viewBox.height;
        return true;
    }
    return false;
}

std::optional<ImageRGBA> Render(RsvgHandle* handle, const std::filesystem::path& svg, int widthPx,
                                int heightPx) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx));
    // Cairo returns an error surface rather than null when creation fails, so the status has to be
    // asked for; a null test would miss it.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("Cannot allocate " + std::to_string(widthPx) + "x" +
                        std::to_string(heightPx) + " pixels for " + svg.string());
        return std::nullopt;
    }
    {
        // The inner scope destroys the drawing context before the pixels are read below.
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        RsvgRectangle viewport{0.0, 0.0, static_cast<double>(widthPx),
                               static_cast<double>(heightPx)};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle, cr.get(), &viewport, &error)) {
            std::string why = error ? error->message : "unknown error";
            if (error) g_error_free(error);
            Debug::LogError("Cannot render SVG " + svg.string() + ": " + why);
            return std::nullopt;
        }
    }
    // Cairo requires a flush before its pixel memory is accessed directly; without it, pending
    // drawing might be missing.
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
    ImageRGBA image(widthPx, heightPx);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < heightPx; ++y) {
        // The stride is in bytes and may be larger than widthPx * 4, so the row address is
        // computed on the byte pointer before the cast.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
        for (int x = 0; x < widthPx; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = image.At(x, y);
            out[3] = static_cast<std::uint8_t>(a);
            // A fully transparent pixel has no colour to recover, and the division below would be
            // by zero.
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c) {
                // The shift is 16, 8 and 0 for c = 0, 1 and 2, which picks red, green and blue
                // into RGBA order.
                const std::uint32_t premul = (argb >> (16 - 8 * c)) & 0xFFu;
                // Undoes the premultiplication, with a / 2 added to round to nearest. For alpha
                // 128 and a stored 64 this is (16320 + 64) / 128 = 128. The min holds the result
                // within a byte if a colour exceeds its alpha.
                out[c] = static_cast<std::uint8_t>(
                    std::min<std::uint32_t>(255, (premul * 255 + a / 2) / a));
            }
        }
    }
    return image;
}

}  // namespace

std::optional<ImageRGBA> SvgRasterizer::Rasterize(const std::filesystem::path& svg, int widthPx,
                                                  int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) {
        Debug::LogError("Cannot rasterise " + svg.string() + " at " + std::to_string(widthPx) +
                        "x" + std::to_string(heightPx));
        return std::nullopt;
    }
    HandlePtr handle = OpenHandle(svg);
    if (!handle) return std::nullopt;
    return Render(handle.get(), svg, widthPx, heightPx);
}

std::optional<ImageRGBA> SvgRasterizer::RasterizeToHeight(const std::filesystem::path& svg,
                                                          int heightPx) {
    if (heightPx <= 0) {
        Debug::LogError("Cannot rasterise " + svg.string() + " at height " +
                        std::to_string(heightPx));
        return std::nullopt;
    }
    HandlePtr handle = OpenHandle(svg);
    if (!handle) return std::nullopt;
    double w = 0, h = 0;
    if (!DocumentSize(handle.get(), w, h)) {
        Debug::LogError("SVG " + svg.string() + " has neither a size nor a viewBox");
        return std::nullopt;
    }
    // A 300 x 150 document at height 100 becomes 200 wide. w is a double, so nothing is truncated
    // before rounding. A very narrow document could round to 0, which Render cannot use, hence the
    // minimum of 1.
    const int widthPx = std::max(1, static_cast<int>(std::lround(heightPx * w / h)));
    return Render(handle.get(), svg, widthPx, heightPx);
}

}  // namespace engine
