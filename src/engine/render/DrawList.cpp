/*
 * Stores a frame's items in one array and their geometry in shared vertex and index arrays. Items
 * refer to geometry by offset, so Sort() reorders only the items and leaves vertices, indices and
 * clip rectangles in place.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear(int width, int height) {
    items_.clear();
    vertices_.clear();
    indices_.clear();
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
