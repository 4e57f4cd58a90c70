#pragma once
// Laid-out texts shared by style: a Text asks for its string once per change, not per frame.
// Texts nobody holds any more are kept for reuse up to a cap on their number and one on the bytes
// of their pixels, least recently used first out; a scene load lets them all go. A text let go
// gives up its pixels but is kept, with its buffers, to be laid out again as a new one.
#include <cstddef>
#include <memory>

#include "engine/render/TextImage.h"

namespace engine {

class TextCache {
  public:
    static constexpr std::size_t kDefaultCapacity = 256;
    static constexpr std::size_t kDefaultByteCapacity = 4u << 20;

    static std::shared_ptr<TextImage> Get(const TextStyle& style);
    /// Most unused texts kept (256 by default).
    static void SetCapacity(std::size_t n);
    /// Most bytes of pixels that unused texts keep (4 MiB by default).
    static void SetByteCapacity(std::size_t bytes);
    static std::size_t size();
    /// Bytes of pixels held by every text in the cache, used or not.
    static std::size_t rasterBytes();
    /// Lets every text go that nobody holds.
    static void TrimUnused();
    static void Clear();
};

}  // namespace engine
