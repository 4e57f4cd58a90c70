/*
 * Replays a draw list through a software SDL renderer to get a baseline cost for drawing. Each
 * item is resolved to its source texture, which TextureOf uploads or takes from a cache keyed by
 * texture id. Textured quads then become straight rectangle copies, while meshes and untextured
 * quads go through SDL_RenderGeometry. Draw uses the same cache as Upload, so calling Upload first
 * on the same list keeps the upload cost out of a timed Draw.
 */
#include "PlainCopies.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/TextImage.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace bench {

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// May be null, either for an untextured item or for a text that has no texture; Draw treats the
// two differently.
const Texture* Source(const DrawItem& item) {
    return item.text ? item.text->texture() : item.texture;
}
}  // namespace

PlainCopies::PlainCopies(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // If either creation fails, renderer_ stays null, and Upload and Draw return at once.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

PlainCopies::~PlainCopies() {
    // The order matters: destroying a renderer also frees its textures, and the software renderer
    // draws into the surface, so textures go first and the surface last.
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* PlainCopies::TextureOf(const DrawList& list, std::size_t index) {
    const Texture* t = Source(list.items()[index]);
    if (!t) return nullptr;
    Uploaded& up = textures_[t->id()];
    // A changed version means the picture was altered after its upload, so the copy is rebuilt. A
    // new entry has no texture and falls through as well.
    if (up.texture && up.version == t->version()) return up.texture;
    const ImageRGBA& img = t->image();
    if (img.Empty()) return nullptr;
    // Recreated rather than updated in place, since the new picture may have another size. If
    // creation fails the entry is left null and the next call tries again.
    if (up.texture) SDL_DestroyTexture(up.texture);
    up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   img.width, img.height);
    if (!up.texture) return nullptr;
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    SDL_UpdateTexture(up.texture, nullptr, img.pixels.data(), img.width * 4);
    up.version = t->version();
    return up.texture;
}

void PlainCopies::Upload(const DrawList& list) {
    if (!renderer_) return;
    for (std::size_t i = 0; i < list.items().size(); ++i)
        TextureOf(list, i);
}

void PlainCopies::Draw(const DrawList& list) {
    if (!renderer_) return;
    const SDL_Color clear{Byte(list.clearColor.r), Byte(list.clearColor.g), Byte(list.clearColor.b),
                          Byte(list.clearColor.a)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < list.items().size(); ++i) {
        const DrawItem& item = list.items()[i];
        const Texture* source = Source(item);
        // A text without a texture has nothing to show. Other items without one go on and are
        // drawn in their vertex colours.
        if (item.text && !source) continue;
        SDL_Texture* tex = source ? TextureOf(list, i) : nullptr;
        if (source && !tex) continue;
        const DrawVertex* v = list.vertices().data() + item.firstVertex;
        if (item.kind == DrawKind::Quad && tex) {
            // Corners run around the quad, so 0 to 1 is its width and 0 to 3 its height. Taking
            // edge lengths drops the rotation: an edge of (0, 2) still gives a width of 2.
            const float e1x = v[1].x - v[0].x, e1y = v[1].y - v[0].y;
            const float e2x = v[3].x - v[0].x, e2y = v[3].y - v[0].y;
            const float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
            const float tw = static_cast<float>(source->width()),
                        th = static_cast<float>(source->height());
            // Ordering the coordinates drops any flip: u from 0.75 to 0.25 on a texture 64 wide
            // reads 32 pixels starting at 16.
            const float u0 = std::min(v[0].u, v[1].u), u1 = std::max(v[0].u, v[1].u);
            const float v0 = std::min(v[0].v, v[3].v), v1 = std::max(v[0].v, v[3].v);
            const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)),
                               static_cast<int>(std::lround(v0 * th)),
                               std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                               std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
            const float cx = (v[0].x + v[2].x) * 0.5f, cy = (v[0].y + v[2].y) * 0.5f;
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            // A copy has a single tint, taken from the first corner. It is set for every quad
            // because items sharing a cached texture would otherwise inherit the previous tint.
            SDL_SetTextureColorMod(tex, Byte(v[0].color.r), Byte(v[0].color.g), Byte(v[0].color.b));
            SDL_SetTextureAlphaMod(tex, Byte(v[0].color.a));
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
            continue;
        }
        static constexpr std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        const std::uint32_t* idx =
            item.kind == DrawKind::Quad ? kQuad : list.indices().data() + item.firstIndex;
        const std::uint32_t count = item.kind == DrawKind::Quad ? 6 : item.indexCount;
        vertices_.clear();
        for (std::uint32_t k = 0; k < item.vertexCount; ++k)
            vertices_.push_back(SDL_Vertex{SDL_FPoint{v[k].x, v[k].y},
                                           SDL_Color{Byte(v[k].color.r), Byte(v[k].color.g),
                                                     Byte(v[k].color.b), Byte(v[k].color.a)},
                                           SDL_FPoint{v[k].u, v[k].v}});
        indices_.clear();
        // Indices count from the item's own first vertex, so one at or past vertexCount would
        // point outside the vertices just copied.
        for (std::uint32_t k = 0; k < count; ++k)
            if (idx[k] < item.vertexCount) indices_.push_back(static_cast<int>(idx[k]));
        // Without a texture, SDL blends by the renderer's mode, which was switched off for the
        // clear. Textured meshes use the mode set at upload.
        if (!tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}

}  // namespace bench
