#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
/// The most any list has held in one frame: a list made later (the next scene's) starts with
/// room for it.
struct Largest {
    std::size_t items = 0, vertices = 0, indices = 0;
} gLargest;

/// Empties `v`, keeping room for twice the most it has held: a frame of play drawing more than
/// the frames before it (a blast's sparks) still fits.
template <class T>
void ClearKeepingRoom(std::vector<T>& v, std::size_t& largest) {
    largest = std::max(largest, v.size());
    v.clear();
    if (v.capacity() < 2 * largest) v.reserve(2 * largest);
}
}  // namespace

void DrawList::Clear(int width, int height) {
    ClearKeepingRoom(items_, gLargest.items);
    ClearKeepingRoom(vertices_, gLargest.vertices);
    ClearKeepingRoom(indices_, gLargest.indices);
    clips_.clear();
    nextSeq_ = 0;
    width_ = width;
    height_ = height;
}

DrawItem& DrawList::AddQuad(const DrawItem& key, const DrawVertex* v) {
    // The key supplies sorting, clip and texture; kind, sequence and ranges are overwritten here.
    // The returned reference lasts only until the next add, which may reallocate the array.
    DrawItem& it = items_.emplace_back(key);
    it.kind = DrawKind::Quad;
    it.seq = nextSeq_++;
    it.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    it.vertexCount = 4;
    it.firstIndex = it.indexCount = 0;
    vertices_.insert(vertices_.end(), v, v + 4);
    return it;
}

DrawItem& DrawList::AddMesh(const DrawItem& key, const DrawVertex* v, std::uint32_t vertexCount,
                            const std::uint32_t* indices, std::uint32_t indexCount) {
    DrawItem& it = items_.emplace_back(key);
    it.kind = DrawKind::Mesh;
    it.seq = nextSeq_++;
    it.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    it.vertexCount = vertexCount;
    // Indices are stored unshifted: index 2 of a mesh whose firstVertex is 4 means vertices_[6].
    it.firstIndex = static_cast<std::uint32_t>(indices_.size());
    it.indexCount = indexCount;
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    return it;
}

// Rectangles are only appended until Clear(), so an index already held by an item stays valid.
int DrawList::AddClipRect(Rect r) {
    clips_.push_back(r);
    return static_cast<int>(clips_.size()) - 1;
}

void DrawList::Sort() {
    // The submission number makes the key total, so an unstable sort (which needs no buffer) keeps
    // equal keys in the order they were added.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
}

}  // namespace engine
