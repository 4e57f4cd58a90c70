#pragma once
// Laid-out texts shared by style: a Text asks for its string once per change, not per frame.
// Texts nobody holds any more are kept for reuse up to a cap, least recently used first out.
#include <cstddef>
#include <memory>

#include "engine/render/TextImage.h"

namespace engine {

class TextCache {
  public:
    static std::shared_ptr<TextImage> Get(const TextStyle& style);
    /// Most unused texts kept (256 by default).
    static void SetCapacity(std::size_t n);
    static std::size_t size();
    static void Clear();
};

}  // namespace engine
