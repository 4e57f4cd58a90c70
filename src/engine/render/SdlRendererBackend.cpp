/*
 * Draws the items of a list in their order: sets the clip, fetches a current SDL texture through
 * Upload, then draws a rotated copy or triangles. SDL textures are cached by engine texture id,
 * and the listener callback drops an entry when its engine texture goes. A subclass supplies the
 * renderer through Attach and must call ReleaseTextures before destroying it.
 */
#include "engine/render/SdlRendererBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/TextImage.h"

namespace engine {

namespace {
Uint8 Byte(float v) {
    // Clamping comes first so that a bright value cannot wrap round in eight bits: 1.5 gives 255,
    // and 0.5 gives 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

SdlRendererBackend::SdlRendererBackend() {
    Texture::AddListener(this);
}

SdlRendererBackend::~SdlRendererBackend() {
    Texture::RemoveListener(this);
}

void SdlRendererBackend::Attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
}

// SDL frees a renderer's textures along with it, so calling this afterwards would destroy them
// twice.
void SdlRendererBackend::ReleaseTextures() {
    for (auto& [id, gpu] : textures_)
        if (gpu.texture) SDL_DestroyTexture(gpu.texture);
    textures_.clear();
}

void SdlRendererBackend::OnTextureDestroyed(std::uint64_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

SDL_Texture* SdlRendererBackend::Upload(const Texture& t) {
    // The first use of an id creates an empty entry. If the upload then fails, the entry stays
    // without a texture and the next draw tries again.
    Gpu& gpu = textures_[t.id()];
    const ImageRGBA& img = t.image();
    if (gpu.texture && gpu.version == t.version()) return gpu.texture;
    if (img.Empty()) return nullptr;
    int w = 0, h = 0;
    if (gpu.texture) SDL_QueryTexture(gpu.texture, nullptr, nullptr, &w, &h);
    // New pixels of the same size go into the existing texture; only a change of size makes a new
    // one.
    if (!gpu.texture || w != img.width || h != img.height) {
        if (gpu.texture) SDL_DestroyTexture(gpu.texture);
        gpu.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        img.width, img.height);
        if (!gpu.texture) {
            Debug::LogError(std::string("Cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(gpu.texture, t.filterMode == Texture::FilterMode::Point
                                             ? SDL_ScaleModeNearest
                                             : SDL_ScaleModeLinear);
    // The last argument is the length of a row in bytes, at four bytes per pixel: 400 for an image
    // 100 wide.
    SDL_UpdateTexture(gpu.texture, nullptr, img.pixels.data(), img.width * 4);
    gpu.version = t.version();
    return gpu.texture;
}

void SdlRendererBackend::Draw(DrawList& list) {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    // Matches the unclipped state set above. SDL is told about clipping only when an item's index
    // differs from the one before it.
    int clip = -1;
    for (const DrawItem& item : list.items()) {
        if (item.clip != clip) {
            clip = item.clip;
            // An index outside the list, such as -1, means no clipping.
            if (clip < 0 || static_cast<size_t>(clip) >= list.clipRects().size()) {
                SDL_RenderSetClipRect(renderer_, nullptr);
            } else {
                const Rect& r = list.clipRects()[static_cast<size_t>(clip)];
                SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                            static_cast<int>(std::ceil(r.width)),
                            static_cast<int>(std::ceil(r.height))};
                SDL_RenderSetClipRect(renderer_, &sr);
            }
        }
        const Texture* source = item.text ? item.text->texture() : item.texture;
        // Text whose picture is not there is skipped; going on without a texture would draw it as
        // a plain coloured shape.
        if (item.text && !source) continue;
        SDL_Texture* tex = source ? Upload(*source) : nullptr;
        // Likewise for a texture that is empty or could not be created. An item that names no
        // texture goes on and is drawn in flat colour.
        if (source && !tex) continue;
        if (item.kind == DrawKind::Quad) {
            DrawQuad(list, item, tex, source ? source->width() : 0, source ? source->height() : 0);
        } else {
            DrawTriangles(list, item, tex, list.indices().data() + item.firstIndex,
                          item.indexCount);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    Finish();
}

// Corners run round the quad: 0 to 1 is the picture's width, 0 to 3 its height. A textured
// rectangle becomes one SDL copy with an angle and flips; flat or skewed quads go to
// DrawTriangles.
void SdlRendererBackend::DrawQuad(const DrawList& list, const DrawItem& item, SDL_Texture* tex,
                                  int tw, int th) {
    const DrawVertex* v = list.vertices().data() + item.firstVertex;
    const float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;
    const float e2x = v[3].x - v[0].x, e2y = v[3].y - v[0].y;
    const float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
    if (w < 1e-3f || h < 1e-3f) return;
    const float dot = e1x * e2x + e1y * e2y;
    // The dot product is w * h times the cosine of the corner angle, so the tolerance does not
    // depend on size: the cosine may be at most 0.001, about 0.06 degrees off square.
    const bool rectangle = std::fabs(dot) <= 1e-3f * w * h;
    if (!tex || !rectangle) {
        static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        DrawTriangles(list, item, tex, kQuad, 6);
        return;
    }
    // Mirrored corners (a negative scale) draw as a flip of the upright picture.
    const float cross = e1x * e2y - e1y * e2x;
    int flip = cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    float u0 = v[0].u, u1 = v[1].u, v0 = v[0].v, v1 = v[3].v;
    // The source rectangle needs a positive size, so reversed coordinates are swapped and turned
    // into a flip. Toggling with ^= lets this cancel a flip that is already set.
    if (u0 > u1) {
        std::swap(u0, u1);
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (v0 > v1) {
        std::swap(v0, v1);
        flip ^= SDL_FLIP_VERTICAL;
    }
    double angle = std::atan2(e1y, e1x) * 180.0 / 3.14159265358979323846;
    if (cross < 0) angle = std::atan2(-e1y, -e1x) * 180.0 / 3.14159265358979323846;
    if (cross < 0) flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    // Texture coordinates become whole texels: 0.25 to 0.5 of a 256-wide texture starts at 64 and
    // is 64 wide. At least one texel is kept, so a very thin slice still draws.
    const SDL_Rect src{
        static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
        static_cast<int>(std::lround(v0 * static_cast<float>(th))),
        std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
        std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th))))};
    // The middle of the diagonal is the quad's centre at any rotation. SDL turns dst about its own
    // centre when given no pivot, so the unrotated rectangle is placed around that point.
    const float cx = (v[0].x + v[2].x) * 0.5f, cy = (v[0].y + v[2].y) * 0.5f;
    SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    // A picture shown at its own size lands on whole pixels, so text stays crisp.
    if (std::fabs(angle) < 0.01 && std::fabs(w - static_cast<float>(src.w)) < 0.5f &&
        std::fabs(h - static_cast<float>(src.h)) < 0.5f) {
        // For instance, a picture 100 wide drawn at 100.3 from x = 12.4 becomes exactly 100 wide
        // at x = 12.
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w),
               static_cast<float>(src.h)};
        angle = 0;
    }
    // A copy takes a single tint, so the first corner's colour serves for the whole picture.
    const SDL_Color c = ToSdl(v[0].color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

// The indices count from the item's first vertex, not from the start of the list, which is why
// DrawQuad can pass its fixed 0 to 3 pattern.
void SdlRendererBackend::DrawTriangles(const DrawList& list, const DrawItem& item, SDL_Texture* tex,
                                       const std::uint32_t* indices, std::uint32_t indexCount) {
    const DrawVertex* v = list.vertices().data() + item.firstVertex;
    // Clearing keeps the memory, so later items reuse it.
    vertexScratch_.clear();
    for (std::uint32_t i = 0; i < item.vertexCount; ++i)
        vertexScratch_.push_back(
            SDL_Vertex{SDL_FPoint{v[i].x, v[i].y}, ToSdl(v[i].color), SDL_FPoint{v[i].u, v[i].v}});
    indexScratch_.clear();
    for (std::uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] < item.vertexCount) indexScratch_.push_back(static_cast<int>(indices[i]));
    if (tex) {
        // Colour comes from the vertices here; this removes the tint an earlier DrawQuad may have
        // left on the shared texture.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        // Untextured triangles use the renderer's own blend mode, which Draw turned off for
        // clearing; without this, translucent colours would come out opaque.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, tex, vertexScratch_.data(),
                       static_cast<int>(vertexScratch_.size()), indexScratch_.data(),
                       static_cast<int>(indexScratch_.size()));
}

}  // namespace engine
