#pragma once
// The floor a frame's drawing is measured against: the same draw list drawn into a software
// renderer of the same size as the game's offscreen one, with every textured quad a plain,
// unrotated copy of its picture at the quad's centre and size (no rotation, no flip, no triangle
// path), and every mesh drawn as the game draws it. Textures are uploaded once and kept.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class DrawList;
}

namespace bench {

class PlainCopies {
  public:
    PlainCopies(int width, int height);
    ~PlainCopies();
    PlainCopies(const PlainCopies&) = delete;
    PlainCopies& operator=(const PlainCopies&) = delete;

    /// Uploads what the list needs that is not uploaded yet (not part of a timed draw).
    void Upload(const engine::DrawList& list);
    /// Draws the list; Upload it first.
    void Draw(const engine::DrawList& list);

  private:
    SDL_Texture* TextureOf(const engine::DrawList& list, std::size_t item);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    std::unordered_map<std::uint64_t, Uploaded> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace bench
