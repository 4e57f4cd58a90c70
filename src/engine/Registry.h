#pragma once
// The live members of one kind (the enabled renderers, masks, canvases and cameras, the camera
// targets), listed process-wide so that the systems that walk them never search the scene.
//
// An object holds one Registry<T>::Entry and joins the list while it takes part (usually between
// OnEnable and OnDisable); the entry leaves by itself when the object is destroyed. Members keep
// the order they joined in, unless they join by a rank. Main thread only.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registry {
  public:
    /// Every member, in the list's order.
    static const std::vector<T*>& all() { return List(); }

    class Entry {
      public:
        Entry() = default;
        /// A copy of an object is a new object: it has not joined.
        Entry(const Entry&) {}
        Entry& operator=(const Entry&) { return *this; }
        ~Entry() { Leave(); }

        /// Joins at the end; joining again does nothing.
        void Join(T* self) {
            if (self_) return;
            self_ = self;
            List().push_back(self);
        }
        /// Joins after every member `ranksBefore` puts before or level with it, so that equal
        /// ranks keep the order they joined in; joining again does nothing.
        template <class RanksBefore>
        void JoinRanked(T* self, RanksBefore ranksBefore) {
            if (self_) return;
            self_ = self;
            auto& list = List();
            list.insert(std::upper_bound(list.begin(), list.end(), self, ranksBefore), self);
        }
        void Leave() {
            if (!self_) return;
            std::erase(List(), self_);
            self_ = nullptr;
        }
        bool joined() const { return self_ != nullptr; }

      private:
        T* self_ = nullptr;
    };

  private:
    static std::vector<T*>& List() {
        // Never destroyed: objects still alive at exit leave it.
        static auto* list = new std::vector<T*>();
        return *list;
    }
};

}  // namespace engine
