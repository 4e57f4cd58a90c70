#pragma once
// The live members of one kind (the enabled renderers, masks, canvases and cameras, the camera
// targets), listed process-wide so that the systems that walk them never search the scene.
//
// An object holds one Registry<T>::Entry and joins the list while it takes part (usually between
// OnEnable and OnDisable); the entry leaves by itself when the object is destroyed. Members keep
// the order they joined in, unless they join by a rank. Joining at the end and leaving take
// constant time: an entry knows its place, and the places left empty are closed up the next time
// the list is asked for, in one pass, or when a member joins a full list. Main thread only.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Registry {
  public:
    class Entry;

    /// Every member, in the list's order.
    static const std::vector<T*>& all() {
        Compact();
        return State().members;
    }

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
            auto& s = State();
            // A list nobody reads (no renderer walk in a headless run) is closed up before it
            // would grow, so members coming and going never make it longer than they are.
            if (s.gaps && s.members.size() == s.members.capacity()) Compact();
            slot_ = s.members.size();
            s.members.push_back(self);
            s.entries.push_back(this);
        }
        /// Joins after every member `ranksBefore` puts before or level with it, so that equal
        /// ranks keep the order they joined in; joining again does nothing.
        template <class RanksBefore>
        void JoinRanked(T* self, RanksBefore ranksBefore) {
            if (self_) return;
            Compact();
            self_ = self;
            auto& s = State();
            const auto at = std::upper_bound(s.members.begin(), s.members.end(), self, ranksBefore);
            const auto index = static_cast<std::size_t>(at - s.members.begin());
            s.members.insert(at, self);
            s.entries.insert(s.entries.begin() + static_cast<std::ptrdiff_t>(index), this);
            for (std::size_t i = index; i < s.entries.size(); ++i)
                s.entries[i]->slot_ = i;
        }
        void Leave() {
            if (!self_) return;
            auto& s = State();
            // The member stays in the list handed out until the next all(), so a walk over it
            // in progress sees nothing shift.
            s.entries[slot_] = nullptr;
            s.gaps = true;
            self_ = nullptr;
        }
        bool joined() const { return self_ != nullptr; }

      private:
        friend class Registry;
        T* self_ = nullptr;
        std::size_t slot_ = 0;
    };

  private:
    struct Lists {
        std::vector<T*> members;
        std::vector<Entry*> entries;  ///< beside each member; null where it left
        bool gaps = false;
    };

    static Lists& State() {
        // Never destroyed: objects still alive at exit leave it.
        static auto* lists = new Lists();
        return *lists;
    }

    static void Compact() {
        auto& s = State();
        if (!s.gaps) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            Entry* e = s.entries[i];
            if (!e) continue;
            e->slot_ = kept;
            s.entries[kept] = e;
            s.members[kept] = s.members[i];
            ++kept;
        }
        s.entries.resize(kept);
        s.members.resize(kept);
        s.gaps = false;
    }
};

}  // namespace engine
