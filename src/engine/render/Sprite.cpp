/*
 * Turns a resource path into a sprite and remembers the result by path. Load asks the cache first;
 * on a miss it either reads the root tag of an .svg and sets up a texture at the current raster
 * scale, or decodes a .png, and both ways go through Create. The raster scale is shared state read
 * during Load, so it has to be set beforehand, and a path already cached picks up a new scale only
 * after ClearCache.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SvgRasterizer.h"

namespace engine {

namespace {
float gRasterScale = 1.0f;

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

struct SvgHeader {
    // Zero stands for "no size found" and makes ReadHeader fail.
    double width = 0, height = 0;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float ppu = Sprite::kDefaultPixelsPerUnit;
};

// The whitespace required before the name keeps "width" from matching inside "stroke-width". A
// missing attribute and an empty one both give an empty string.
std::string Attribute(const std::string& tag, const char* name) {
    std::regex re(std::string("\\s") + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(tag, m, re) ? m[1].str() : std::string();
}

// Commas count as spaces, so "0.5,0.25" gives two numbers. A token is read up to the first thing
// that is not a number: "64px" gives 64.
std::vector<double> Numbers(const std::string& s) {
    std::vector<double> out;
    std::istringstream in(s);
    std::string token;
    while (in >> token) {
        for (char& ch : token)
            if (ch == ',') ch = ' ';
        std::istringstream part(token);
        double v;
        while (part >> v)
            out.push_back(v);
    }
    return out;
}

// Reads the root element only: the size is known without rasterising the whole picture.
bool ReadHeader(const std::filesystem::path& file, SvgHeader& h) {
    auto text = Resources::ReadText(file);
    if (!text) return false;
    auto start = text->find("<svg");
    if (start == std::string::npos) return false;
    auto end = text->find('>', start);
    if (end == std::string::npos) return false;
    std::string tag = text->substr(start, end - start);
    auto w = Numbers(Attribute(tag, "width"));
    auto hh = Numbers(Attribute(tag, "height"));
    auto vb = Numbers(Attribute(tag, "viewBox"));
    // A percentage width is no pixel size, so the viewBox decides then: "0 0 64 32" gives 64 by
    // 32.
    if (!w.empty() && !hh.empty() && Attribute(tag, "width").find('%') == std::string::npos) {
        h.width = w[0];
        h.height = hh[0];
    } else if (vb.size() == 4) {
        h.width = vb[2];
        h.height = vb[3];
    }
    if (auto p = Numbers(Attribute(tag, "data-pivot")); p.size() == 2)
        h.pivot = {static_cast<float>(p[0]), static_cast<float>(p[1])};
    if (auto b = Numbers(Attribute(tag, "data-border")); b.size() == 4)
        h.border = {static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]),
                    static_cast<float>(b[3])};
    if (auto p = Numbers(Attribute(tag, "data-ppu")); p.size() == 1 && p[0] > 0)
        h.ppu = static_cast<float>(p[0]);
    return h.width > 0 && h.height > 0;
}

std::shared_ptr<Sprite> LoadSvg(const std::string& path, const std::filesystem::path& file) {
    SvgHeader h;
    if (!ReadHeader(file, h)) {
        Debug::LogError("Sprite " + path + ": cannot read the size of " + file.string());
        return nullptr;
    }
    const float scale = Sprite::rasterScale();
    // At least one pixel, since a tiny picture can round to nothing: 1 * 0.25 gives 0.
    const int pw = std::max(1, static_cast<int>(std::lround(h.width * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(h.height * scale)));
    // The closure holds copies of the path and size, so it does not depend on this call's locals.
    auto texture = std::make_shared<Texture>(
        pw, ph, [file, pw, ph] { return SvgRasterizer::Rasterize(file, pw, ph); });
    // Borders and pixels per unit scale with the texture, which leaves the world size unchanged:
    // 100 art pixels at scale 1.5 become 150 texture pixels at 128 * 1.5 = 192 per unit, the same
    // 0.78 units as 100 / 128.
    SpriteBorder b{h.border.left * scale, h.border.bottom * scale, h.border.right * scale,
                   h.border.top * scale};
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(pw), static_cast<float>(ph)),
                          h.pivot, h.ppu * scale, b);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    std::error_code ec;
    auto svg = Resources::PathOf(path, ".svg");
    auto png = Resources::PathOf(path, ".png");
    // An .svg wins over a .png of the same name, and if its size cannot be read the .png is not
    // tried. With the error_code a filesystem error counts as "no file" instead of throwing.
    if (svg.extension() == ".svg" && std::filesystem::is_regular_file(svg, ec)) {
        sprite = LoadSvg(path, svg);
        // Lets nativeSize() get back to art pixels (150 / 1.5 = 100). A .png keeps the default of
        // 1.
        if (sprite) sprite->artScale_ = rasterScale();
    } else if (std::filesystem::is_regular_file(png, ec)) {
        if (auto img = ImageRGBA::LoadFile(png)) {
            // Read before the image is moved into the texture.
            const float w = static_cast<float>(img->width), hgt = static_cast<float>(img->height);
            sprite = Create(std::make_shared<Texture>(std::move(*img)), Rect(0, 0, w, hgt),
                            {0.5f, 0.5f}, kDefaultPixelsPerUnit);
        }
    } else {
        Debug::LogError("Sprite not found: " + path + " (looked for " + svg.string() + ")");
    }
    if (sprite) sprite->name_ = path;
    // A null result is stored too, so a failed path is not looked up again until ClearCache.
    cache.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // size() divides by this, so zero and negative values are replaced.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s->border_ = border;
    return s;
}

void Sprite::ClearCache() {
    Cache().clear();
}

void Sprite::SetRasterScale(float scale) {
    gRasterScale = std::clamp(scale, 0.25f, 4.0f);
}

float Sprite::rasterScale() {
    return gRasterScale;
}

float Sprite::u0() const {
    return texture_ && texture_->width() > 0 ? rect_.x / static_cast<float>(texture_->width()) : 0;
}
float Sprite::u1() const {
    return texture_ && texture_->width() > 0 ? rect_.xMax() / static_cast<float>(texture_->width())
                                             : 1;
}
// The rect counts y upwards and v runs down from the top row, hence the flip: a rect from y 0 to
// 25 in a texture 100 tall has v0 = 0.75 and v1 = 1.
float Sprite::v0() const {
    return texture_ && texture_->height() > 0
               ? 1.0f - rect_.yMax() / static_cast<float>(texture_->height())
               : 0;
}
float Sprite::v1() const {
    return texture_ && texture_->height() > 0
               ? 1.0f - rect_.y / static_cast<float>(texture_->height())
               : 1;
}

}  // namespace engine
