#pragma once
// Draws a draw list with an SDL renderer (accelerated or software). Keeps one GPU texture per
// engine texture, refreshed when its pixels change and released when it dies.
//
// Pictures whose corners form a rectangle are drawn as rotated, flipped copies (filtered scaling
// on every renderer, the software one included); everything else as triangles.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlRendererBackend : public RenderBackend, public Texture::Listener {
  public:
    ~SdlRendererBackend() override;
    void Draw(DrawList& list) override;
    void OnTextureDestroyed(std::uint64_t id) override;
    SDL_Renderer* renderer() const { return renderer_; }

  protected:
    SdlRendererBackend();
    /// Takes the renderer (not owned: the subclass destroys it after calling ReleaseTextures).
    void Attach(SDL_Renderer* renderer);
    /// Releases every GPU texture; call before destroying the renderer.
    void ReleaseTextures();
    /// Called after drawing (a window presents here).
    virtual void Finish() {}

  private:
    struct Gpu {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    SDL_Texture* Upload(const Texture& t);
    void DrawQuad(const DrawList& list, const DrawItem& item, SDL_Texture* tex, int tw, int th);
    void DrawTriangles(const DrawList& list, const DrawItem& item, SDL_Texture* tex,
                       const std::uint32_t* indices, std::uint32_t indexCount);

    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::uint64_t, Gpu> textures_;
    std::vector<SDL_Vertex> vertexScratch_;
    std::vector<int> indexScratch_;
};

}  // namespace engine
